#pragma once
// A building on a level map: a building place that is built (in stages, and for long
// constructions paid step by step), breaks down and is repaired, is upgraded and is set to
// work. It copies the settings of its type when it is made and owns that copy from then on.
//
// Two entry points drive it: the level board calls UpdateFrame once per update (after the
// persons), and a person working at the building calls DoWork once per update. It reaches the
// level only through the level's roles, the persons at work there through their own parts, its
// pictures through CBuildingLayouts and sounds and particles through CBuildingEffects.
#include <array>
#include <initializer_list>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/math/IntRect.h"
#include "game/foundation/tuning/CBuildingSettings.h"
#include "game/world/CDrawableDummy.h"
#include "game/world/buildings/CBuildingHighlight.h"
#include "game/world/buildings/CBuildingKind.h"
#include "game/world/buildings/CBuildingLevelLinks.h"
#include "game/world/buildings/CBuildingState.h"
#include "game/world/buildings/CStepPayment.h"
#include "game/world/effects/CEffectList.h"
#include "game/world/interaction/CInteractionObj.h"
#include "game/world/persons/CPersonShelter.h"
#include "game/world/roles/CLevelContext.h"

class CAnimation;
class CBuildingAttention;
class CBuildingButtons;
class CBuildingEffects;
class CBuildingPanels;
class CBuildingLayouts;
class CFlyingIcon;
class CSpawnedResource;

namespace Ruba {
class CBaseBoard;
class CDrawableObject;
class Widget;
} // namespace Ruba
class CSceneBoard;

class CBuilding : public CInteractionObj, public CPersonShelter, public CDrawableDummy {
public:
    // What a building uses besides the level's roles: without layouts the building loads its
    // layout boards, and without effects it plays no sounds or particles.
    struct Links {
        std::unique_ptr<CBuildingLayouts> layouts;
        CBuildingEffects* effects = nullptr; // not owned
    };

    // levelObject is the level's scene object the building stands on (not owned; may be null:
    // the building stands at (0, 0) without level properties). typeName selects the layout
    // folders; stateName is "stay", "not_build" or "broken" (anything else is a building place
    // with the interaction name build_building).
    CBuilding(Ruba::CDrawableObject* levelObject, const std::string& typeName, const std::string& stateName,
              const CLevelContext& level, Links links);
    ~CBuilding() override;

    // --- interaction object, called on the building itself by the level ---
    bool CanAcceptOrder(bool checkPrice, bool acceptIdle, bool showShortage) override;
    bool PayForAction(int action) override;
    bool IsCampStanding() override;
    void RequestRelease(bool fright) override;
    // kActionNone: building or repairing (their workers unless the main hero goes; a long
    // construction paid in steps) or using the standing building (one worker); an upgrade:
    // the upgrade price and, while nobody works there, a worker; a button's action: its
    // record's price (an added worker asks for a free one).
    OrderPrice PriceOf(int action) override;
    void OrderAction(int action) override;
    int GetLevel() override { return upgradeLevel_; }
    int GetWorkersForState() override;
    bool IsLongConstruction() override { return settings_.longTimeBuildingProcces; }
    int GetWorkerCapacity() override;
    void SetActive(bool active) override;
    // The building's own keyframe animation (the board's "in the way" shake), which moves its
    // layouts while it runs; a new one replaces a running one.
    void SetAnimationFile(const std::string& file) override;
    void FadeInLayout(float delay) override;
    void RefreshPriceWarning() override;
    void PlaySelectionSound() override;

    // --- layout ---
    // Level set-up, once the way points under obstacles are blocked: a building place whose
    // only use way point is blocked shows its place layout afresh; then the use way points are
    // bound again, so that blocked ones are left out where there is a choice.
    void RefreshPlaceLayout();

    // --- type settings and level properties ---
    const CBuildingSettings& GetSettings() const { return settings_; }
    const std::string& GetTypeName() const { return typeName_; }
    // The rules of the base type, and of the full type name (the rules marked so).
    const CBuildingKind& GetKind() const { return *kind_; }
    const CBuildingKind& GetTypeKind() const { return *typeKind_; }
    bool IsResearchPoint() const;
    bool IsActive() const { return active_; }
    ResourceAmount GetProducedResources() const;
    // 0 once exhausted; -1 (unlimited) without positive remaining cycles; else what the
    // remaining cycles still yield.
    int GetRemainingStock() const;

    // --- state machine ---
    CBuildingState GetState() const { return state_; }
    bool IsBuilt() const { return state_ >= kBuildingStay; }
    bool IsBrokenOrRepairing() const { return state_ == kBuildingBroken || state_ == kBuildingRepair; }
    bool IsExhausted() const { return exhausted_; }
    float GetRawProgress() const { return progress_; }
    const CStepPayment& GetStepPayment() const { return stepPayment_; }

    // Per-update housekeeping (progress, delayed break-down, layouts, panel fades, the work of
    // a building that works by itself).
    void UpdateFrame();
    // With a positive delay only the delay is kept (the break-down then comes with the
    // explosion); else the building breaks at once (a bridge becomes a building place again).
    void BreakDown(float delay, bool explosion);
    // Stands at once (level set-up and scripts).
    void SetBuilt();
    // What the level's set-up ties to it: objects to show and hide, the building a research
    // point reveals, the way point an obstacle blocks.
    CBuildingLevelLinks& LevelLinks() { return links_; }

    CBuildingLayouts& GetLayouts() { return *layouts_; }
    // Where the path object "obstacle_path" of a layout stood; (0, 0) when none was seen.
    CVector2 GetObstaclePoint() const { return obstaclePoint_; }

    // --- production ---
    // The level sends icons flying to the building (bought goods): a standing building waits
    // for them to land before it works. The start sound plays in any state.
    // The icons are known by their flight numbers, never by address: a landed icon's memory
    // may already hold another icon.
    void StartWaitingForObjects(const std::vector<CEffectList::FlightId>& flights);

    // --- orders, warnings, highlights and panels ---
    // The action's button may be enabled: its record's price is payable and the state allows it.
    bool IsActionAvailable(int action);
    bool CanUpgrade();
    bool CanConcentrateResource() const;
    void PulseIfProducesResource(const std::string& resourceName);
    // How much it is lit over its layout.
    CBuildingHighlight& Highlight() { return highlight_; }
    // The point lies on the building: false while inactive, standing without being selectable,
    // or no longer clickable; else the attention icon, then (withButtons, for the selected
    // building, so that the pointer on its way to a button stays on it) the hit rectangles of
    // its action buttons, then the current layout decide.
    bool HitTest(int x, int y, bool withButtons);
    // Opens the click dialog (see Attention()) once; false without one.
    bool OpenClickDialog();

    // One update of the info panels' fades and the previews of the standing building, as the
    // frame update runs it: pointedAt is the building's highlight with the pointer off the
    // action buttons, overUpgrade the pointer on its upgrade button.
    void UpdatePanels(bool pointedAt, bool overUpgrade);
    // Its info panels and missing-resources warning.
    CBuildingPanels& Panels() { return *panels_; }
    // Whether an order could reach the building when the level last looked (its selection, the
    // refresh of its buttons while selected, a press of its upgrade button). Out of reach, a
    // price the level cannot pay shows no missing resources (they would not bring the order
    // about), a warning shown does not follow the stocks, and the warning says it cannot be
    // reached. Only the level writes it; a building starts reachable.
    bool IsReachable() const { return reachable_; }
    void SetReachable(bool reachable) { reachable_ = reachable; }
    // One of its action buttons was used while it was selected by a click: its buttons stay away
    // until it is selected again. Only the level writes it.
    bool AreButtonsSuppressed() const { return buttonsSuppressed_; }
    void SetButtonsSuppressed(bool suppressed) { buttonsSuppressed_ = suppressed; }

    // --- drawing (the level board, each frame after the scene) ---
    // Where its action buttons and the board's upgrade button for it stand.
    CBuildingButtons& Buttons() { return *buttons_; }
    void DrawProgressBar(Ruba::Graphics& graphics);
    void DrawWorkerIcons(Ruba::Graphics& graphics);

    // --- per-type effects of the layout (the state machine calls them) ---
    // Work starts: the cycle batch is taken, then the type's work effects (or its work
    // layout). person may be null.
    void StartInteractionAnimations(CPerson* person);
    // The closing effects of a cycle (stop clear) or of the whole work (stop set); types
    // without effects of their own show their stay layout.
    void StartWorkAnimations(bool stop, CPerson* person);

    // --- attention icon, tutorial arrow and developer views ---
    // The click dialog with its attention icon, and the tutorial arrow.
    CBuildingAttention& Attention() { return *attention_; }
    void DrawLayoutBounds(Ruba::Graphics& graphics);
    // A 10 x 4 box around the building's x at its depth key.
    void DrawSortPosition(Ruba::Graphics& graphics);
    // How many persons of a kind live in the building (a camp's settlers and its hero).
    void SetHousedCount(const std::string& kind, int count) { housed_[kind] = count; }

private:
    // --- the roles, which callers reach through CInteractionObj, CPersonShelter and
    // CDrawableDummy ---
    bool DoWork(CPerson& person) override;
    std::string GetInteractionName() override { return interactionName_; }
    void RefundAction(int action) override;
    void DrawQueueIcon(Ruba::Graphics& graphics) override;
    void AddVisitorOfKind(const std::string& kind) override;
    void RemoveVisitorOfKind(const std::string& kind) override;
    bool IsActionAllowed(int action) override;
    bool IsUnbuilt() override { return state_ <= kBuildingRepair; }
    bool WorkerStaysOutside() override;
    bool ShowsWorkerAtWork() override;
    bool HasFreeWorkPlace() override;
    bool IsBlocked() override;
    CVector2 GetWorkPoint() override;
    bool ForcesInteractionDirection() override;
    float GetProgress() override;
    int GetWorkersNeeded() override { return settings_.workersToBuildCount; }
    CInteractionObjKind GetObjectKind() override { return kObjectBuilding; }
    int GetCursorType() override;
    // The worker's animation asks for the layout's action emitter: the one kept for him, else
    // the one nearest (x, y), bursts on the board.
    void SpawnLayoutEmitters(CSceneBoard* board, float x, float y) override;
    bool CanBeRobberTarget(bool ignoreIdle) override;
    // The use points come from the path objects of the current layout; binding again on the
    // same layout uses the same path points (the layout gave them up the first time).
    void BindWayPoints() override;
    // The board of the current layout; null without one.
    Ruba::CBaseBoard* GetLayout() override;
    // The current layout lit by the highlight, the layout fading out behind it and the order
    // indicator; nothing while inactive.
    void Draw(Ruba::Graphics& graphics) override;
    // Obstacles (bridges) use the border depth, 0 for all but indian and neighbor, so they lie
    // under everything; the others the y_sort_pos anchor's y, or the level object's y.
    float GetSortY() override;
    // A person that arrives at a standing camp waits inside as an expected person.
    void AddExpectedPerson(const std::string& kind) override;
    void RemoveExpectedPerson(const std::string& kind) override;
    void ShowTutorialHint(CPerson& person) override;

    // Reads the level's property words (spawn_resource_count_before_empty, dialog_by_click,
    // workers_inside_icon_shift, spawn_resource_unical_shift, marker, build_cost, repair_cost,
    // force_interaction_direction) when it is made; unknown words and keys without enough values
    // are dropped.
    void ReadLevelProperties(const std::string& words);
    // A long construction can pay its next unit of every resource it still owes.
    bool HasResourcesForBuildStep();
    // The type's record of an action button, or null when the type has none for it.
    const CBuildingAction* FindActionRecord(int action) const;
    // A buy action needs the remaining stock (unless unlimited) to cover what it yields.
    bool StockCovers(const CBuildingAction& record);
    bool DoStep(CPerson* person);
    bool StepBuildingPlace(CPerson* person);
    // The first work on a building place: the construction look (or, at a border post, the
    // keeper turning to trade with the worker).
    void StartConstructionLayout(CPerson* person);
    // The level's objects named border_post_sort fade out once the post is settled.
    void FadeOutBorderObjects();
    // On a level whose border-post blast names the post, the first work on a post whose row sets
    // the charge does so. The level's scene keeps the charge and what the blast opens out of
    // sight until then (the charge transparent, the opening waiting on its start delay).
    void StartBorderPostBlast();
    void UpdateOwnAnimation();
    bool StepConstruction(CPerson* person);
    bool EndConstruction(CPerson* person);
    bool StepBroken(CPerson* person);
    bool StepRepair();
    bool StepStay(CPerson* person);
    bool StepUpgrade(CPerson* person);
    void StartWork(CPerson* person);
    bool StepWorking(CPerson* person);
    bool StepCycleEnd(CPerson* person);
    void EndWork(bool exhaustedNow, CPerson* person);
    void SpawnSplit(const std::string& name, int amount, int parts, float delay,
                    std::list<CSpawnedResource*>* into);
    // Drops the pending items that no longer lie on the map; the last one gone restarts the
    // work effects of a worker-inside building.
    void DropTakenItems();
    void UpdateProduction();
    void UpdateHighlightLevel();
    // The panel fades and previews of this update, from the highlight and the pointer.
    void UpdatePanelFades();
    void UpdateProgressBarAlpha();
    void SpawnEarly();
    bool EndRepeatingCycle(CPerson* person);
    void UpdateWaitingForObjects();
    void EndWaitingForObjects();
    CPerson* PersonAtWork(CPerson* caller);
    void AdvanceConstruction();
    void SetTargetTime(float setting);
    void SetLayoutSpeed();
    void FinishStanding(bool finishedFlag);
    void UnblockWayPoint();
    void Show(const std::string& folder, bool fadeOld);
    void ShowBuiltLayout();
    // The look of work starting once the awaited icons have landed.
    void ShowWaitEndLook();
    // The trade hut's emptied look: the hut empty, the keeper and his fire gone.
    void ShowEmptiedHut();
    // The idle look of a standing building; finished: it has just been built (its built
    // sound and the level's reactions).
    void SetupWorkAnimations(bool finished);
    // The idle state of the objects of a type with effects of its own.
    void ApplyIdleLayout();
    // The closing effects of the gold mine's barrows and the coal mine's mechanism.
    void EndGoldMineWork(bool stop);
    void EndCoalMineWork(bool stop);
    // The current layout's objects of any of the names, name by name.
    std::vector<Ruba::CDrawableObject*> FindLayoutObjects(std::initializer_list<const char*> names);
    std::string StageFolder(const char* base) const;
    int CountWorkingPersons();
    std::vector<CPerson*> WorkingPersons();
    CVector2 PointOf(CPerson* person);
    void Pay(const ResourceAmount& price, bool showOnly);

    CLevelContext level_;
    std::unique_ptr<CBuildingLayouts> layouts_;
    std::unique_ptr<CBuildingButtons> buttons_;
    CBuildingEffects* effects_;
    Ruba::CDrawableObject* levelObject_;

    std::string typeName_;
    const CBuildingKind* kind_ = &CBuildingKind::Of("");
    const CBuildingKind* typeKind_ = &CBuildingKind::Of("");
    CBuildingSettings settings_;
    std::string interactionName_ = "build_building";

    // Type data beyond the settings.
    CVector2 obstaclePoint_;
    // The path points the current layout gave up when it was first bound.
    std::vector<CVector2> layoutPathCentres_;
    float depthY_ = 0.0f;       // the level object's y until a layout gives y_sort_pos
    float borderDepthY_ = 0.0f; // depth key of obstacle types
    bool standingPreview_ = false;
    bool level2Preview_ = false;
    bool active_ = true;
    bool clickable_ = true;
    bool reachable_ = true;
    bool buttonsSuppressed_ = false;
    CVector2 workerIconShift_;
    std::map<std::string, int> expectedPersons_;
    std::map<std::string, int> visitors_;
    std::map<std::string, int> housed_{{"worker", 1}, {"main_person", 1}};
    CBuildingLevelLinks links_;

    // State machine.
    CBuildingState state_ = kBuildingPlace;
    bool stepTaken_ = false;
    CPerson* lastWorker_ = nullptr;
    CVector2 progressPoint_;
    float targetTime_ = 0.0f;
    float progress_ = 0.0f;
    float animationFactor_ = 1.0f;
    float workTimer_ = 0.0f;
    int stage_ = 0;
    int upgradeLevel_ = 1;
    bool exhausted_ = false;
    bool releaseRequested_ = false;
    bool releaseByFright_ = false;
    int remainingCycles_ = -1;
    int cycleBatch_ = 1;
    std::list<CSpawnedResource*> pendingItems_; // not owned: the level keeps the items
    std::list<CSpawnedResource*> earlyItems_;   // not owned
    bool spawnedThisCycle_ = false;
    float spawnDelay_ = 0.0f;
    std::vector<CEffectList::FlightId> waitedIcons_;
    // Seconds until a delayed break-down; none while not above 0.
    float breakDownDelay_ = 0.0f;
    bool setByScript_ = false;
    bool usesHammerImage_ = false;
    // The keyframe animation that moves the layouts while it runs; null when none runs.
    std::unique_ptr<CAnimation> ownAnimation_;

    // Long construction.
    CStepPayment stepPayment_;
    bool hadResources_ = true;
    bool paused_ = false;
    // Seconds a paused long construction has waited since its last complaint.
    float complaintTimer_ = 0.0f;

    // Highlight and panels.
    std::unique_ptr<CBuildingPanels> panels_;
    CBuildingHighlight highlight_;
    float progressBarAlpha_ = 0.0f;
    // The worker row is moved left once when it would pass the screen's right edge.
    bool workerRowMoved_ = false;
    float workerRowX_ = 0.0f;

    // Attention icon and tutorial arrow.
    std::unique_ptr<CBuildingAttention> attention_;

    // The price taken for the pending order.
    ResourceAmount paidForOrder_;
};
