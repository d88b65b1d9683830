/*
 * Owns the persons of the level in one list and answers orders, goals and drawing by scanning it
 * from front to back. ReadLevelFile has to run before CreateCampPersons, which makes as many
 * workers as the file asked for. Persons join through CreatePersons, AddPerson and AddSheriffAt,
 * and the list shrinks only when Clear empties it. Occupants are noted in slots made by
 * AddOccupantSlot, and SendOccupantsIn later uses up each note. DrawPersonsWorkingAt and
 * AppendPersonsToSort share a record that keeps a person drawn inside a building out of the next
 * depth order.
 */
#include "game/level/population/CLevelPopulation.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <sstream>

#include "game/foundation/recording/CDigestHasher.h"
#include "game/foundation/texts/TextNumbers.h"
#include "game/foundation/xml/CXmlAttribute.h"
#include "game/foundation/xml/CXmlNode.h"
#include "game/foundation/xml/XmlAttributes.h"
#include "game/level/stage/CLevelStage.h"
#include "game/level/structures/CLevelStructures.h"
#include "game/world/buildings/CBuilding.h"
#include "game/world/classify/LevelObjectTables.h"
#include "game/world/interaction/InteractionPoints.h"
#include "game/world/objects/CDrawableObject.h"
#include "game/world/persons/CPerson.h"
#include "game/world/roles/CLevelContext.h"
#include "game/world/roles/CLevelOrders.h"
#include "game/world/roles/CLevelProgress.h"
#include "game/world/roles/CLevelStatus.h"
#include "game/world/roles/CWayGraphQueries.h"
#include "game/world/roles/CWorldActionButtons.h"
#include "game/world/roles/CWorldDialogs.h"
#include "game/world/roles/CWorldSheriff.h"
#include "game/world/route/CWayPoint.h"

namespace {

// Bounds on what a level file may ask for, so a damaged file cannot run away with memory.
constexpr int kMaxWorkers = 200;
constexpr size_t kMaxHappyPaths = 256;
constexpr size_t kMaxNoPersonZones = 256;
// Several wolves share this chance of their second stay.
constexpr float kWolfStay2Chance = 0.2f;
// How far an occupant sent back in may stand from his first way point.
constexpr float kNearRadius = 100.0f;

// Whitespace-separated words of a value.
std::vector<std::string> Words(const std::string& text) {
    // Runs of spaces, tabs and line breaks count as one separator, so an empty or blank value
    // gives an empty list.
    std::vector<std::string> words;
    std::istringstream in(text);
    std::string word;
    while (in >> word)
        words.push_back(word);
    return words;
}

// Sheriffs are not hostile. Bears are, although FindNearestHostile and DismissHostiles test the
// kinds themselves and leave bears out.
bool IsHostile(const CPerson& person) {
    return person.IsWolf() || person.IsBear() || person.IsRobber();
}

bool IsFree(const CPerson& person) {
    return !person.IsBusy(false);
}

} // namespace

// The Siblings struct is copied, but its members are references, so the copy still points at the
// caller's objects.
CLevelPopulation::CLevelPopulation(CLevelStage& stage, const CLevelContext& context,
                                   CLevelStructures& structures, const Siblings& siblings)
    : stage_(stage), context_(context), structures_(structures), siblings_(siblings),
      wildlife_(stage, context, structures) {}

// Defined here because deleting the persons needs the full CPerson type. Members are destroyed in
// reverse order of declaration, so without an earlier Clear the wildlife goes before the persons.
CLevelPopulation::~CLevelPopulation() = default;

// --- Set-up.

void CLevelPopulation::ReadLevelFile(const CXmlNode& level) {
    if (const CXmlAttribute* ids = level.FindAttribute("happy_pathes_id")) {
        // Emptied only when the attribute is present, so a file without it leaves the list as it
        // was, and a second read replaces the ids instead of adding to them.
        happyPathIds_.clear();
        for (const std::string& word : Words(ids->value)) {
            if (happyPathIds_.size() >= kMaxHappyPaths)
                break;
            happyPathIds_.push_back(AtoI(word));
        }
        // Kept apart from the list because TakeNextHappyPath shortens the list, and
        // GetHappyWalkDelay needs the original length to tell how many walks have been taken.
        initialHappyPathCount_ = static_cast<int>(happyPathIds_.size());
    }
    wildlife_.ReadButterflyCounts(level);
    ReadIntAttribute(&level, "workers_at_main_building", workerCount_);
    ReadIntAttribute(&level, "workers_at_main_building_max", workerLimit_);
    // Each number is bounded by itself: -5 becomes 0 and 1000 becomes 200. The count is not
    // compared with the limit here.
    workerCount_ = std::clamp(workerCount_, 0, kMaxWorkers);
    workerLimit_ = std::clamp(workerLimit_, 0, kMaxWorkers);
    if (const CXmlNode* zones = level.FindChild("not_draw_persons_zones"))
        ReadNoPersonZones(*zones);
}

void CLevelPopulation::ReadNoPersonZones(const CXmlNode& zones) {
    // Attribute names do not matter, only their values. The cap counts accepted zones, so
    // malformed entries do not use it up.
    for (size_t i = 0; i < zones.GetAttributeCount() && noPersonZones_.size() < kMaxNoPersonZones; ++i) {
        const std::vector<std::string> words = Words(zones.GetAttributeAt(i)->value);
        if (words.size() != 4)
            continue;
        // The four numbers are two corners, stored as an origin and a size: "10 20 110 70" becomes
        // x 10, y 20, width 100, height 50.
        const int x1 = AtoI(words[0]);
        const int y1 = AtoI(words[1]);
        const int x2 = AtoI(words[2]);
        const int y2 = AtoI(words[3]);
        // Widths are taken in 64 bits: file values at the ends of int cannot overflow.
        const long long width = static_cast<long long>(x2) - x1;
        const long long height = static_cast<long long>(y2) - y1;
        // Corners in reverse order are skipped, as is a span too large for int. A zero width or
        // height is kept, but such a zone contains no point, since IsInNoPersonZone leaves out the
        // far edges.
        if (width < 0 || height < 0 || width > INT32_MAX || height > INT32_MAX)
            continue;
        noPersonZones_.emplace_back(x1, y1, static_cast<int>(width), static_cast<int>(height));
    }
}

void CLevelPopulation::AddOccupantSlot(CBuilding* building) {
    // The slot starts empty. SetBuildingOccupant only fills slots that exist, so a building that
    // was never added here cannot have an occupant recorded.
    occupants_.emplace_back(building, nullptr);
}

void CLevelPopulation::CreateCampPersons() {
    // A copy: adding a person asks for the buildings again.
    const std::vector<CBuilding*> buildings = structures_.GetBuildings();
    for (CBuilding* building : buildings) {
        if (!building->IsCampStanding())
            continue;
        // The workers enter the list before the hero, and list order decides which person a search
        // finds first.
        for (int i = 0; i < workerCount_; ++i)
            AddPerson(building, "worker");
        building->SetHousedCount("worker", workerCount_);
        AddPerson(building, "main_person");
    }
}

void CLevelPopulation::CreatePersons() {
    // This is a reference to the stage's own list, which shrinks as objects are taken out. The
    // loop therefore reads the size again on each pass and moves the index on only when an object
    // stays.
    const std::vector<Ruba::CDrawableObject*>& objects = stage_.GetSceneObjects();
    for (size_t i = 0; i < objects.size();) {
        Ruba::CDrawableObject* object = objects[i];
        std::string kind;
        // Buildings and producers are ruled out first, so their pictures are never tried as
        // persons. ClassifyPersonImage also fills in the kind used below.
        if (structures_.IsBuildingOrProducerObject(object) ||
            !ClassifyPersonImage(object->GetImagePath(), kind)) {
            ++i;
            continue;
        }
        // Unlike AddPerson, this hands the person the scene object and its linked ids.
        // CountReachableBears later relies on such a link to find a bear's way point.
        auto person =
            std::make_unique<CPerson>(context_, &stage_.GetScene(), object, kind, object->linkedIds);
        const CVector2 at = object->GetPosition();
        person->PlaceAt(at.x, at.y);
        // Whether it is cut off from the camp is known before it joins the others.
        person->CheckCutOff();
        persons_.push_back(std::move(person));
        // The next object moves up to this index.
        stage_.TakeOutSceneObject(object);
    }
    const std::vector<CBuilding*> buildings = structures_.GetBuildings();
    for (CBuilding* building : buildings) {
        // Houses still to be finished are passed over here; their sheriff comes through
        // OnBuildingBuilt.
        if (!building->GetTypeKind().housesSheriff || !building->IsBuilt())
            continue;
        AddSheriffAt(*building);
    }
    // Counted only after all scene objects are converted, so the share is right: two wolves get
    // 0.1 each, four get 0.05. A single wolf keeps the chance it already has.
    const int wolves = CountPersonsOfKind("wolf");
    if (wolves > 1)
        for (const auto& person : persons_)
            if (person->IsWolf())
                person->Look().SetStay2Chance(kWolfStay2Chance / static_cast<float>(wolves));
}

// Does not go through AddPerson: the sheriff stands at the work point and is not told to wait in
// the building. The new entry may move the list's storage, so this must not be called from a range
// loop over the persons.
void CLevelPopulation::AddSheriffAt(const CBuilding& building) {
    siblings_.sheriff.SetPresent(true);
    auto sheriff =
        std::make_unique<CPerson>(context_, &stage_.GetScene(), nullptr, "sheriff", std::vector<int>{});
    const CVector2 at = FirstWorkPoint(building);
    sheriff->PlaceAt(at.x, at.y);
    persons_.push_back(std::move(sheriff));
}

// The returned pointer is not owned by the caller. It stays valid as the list grows, because only
// the owning pointers move, and it ends with Clear. With a null object or no first way point, the
// person is not placed here.
CPerson* CLevelPopulation::AddPerson(CInteractionObj* object, const std::string& kind) {
    auto person = std::make_unique<CPerson>(context_, &stage_.GetScene(), nullptr, kind, std::vector<int>{});
    if (object != nullptr && !object->useWayPoints.empty() && object->useWayPoints.front() != nullptr)
        person->PlaceAt(object->useWayPoints.front()->x, object->useWayPoints.front()->y);
    // The shelter of the object is the building the level keeps for it.
    if (CBuilding* building = structures_.AsBuilding(object))
        person->WaitAt(building, 0.0f);
    persons_.push_back(std::move(person));
    return persons_.back().get();
}

void CLevelPopulation::Clear() {
    persons_.clear();
    wildlife_.Clear();
}

// --- Lists and counters.

// The view is refilled on every call: the list changes during play (hired workers, new
// sheriffs), and a refill keeps the same storage, so a caller still walking an earlier answer
// is not disturbed.
const std::vector<CPerson*>& CLevelPopulation::GetPersons() {
    personsView_.clear();
    for (const auto& person : persons_)
        personsView_.push_back(person.get());
    return personsView_;
}

int CLevelPopulation::CountPersonsOfKind(const std::string& kind) const {
    // The match is on the exact kind name, such as "wolf" in CreatePersons.
    return static_cast<int>(std::count_if(persons_.begin(), persons_.end(),
                                          [&](const auto& person) { return person->GetKindName() == kind; }));
}

void CLevelPopulation::AddToDigest(CDigestHasher& hasher) const {
    // The count and then the fields are fed in list order, so changing the order of persons or
    // fields changes what the digest is built from.
    hasher.AddInt(static_cast<int>(persons_.size()));
    for (const auto& person : persons_) {
        hasher.AddString(person->GetKindName());
        hasher.AddFloat(person->GetPosition().x);
        hasher.AddFloat(person->GetPosition().y);
        hasher.AddInt(static_cast<int>(person->Orders().GetState()));
    }
}

// --- Update steps.

void CLevelPopulation::UpdatePersons(CInteractionObj* hovered) {
    // A person's update may add persons (a lodge's new worker): indexes stay valid.
    for (size_t i = 0; i < persons_.size(); ++i)
        persons_[i]->Update(hovered);
}

void CLevelPopulation::SendOccupantsIn() {
    // Bound by reference, so that clearing the occupant below empties the stored slot and not a
    // copy.
    for (auto& [building, occupant] : occupants_) {
        if (occupant == nullptr)
            continue;
        // The entry goes whatever comes of the order: a worker kept here would count as busy for
        // the rest of the level and every order waiting for him would wait for ever.
        CPerson* person = occupant;
        occupant = nullptr;
        const CVector2 usePoint = FirstWorkPoint(*building);
        // The recorded occupant goes himself if he is free. Otherwise the nearest free worker
        // takes his place, and the busy occupant keeps doing what he does.
        if (person->IsBusy(false))
            person = siblings_.freeWorkers.FindNearestFreeWorker(usePoint.x, usePoint.y);
        if (person == nullptr)
            continue;
        // The route starts at a way point near wherever the chosen person stands now, which may be
        // far from the building when he is a replacement.
        CWayPoint* start = siblings_.wayGraphs.FindNearestWayPoint(
            person->GetPosition().x, person->GetPosition().y, kNearRadius, nullptr);
        CWayPoint* goal = FirstUseWayPoint(building);
        std::vector<CWayPoint*> route;
        // Without a start, a goal or a path, nobody is sent. The slot is already empty, so there
        // is no second attempt unless an occupant is recorded again.
        if (start == nullptr || goal == nullptr || !siblings_.wayGraphs.FindPath(start, goal, route, false))
            continue;
        person->WalkAlongPath(route, building, usePoint.x, usePoint.y);
        // Ordered only once a person is really on his way, so a failed route does not add a worker
        // to the building.
        building->OrderAction(kActionAddWorker);
        siblings_.actionButtons.UpdateWorkerButtons(/*later=*/true);
    }
}

void CLevelPopulation::OnBuildingBuilt(CBuilding* building) {
    for (size_t i = 0; i < persons_.size(); ++i) {
        if (persons_[i]->TryRejoin()) {
            // Raised before the goals are recounted, because they read this number through
            // GetFreedWorkerCount and would otherwise miss the worker who just rejoined.
            ++freedWorkers_;
            const CVector2 at = persons_[i]->GetPosition();
            siblings_.progress.RecountGoals(at.x, at.y, false, -1);
        }
    }
    siblings_.dialogs.HideHintArrow();
    if (building == nullptr)
        return;
    // The test is on the target alone, so a person still walking to the building is stopped as
    // well as one already at work.
    for (const auto& person : persons_)
        if (person->GetTarget() == building)
            person->StopWork(false);
    // Comes after the loops because it adds to the list, which would invalidate the range loop
    // above.
    if (building->GetTypeKind().housesSheriff)
        AddSheriffAt(*building);
}

// --- Drawing.

void CLevelPopulation::AppendPersonsToSort(std::vector<CDrawableDummy*>& depth) {
    // A person a building scene drew last frame is drawn by that scene again, not here. One in a
    // zone where persons are not drawn stands here all the same: it draws nothing itself, and
    // the images it left behind fade where they are.
    for (const auto& person : persons_)
        if (std::find(personsDrawnInBuildings_.begin(), personsDrawnInBuildings_.end(), person.get()) ==
            personsDrawnInBuildings_.end()) {
            depth.push_back(person.get());
            // The fading images a sped-up person leaves behind stand in the depth order too.
            person->Look().AppendTrailImages(depth);
        }
    // The record serves one pass only. A person whom no building draws again returns to the depth
    // order on the next call, and calling this twice in a frame would list the recorded persons
    // the second time.
    personsDrawnInBuildings_.clear();
}

void CLevelPopulation::DrawPersonsWorkingAt(Ruba::Graphics& graphics, CBuilding* building) {
    std::vector<CPerson*> working;
    // Robbers are left out of this collection, so a robber at the building stays in the normal
    // depth order.
    CollectPersonsWorkingAt(working, building);
    // Drawn here, between the layers of the building, they stay out of the next frame's
    // depth order.
    for (CPerson* person : working) {
        person->Draw(graphics);
        personsDrawnInBuildings_.push_back(person);
    }
}

// --- Hostiles.

CPerson* CLevelPopulation::FindNearestHostile(Hostile kind, float x, float y, float radiusSquared,
                                              const CPerson* excluded, bool skipWorking) {
    const bool wolves = kind == Hostile::kWolf;
    // Once all goals are done, no hostile is reported, however near one stands.
    if (siblings_.progress.AreAllGoalsDone())
        return nullptr;
    for (const auto& person : persons_) {
        // Any kind other than the wolf is treated as the robber, so bears are never found here.
        if ((wolves ? !person->IsWolf() : !person->IsRobber()) || person.get() == excluded)
            continue;
        if (skipWorking && person->IsAtWork())
            continue;
        const float dx = person->GetPosition().x - x;
        const float dy = person->GetPosition().y - y;
        // The first match in list order wins, not the closest. The limit must be passed squared
        // and is exclusive: with 10000, a hostile 99 away is found and one exactly 100 away is
        // not.
        if (dx * dx + dy * dy < radiusSquared)
            return person.get();
    }
    return nullptr;
}

CPerson* CLevelPopulation::FindActiveRobber(bool screenTest) {
    for (const auto& person : persons_)
        if (person->IsRobberOnScreen(screenTest))
            return person.get();
    return nullptr;
}

CPerson* CLevelPopulation::FindHostileUnderCursor(int x, int y) {
    // A busy hostile cannot be picked even when the pointer is on it. When several overlap, the
    // earliest in the list is taken, whatever is drawn on top.
    for (const auto& person : persons_)
        if (IsHostile(*person) && IsFree(*person) && person->HitTest(x, y))
            return person.get();
    return nullptr;
}

void CLevelPopulation::DismissHostiles() {
    // Bears are hostile by IsHostile but stay where they are.
    for (const auto& person : persons_)
        if (person->IsWolf() || person->IsRobber())
            person->DismissHostile();
}

void CLevelPopulation::OnHostileEngaged(Hostile kind, CPerson* acting, CPerson* hostile) {
    const bool sheriffIdle = kind == Hostile::kRobber;
    if (hostile == nullptr)
        return;
    CInteractionObj* target = hostile->GetPersonTarget();
    // The queued order goes even when no second person is found below to be halted.
    siblings_.orders.RemoveFromOrderQueue(target, true, false);
    for (const auto& person : persons_) {
        if (person.get() == acting || !(person->IsMainHero() || person->IsSheriff()))
            continue;
        // Without the null test, a hero with no target would match a hostile with no target and be
        // halted for nothing.
        if (target == nullptr || person->GetTarget() != target)
            continue;
        if (sheriffIdle && person->IsSheriff())
            person->Look().StartSecondIdle();
        person->StandStill(true);
        // At most one person is halted: the first match in the list.
        return;
    }
}

// --- Heroes and workers.

CPerson* CLevelPopulation::FindFreeMainHero() {
    for (const auto& person : persons_)
        if (person->IsMainHero() && IsFree(*person))
            return person.get();
    return nullptr;
}

// Asks whether the hero can be given other work instead of whether he is free, so the answer can
// differ from that of FindFreeMainHero.
CPerson* CLevelPopulation::FindAssignableMainHero() {
    for (const auto& person : persons_)
        if (person->IsMainHero() && person->CanBeReassigned())
            return person.get();
    return nullptr;
}

CPerson* CLevelPopulation::FindAssignableWorker() {
    // Uncounted workers are passed over here, although IsAnyWorkerAvailable and CountFreeWorkers
    // include them. Those two can therefore report a worker when this finds none.
    for (const auto& person : persons_)
        if (person->IsWorker() && !person->Orders().IsUncounted() && person->CanBeReassigned())
            return person.get();
    return nullptr;
}

CPerson* CLevelPopulation::FindFreeSheriff() {
    for (const auto& person : persons_)
        if (person->IsSheriff() && IsFree(*person))
            return person.get();
    return nullptr;
}

bool CLevelPopulation::IsAnyWorkerOrHeroFree() {
    for (const auto& person : persons_)
        if ((person->IsWorker() || person->IsMainHero()) && IsFree(*person))
            return true;
    return false;
}

// Uses the same test as CountFreeWorkers, so it is true exactly when that count is above zero;
// keep the two in step.
bool CLevelPopulation::IsAnyWorkerAvailable() {
    for (const auto& person : persons_)
        if (person->IsWorker() && (IsFree(*person) || person->CanBeReassigned()))
            return true;
    return false;
}

bool CLevelPopulation::AreAllPersonsIdle() {
    // Persons who could hold the answer at false without doing work for the player's side are
    // skipped first. With nobody left to check, the answer is true.
    for (const auto& person : persons_) {
        if (IsHostile(*person) || person->IsSheriff() || person->Orders().IsCutOff() ||
            person->Orders().IsRemoved())
            continue;
        if (!IsFree(*person))
            return false;
    }
    return true;
}

// Counts the workers now in the list, while GetWorkerCount returns the stored number that
// AddHiredWorker raises. The two need not agree.
int CLevelPopulation::CountWorkers() {
    int count = 0;
    for (const auto& person : persons_)
        if (person->IsWorker() && !person->Orders().IsUncounted())
            ++count;
    return count;
}

// Stricter than CountFreeWorkers, which also takes uncounted and reassignable workers, so this
// count is never the larger of the two.
int CLevelPopulation::CountIdleWorkers() {
    int count = 0;
    for (const auto& person : persons_)
        if (person->IsWorker() && !person->Orders().IsUncounted() && IsFree(*person))
            ++count;
    return count;
}

int CLevelPopulation::CountFreeWorkers() {
    int count = 0;
    for (const auto& person : persons_)
        if (person->IsWorker() && (IsFree(*person) || person->CanBeReassigned()))
            ++count;
    return count;
}

// --- Persons and their targets.

int CLevelPopulation::CountPersonsTargeting(const CInteractionObj* object, bool skipRobbers) {
    int count = 0;
    // Wolves and bears are counted in either case; the flag leaves out robbers only. A null object
    // counts the persons who have no target.
    for (const auto& person : persons_)
        if (person->GetTarget() == object && !(skipRobbers && person->IsRobber()))
            ++count;
    return count;
}

int CLevelPopulation::CountPersonsWorkingAt(const CInteractionObj* object) {
    int count = 0;
    for (const auto& person : persons_)
        if (!person->IsRobber() && person->GetTarget() == object && person->IsAtWork())
            ++count;
    return count;
}

CPerson* CLevelPopulation::FindPersonWorkingAt(const CInteractionObj* object) {
    // Several persons may work at one object. This picks one who started as its first worker and
    // returns null if the others are the only ones there.
    for (const auto& person : persons_)
        if (!person->IsRobber() && person->GetTarget() == object && person->IsAtWork() &&
            person->Orders().StartedAsFirstWorker())
            return person.get();
    return nullptr;
}

// Matches are appended and the list is not emptied first, so a caller who wants only this object's
// persons passes an empty one.
void CLevelPopulation::CollectPersonsWorkingAt(std::vector<CPerson*>& out, const CInteractionObj* object) {
    for (const auto& person : persons_)
        if (!person->IsRobber() && person->GetTarget() == object && person->IsAtWork())
            out.push_back(person.get());
}

bool CLevelPopulation::IsTargetedByPerson(const CInteractionObj* object) {
    for (const auto& person : persons_)
        if (!IsHostile(*person) && person->GetTarget() == object)
            return true;
    return false;
}

bool CLevelPopulation::IsPersonWalkingTo(const CInteractionObj* object) {
    // Stricter than IsTargetedByPerson: a person who has arrived and begun work still targets the
    // object but no longer counts here.
    for (const auto& person : persons_)
        if (!IsHostile(*person) && person->GetTarget() == object &&
            person->Orders().GetState() == CPersonState::kWalkToTarget)
            return true;
    return false;
}

bool CLevelPopulation::IsHeroWalkingTo(const CPerson* person) {
    if (person == nullptr)
        return false;
    for (const auto& hero : persons_) {
        if (!hero->IsMainHero())
            continue;
        // Only the first main hero counts.
        return hero->GetTarget() != nullptr && hero->GetTarget() == person->GetPersonTarget() &&
               hero->Orders().GetState() == CPersonState::kWalkToTarget;
    }
    return false;
}

bool CLevelPopulation::IsUsePointTaken(float x, float y, CInteractionObj* object) {
    // No kind is left out, so a hostile standing on the point with the same target takes it too.
    for (const auto& person : persons_)
        if (person->GetTarget() == object && person->IsAtPoint(x, y))
            return true;
    return false;
}

void CLevelPopulation::StopPersonsHeadingTo(CInteractionObj* object, CPerson* spared) {
    // Each person but the spared one is asked to release this object, without checking targets
    // here. A null spared person means that nobody is exempt.
    for (const auto& person : persons_)
        if (person.get() != spared)
            person->ReleaseTarget(object);
}

void CLevelPopulation::RecallPersonsFrom(CBuilding* building) {
    siblings_.dialogs.HideHintArrow();
    // Persons on their way are recalled along with those at work, since only the target is
    // compared.
    for (const auto& person : persons_)
        if (person->GetTarget() == building)
            person->StopWork(false);
}

bool CLevelPopulation::IsPersonStationed(const CPerson* person) {
    // Empty slots hold null, so without this test a null person would count as stationed whenever
    // some building has no occupant.
    if (person == nullptr)
        return false;
    return std::any_of(occupants_.begin(), occupants_.end(),
                       [&](const auto& entry) { return entry.second == person; });
}

// A null person empties the slot. For a building without a slot, nothing happens.
void CLevelPopulation::SetBuildingOccupant(CBuilding* building, CPerson* person) {
    for (auto& entry : occupants_)
        if (entry.first == building)
            entry.second = person;
}

// --- Zones and happy walks.

bool CLevelPopulation::IsInNoPersonZone(float x, float y) {
    // Converting a float that is not finite or is out of range to an integer is undefined in C++,
    // so such points are answered as outside before the casts.
    if (!std::isfinite(x) || !std::isfinite(y) || std::fabs(x) > 2.0e9f || std::fabs(y) > 2.0e9f)
        return false;
    const long long px = static_cast<long long>(x);
    const long long py = static_cast<long long>(y);
    // The near edges belong to the zone and the far edges do not: x 10 with width 100 covers 10 to
    // 109. The casts drop the fraction towards zero, so -0.5 is tested as 0.
    for (const IntRect& zone : noPersonZones_)
        if (zone.x <= px && px < static_cast<long long>(zone.x) + zone.width && zone.y <= py &&
            py < static_cast<long long>(zone.y) + zone.height)
            return true;
    return false;
}

CWayPoint* CLevelPopulation::TakeNextHappyPath() {
    if (happyPathIds_.empty())
        return nullptr;
    // The id is used up even if no way point carries it, so null can mean an unknown id as well as
    // an empty list.
    CWayPoint* node = siblings_.wayGraphs.FindWayPointById(happyPathIds_.front());
    happyPathIds_.erase(happyPathIds_.begin());
    return node;
}

float CLevelPopulation::GetHappyWalkDelay() {
    // Meant to be asked after TakeNextHappyPath. With three ids, the first take leaves two and
    // gives 0.4 * (3 - 2 - 1) = 0, the second gives 0.4 and the third 0.8. Before any take, the
    // result is -0.4.
    return 0.4f * static_cast<float>(initialHappyPathCount_ - static_cast<int>(happyPathIds_.size()) - 1);
}

int CLevelPopulation::CountReachableBears() const {
    int count = 0;
    for (const auto& person : persons_) {
        // The bear's first linked way point stands for the way to it. A bear without such a link
        // is not counted, just like one whose way point is blocked.
        const CWayPoint* wayPoint = person->IsBear() ? person->GetFirstLinkedObject() : nullptr;
        if (wayPoint != nullptr && !wayPoint->blocked)
            ++count;
    }
    return count;
}

void CLevelPopulation::PulseCutOffWorkers(int swings) {
    // Only the cut-off state is tested, not the kind, so any person cut off from the camp pulses.
    for (const auto& person : persons_)
        if (person->Orders().IsCutOff())
            person->Look().StartHighlightPulse(swings);
}
