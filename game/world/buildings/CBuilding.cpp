// A building's construction from its type settings and level properties, its person-count
// maps and the answers that follow from its type.
#include "game/world/buildings/CBuilding.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "game/foundation/queries/SettingsQueries.h"
#include "game/foundation/texts/CTextSource.h"
#include "game/foundation/texts/TextNumbers.h"
#include "game/foundation/texts/TextSplitting.h"
#include "game/foundation/tuning/GameSettings.h"
#include "game/foundation/tuning/ResourceAmounts.h"
#include "game/world/animation/AnimationFiles.h"
#include "game/world/animation/CAnimation.h"
#include "game/world/board/CBaseBoard.h"
#include "game/world/buildings/CBuildingAttention.h"
#include "game/world/buildings/CBuildingButtons.h"
#include "game/world/buildings/CBuildingEffects.h"
#include "game/world/buildings/CBuildingLayoutBoards.h"
#include "game/world/buildings/CBuildingLayouts.h"
#include "game/world/buildings/CBuildingPanels.h"
#include "game/world/classify/LevelObjectTables.h"
#include "game/world/objects/CDrawableObject.h"
#include "game/world/persons/CPerson.h"
#include "game/world/roles/CLevelOrders.h"
#include "game/world/roles/CLevelPersons.h"
#include "game/world/roles/CLevelStatus.h"
#include "game/world/roles/CWayGraphQueries.h"
#include "game/world/route/CWayPoint.h"

namespace {

// Stands in when a building is given no effects, so effects_ is never null after construction. All
// such buildings share this one object, and none owns it.
CBuildingEffects gPlainEffects;

// A finite float of a word; false for anything else.
bool ReadFloatWord(const std::string& word, float& out) {
    char* end = nullptr;
    const float value = std::strtof(word.c_str(), &end);
    // Refuses a word without a number, trailing characters ("12px" stops at the p), NaN (unequal
    // to itself) and values beyond 1e9 either way, infinities included. The output is then left
    // untouched.
    if (end == word.c_str() || *end != '\0' || !(value == value) || value > 1e9f || value < -1e9f)
        return false;
    out = value;
    return true;
}

// The standing building over its place is never fully opaque, so the place shows through.
constexpr float kStandingPreviewTop = 0.7f;

} // namespace

// The order of the steps matters: layouts come before the parts that refer to them, the type's
// settings before the kind's overrides, and the level's property words near the end, so that they
// win over both.
CBuilding::CBuilding(Ruba::CDrawableObject* levelObject, const std::string& typeName,
                     const std::string& stateName, const CLevelContext& level, Links links)
    : CInteractionObj(levelObject ? levelObject->GetCentre().x : 0.0f,
                      levelObject ? levelObject->GetCentre().y : 0.0f, typeName),
      level_(level), layouts_(std::move(links.layouts)),
      effects_(links.effects ? links.effects : &gPlainEffects), levelObject_(levelObject),
      typeName_(GetKindName()) {
    depthY_ = levelObject ? levelObject->GetCentre().y : 0.0f;
    // Must exist before the buttons and the panels below, which are handed a reference to it.
    if (!layouts_)
        layouts_ = std::make_unique<CBuildingLayoutBoards>(typeName_, levelObject ? levelObject->GetTopLeft()
                                                                                  : CVector2());
    buttons_ = std::make_unique<CBuildingButtons>(*layouts_, level_.ActionButtons(), position);
    panels_ = std::make_unique<CBuildingPanels>(*this, level_, *layouts_, *effects_);

    // The settings are keyed by the base type; a level goal name then stands in for it.
    const std::string base = GetBuildingBaseName(typeName_);
    auto found = gBuildingsSettings.find(base);
    if (found != gBuildingsSettings.end())
        settings_ = found->second;
    else // the built-in defaults, whose build caption is a game text
        settings_.buildActionString =
            CTextSource::Get().GetGameText(CBuildingSettings::kDefaultBuildActionText);
    baseKindName = settings_.levelGoalName.empty() ? base : settings_.levelGoalName;
    // Two rule sets are kept: this one for the base name or the goal name standing in for it, the
    // next for the full type name. They can differ, so a rule has to be asked of the right one.
    kind_ = &CBuildingKind::Of(baseKindName);
    typeKind_ = &CBuildingKind::Of(typeName_);
    attention_ = std::make_unique<CBuildingAttention>(levelObject_, position, highlight_, *effects_, *kind_);
    // Only this building's copy of the settings is mirrored; the shared table keeps its sign for
    // the next building of the type.
    if (typeKind_->mirrorsSpawnShift)
        settings_.spawnResourceShift.x = -settings_.spawnResourceShift.x;
    // The kind decides these two, whatever the settings table held for them.
    settings_.camp = kind_->camp;
    settings_.research = kind_->researchPoint ? 1 : 0;
    remainingCycles_ = settings_.spawnResourceCountBeforeEmpty;
    if (settings_.longTimeBuildingProcces)
        stepPayment_.Reset(settings_.buildCost);

    if (stateName == "stay") {
        state_ = kBuildingStay;
        interactionName_ = settings_.interactionName;
        Show("stay", false);
        SetupWorkAnimations(false);
    } else if (stateName == "broken") {
        state_ = kBuildingBroken;
        interactionName_ = settings_.buildInteractionName;
        Show("broken", false);
    } else {
        // Any other state name ends here too. Only "not_build" takes the type's own interaction
        // name; the rest keep the default "build_building".
        state_ = kBuildingPlace;
        if (stateName == "not_build")
            interactionName_ = settings_.buildInteractionName;
        Show("building_place", false);
        layouts_->LoadPreview("stay", kStandingPreviewTop);
        standingPreview_ = true;
    }
    // Needs the state and the shown layout from above: the path points come from the current
    // layout, and the search radius depends on the state.
    BindWayPoints();
    // Where the type may reach level 2 here, pointing at the upgrade button shows it.
    if (HasBuildingUpgradeLevel(typeName_, level_.Status().GetLevelId())) {
        layouts_->LoadPreview("stay_level_2", 1.0f);
        level2Preview_ = true;
    }

    // The kind's own set-up.
    if (kind_->housesOwnWorker && state_ == kBuildingStay) {
        if (CPerson* worker = level_.Persons().AddPerson(this, "worker")) {
            worker->Orders().SetUncounted();
            worker->StartWorkAt(this);
        }
    }
    const std::vector<CBuildingAction>& actions = settings_.actionButtons;
    // A trade building yields what its first button sells, so that record replaces the type's
    // resource and count. A first button of another type leaves them alone.
    if (kind_->firstTradeAction != kActionNone && !actions.empty() &&
        actions.front().type == kind_->firstTradeAction) {
        settings_.resourceName = actions.front().produceName;
        settings_.resourceCount = actions.front().produceCount;
    }
    // Wins over the name chosen from the state above, in whichever state the building starts.
    if (kind_->interactionName)
        interactionName_ = kind_->interactionName;
    if (kind_->forcedDirection)
        forcedDirection = kind_->forcedDirection;
    servedByMainHero = kind_->servedByMainHero;
    if (kind_->borderPost) {
        CVector2 sortPoint;
        // Stays 0 for the other kinds, which puts their obstacles at the lowest depth key in
        // GetSortY.
        borderDepthY_ = layouts_->GetAnchor("y_sort_pos", sortPoint) ? sortPoint.y : depthY_;
    }
    if (kind_->spawnLeadTime > 0.0f) {
        settings_.spawnLeadTime = kind_->spawnLeadTime;
        spawnDelay_ = kind_->spawnDelay;
    }
    if (kind_->bubblingLava)
        for (Ruba::CDrawableObject* bubbles : layouts_->FindObjects("lava_bubbles_0000")) {
            bubbles->Playback().SetRestartRange(3.0f, 12.0f);
            bubbles->Playback().SetFramesLooped(false);
        }
    displayText = settings_.drawName;
    usesHammerImage_ = state_ == kBuildingPlace || state_ == kBuildingBroken;

    if (levelObject_) {
        // The text is taken off the scene object before it is read, so the words are used once and
        // a later reader of the object finds none.
        const std::string words = levelObject_->propertyText;
        levelObject_->propertyText.clear();
        // Runs before the free-cursor test below, because a level's build_cost can make the post
        // free or give it a price.
        ReadLevelProperties(words);
    }
    // A border post that costs nothing shows the free cursor.
    if (kind_->borderPost && settings_.buildCost.IsZero())
        settings_.notBuildedCursorType = 6;
}

// Defined here, where the headers of the parts are included: the class header only declares the
// types its unique_ptr members delete.
CBuilding::~CBuilding() = default;

// Walks the words with one index. A known key with enough words after it skips itself and its
// values; otherwise only one word is skipped, so the values of an incomplete key are tried as keys
// themselves.
void CBuilding::ReadLevelProperties(const std::string& text) {
    std::vector<std::string> words;
    SplitBySpaces(text, words);
    const std::string source = "level scene object " + typeName_;
    size_t i = 0;
    auto has = [&](size_t count) { return i + count < words.size() || (count == 0); };
    while (i < words.size()) {
        const std::string& key = words[i];
        if (key == "spawn_resource_count_before_empty" && has(1)) {
            // Replaces the type's cycle count. Zero or less counts as unlimited in
            // GetRemainingStock.
            remainingCycles_ = amounts::Bounded(AtoI(words[i + 1]), -1, amounts::kMaxFileAmount,
                                                source.c_str(), key.c_str());
            i += 2;
        } else if (key == "dialog_by_click" && has(1)) {
            // A level file only names dialogs inside the game's folder.
            if (IsInsideDataFolder(words[i + 1])) {
                attention_->SetDialog(words[i + 1]);
            }
            // The path is skipped even when it was refused, so that it is not read as a key.
            i += 2;
        } else if ((key == "workers_inside_icon_shift" || key == "spawn_resource_unical_shift") && has(2)) {
            // Both numbers must be readable before the shift is stored; with one bad number the
            // old shift stays whole, while all three words are still consumed.
            CVector2 shift;
            if (ReadFloatWord(words[i + 1], shift.x) && ReadFloatWord(words[i + 2], shift.y))
                (key == "spawn_resource_unical_shift" ? spawnShift : workerIconShift_) = shift;
            i += 3;
        } else if (key == "marker" && has(1)) {
            SetMarkerName(words[i + 1]);
            i += 2;
        } else if ((key == "build_cost" || key == "repair_cost") && has(4)) {
            // The four words follow the order of the resources: "build_cost 10 0 5 0" gives the
            // first resource 10 and the third 5. The key and its prices make the 5 words skipped
            // below.
            ResourceAmount& cost = key == "build_cost" ? settings_.buildCost : settings_.repairCost;
            for (Resource r : kResources)
                cost[r] = amounts::BoundedPrice(AtoI(words[i + 1 + static_cast<size_t>(r)]), source.c_str(),
                                                key.c_str());
            // The constructor set the step payment up from the type's price, so it has to start
            // again from the level's.
            if (key == "build_cost" && settings_.longTimeBuildingProcces)
                stepPayment_.Reset(settings_.buildCost);
            i += 5;
        } else if (key == "force_interaction_direction" && has(1)) {
            forcedDirection = words[i + 1];
            i += 2;
        } else {
            ++i;
        }
    }
}

bool CBuilding::IsResearchPoint() const {
    return kind_->researchPoint;
}

ResourceAmount CBuilding::GetProducedResources() const {
    return ResourceAmount::Named(settings_.resourceName, settings_.resourceCount) +
           ResourceAmount::Named(settings_.resourceName2, settings_.resourceCount2);
}

int CBuilding::GetRemainingStock() const {
    // Asked before the cycles: an exhausted building with 0 cycles left would otherwise report -1,
    // unlimited.
    if (exhausted_)
        return 0;
    if (remainingCycles_ <= 0)
        return -1;
    int perCycle = settings_.resourceCount;
    if (kind_->trade && !settings_.actionButtons.empty())
        perCycle = settings_.actionButtons.front().produceCount;
    // With 3 cycles left and 5 per cycle the answer is 15. For a trade building the amount per
    // cycle comes from the first button instead.
    return amounts::Multiply(remainingCycles_, perCycle);
}

void CBuilding::AddExpectedPerson(const std::string& kind) {
    ++expectedPersons_[kind];
}

void CBuilding::RemoveExpectedPerson(const std::string& kind) {
    // Looked up with find, since indexing would start an unknown kind at 0 and leave it at -1.
    auto found = expectedPersons_.find(kind);
    if (found != expectedPersons_.end())
        --found->second;
}

void CBuilding::AddVisitorOfKind(const std::string& kind) {
    ++visitors_[kind];
}

void CBuilding::RemoveVisitorOfKind(const std::string& kind) {
    auto found = visitors_.find(kind);
    if (found != visitors_.end())
        --found->second;
}

void CBuilding::Draw(Ruba::Graphics& graphics) {
    if (!active_)
        return;
    const float highlight = std::min(highlight_.GetLight(), 255.0f);
    layouts_->Draw(graphics, highlight);
    level_.Orders().DrawOrderIndicator(graphics, this);
}

float CBuilding::GetSortY() {
    // Obstacles keep the key fixed at construction. The others ask the current layout on every
    // call, so their depth follows a change of layout.
    if (settings_.obstacle)
        return borderDepthY_;
    CVector2 sortPoint;
    return layouts_->GetAnchor("y_sort_pos", sortPoint) ? sortPoint.y : depthY_;
}

void CBuilding::SetActive(bool active) {
    active_ = active;
    // The scene object under the building follows along, so an inactive building is neither drawn
    // nor collidable.
    if (levelObject_)
        levelObject_->SetCollidable(active);
}

// Fills two lists in step: entry i of workPoints belongs to entry i of useWayPoints. Both end with
// at least one entry, but a way point may be null when the fallback search finds none.
void CBuilding::BindWayPoints() {
    workPoints.clear();
    useWayPoints.clear();
    // A layout gives its path objects up when they are first taken; binding again on the
    // same layout (the level set-up does, once obstacles block their way points) reuses them
    // rather than falling back to the building position.
    std::vector<CVector2> centres = layouts_->TakePathCentres(obstaclePoint_);
    if (centres.empty())
        centres = layoutPathCentres_;
    else
        layoutPathCentres_ = centres;
    const size_t n = centres.size();
    // One use point is searched widely and taken even when blocked; several are searched
    // close by, except the places that need that many workers to be built.
    float radius = 25.0f;
    // Three points normally search within 25 each, one point within 150. On a building place whose
    // worker count equals the number of points, the next test raises either to 250.
    if (n == 1)
        radius = 150.0f;
    if (n >= 1 && state_ == kBuildingPlace && static_cast<int>(n) == settings_.workersToBuildCount)
        radius = 250.0f;
    for (const CVector2& centre : centres) {
        CWayPoint* nearest = level_.WayGraphs().FindNearestWayPoint(centre.x, centre.y, radius, nullptr);
        // With several points, those without a way point in reach or with a blocked one are
        // dropped from both lists together.
        if (nearest && (!nearest->blocked || n == 1)) {
            workPoints.push_back(centre);
            useWayPoints.push_back(nearest);
        }
    }
    // No point was usable, so the building's own position serves. The way point is taken here even
    // when blocked.
    if (workPoints.empty()) {
        workPoints.push_back(position);
        useWayPoints.push_back(
            level_.WayGraphs().FindNearestWayPoint(position.x, position.y, 150.0f, nullptr));
    }
}

Ruba::CBaseBoard* CBuilding::GetLayout() {
    return layouts_->GetCurrentBoard();
}

void CBuilding::RefreshPlaceLayout() {
    // Judges by the way points bound earlier, so it has to come before the new binding. The null
    // test covers a fallback search that found nothing.
    if (state_ == kBuildingPlace && useWayPoints.size() == 1 && useWayPoints.front() != nullptr &&
        useWayPoints.front()->blocked)
        Show("building_place", false);
    BindWayPoints();
}

int CBuilding::GetCursorType() {
    // Only an unstarted place and a broken building use the not-built cursor; during construction
    // and repair the ordinary one already shows.
    return state_ == kBuildingPlace || state_ == kBuildingBroken ? settings_.notBuildedCursorType
                                                                 : settings_.cursorType;
}

void CBuilding::FadeInLayout(float delay) {
    layouts_->FadeIn(delay);
}
