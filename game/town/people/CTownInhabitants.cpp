// The town's walking network and its people: the three way-point sets, the queries the
// inhabitants ask, the creation of the mayor and the inhabitants on each visit, their update,
// crowding, their share of the replay digest and the developer's view of the network.
#include "game/town/people/CTownInhabitants.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <utility>

#include "game/foundation/profiles/CProfileSource.h"
#include "game/foundation/profiles/CUserProfile.h"
#include "game/foundation/profiles/TownBuildingFlags.h"
#include "game/foundation/queries/SettingsQueries.h"
#include "game/foundation/recording/CDigestHasher.h"
#include "game/foundation/recording/CRandomSource.h"
#include "game/foundation/settings/CScreenInfo.h"
#include "game/foundation/tuning/GameSettings.h"
#include "game/town/buildings/CTownBuilding.h"
#include "game/town/buildings/CTownBuildings.h"
#include "game/town/camera/CTownCamera.h"
#include "game/town/dialog/CTownDialog.h"
#include "game/town/people/CTownMeetingSpot.h"
#include "game/town/people/CTownPerson.h"
#include "game/town/stage/CTownStage.h"
#include "game/town/vehicles/CTownVehicles.h"
#include "game/world/objects/CDrawableObject.h"
#include "game/world/route/CPathFinder.h"
#include "game/world/route/CWayPoint.h"

namespace {

constexpr const char* kPeopleFirstBuilding = "building_1";
constexpr int kPersonWayPoints = 1;
constexpr int kWorkerWayPoints = 2;
constexpr int kMeetingWayPoints = 3;
// Nearest-point searches start from this squared distance and stop at a point this close.
constexpr float kNothingNear = 10000000.0f;
constexpr float kCloseEnoughSquared = 100.0f;
constexpr int kMostStandingPointDraws = 64;
// The first-visit mayor and workers stand in view.
constexpr float kFirstVisitMayorX = 700.0f;
constexpr float kFirstVisitMayorY = 315.0f;

CWayPoint* FindNearestIn(const std::vector<std::unique_ptr<CWayPoint>>& nodes, float x, float y, float radius,
                         float* distanceSquared) {
    const float r2 = radius * radius;
    float best = kNothingNear;
    CWayPoint* found = nullptr;
    for (const auto& node : nodes) {
        const float dx = x - node->x;
        const float dy = y - node->y;
        const float d2 = dx * dx + dy * dy;
        if (d2 <= r2 && d2 < best) {
            best = d2;
            found = node.get();
            if (d2 < kCloseEnoughSquared)
                break;
        }
    }
    if (distanceSquared != nullptr)
        *distanceSquared = best;
    return found;
}

float DistanceBetween(float ax, float ay, float bx, float by) {
    return CVector2(ax - bx, ay - by).Length();
}

// Where the distant search's demand, times 0.9 a draw, comes to rest: at 0, at one of the few
// smallest magnitudes a float holds (where times 0.9 rounds back to the same value), or, for
// an infinite demand or one that is not a number, where it started.
float SettledDemand(float distance) {
    if (!std::isfinite(distance))
        return distance;
    float settled = distance;
    for (float next = settled * 0.9f; next != settled; next = settled * 0.9f)
        settled = next;
    return settled;
}

// A draw of the recorded generator kept inside [0, bound): a replay may hand back anything.
int DrawIndex(int bound) {
    const int drawn = CRandomSource::Get().RecordedRandomInt(bound);
    return drawn >= 0 && drawn < bound ? drawn : 0;
}

} // namespace

// --- The way-point sets.

CTownInhabitants::CTownInhabitants(CTownStage& stage, const CTownBuildings& buildings,
                                   const CTownVehicles& vehicles, CTownDialog& dialog, CTownCamera& camera)
    : stage_(stage), buildings_(buildings), vehicles_(vehicles), dialog_(dialog), camera_(camera) {}

CTownInhabitants::~CTownInhabitants() = default;

void CTownInhabitants::BuildWayPoints(int kind) {
    if (!pathFinder_)
        pathFinder_ = std::make_unique<CPathFinder>();
    // Way-point objects linked to nothing are no part of the network.
    std::vector<Ruba::CDrawableObject*> unlinked;
    for (Ruba::CDrawableObject* object : stage_.GetTownSceneObjects())
        if (object->isWayPointObject && object->linkedIds.empty())
            unlinked.push_back(object);
    for (Ruba::CDrawableObject* object : unlinked)
        stage_.TakeOutTownSceneObject(object);

    std::vector<Ruba::CDrawableObject*> marks;
    for (Ruba::CDrawableObject* object : stage_.GetTownSceneObjects())
        if (object->isWayPointObject && object->wayPointList == kind)
            marks.push_back(object);
    // Each mark keeps its own way point; the ids it lists are looked up in the map, where a
    // later mark of the same id stands in for an earlier one.
    std::vector<std::pair<const Ruba::CDrawableObject*, CWayPoint*>> own;
    std::map<int, CWayPoint*> byId;
    for (Ruba::CDrawableObject* object : marks) {
        const CVector2 at = object->GetCentre();
        auto node = std::make_unique<CWayPoint>(at.x, at.y, object->id, object);
        CWayPoint* made = node.get();
        if (kind == kPersonWayPoints)
            personWayPoints_.push_back(std::move(node));
        else if (kind == kWorkerWayPoints)
            workerWayPoints_.push_back(std::move(node));
        else if (kind == kMeetingWayPoints)
            meetingSpots_.push_back(std::make_unique<CTownMeetingSpot>(at.x, at.y, std::move(node)));
        else
            continue;
        own.emplace_back(object, made);
        byId[object->id] = made;
    }
    for (const auto& [object, self] : own) {
        for (int linked : object->linkedIds) {
            auto found = byId.find(linked);
            if (found == byId.end())
                continue;
            self->AddNeighbour(found->second);
            found->second->AddNeighbour(self);
        }
    }
    if (kind == kMeetingWayPoints) {
        // Only two spots linked to each other alone are a pair: a spot linked to several has no
        // partner, and neither has one linked only to it, so that every pair is mutual.
        for (const auto& spot : meetingSpots_) {
            const auto& neighbours = spot->wayPoint->GetNeighbours();
            if (neighbours.size() != 1 || neighbours[0]->GetNeighbours().size() != 1)
                continue;
            if (CTownMeetingSpot* other = FindMeetingSpotOfWayPoint(neighbours[0]);
                other != nullptr && other != spot.get()) {
                spot->partner = other;
                other->partner = spot.get();
            }
        }
    }
    if (kind == kWorkerWayPoints) {
        // The last set built: the marks leave the scene; their way points stay.
        std::vector<Ruba::CDrawableObject*> left;
        for (Ruba::CDrawableObject* object : stage_.GetTownSceneObjects())
            if (object->isWayPointObject)
                left.push_back(object);
        for (Ruba::CDrawableObject* object : left)
            stage_.TakeOutTownSceneObject(object);
    }
}

bool CTownInhabitants::FindWayPointPath(CWayPoint* start, CWayPoint* goal, std::vector<CWayPoint*>& route) {
    if (!pathFinder_ || start == nullptr || goal == nullptr)
        return false;
    return pathFinder_->FindPath(start, goal, route, false);
}

// --- Queries.

CVector2 CTownInhabitants::GetRandomWalkPosition() {
    if (!personWayPoints_.empty()) {
        const CWayPoint* node =
            personWayPoints_[static_cast<size_t>(DrawIndex(static_cast<int>(personWayPoints_.size())))].get();
        return CVector2(node->x, node->y);
    }
    const float x =
        CRandomSource::Get().RecordedRandomFloat(static_cast<float>(CScreenInfo::Get().GetWidth()));
    const float y =
        CRandomSource::Get().RecordedRandomFloat(static_cast<float>(CScreenInfo::Get().GetHeight()));
    return CVector2(x, y);
}

CWayPoint* CTownInhabitants::FindDistantWayPoint(float x, float y, float distance) {
    // The last way point of the list is never a target; with one way point there is none.
    const int candidates = static_cast<int>(personWayPoints_.size()) - 1;
    if (candidates <= 0)
        return nullptr;
    // The search ends at the first draw farther than the demand, which shrinks a tenth a
    // draw. When no candidate is farther than where the demand comes to rest (every one on
    // the asking point, a demand of plus infinity or not a number, a position that is not a
    // number), it would draw for ever: there is no distant way point then, and nothing is
    // drawn.
    const float settled = SettledDemand(distance);
    bool canEnd = false;
    for (int i = 0; i < candidates && !canEnd; ++i) {
        const CWayPoint* node = personWayPoints_[static_cast<size_t>(i)].get();
        canEnd = DistanceBetween(node->x, node->y, x, y) > settled;
    }
    if (!canEnd)
        return nullptr;
    for (;;) {
        CWayPoint* drawn = personWayPoints_[static_cast<size_t>(DrawIndex(candidates))].get();
        if (DistanceBetween(drawn->x, drawn->y, x, y) > distance)
            return drawn;
        distance *= 0.9f;
    }
}

CWayPoint* CTownInhabitants::FindNearestPersonWayPoint(float x, float y, float radius,
                                                       float* distanceSquared) {
    return FindNearestIn(personWayPoints_, x, y, radius, distanceSquared);
}

CWayPoint* CTownInhabitants::WalkWayPointSteps(float x, float y, int steps) {
    CWayPoint* node = FindNearestPersonWayPoint(x, y, 1000.0f);
    if (node == nullptr)
        return nullptr;
    std::vector<const CWayPoint*> visited;
    for (int i = 0; i < steps; ++i) {
        visited.push_back(node);
        for (CWayPoint* next : node->GetNeighbours()) {
            if (std::find(visited.begin(), visited.end(), next) == visited.end()) {
                node = next;
                break;
            }
        }
    }
    return node;
}

const CTownPathPoint* CTownInhabitants::FindStandingPoint(float x, float y, float distance) {
    if (vehicles_.HasWantedScene() || dialog_.IsOpen())
        return nullptr;
    // Not before the end-of-game dialog has been shown.
    const CUserProfile* profile = CProfileSource::Get().GetActiveProfile();
    if (profile != nullptr && profile->HasLevelResult(39) && profile->GetFlag("was_end_dialog") != "yes")
        return nullptr;
    std::vector<const CTownPathPoint*> candidates;
    for (const auto& building : buildings_.GetAll()) {
        if (building->GetBlockingObstacle() != nullptr)
            continue;
        for (const CTownPathPoint& point : building->GetStandingPoints())
            if (!point.activeDialogs.empty())
                candidates.push_back(&point);
    }
    if (candidates.empty())
        return nullptr;
    if (candidates.size() == 1) {
        const CTownPathPoint* only = candidates[0];
        return DistanceBetween(only->x, only->y, x, y) > distance ? only : nullptr;
    }
    for (int i = 0; i < kMostStandingPointDraws; ++i) {
        const CTownPathPoint* drawn =
            candidates[static_cast<size_t>(DrawIndex(static_cast<int>(candidates.size())))];
        if (DistanceBetween(drawn->x, drawn->y, x, y) > distance)
            return drawn;
        if (!(distance > 10.0f))
            return nullptr;
        distance *= 0.9f;
    }
    return nullptr;
}

CTownMeetingSpot* CTownInhabitants::FindFreeMeetingSpot() {
    for (const auto& spot : meetingSpots_)
        if (!spot->occupied && spot->partner != nullptr && spot->partner->occupied)
            return spot.get();
    for (const auto& spot : meetingSpots_)
        if (!spot->occupied)
            return spot.get();
    return nullptr;
}

CTownMeetingSpot* CTownInhabitants::FindMeetingSpotOfWayPoint(const CWayPoint* wayPoint) {
    for (const auto& spot : meetingSpots_)
        if (spot->wayPoint.get() == wayPoint)
            return spot.get();
    return nullptr;
}

bool CTownInhabitants::HasWaitingMeetingSpot() const {
    for (const auto& spot : meetingSpots_)
        if (spot->occupied && spot->partner != nullptr && !spot->partner->occupied)
            return true;
    return false;
}

CTownPerson* CTownInhabitants::FindPersonLinkedTo(const CTownMeetingSpot* spot) const {
    if (spot == nullptr)
        return nullptr;
    for (const auto& person : persons_)
        if (person->GetMeetingSpot() == spot)
            return person.get();
    return nullptr;
}

void CTownInhabitants::ReleaseStandingPointTargets(const std::vector<CTownPathPoint>& points) {
    for (const auto& person : persons_) {
        const CTownPathPoint* target = person->GetTargetPoint();
        if (target == nullptr)
            continue;
        for (const CTownPathPoint& point : points) {
            if (&point == target) {
                person->ReleaseTarget();
                person->Stand();
                break;
            }
        }
    }
}

// --- The people.

void CTownInhabitants::FillPersonNames() {
    commonNames_ = {"man_1", "man_2", "woman_1", "woman_2"};
    nextCommonName_ = -1;
    specialNames_ = {"bankir", "indian", "pastor", "theatral"};
    // The classic random shuffle on the C library's generator, never seeded: it takes nothing
    // from the recorded numbers. A process starts that generator from the same seed, so a
    // replay, which makes its visits in the recorded order, meets the same specials.
    for (size_t i = 1; i < specialNames_.size(); ++i)
        std::swap(specialNames_[i], specialNames_[static_cast<size_t>(std::rand()) % (i + 1)]);
}

std::string CTownInhabitants::PickPersonName() {
    const int chance = CRandomSource::Get().RecordedRandomInt(100);
    if (chance > 85 && !specialNames_.empty()) {
        std::string special = specialNames_.front();
        specialNames_.erase(specialNames_.begin());
        return special;
    }
    if (commonNames_.empty())
        return "man_1";
    const int count = static_cast<int>(commonNames_.size());
    if (nextCommonName_ < 0 || nextCommonName_ >= count)
        nextCommonName_ = DrawIndex(count);
    nextCommonName_ = (nextCommonName_ + 1) % count;
    return commonNames_[static_cast<size_t>(nextCommonName_)];
}

void CTownInhabitants::Create() {
    FillPersonNames();
    const CVector2 start = GetRandomWalkPosition();
    auto mayor = std::make_unique<CTownPerson>(this, &dialog_, "mayor", start.x, start.y, 0);
    if (IsTownBuildingBuilt(kPeopleFirstBuilding)) {
        if (const CTownPathPoint* point = FindStandingPoint(mayor->GetX(), mayor->GetY(), 0.0f)) {
            // Half the time he starts a step away from the point, so that he arrives soon.
            if (CRandomSource::Get().RecordedRandomInt(100) <= 50) {
                if (const CWayPoint* near = WalkWayPointSteps(point->x, point->y, 1))
                    mayor->SetPosition(near->x, near->y);
            }
            mayor->WalkToStandingPoint(point);
        } else {
            mayor->WalkTo(FindDistantWayPoint(mayor->GetX(), mayor->GetY(), 1024.0f), 0.0f, 0.0f);
        }
    } else {
        // A first visit: the camera at the scene's corner and the mayor in view with the
        // first-building tutorial.
        camera_.ShowCorner();
        mayor->SetPosition(kFirstVisitMayorX, kFirstVisitMayorY);
        mayor->ShowTutorial();
    }
    persons_.push_back(std::move(mayor));

    // The tuning bounds the count as it reads it; a table set by other means is held to the
    // same bound.
    const int count = std::clamp(GetTownPersonsCount(), 0, kMostTownPersons);
    int meeting = count <= 2 ? 0 : DrawIndex(count / 2);
    if (meeting % 2 != 0)
        ++meeting;
    for (int i = 0; i < count; ++i) {
        const std::string kind = PickPersonName();
        const CVector2 at = GetRandomWalkPosition();
        auto person = std::make_unique<CTownPerson>(this, &dialog_, kind, at.x, at.y,
                                                    static_cast<int>(persons_.size()));
        CTownMeetingSpot* spot = meeting > 0 ? FindFreeMeetingSpot() : nullptr;
        if (spot != nullptr) {
            person->SetPosition(spot->x + 2.0f, spot->y + 2.0f);
            person->GoToMeetingSpot(spot);
        } else {
            person->WalkTo(FindDistantWayPoint(person->GetX(), person->GetY(), 1024.0f), 0.0f, 0.0f);
        }
        --meeting;
        persons_.push_back(std::move(person));
    }
}

void CTownInhabitants::Update() {
    for (const auto& person : persons_)
        person->Update();
}

// Every person is asked to give way to every later one whose rectangle overlaps its own.
// Rather than comparing every pair, the walkers are put into a grid whose cells are as large
// as the largest frame, so that overlapping rectangles lie in the same or neighbouring cells:
// the work grows with the walkers and their crowding, not with the square of the population.
// The pairs found are then handled in the order of the plain pass over all pairs (the earlier
// person first, each with every later one); other pairs change nothing, so the outcome is the
// same as that pass's.
void CTownInhabitants::AvoidCrowding() {
    struct Walker {
        size_t person;
        float x, y;
    };
    std::vector<Walker> walkers;
    float cellWidth = 1.0f;
    float cellHeight = 1.0f;
    for (size_t i = 0; i < persons_.size(); ++i) {
        CVector2 centre;
        CVector2 half;
        // A rectangle that is not a number overlaps nothing.
        if (!persons_[i]->GetCrowdingRect(centre, half) || !std::isfinite(centre.x) ||
            !std::isfinite(centre.y))
            continue;
        walkers.push_back({i, centre.x, centre.y});
        cellWidth = std::max(cellWidth, 2.0f * half.x);
        cellHeight = std::max(cellHeight, 2.0f * half.y);
    }
    if (walkers.size() < 2)
        return;
    // Cell numbers are kept within +-2^30: far-off walkers share the outermost cells, which
    // only adds pairs to compare.
    const auto cellOf = [](float at, float size) {
        const double cell = std::floor(static_cast<double>(at) / size);
        return static_cast<int64_t>(std::clamp(cell, -1073741824.0, 1073741824.0));
    };
    const auto keyOf = [](int64_t column, int64_t row) {
        return (static_cast<uint64_t>(static_cast<uint32_t>(column)) << 32) |
               static_cast<uint64_t>(static_cast<uint32_t>(row));
    };
    std::vector<std::pair<uint64_t, size_t>>& cells = crowdCells_;
    cells.clear();
    for (size_t w = 0; w < walkers.size(); ++w)
        cells.emplace_back(keyOf(cellOf(walkers[w].x, cellWidth), cellOf(walkers[w].y, cellHeight)), w);
    std::sort(cells.begin(), cells.end());
    std::vector<std::pair<size_t, size_t>>& pairs = crowdPairs_;
    pairs.clear();
    for (const Walker& walker : walkers) {
        const int64_t column = cellOf(walker.x, cellWidth);
        const int64_t row = cellOf(walker.y, cellHeight);
        for (int64_t dc = -1; dc <= 1; ++dc) {
            for (int64_t dr = -1; dr <= 1; ++dr) {
                const uint64_t key = keyOf(column + dc, row + dr);
                auto at = std::lower_bound(cells.begin(), cells.end(), std::make_pair(key, size_t{0}));
                for (; at != cells.end() && at->first == key; ++at) {
                    const size_t other = walkers[at->second].person;
                    if (other > walker.person)
                        pairs.emplace_back(walker.person, other);
                }
            }
        }
    }
    std::sort(pairs.begin(), pairs.end());
    pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
    for (const auto& [earlier, later] : pairs)
        persons_[earlier]->AvoidCrowding(*persons_[later]);
}

// --- Digest and the developer's view.

void CTownInhabitants::AddToDigest(CDigestHasher& hasher) const {
    hasher.AddU32(static_cast<uint32_t>(persons_.size()));
    for (const auto& person : persons_)
        person->AddToDigest(hasher);
    hasher.AddU32(static_cast<uint32_t>(meetingSpots_.size()));
    for (const auto& spot : meetingSpots_)
        hasher.AddBool(spot->occupied);
    hasher.AddInt(nextCommonName_);
    for (const std::string& name : specialNames_)
        hasher.AddString(name);
}

void CTownInhabitants::DrawDebug(Ruba::Graphics& graphics) {
    for (const auto& node : personWayPoints_)
        node->DrawDebug(graphics);
    for (const auto& node : workerWayPoints_)
        node->DrawDebug(graphics);
    for (const auto& person : persons_)
        person->DrawDebugPath(graphics);
}
