#pragma once
// The board on which one level is played (board kind 1, made by the board switch for a file
// whose root says "game_board"): it reads the level file behind the loading screen, turns the
// scene's plain objects into buildings, producers, persons and animals, owns everything that
// lives only during the level, and runs it once per update in a fixed order of steps.
//
// World objects reach the board only through the level roles it implements (status,
// resources, persons, routes, orders, scripts), handed to them in one CLevelContext.
//
// Determinism: buildings and producers are kept in the order of their scene objects in the
// file (a vector of owned objects plus a look-up by scene object); every scan runs over the
// lists in that order, never in pointer order.
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/math/IntRect.h"
#include "game/foundation/catalogues/CImageEntry.h"
#include "game/foundation/tuning/CBuildingActionType.h"
#include "game/level/abilities/CAbilityWorld.h"
#include "game/level/abilities/CLevelAbilities.h"
#include "game/level/board/ActionInfoRecord.h"
#include "game/level/board/ActionTooltipRecord.h"
#include "game/level/board/CLevelBuildingEffects.h"
#include "game/level/board/CLevelWayGraphs.h"
#include "game/level/goals/CGoalWorld.h"
#include "game/level/goals/CLevelClock.h"
#include "game/level/goals/CLevelClockWorld.h"
#include "game/level/goals/CLevelGoals.h"
#include "game/level/goals/LevelGoal.h"
#include "game/level/orders/CLevelOrderDesk.h"
#include "game/level/orders/COrderDeskWorld.h"
#include "game/level/routes/CLevelRouteMeasures.h"
#include "game/level/routes/CRouteMeasureWorld.h"
#include "game/level/scripts/CLevelScriptRunner.h"
#include "game/level/scripts/CScriptWorld.h"
#include "game/level/stock/CLevelStock.h"
#include "game/level/stock/CStockWorld.h"
#include "game/screens/gamedialog/CGameDialogOwner.h"
#include "game/screens/gamedialog/CGameDialogSlot.h"
#include "game/world/board/CBaseBoard.h"
#include "game/world/buildings/CPersonBuildingCalls.h"
#include "game/world/effects/CEffectList.h"
#include "game/world/roles/CLevelContext.h"
#include "game/world/roles/CLevelPersons.h"
#include "game/world/roles/CLevelRoutes.h"
#include "game/world/roles/CLevelScripts.h"
#include "game/world/roles/CLevelStatus.h"

class CAnimal;
class CBuilding;
class CButterfly;
class CFloatingText;
class CFlyingIcon;
class CGameDialog;
class CPerson;
class CResourceProducer;
class CSortedObject;
class CSpawnedResource;
class CSupplyPlane;
class CSupplyPlaneWorld;
class CUserProfile;
class CXmlNode;

namespace Ruba {
class CMyButton;
class ImageFont;
} // namespace Ruba

namespace Ruba {

class CGameBoard : public CBaseBoard,
                   public CLevelStatus,
                   public CLevelPersons,
                   public CLevelRoutes,
                   public CLevelScripts,
                   public CRouteMeasureWorld,
                   public CGameDialogOwner,
                   public CGoalWorld,
                   public CLevelClockWorld,
                   public CAbilityWorld,
                   public CScriptWorld,
                   public CStockWorld,
                   public COrderDeskWorld {
public:
    static constexpr int kHudButtonCount = 17;
    static constexpr const char* kTownFile = "data/town/town.xml";

    explicit CGameBoard(const std::string& file);
    ~CGameBoard() override;

    // --- Board and widget operations.
    void OnDetachedFromManager(WidgetManagerBase* manager) override;
    void Update() override;
    void Draw(Graphics& graphics) override;
    void OnMouseUp(int x, int y, int button) override;
    void SetFadingObjectsFade(float fade) override;
    void DrawFadingObjects(Graphics& graphics) override;
    void DrawEmittersOfLayer(Graphics& graphics, CDrawableObject* object) override;
    void RefreshProfileSettings() override;
    void OnLeave() override;
    void RequestBoard(const std::string& file, float delay) override;
    void SignalObjectGroup(Graphics& graphics, CSceneBoard* board) override;
    int GetBoardKind() override;
    void ResetFadingObjects() override;
    void OnLoaded() override;
    void OnButtonEnter(int id) override;
    // The scene, then the level's counters and its persons', buildings' and producers' state,
    // so that a replay names the first update where the level went another way.
    void AddToDigest(CDigestHasher& hasher) override;

    // The roles handed to every world object the board makes.
    const CLevelContext& GetContext() const { return context_; }

    // --- Level file and set-up.
    void PreloadLevelResources();
    // False when the file could not be read (nothing is set then).
    bool LoadLevelXml();
    void ReadLevelIdFromFileName();
    // Whether the level file could not be read: the level then only leaves for the town.
    bool IsLevelFileMissing() const { return levelFileMissing_; }

    // --- Population.
    void SetupLevelObjects();
    void CreateButterflies();
    void CreateResourceProducers();
    void CreateCampPersons();
    void CreatePersons();
    void CreateAnimals();
    void BuildWayPointGraph(int kind);
    void RemoveUnlinkedPaths();

    // --- Accessors.
    bool IsLevelWinShown() override { return winShown_; }
    bool IsLevelCompleted() override { return goals_.AreAllGoalsDone(); }
    int GetWorkerCount() override { return workerCount_; }
    int GetMaxWorkers() override { return workerLimit_; }
    bool HasActiveDialog() override { return dialogs_.Get() != nullptr; }
    bool AllowsPersonsUpdate();
    void EndWolfTutorialPage() override;
    void EndAddWorkerTutorialPage(CBuilding* building);
    float GetWorkerHireProgress() override;
    void HideHintArrow() override;
    CWayPoint* TakeNextHappyPath() override;
    int CountPersonsOfKind(const std::string& kind) const;

    int GetLevelIdValue() const { return levelId_; }
    bool IsHardMode() const { return hardMode_; }
    bool IsMaleHero() const { return maleHero_; }
    bool IsHintArrowMode() const { return hintArrowMode_; }
    bool IsRobberTutorialPending() const { return robberTutorialPending_; }
    const std::vector<LevelGoal>& GetGoals() const { return goals_.GetGoals(); }
    const std::vector<IntRect>& GetNoPersonZones() const { return noPersonZones_; }
    const std::vector<int>& GetHappyPathIds() const { return happyPathIds_; }
    int GetInitialHappyPathCount() const { return initialHappyPathCount_; }
    int GetFreedWorkers() const { return freedWorkers_; }
    float GetGoldTime() const { return clock_->GetGoldTime(); }
    float GetSilverTime() const { return clock_->GetSilverTime(); }
    float GetBronzeTime() const { return clock_->GetBronzeTime(); }
    float GetBoardClock() const { return boardClock_; }
    float GetTimePanelAlpha() const { return clock_->GetTimePanelAlpha(); }
    float GetMedalAlpha() const { return clock_->GetMedalAlpha(); }
    int GetMinButterflies() const { return minButterflies_; }
    int GetMaxButterflies() const { return maxButterflies_; }
    const std::string& GetStartDialog() const { return startDialog_; }
    bool IsEternalDialog() const { return eternalDialog_; }
    CUserProfile* GetProfile() const { return profile_; }
    CDrawableObject* GetStartHintObject() const { return startHint_; }
    CDrawableObject* GetHintArrow() const { return hintArrow_; }
    CDrawableObject* GetMedal(int index) const { return medals_[static_cast<size_t>(index)].object; }
    CBuilding* GetMainBuilding() const { return mainBuilding_; }
    void SetLevelStarted(bool started) { levelStarted_ = started; }

    // The world's lists, in file order (not owning views, valid until the list changes).
    const std::vector<CBuilding*>& GetBuildings() override;
    const std::vector<CResourceProducer*>& GetResourceProducers() override;
    const std::vector<CPerson*>& GetPersons() override;
    bool GetFirstSpawnedItemPosition(CVector2& position) override;
    size_t GetAnimalCount() const { return animals_.size(); }
    size_t GetButterflyCount() const { return butterflies_.size(); }
    size_t GetFloatingTextCount() const { return effects_.GetFloatingTextCount(); }
    size_t GetFlyingIconCount() const { return effects_.GetFlyingIconCount(); }
    CBuilding* FindBuildingOf(const CDrawableObject* object) const;
    CResourceProducer* FindProducerOf(const CDrawableObject* object) const;
    Ruba::CMyButton* GetUpgradeButton(const CBuilding* building) const;
    size_t GetUpgradeButtonCount() const { return upgradeButtons_.size(); }
    CLevelWayGraphs& GetWayGraphs() { return wayGraphs_; }

    // --- CLevelStatus.
    int GetLevelId() override { return levelId_; }
    bool IsStarted() override { return levelStarted_; }
    float GetWorkSpeedFactor() override { return workSpeedFactor_; }
    float GetFastRunMultiplier() override { return runSpeedFactor_; }
    float GetFastWorkMultiplier() override { return workSpeedFactor_; }
    bool IsCheatFastWork() override;
    bool IsSheriffPresent() override { return sheriffPresent_; }
    void SetSheriffPresent(bool present) override { sheriffPresent_ = present; }
    void UpdateTaskProgress(float x, float y, bool finishAll, int onlyIndex) override;

    // --- The stock and the resource items (the resource role of the world objects).
    CLevelStock& GetLevelStock() { return levelStock_; }
    // CStockWorld.
    void RecountGoalsAt(float x, float y) override;
    void OnItemSpawned(float delay) override;
    void AddItemObject(CDrawableObject* object) override;
    void RemoveItemObject(CDrawableObject* object) override;
    void AfterResourceCollected(CSpawnedResource& item) override;
    void HighlightResourceSources(const std::string& resourceName) override;
    // The emitter of that name, once, among the board's own emitters.
    void SpawnEffect(const std::string& name, float x, float y) override;

    // --- CLevelPersons.
    CPerson* AddPerson(CInteractionObj* object, const std::string& kind) override;
    int CountWorkers() override;
    int CountFreeWorkers() override;
    int CountIdleWorkers();
    int CountPersonsWorkingAt(const CInteractionObj* object) override;
    int CountPersonsTargeting(const CInteractionObj* object, bool skipRobbers) override;
    CPerson* FindPersonWorkingAt(const CInteractionObj* object) override;
    void CollectPersonsWorkingAt(std::vector<CPerson*>& out, const CInteractionObj* object) override;
    void RecallPersonsFrom(CBuilding* building) override;
    void StopPersonsHeadingTo(CInteractionObj* object, CPerson* person) override;
    bool IsPersonStationed(const CPerson* person) override;
    void SetBuildingOccupant(CBuilding* building, CPerson* person) override;
    CPerson* FindNearestWolf(float x, float y, float radiusSquared, const CPerson* excluded,
                             bool skipInactive) override;
    CPerson* FindNearestRobber(float x, float y, float radiusSquared, const CPerson* excluded,
                               bool skipInactive) override;
    CPerson* FindActiveRobber(bool screenTest) override;
    void OnWolfEngaged(CPerson* hero, CPerson* wolf) override;
    void OnRobberEngaged(CPerson* hero, CPerson* robber) override;
    bool IsInNoPersonZone(float x, float y) override;
    float GetHappyWalkDelay() override;

    // Person queries over the list in list order.
    CPerson* FindHostileUnderCursor(int x, int y);
    CPerson* FindFreeMainHero();
    CPerson* FindAssignableMainHero();
    CPerson* FindAssignableWorker();
    CPerson* FindFreeSheriff();
    bool IsAnyWorkerOrHeroFree();
    bool IsAnyWorkerAvailable();
    bool AreAllPersonsIdle();
    bool IsTargetedByPerson(const CInteractionObj* object);
    bool IsPersonWalkingTo(const CInteractionObj* object);
    bool IsHeroWalkingTo(const CPerson* person);
    bool IsUsePointTaken(float x, float y, CInteractionObj* object) override;
    void DismissHostiles();
    bool ScareAnimalsNearCursor();
    void LayoutTaskPanel();

    // --- CLevelRoutes.
    const std::vector<CWayPoint*>& GetMainWayPoints() override { return wayGraphs_.GetMainWayPoints(); }
    const std::vector<CWayPoint*>& GetAnimalWayPoints() override { return wayGraphs_.GetAnimalWayPoints(); }
    bool FindPath(CWayPoint* start, CWayPoint* goal, std::vector<CWayPoint*>& route,
                  bool allowBlocked) override;
    CWayPoint* FindNearestWayPoint(float x, float y, float radius, float* distanceSquared) override;
    CWayPoint* FindNearestAnimalWayPoint(float x, float y, float radius) override;
    CWayPoint* FindWayPointById(int id) override;
    CWayPoint* PickRandomAnimalDestination(float x, float y, float minimumDistanceSquared) override;
    bool FindRouteToCamp(CWayPoint* wayPoint, float* length, bool allowBlocked, bool anyStateCamp,
                         bool heroFlag) override;
    CInteractionObj* FindClosestBuildingByRoute(float x, float y, std::vector<CWayPoint*>* route) override;
    CInteractionObj* FindNearestWorkplace(const WorkplaceQuery& query) override;
    bool GetRouteLength(CWayPoint* from, CWayPoint* to, float* length, bool allowBlocked);
    float GetRouteCost(float x1, float y1, float x2, float y2, std::vector<CWayPoint*>* route);
    CWayPoint* ChooseOrderWayPoint(CInteractionObj* object, CVector2* usePoint, int personsSent);
    CWayPoint* ChooseWayPointForPerson(CInteractionObj* object, CPerson* person, CVector2* usePoint,
                                       bool allowBlocked);
    CWayPoint* FindWayPointNearestCamp(CInteractionObj* object, bool allowBlocked);
    CPerson* FindNearestFreeWorker(float x, float y);
    CVector2 FindOrderableObject(CVector2* position, const std::string& kind, CInteractionObj** object,
                                 int orderArgument);

    // --- The action buttons.
    void UpdateWorkerButtons(bool later) override;
    bool IsMouseOverActionButton() override;
    int GetActionButtonWidth(int action) override;
    int GetActionButtonHeight(int action) override;
    bool IsFlyingIconActive(uint64_t flight) override;
    void HideActionButtons(bool atOnce);
    int GetActionIdOfButton(const Ruba::CMyButton* button) const;
    Ruba::CMyButton* GetActionButton(int action) const;
    CVector2 GetActionButtonCenter(int action) const;

    // --- CLevelScripts.
    CGameDialog* StartDialog(const std::string& file, float delay) override;
    CGameDialog* StartDialogPointingAt(const std::string& file, float x, float y) override;
    bool IsDialogPageDone() override;
    CGameDialog* GetOpenDialog() override { return dialogs_.Get(); }
    void ProlongWolfTutorial() override;
    void ProlongAddWorkerTutorial(CBuilding* building) override;
    void OnBuildingBuilt(CBuilding* building) override;
    void ApplyLevelObjectChanges(CBuilding* building) override { scripts_.OnWorkStarted(building); }
    void OnConstructionStarted(CBuilding* building) override { scripts_.OnConstructionStarted(building); }
    void OnBearFed(CPerson*) override { scripts_.OnBearFed(); }
    void OnArrivedAtWork(CPerson*) override { scripts_.OnArrivedAtWork(); }
    void StartSheriffGliderFlight(CPerson* sheriff, CInteractionObj* target) override;
    bool TakeArrivedGangster(CPerson*) override { return scripts_.TakeArrivedGangster(); }
    bool LeadsGangster() override { return scripts_.LeadsGangster(); }
    bool HeroStandsFacingUp() override { return scripts_.HeroStandsFacingUp(); }
    bool WorkersCanFreeze() override { return scripts_.WorkersCanFreeze(); }
    const CBorderPostBlast* FindBorderPostBlast(const std::string& postType) override;
    std::vector<CDrawableObject*> FindLevelObjects(const std::string& name) override;

    // The level's scripts and events.
    CLevelScriptRunner& GetLevelScripts() { return scripts_; }

    // Update steps: the level-0 hint arrow over something the player can order once the player
    // has idled a while; a free sheriff sent after a robber that has been on screen a while.
    void UpdateTutorialHintArrow();
    void SendSheriffToRobber();
    float GetInputLock() const { return inputLockTimer_; }
    float GetHintTimer() const { return hintTimer_; }
    CDrawableObject* GetGliderObject() const { return gliderObject_; }
    const std::vector<CDrawableObject*>& GetOverObjects() const { return overObjects_; }

private:
    // --- CScriptWorld, for scripts_ only.
    bool IsFirstPlay() override;
    const std::vector<std::unique_ptr<CBuilding>>& GetScriptBuildings() override { return buildings_; }
    const std::vector<std::unique_ptr<CResourceProducer>>& GetScriptProducers() override {
        return producers_;
    }
    const std::vector<std::unique_ptr<CPerson>>& GetScriptPersons() override { return persons_; }
    const std::vector<CDrawableObject*>& GetSceneObjects() override { return objects_; }
    CDrawableObject* FindSceneObject(const std::string& name) override { return FindDrawableByName(name); }
    std::vector<CDrawableObject*> FindSceneObjects(const std::string& name) override {
        return FindDrawablesByName(name);
    }
    CVector2 FindObjectToOrder(const std::string& kind, CInteractionObj** found) override {
        return FindOrderableObject(nullptr, kind, found, 0);
    }
    CVector2 GetBuildingObjectCentre(const CBuilding* building, CVector2 fallback) override;
    CLevelGoals& GetScriptGoals() override { return goals_; }
    void ShakeCamera(const std::string& file, float delay) override { StartCameraAnimation(file, delay); }
    void ScheduleScriptSound(const std::string& name, float delay, int maxInstances) override {
        ScheduleSound(name, delay, maxInstances);
    }
    void SpawnScriptEmitter(float x, float y, const std::string& name) override {
        SpawnEmitter(x, y, name, false, nullptr, false);
    }
    void LockInput(float seconds) override { inputLockTimer_ = seconds; }
    void HideStartHint() override;
    void DrawOverScene(CDrawableObject* object) override { overObjects_.push_back(object); }
    CDrawableObject* GetLevelHintArrow() override { return hintArrow_; }
    CDrawableObject* MakeLevelHintArrow() override;
    void SetHintTimer(float seconds) override { hintTimer_ = seconds; }
    void SendFreeSheriffToGlider() override;

    int sheriffScanCounter_ = 0; // updates seen by the sheriff's scan

public:
    // --- Level play by clicks: HUD buttons, input dispatch, counters and orders.
    enum HudButtonId {
        kToMenuButton = 1,
        kAddWorkerButton = 2,
        kRemoveWorkerButton = 3,
        kUpgradeActionButton = 4,
        kBuyFood1Button = 5,
        kBuyFood2Button = 6,
        kBuyFood3Button = 7,
        kBuyWorkerButton = 8,
        kBuyWood1Button = 9,
        kBuyWood2Button = 10,
        kBuyWood3Button = 11,
        kSkipButton = 12,
        kBuyCoal1Button = 13,
        kBuyCoal2Button = 14,
        kBuyCoal3Button = 15,
        kYesButton = 16,
        kNoButton = 17,
    };
    // Makes the HUD buttons on the first attachment and adds them to the manager.
    void OnAttachedToManager(WidgetManagerBase* manager) override;
    // The click dispatch: task panel, dialog, level start, right-click cancel, disabled
    // buttons, then the hero, pick-up, worker and building orders in that order.
    void OnMouseDown(int x, int y, int buttonCode) override;
    // The pointer's place, the items under it collected, and the object under it picked.
    void OnMouseMove(int x, int y) override;
    void OnButtonPress(int id) override;
    // The start dialog waits for a dialog that was open at the first click to end.
    bool IsStartDialogWaiting() const { return startDialogWaiting_; }
    // A click on a visible, opaque but disabled action button shows what it lacks.
    bool OnDisabledActionButtonClick();
    void ShowActionRequirements(CInteractionObj* selected, Ruba::CMyButton* button);
    // The HUD button of the id, or null while the buttons do not exist.
    Ruba::CMyButton* GetHudButton(int id) const;
    // The point a collected resource flies to, and a counter by its name ((0, 0) and 0 for an
    // unknown name).
    CVector2 GetResourcePanelPoint(const std::string& name) const;
    int GetResourceCount(const std::string& name) const;
    void SetInputLock(float seconds) { inputLockTimer_ = seconds; }
    bool PickUpResourceAtMouse();
    // Every lying item under the pointer starts its flight to the panel.
    void PickUpResourcesUnderMouse();
    // A rising "+n" or "-n" with the resource's cost icon; nothing for an unknown resource.
    void ShowResourceChangeText(float x, float y, int amount, const std::string& resourceName,
                                float delay) override;
    // The HUD over the level: bottom back, time panel, resource panel with the counters and
    // the worker count, and the level label.
    void DrawResourcePanel(Graphics& graphics);
    // The level's building or producer that is this object, or null.
    CBuilding* AsBuilding(const CInteractionObj* object) const;
    CResourceProducer* AsProducer(const CInteractionObj* object) const;
    bool CanPayAction(CInteractionObj& object, int action);
    void PressAddWorker(Ruba::CMyButton* button);
    void PressTrade(int action, Ruba::CMyButton* button);
    // An action button of the selected object was used: selected by a click, it hides its
    // buttons until it is selected again.
    void NoteButtonsUsed();

    // --- CGameDialogOwner: what the open in-game dialog asks of the level.
    bool IsTownBoard() override { return false; }
    bool IsCurrentBoard() override;
    CInteractionObj* FindOrderableObject(const std::string& kind, int order) override;
    CInteractionObj* FindBuildingOfType(const std::string& type) override;
    bool GetActionButtonCenter(int action, float& x, float& y) override;
    void ClearSelection() override;
    void ActivateTask(int id, bool layOut) override;
    void PostponeActiveRobber() override;
    void ReviveSceneObject(const std::string& name) override;
    IntRect GetTownPanelRect() override { return IntRect(); }
    // Waiting dialogs (those that will open after their delay).
    size_t GetDelayedDialogCount() const { return dialogs_.GetDelayedCount(); }

    // --- Goals and the clock. The goals of the file are read by the first update after the
    // loading, so that nothing counts them while the level is read and set up; until then
    // nothing is counted.
    void ReadLevelGoals();
    CLevelGoals& GetLevelGoals() { return goals_; }
    CLevelClock& GetLevelClock() { return *clock_; }
    int ComputeStars() const { return clock_->ComputeStars(); }
    // CGoalWorld.
    int GetBoardWidth() override { return mWidth; }
    int GetBuildingCount() override { return static_cast<int>(buildings_.size()); }
    CGoalBuilding GetBuilding(int index) override;
    int CountReachableBears() override;
    int GetResourceCount(const std::string& name) override;
    int GetFreedWorkerCount() override { return freedWorkers_; }
    int GetProducedTotal(const std::string& sourceName) override;
    float GetBoardClock() override { return boardClock_; }
    void RestartBoardClock() override { boardClock_ = 0.0f; }
    void StartGoalDialog(const std::string& file, float delay) override { StartDialog(file, delay); }
    void PlaySound(const std::string& name) override;
    std::unique_ptr<CGoalEffect> SpawnCompletionEffect(float x, float y, float toX, float toY) override;
    void OnAllGoalsDone() override;
    void PulseBuilding(int index, int swings) override;
    void PulseCutOffWorkers(int swings) override;
    // CLevelClockWorld.
    bool IsHardMode() override { return hardMode_; }
    void DropMedal(int index) override;
    bool HasProfile() override { return profile_ != nullptr; }
    bool IsProfileFlagSet(const std::string& name) override;
    void SetProfileFlag(const std::string& name) override;
    void ShowTutorialDialog(const std::string& file) override;

    // --- Look-ups.
    CBuilding* FindCamp(bool anyState);
    CBuilding* FindBuildingByType(const std::string& type);
    bool HasUnbuiltMarkedBuilding(const std::string& marker) override;

    // --- Draw passes. Draw puts down the scene, the world and the HUD; DrawOverlay, run by the
    // widget manager after the whole widget tree, what lies over the HUD buttons.
    void DrawOverlay(Graphics& graphics) override;
    // This frame's depth order of the world: buildings, producers, persons not drawn inside a
    // building scene last frame, sorted emitters, animals, route-trail dots and sort wrappers,
    // by depth key with ties in that order. Empties the record of persons drawn in scenes.
    std::vector<CDrawableDummy*> CollectDepthSorted();
    void DrawWorldDepthSorted(Graphics& graphics);
    void DrawInfoPanels(Graphics& graphics);
    void DrawProgressBars(Graphics& graphics);
    void DrawBuildingArrows(Graphics& graphics);
    // Developer views of cheat mode: way points, work lines and the play time under the HUD;
    // file name, layout bounds and sort positions, or the fast-work banner, over everything.
    void DrawDeveloperWorldView(Graphics& graphics);
    void DrawDeveloperOverlay(Graphics& graphics);

    // --- Action hints and tooltips. A selected building's action buttons carry a hint each
    // (price and yield) that fades in while the pointer rests on the button; a click on a
    // disabled one shows a panel of what it lacks, kept while the pointer stays on the button.
    // Makes the building the selected object (a click's selection speaks at once), shows its
    // buttons (at once, or with the next update when buttonsLater) and fills their hints.
    void SelectBuilding(CBuilding* building, bool buttonsLater);
    void FillActionInfoPanels(CBuilding* building);
    // The action's name over its panels; empty for a button that is no action button.
    std::u16string GetActionButtonTitle(const Ruba::CMyButton* button) const;
    void DrawActionInfoPanels(Graphics& graphics);
    void DrawActionTooltips(Graphics& graphics);
    // The hint of the action's button (null before the button had one), and the panels shown.
    const ActionInfoRecord* GetActionInfo(int action) const;
    const std::vector<ActionTooltipRecord>& GetActionTooltips() const { return actionTooltips_; }

private:
    std::map<int, ActionInfoRecord> actionInfos_;     // by action id
    std::vector<ActionTooltipRecord> actionTooltips_; // in the order they were shown
    CLevelBuildingEffects buildingEffects_;           // the buildings' sounds

public:
    // --- Hard mode, cheats and the supply plane. Hard mode is read from the profile by
    // RefreshProfileSettings; the robber tutorial and the plane run in Update.
    // The developer keys, only in cheat mode: F2 adds 100 to every stock, F3 switches the
    // quick work on and off, F4 completes the level while the quick work is on.
    void OnKeyDown(int key) override;
    // Calls the supply plane (the drop_resources ability); one parcel falls per flight.
    void LaunchSupplyPlane();
    void DropParcel(float x, float y);
    void DrawParcels(Graphics& graphics);
    // Null before the first flight.
    const CSupplyPlane* GetSupplyPlane() const { return supplyPlane_.get(); }

private:
    class PlaneSounds;
    CSupplyPlane& GetOrMakeSupplyPlane();
    // Nothing before the first flight, so that levels without the plane keep their digests.
    void AddSupplyPlaneToDigest(CDigestHasher& hasher);
    std::unique_ptr<CSupplyPlaneWorld> planeSounds_; // made with the plane, goes after it
    std::unique_ptr<CSupplyPlane> supplyPlane_;
    // The tutorial level ended under the placeholder profile, which was asked for a name: the
    // win follows once no game dialog is open any more.
    bool winAwaitsNaming_ = false;

private:
    struct Medal {
        CDrawableObject* object = nullptr; // owned by the base board's list
        bool dropped = false;
    };
    struct UpgradeButton {
        CBuilding* building = nullptr;
        std::unique_ptr<Ruba::CMyButton> button;
    };

    // --- Update steps.
    // The robber tutorial's first appearance check.
    void UpdateRobberTutorial();
    // The supply plane's flight and its parcels.
    void UpdateSupplyPlane();
    void UpdateParcels();
    // One icon per paid resource, flying from its place on the resource panel to (x, y).
    std::vector<CEffectList::FlightId> LaunchPaidResourceIcons(const ResourceAmount& paid, float x, float y);
    // The cost icon of the resource.
    const CImageEntry& CostIcon(Resource resource) const;
    // The worker hire's progress.
    void UpdateWorkerHire();
    // The requirement panels of the action buttons.
    void UpdateActionButtonHints();
    // Upgrade buttons placed over their buildings and enabled from their prices. A click on a
    // visible, disabled one shows what its upgrade lacks and is taken (true).
    void PlaceUpgradeButtons();
    void UpdateBuildingButtons();
    bool OnUpgradeButtonClicked();
    // Effects placed in the level file tied to their nearest building: shown when its work
    // starts or when it stands, or removed when its work starts.
    void ApplyBuildingEnableRules();
    // The depth-sorted scene objects (sort wrappers and the over-objects list).
    void CollectSortedSceneObjects();
    // The task panel's place of a goal by its index.
    CVector2 GetTaskPanelPosition(int index);
    // The task panel's slide and fades, the hard-mode clock, and the time panel's and medals'
    // fades.
    void UpdateTaskPanel();
    void UpdatePlayTimer();
    void UpdateHudFades();
    // The level-result dialog is open (it draws the medals then).
    bool IsLevelResultShown() const;
    // The medals' alpha from the medal fade and the result dialog's fade.
    void UpdateFadingObjects();
    // --- Completion and win.
    // One update of the completion sequence once every goal is done: its start (sound,
    // silence, items gone, the win after the level's pause) and the fireworks after the win.
    void UpdateLevelCompletion();
    // Shows the win once: hostiles leave, the stars are stored in the profile, the result
    // dialog opens after delay seconds and the medals left fly into it as stars.
    void ShowLevelWin(float delay);
    void FireVolley();
    void StartStarFlights(float delay);

    // --- Update steps of this board.
    void UpdateButterflies();
    void UpdatePersons();
    void UpdateResourceProducers();
    void UpdateBuildingsAndOccupants();
    // Sends each recorded occupant (or, when he is busy, the free worker nearest the building)
    // back into his building and forgets the entry.
    void SendOccupantsIn();
    // The floating texts and the flying icons.
    void UpdateEffects();
    void UpdateAnimals();
    void UpdateAbilityPulse();
    // The open in-game dialog and what happens when it ends.
    void UpdateOpenDialog();
    void OnOpenDialogEnded();
    // Makes the in-game dialog of the file with the skip button only (no yes and no buttons).
    std::unique_ptr<CGameDialog> MakeDialog(const std::string& file);
    void OpenStartDialog();
    // An item that can be collected under the pointer, and its collection.
    bool IsResourceItemUnderMouse(const CSpawnedResource& item);
    void CollectResourceItem(CSpawnedResource& item);
    // The dialogs are handed the skip, yes and no buttons as they are now.
    void RefreshDialogButtons();
    void FinishOpenDialog();
    void OnLevelFileMissing();

    // --- Helpers.
    void AddNoPersonZones(const CXmlNode& zones);
    CDrawableObject* AddSceneObject(const std::string& image, const std::string& animation, float x, float y);
    void StopHeroHeadingFor(CPerson* acting, CPerson* hostile, bool sheriffIdle);
    CPerson* FindHostileWithin(bool wolves, float x, float y, float radiusSquared, const CPerson* excluded,
                               bool skipWorking);
    void DeleteSceneObject(CDrawableObject* object);

    // --- Fields, in one place. Ownership is in the types: unique_ptr owns, raw pointers borrow.
    CLevelContext context_{*this, levelStock_, *this, *this, desk_, *this};
    CPersonBuildingCalls personCalls_;
    bool levelStarted_ = false;
    CLevelWayGraphs wayGraphs_; // owns the path finder and both graphs' nodes
    bool sheriffPresent_ = false;
    float workSpeedFactor_ = 1.0f;
    float runSpeedFactor_ = 1.0f;
    int levelId_ = 0;
    bool hardMode_ = false;
    std::array<std::unique_ptr<Ruba::CMyButton>, kHudButtonCount> hudButtons_;
    std::vector<IntRect> noPersonZones_;
    float boardClock_ = 100.0f;
    bool hintArrowMode_ = false;
    CUserProfile* profile_ = nullptr; // the active profile at construction; may be null
    bool soundsStarted_ = false;
    std::vector<std::pair<CBuilding*, CPerson*>> occupants_; // in the order buildings joined
    bool maleHero_ = false;
    std::vector<CDrawableObject*> overObjects_; // scene objects drawn over the scene, not owned
    CEffectList effects_;                       // floating texts and flying icons
    std::vector<std::unique_ptr<CSortedObject>> sortWrappers_;
    CDrawableObject* startHint_ = nullptr; // owned by the base board's list
    ImageFont* infoFont_ = nullptr;
    bool workerButtonsDirty_ = false;
    std::vector<std::unique_ptr<CAnimal>> animals_;
    std::vector<std::unique_ptr<CPerson>> persons_;
    // Persons drawn inside a building's layout this frame; left out of the next depth order.
    std::vector<const CPerson*> personsDrawnInBuildings_;
    std::vector<std::unique_ptr<CBuilding>> buildings_;                      // file order
    std::map<const CDrawableObject*, CBuilding*> buildingsByObject_;         // look-up only
    std::vector<std::unique_ptr<CResourceProducer>> producers_;              // file order
    std::map<const CDrawableObject*, CResourceProducer*> producersByObject_; // look-up only
    std::vector<UpgradeButton> upgradeButtons_;                              // creation order
    // The stocks, the produced totals and the resource items (which borrow their pictures from
    // the scene's list).
    CLevelStock levelStock_{*this, context_};
    std::map<int, Ruba::CMyButton*> actionButtons_; // the HUD buttons by action; not owned
    bool robberTutorialPending_ = true;
    std::vector<std::unique_ptr<CButterfly>> butterflies_;
    std::array<CImageEntry, 4> costIcons_; // by resource
    CImageEntry workerIcon_, mainHeroIcon_;
    CBuilding* mainBuilding_ = nullptr;
    int workerCount_ = 1;
    int freedWorkers_ = 0;
    int workerLimit_ = 1;
    bool hireRunning_ = false;
    float hireTimer_ = 0.0f;
    CImageEntry hireProgressBack_, hireProgress_, hireIcon_;
    bool completionStarted_ = false;
    bool winShown_ = false;
    std::vector<int> happyPathIds_;
    int initialHappyPathCount_ = 0;
    std::array<Medal, 3> medals_; // gold, silver, bronze
    // The result dialog's fade, given in its update (1 until it closes).
    float fadingObjectsFade_ = 1.0f;
    std::vector<std::unique_ptr<Ruba::CMyButton>> abilityButtons_;
    CImageEntry hudBack_, resourcesPanel_;
    float hintTimer_ = 0.0f;
    CDrawableObject* hintArrow_ = nullptr; // owned by the base board's list
    float completionTimer_ = 0.0f;
    float fireworksTimer_ = 0.0f;
    int volleyCount_ = 0;
    float volleyInterval_ = 0.7f;
    std::string startDialog_;
    bool startDialogWaiting_ = false;
    bool eternalDialog_ = false;
    int minButterflies_ = 2;
    int maxButterflies_ = 4;
    float abilityPulseTimer_ = 5.0f;
    float inputLockTimer_ = 0.0f;
    CDrawableObject* gliderObject_ = nullptr; // owned by the base board's list
    bool levelFileMissing_ = false;
    // Views of the owned lists handed to the route measures; refreshed when asked for.
    std::vector<CBuilding*> buildingsView_;
    std::vector<CResourceProducer*> producersView_;
    std::vector<CPerson*> personsView_;
    CLevelRouteMeasures routeMeasures_{*this};
    // The goals with their task panel, and the hard-mode clock with the time panel (made once
    // hard mode is known). The level file's tree is kept from reading until the goals are read.
    CLevelGoals goals_{*this};
    // The level's start scripts, reactions, events and hooks, found by the level id.
    CLevelScriptRunner scripts_{*this};
    std::unique_ptr<CLevelClock> clock_;
    std::unique_ptr<CXmlNode> levelTree_;
    bool goalsRead_ = false;
    // Goals a dialog enabled before the goals were read (id, lay out), enabled once they are.
    std::vector<std::pair<int, bool>> earlyActivations_;

    // --- Abilities: the row of ability buttons at the top of the screen, made with the HUD
    // buttons; their presses, charge and run bars and tooltips. The state lives in
    // CLevelAbilities; the buttons (abilityButtons_, one per ability in the same order) follow
    // it: a button is enabled exactly while its ability is charged.
public:
    void CreateAbilityButtons();
    // Starts the ability of the button id (CLevelAbilities::Activate) and applies its effect.
    bool ActivateAbility(int id);
    CLevelAbilities& GetLevelAbilities() { return abilities_; }
    // The ability button of the id, or null.
    Ruba::CMyButton* GetAbilityButton(int id) const;
    // Each button in place with its charge bar (charging) or run bar (running).
    void DrawAbilityButtons(Graphics& graphics);
    void DrawAbilityTooltips(Graphics& graphics);
    // CAbilityWorld.
    void StartAbilityTutorial(const std::string& file, int buttonId) override;
    void CallSupplyPlane() override;
    float GetAbilityHoverTime(int buttonId) override;

private:
    void UpdateAbilities();
    void UpdateAbilityTooltips();
    // The buttons, the speed factors, the frozen clock and its frost follow the abilities.
    void FollowAbilityState();
    CLevelAbilities abilities_{*this};
    std::vector<RubaImage*> abilityGoldImages_; // by ability; borrowed from the catalogue

    // --- The order desk: hover, selection, the clicks' orders, the order queue and the trails of
    // blocked routes (the orders role of the world objects).
public:
    CLevelOrderDesk& GetOrderDesk() { return desk_; }

private:
    // COrderDeskWorld, for desk_ only: what it shares with the other roles is declared there.
    bool OrdersNeedRouteToCamp() override { return scripts_.OrdersNeedRouteToCamp(); }
    bool IsHeroMale() override { return maleHero_; }
    CBuilding* MainBuilding() override { return mainBuilding_; }
    bool IsPickingLocked() override;
    CBuilding* ToBuilding(const CInteractionObj* object) override { return AsBuilding(object); }
    CResourceProducer* ToProducer(const CInteractionObj* object) override { return AsProducer(object); }
    CPerson* HostileUnderPointer() override;
    CPerson* FreeMainHero() override { return FindFreeMainHero(); }
    CPerson* AssignableMainHero() override { return FindAssignableMainHero(); }
    CPerson* AssignableWorker() override { return FindAssignableWorker(); }
    CPerson* NearestFreeWorker(float x, float y) override { return FindNearestFreeWorker(x, y); }
    bool HasFreeWorkerOrHero() override { return IsAnyWorkerOrHeroFree(); }
    bool HasAvailableWorker() override { return IsAnyWorkerAvailable(); }
    bool IsTargeted(const CInteractionObj* object) override { return IsTargetedByPerson(object); }
    bool IsWalkedTo(const CInteractionObj* object) override { return IsPersonWalkingTo(object); }
    bool IsHeroHeadingFor(const CPerson* person) override { return IsHeroWalkingTo(person); }
    CWayPoint* OrderWayPoint(CInteractionObj* object, CVector2* usePoint, int personsSent) override {
        return ChooseOrderWayPoint(object, usePoint, personsSent);
    }
    CWayPoint* WayPointForPerson(CInteractionObj* object, CPerson* person, CVector2* usePoint,
                                 bool allowBlocked) override {
        return ChooseWayPointForPerson(object, person, usePoint, allowBlocked);
    }
    CWayPoint* WayPointNearestCamp(CInteractionObj* object, bool allowBlocked) override {
        return FindWayPointNearestCamp(object, allowBlocked);
    }
    void HideButtons(bool atOnce) override { HideActionButtons(atOnce); }
    void FadeOutActionButtons() override;
    bool IsPointerOnActionButton(bool widened) override;
    void SelectBuildingWithButtons(CBuilding* building, bool buttonsLater) override {
        SelectBuilding(building, buttonsLater);
    }
    bool DialogKeepsSelection(const CInteractionObj* selected) override;
    bool IsObjectAllowedByDialog(CInteractionObj* object) override;
    void OnSelectedByPointer(CBuilding* building) override;
    bool HasStock(const ResourceAmount& price) override { return levelStock_.HasResources(price, 0); }
    void PayStock(const ResourceAmount& price, float x, float y) override {
        levelStock_.PayResources(price, x, y, false);
    }
    std::vector<uint64_t> LaunchPaidIcons(const ResourceAmount& paid, float x, float y) override {
        return LaunchPaidResourceIcons(paid, x, y);
    }

    CLevelOrderDesk desk_{*this};

    // The open in-game dialog and the ones waiting for their delay. Declared last so that it
    // goes first: a dialog's last actions still reach the whole board.
    CGameDialogSlot dialogs_{*this, false};
};

} // namespace Ruba
