#pragma once
// The board on which one level is played (board kind 1, made by the board switch for a file
// whose root says "game_board"): it reads the level file behind the loading screen, turns the
// scene's plain objects into buildings, producers, persons and animals, owns everything that
// lives only during the level, and runs it once per update in a fixed order of steps.
//
// The level's behaviours are components that own their state, each handed the stage (the
// board's own services, CLevelStage) and the siblings it asks; the few reactions that span
// several components are level events (CLevelEvents), which the board follows. The board composes
// them, keeps the order of the frame's steps in named phases, hands input to them and draws.
//
// World objects reach the level only through the roles its components implement (status,
// resources, persons, routes, orders, scripts, dialogs, progress, win, sheriff, highlights) and
// the board's own scene (CLevelScene, part of its stage), handed to them in one CLevelContext.
//
// Determinism: buildings and producers are kept in the order of their scene objects in the
// file (a vector of owned objects plus a look-up by scene object); every scan runs over the
// lists in that order, never in pointer order.
#include <array>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/foundation/catalogues/CImageEntry.h"
#include "game/foundation/tuning/CBuildingActionType.h"
#include "game/level/abilities/CLevelAbilities.h"
#include "game/level/actions/CLevelActionButtons.h"
#include "game/level/board/CLevelBuildingEffects.h"
#include "game/level/cheats/CLevelCheats.h"
#include "game/level/completion/CLevelCompletion.h"
#include "game/level/dialogs/CLevelDialogs.h"
#include "game/level/goals/CGoalParticleEffect.h"
#include "game/level/goals/CLevelClock.h"
#include "game/level/goals/CLevelGoals.h"
#include "game/level/goals/LevelGoal.h"
#include "game/level/hud/CLevelHud.h"
#include "game/level/orders/CLevelOrderDesk.h"
#include "game/level/population/CLevelPopulation.h"
#include "game/level/routes/CLevelRouteMeasures.h"
#include "game/level/routes/CLevelWayGraphs.h"
#include "game/level/scripts/CLevelScriptRunner.h"
#include "game/level/sheriff/CLevelSheriff.h"
#include "game/level/stage/CLevelEvents.h"
#include "game/level/stage/CLevelStage.h"
#include "game/level/state/CLevelState.h"
#include "game/level/stock/CLevelStock.h"
#include "game/level/structures/CLevelStructures.h"
#include "game/level/supplyplane/CLevelSupplyPlane.h"
#include "game/world/board/CBaseBoard.h"
#include "game/world/effects/CEffectList.h"
#include "game/world/roles/CLevelContext.h"

class CSortedObject;
class CSpawnedResource;

namespace Ruba {

class CGameBoard : public CBaseBoard, public CLevelStage, public CLevelEvents {
public:
    explicit CGameBoard(const std::string& file);
    ~CGameBoard() override;

    // --- Board.
    int GetBoardKind() override;
    void OnLoaded() override;
    void OnLeave() override;
    void RequestBoard(const std::string& file, float delay) override;
    void RefreshProfileSettings() override;
    // The scene, then the level's counters and its persons', buildings' and producers' state,
    // so that a replay names the first update where the level went another way.
    void AddToDigest(CDigestHasher& hasher) override;
    void SignalObjectGroup(Graphics& graphics, CSceneBoard* board) override;
    void DrawEmittersOfLayer(Graphics& graphics, CDrawableObject* object) override;
    // What the result dialog fades, draws and sets back: the HUD's medals.
    CFadingObjects& GetFadingObjects() override { return hud_; }

    // --- Widget.
    // Makes the HUD buttons on the first attachment and adds them to the manager.
    void OnAttachedToManager(WidgetManagerBase* manager) override;
    void OnDetachedFromManager(WidgetManagerBase* manager) override;
    void Update() override;
    // Draw puts down the scene, the world and the HUD; DrawOverlay, run by the widget manager
    // after the whole widget tree, what lies over the HUD buttons.
    void Draw(Graphics& graphics) override;
    void DrawOverlay(Graphics& graphics) override;
    // The developer keys and views of cheat mode.
    void OnKeyDown(int key) override;
    // The pointer's place, the items under it collected, and the object under it picked.
    void OnMouseMove(int x, int y) override;
    // The click dispatch: task panel, dialog, level start, right-click cancel, disabled
    // buttons, then the hero, pick-up, worker and building orders in that order.
    void OnMouseDown(int x, int y, int buttonCode) override;
    void OnMouseUp(int x, int y, int button) override;
    void OnButtonPress(int id) override;
    void OnButtonEnter(int id) override;
    // The HUD buttons' ids, as the board's own.
    using enum CLevelHud::HudButtonId;

    // --- What tests and the level's own set-up read: the level file, the depth order, the
    // roles handed to the world objects, and each component through one accessor.
    // False when the file could not be read (nothing is set then).
    bool LoadLevelXml();
    // This frame's depth order of the world: buildings, producers, persons not drawn inside a
    // building scene last frame, sorted emitters, animals, route-trail dots and sort wrappers,
    // by depth key with ties in that order. Empties the record of persons drawn in scenes.
    std::vector<CDrawableDummy*> CollectDepthSorted();
    const CLevelContext& GetContext() const { return context_; }
    const CEffectList& GetEffects() const { return effects_; }
    CLevelState& GetLevelState() { return state_; }
    CLevelWayGraphs& GetWayGraphs() { return wayGraphs_; }
    CLevelStructures& GetLevelStructures() { return structures_; }
    CLevelRouteMeasures& GetRouteMeasures() { return routeMeasures_; }
    CLevelPopulation& GetPopulation() { return population_; }
    CLevelStock& GetLevelStock() { return levelStock_; }
    CLevelGoals& GetLevelGoals() { return goals_; }
    CLevelSupplyPlane& GetSupplyPlane() { return supplyPlane_; }
    CLevelAbilities& GetLevelAbilities() { return abilities_; }
    CLevelHud& GetLevelHud() { return hud_; }
    CLevelClock& GetLevelClock() { return *clock_; }
    CLevelActionButtons& GetLevelActionButtons() { return actions_; }
    CLevelScriptRunner& GetLevelScripts() { return scripts_; }
    CLevelOrderDesk& GetOrderDesk() { return desk_; }
    CLevelSheriff& GetSheriff() { return sheriff_; }
    CLevelDialogs& GetLevelDialogs() { return dialogs_; }

private:
    // --- CLevelStage (and CLevelScene): the board's own scene, sounds, emitters, size, locks and
    // effects, offered to the components.
    CSceneBoard& GetScene() override { return *this; }
    const std::vector<CDrawableObject*>& GetSceneObjects() override { return objects_; }
    std::vector<CDrawableObject*> FindSceneObjects(const std::string& name) override {
        return FindDrawablesByName(name);
    }
    CDrawableObject* MakeSceneObject(const std::string& image, const std::string& animation, float x,
                                     float y) override;
    CDrawableObject* AddSceneObject(std::unique_ptr<CDrawableObject> object) override;
    void TakeOutSceneObject(CDrawableObject* object) override { RemoveDrawable(object, false); }
    void DrawOverScene(CDrawableObject* object) override { overObjects_.push_back(object); }
    int GetBoardWidth() override { return mWidth; }
    // The height on which the HUD's back stands.
    int GetBoardHeight() override { return mHeight; }
    // The dialogs ask whether the level is still on the screen.
    bool IsBoardOnScreen() override { return IsShownBySwitch(); }
    std::string GetLevelFileName() override { return GetBoardFile(); }
    void ScheduleSound(const std::string& name, float delay, int maxInstances) override {
        CBaseBoard::ScheduleSound(name, delay, maxInstances);
    }
    // The emitter of that name, once, among the board's own emitters.
    void SpawnEffect(const std::string& name, float x, float y) override;
    void LockInput(float seconds) override { inputLockTimer_ = seconds; }
    bool IsPickingLocked() override;
    CEffectList& GetEffects() override { return effects_; }

    // The count of the widget manager the board is attached to.
    int GetUpdateCount() const override;

    // --- CLevelEvents: an item spawned, what follows a collection, and a hire at the camp done.
    void OnItemSpawned(float delay) override;
    void AfterResourceCollected(CSpawnedResource& item) override;
    void OnWorkerHired() override;

    // --- Set-up.
    // A level whose file cannot be read: a message, then the town.
    void OnLevelFileMissing();
    // The depth-sorted scene objects (sort wrappers and the over-objects list).
    void CollectSortedSceneObjects();

    // --- The frame's phases, in the order Update runs them.
    // The pointer's cursor and the board redrawn.
    void StartFrame();
    // The first active update starts the board's listed sounds and adopts the music.
    void StartSoundsOnce();
    // The board clock, the input lock, the waiting dialogs and the robber tutorial.
    void UpdateClocksAndWaitingDialogs();
    // The supply plane, the butterflies, the dialog dim and the hint arrow.
    void UpdateSceneExtras();
    // The hover pick, the floating texts, the task panel, the completion, the parcels, the
    // scripts' glider and the hover and selection times: what still runs under the options.
    void UpdateHoverAndPanels();
    // The options dialog holds the rest of the level still.
    bool IsOptionsDialogOpen() const;
    // The worker hire, the open dialog, then the play clock and the abilities while the level
    // is played and no dialog of any kind is open.
    void UpdateHireDialogAndClock();
    void UpdateAbilities();
    // The buttons, the speed factors, the frozen clock and its frost follow the abilities.
    void FollowAbilityState();
    // The fades of the time panel and medals, the action hints and the ability tooltips.
    void UpdateFades();
    // The persons, trails, order queue, items, producers, buildings and their occupants, the
    // flying icons, the upgrade buttons, the sheriff and the animals.
    void UpdateWorld();
    // The action buttons refreshed when marked, and the ability buttons' pulse.
    void UpdateButtons();

    // --- Input and drawing.
    // Starts the ability of the button id (CLevelAbilities::Activate) and applies its effect.
    bool ActivateAbility(int id);
    void DrawWorldDepthSorted(Graphics& graphics);
    void DrawInfoPanels(Graphics& graphics);
    void DrawProgressBars(Graphics& graphics);

    // --- Fields, in the order they are made (and the reverse of the order they go): a sibling
    // comes before the components it is handed to, but where two ask each other the first is
    // handed the second before it is made, and keeps it until it is used. Ownership is in the
    // types: unique_ptr owns, raw pointers borrow.
    CLevelBuildingEffects buildingEffects_; // the buildings' sounds
    // The level id, the start of play, the speed factors, hard mode, the profile and the board
    // clock (the status role of the world objects).
    CLevelState state_;
    CEffectList effects_; // floating texts and flying icons
    // The way-point graphs, which own their nodes and the path finder (deleted in the board's
    // own order).
    CLevelWayGraphs wayGraphs_;
    // The roles handed to every world object the board makes.
    CLevelContext context_{{state_, levelStock_, population_, wayGraphs_, routeMeasures_, desk_, actions_,
                            scripts_, dialogs_, goals_, completion_, sheriff_, structures_, *this}};
    // The buildings and producers in file order, with the main building.
    CLevelStructures structures_{*this, context_, {buildingEffects_}, {wayGraphs_}};
    // Route lengths and costs over the graphs and the lists of the structures, the population
    // and the stock.
    CLevelRouteMeasures routeMeasures_{wayGraphs_, {state_, structures_, population_, levelStock_}};
    // The persons, animals and butterflies, the worker counts, the occupants, the happy walks and
    // the no-person zones (the persons role of the world objects).
    CLevelPopulation population_{*this,
                                 context_,
                                 structures_,
                                 {routeMeasures_, wayGraphs_, desk_, actions_, goals_, dialogs_, sheriff_}};
    // The stocks, the produced totals and the resource items (the resource role of the world
    // objects), whose pictures join the scene.
    CLevelStock levelStock_{{*this, *this, actions_, context_, hud_, population_, goals_, state_}};
    // The goals with their task panel.
    CLevelGoals goals_{{state_, *this, structures_, structures_, population_, levelStock_, dialogs_,
                        &CGoalParticleEffect::Make}};
    // The supply plane called by the drop_resources ability; its engine loops among the board's
    // own sounds.
    CLevelSupplyPlane supplyPlane_{Sounds(), levelStock_};
    // The abilities and their charge; the HUD's ability buttons follow them.
    CLevelAbilities abilities_{*this, state_, dialogs_, hud_, supplyPlane_};
    // The HUD: its pictures and font, the resource panel, the floating amounts, the medals and
    // the ability buttons.
    CLevelHud hud_{*this, state_, levelStock_, population_, abilities_, effects_};
    // The hard-mode clock with the time panel, made in the constructor once hard mode is known.
    std::unique_ptr<CLevelClock> clock_;
    // The action buttons, their hints and the worker hire (the HUD buttons they use are borrowed
    // from the HUD).
    CLevelActionButtons actions_{{state_, goals_, population_, levelStock_, structures_, routeMeasures_,
                                  desk_, dialogs_, hud_, *this}};
    // The level's start scripts, reactions, events and hooks, found by the level id (after the
    // population, whose list of persons they read).
    CLevelScriptRunner scripts_{
        *this,
        state_,
        dialogs_,
        sheriff_,
        population_,
        {state_, structures_, population_.GetPersonList(), wayGraphs_, routeMeasures_, goals_, *this}};
    // Hover, selection, the clicks' orders, the order queue and the trails of blocked routes (the
    // orders role of the world objects).
    CLevelOrderDesk desk_{{*this, population_, wayGraphs_, routeMeasures_, actions_, structures_, state_,
                           goals_, scripts_, levelStock_, hud_, dialogs_}};
    // The sheriff's own orders, timed by the widget manager's update count, and his glider flight.
    CLevelSheriff sheriff_{*this, population_, desk_, wayGraphs_, routeMeasures_, structures_, goals_};
    // The end of a won level: the completion sequence, the win and its fireworks. The level's
    // music goes as the win begins.
    CLevelCompletion completion_{
        *this, state_, {state_, goals_, dialogs_, scripts_, levelStock_, population_, hud_, Music()}};
    // The developer keys and views of cheat mode.
    CLevelCheats cheats_{*this,      levelStock_,
                         wayGraphs_, population_,
                         goals_,     {structures_.GetBuildingList(), structures_.GetProducerList()}};
    // The open in-game dialog and the ones waiting for their delay, with the level's start
    // dialog and tutorial hints (the dialogs role of the world objects). Made last so that it
    // goes first: a dialog's last actions still reach the whole board.
    CLevelDialogs dialogs_{*this,
                           state_,
                           {state_, scripts_, completion_, hud_, desk_, population_, routeMeasures_,
                            structures_, actions_, goals_, *this}};

    std::vector<CDrawableObject*> overObjects_; // scene objects drawn over the scene, not owned
    std::vector<std::unique_ptr<CSortedObject>> sortWrappers_;
    bool soundsStarted_ = false;
    float inputLockTimer_ = 0.0f;
    bool levelFileMissing_ = false;
};

} // namespace Ruba
