#pragma once
// The board on which one level is played (board kind 1, made by the board switch for a file
// whose root says "game_board"): it reads the level file behind the loading screen, turns the
// scene's plain objects into buildings, producers, persons and animals, owns everything that
// lives only during the level, and runs it once per update in a fixed order of steps.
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

class CBuilding;
class CFloatingText;
class CFlyingIcon;
class CGameDialog;
class CPerson;
class CResourceProducer;
class CSortedObject;
class CSpawnedResource;

namespace Ruba {
class CMyButton;
class ImageFont;
} // namespace Ruba

namespace Ruba {

class CGameBoard : public CBaseBoard, public CLevelStage, public CLevelEvents {
public:
    static constexpr const char* kTownFile = "data/town/town.xml";

    explicit CGameBoard(const std::string& file);
    ~CGameBoard() override;

    // --- Board and widget operations.
    void OnDetachedFromManager(WidgetManagerBase* manager) override;
    void Update() override;
    void Draw(Graphics& graphics) override;
    void OnMouseUp(int x, int y, int button) override;
    void DrawEmittersOfLayer(Graphics& graphics, CDrawableObject* object) override;
    void RefreshProfileSettings() override;
    void OnLeave() override;
    void RequestBoard(const std::string& file, float delay) override;
    void SignalObjectGroup(Graphics& graphics, CSceneBoard* board) override;
    int GetBoardKind() override;
    void OnLoaded() override;
    void OnButtonEnter(int id) override;
    // The scene, then the level's counters and its persons', buildings' and producers' state,
    // so that a replay names the first update where the level went another way.
    void AddToDigest(CDigestHasher& hasher) override;

    // The roles handed to every world object the board makes.
    const CLevelContext& GetContext() const { return context_; }

    // --- Level file and set-up.
    // False when the file could not be read (nothing is set then).
    bool LoadLevelXml();

    // The buildings and producers.
    CLevelStructures& GetLevelStructures() { return structures_; }
    // The level id, the start of play, the speed factors, hard mode, the profile and the board
    // clock (the status role of the world objects).
    CLevelState& GetLevelState() { return state_; }

    // --- The stock and the resource items (the resource role of the world objects).
    CLevelStock& GetLevelStock() { return levelStock_; }

    // The level's scripts and events.
    CLevelScriptRunner& GetLevelScripts() { return scripts_; }

private:
    // --- CLevelStage (and CLevelScene): the scene's objects, input lock and over-drawing.
    const std::vector<CDrawableObject*>& GetSceneObjects() override { return objects_; }
    std::vector<CDrawableObject*> FindSceneObjects(const std::string& name) override {
        return FindDrawablesByName(name);
    }
    void LockInput(float seconds) override { inputLockTimer_ = seconds; }
    void DrawOverScene(CDrawableObject* object) override { overObjects_.push_back(object); }

public:
    // --- Level play by clicks: HUD buttons, input dispatch, counters and orders.
    // Makes the HUD buttons on the first attachment and adds them to the manager.
    void OnAttachedToManager(WidgetManagerBase* manager) override;
    // The click dispatch: task panel, dialog, level start, right-click cancel, disabled
    // buttons, then the hero, pick-up, worker and building orders in that order.
    void OnMouseDown(int x, int y, int buttonCode) override;
    // The pointer's place, the items under it collected, and the object under it picked.
    void OnMouseMove(int x, int y) override;
    void OnButtonPress(int id) override;

    // --- Goals and the clock.
    CLevelGoals& GetLevelGoals() { return goals_; }
    CLevelClock& GetLevelClock() { return *clock_; }

    // --- Draw passes. Draw puts down the scene, the world and the HUD; DrawOverlay, run by the
    // widget manager after the whole widget tree, what lies over the HUD buttons.
    void DrawOverlay(Graphics& graphics) override;
    // This frame's depth order of the world: buildings, producers, persons not drawn inside a
    // building scene last frame, sorted emitters, animals, route-trail dots and sort wrappers,
    // by depth key with ties in that order. Empties the record of persons drawn in scenes.
    std::vector<CDrawableDummy*> CollectDepthSorted();

private:
    CLevelBuildingEffects buildingEffects_; // the buildings' sounds

    // --- Update steps.
    // The depth-sorted scene objects (sort wrappers and the over-objects list).
    void CollectSortedSceneObjects();
    // --- Update steps of this board.
    void OnLevelFileMissing();

    // --- Fields, in one place. Ownership is in the types: unique_ptr owns, raw pointers borrow.
    CLevelState state_;
    CLevelContext context_{{state_, levelStock_, population_, wayGraphs_, routeMeasures_, desk_, actions_,
                            scripts_, dialogs_, goals_, completion_, sheriff_, structures_, *this}};
    bool soundsStarted_ = false;
    std::vector<CDrawableObject*> overObjects_; // scene objects drawn over the scene, not owned
    CEffectList effects_;                       // floating texts and flying icons
    std::vector<std::unique_ptr<CSortedObject>> sortWrappers_;
    // The buildings and producers in file order, with the main building.
    CLevelStructures structures_{*this, context_, {buildingEffects_}};
    // The stocks, the produced totals and the resource items (which borrow their pictures from
    // the scene's list).
    CLevelStock levelStock_{{*this, *this, actions_, context_, hud_}};
    float inputLockTimer_ = 0.0f;
    bool levelFileMissing_ = false;
    // The goals with their task panel, and the hard-mode clock with the time panel (made once
    // hard mode is known).
    CLevelGoals goals_{{state_, *this, structures_, structures_, population_, levelStock_, dialogs_,
                        &CGoalParticleEffect::Make}};
    std::unique_ptr<CLevelClock> clock_;

    // --- Abilities: their presses and what they ask of the level. The state lives in
    // CLevelAbilities; the HUD's ability buttons follow it.
public:
    CLevelAbilities& GetLevelAbilities() { return abilities_; }

private:
    void UpdateAbilities();
    // The buttons, the speed factors, the frozen clock and its frost follow the abilities.
    void FollowAbilityState();
    CLevelAbilities abilities_{*this, state_, dialogs_, hud_, supplyPlane_};

    // --- The HUD: its pictures and font, the resource panel, the floating amounts, the medals
    // and the ability buttons.
public:
    CLevelHud& GetLevelHud() { return hud_; }
    const CEffectList& GetEffects() const { return effects_; }

    // --- CLevelStage: the board's own scene, sounds, emitters, size, locks and effects.
    CSceneBoard& GetScene() override { return *this; }
    CDrawableObject* MakeSceneObject(const std::string& image, const std::string& animation, float x,
                                     float y) override;
    void AddSceneObject(CDrawableObject* object) override { AddDrawable(object); }
    void ScheduleSound(const std::string& name, float delay, int maxInstances) override {
        CBaseBoard::ScheduleSound(name, delay, maxInstances);
    }
    CEffectList& GetEffects() override { return effects_; }
    // The HUD buttons' ids, as the board's own.
    using enum CLevelHud::HudButtonId;

private:
    // CLevelStage: the board's height, on which the HUD's back stands.
    int GetBoardHeight() override { return mHeight; }
    CLevelHud hud_{*this, state_, levelStock_, population_, abilities_, effects_};

    // --- The action buttons, their hints and the worker hire (the HUD buttons they use are
    // borrowed from hudButtons_).
public:
    CLevelActionButtons& GetLevelActionButtons() { return actions_; }

private:
    // CLevelEvents: a hire at the camp is done.
    void OnWorkerHired() override;
    CLevelActionButtons actions_{{state_, goals_, population_, levelStock_, structures_, routeMeasures_,
                                  desk_, dialogs_, hud_, *this}};
    // --- The end of a won level: the completion sequence, the win and its fireworks.
    // The level's music goes as the win begins.
    CLevelCompletion completion_{
        *this, state_, {state_, goals_, dialogs_, scripts_, levelStock_, population_, hud_, Music()}};
    // --- The population: persons, animals and butterflies, the worker counts, the occupants,
    // the happy walks and the no-person zones (the persons role of the world objects).
public:
    CLevelPopulation& GetPopulation() { return population_; }

private:
    CLevelPopulation population_{*this, context_, structures_, {routeMeasures_}};

    // --- The level's routes: the way-point graphs, the path finder and the route measures.
public:
    CLevelWayGraphs& GetWayGraphs() { return wayGraphs_; }
    CLevelRouteMeasures& GetRouteMeasures() { return routeMeasures_; }

private:
    // The graphs own their nodes and the path finder (deleted in the board's own order); the
    // measures read them and the lists of the structures, the population and the stock. Each
    // answers its own role of the world objects' context, and is handed itself to the components.
    CLevelWayGraphs wayGraphs_;
    CLevelRouteMeasures routeMeasures_{wayGraphs_, {state_, structures_, population_, levelStock_}};

    // The level's start scripts, reactions, events and hooks, found by the level id (after the
    // population, whose list of persons they read).
    CLevelScriptRunner scripts_{
        *this,
        state_,
        dialogs_,
        sheriff_,
        population_,
        {state_, structures_, population_.GetPersonList(), wayGraphs_, routeMeasures_, goals_, *this}};

    // --- The in-game dialogs and tutorial hints: the dialog slot, the start dialog, the
    // tutorial pages, the robber tutorial, the start hint and the hint arrow (the dialogs role
    // of the world objects).
public:
    CLevelDialogs& GetLevelDialogs() { return dialogs_; }

private:
    // CLevelStage: the dialogs ask whether the level is still on the screen.
    bool IsBoardOnScreen() override { return IsShownBySwitch(); }

    // --- The order desk: hover, selection, the clicks' orders, the order queue and the trails of
    // blocked routes (the orders role of the world objects).
public:
    CLevelOrderDesk& GetOrderDesk() { return desk_; }

private:
    // CLevelStage: the locks on picking.
    bool IsPickingLocked() override;
    CLevelOrderDesk desk_{{*this, population_, wayGraphs_, routeMeasures_, actions_, structures_, state_,
                           goals_, scripts_, levelStock_, hud_, dialogs_}};

    // --- The level's own components set up, updated and drawn by the board, with what they ask of
    // the level.
public:
    // The supply plane called by the drop_resources ability.
    CLevelSupplyPlane& GetSupplyPlane() { return supplyPlane_; }

private:
    // The plane's engine loops among the board's own sounds.
    CLevelSupplyPlane supplyPlane_{Sounds(), levelStock_};

public:
    // The sheriff's own orders and his glider flight.
    CLevelSheriff& GetSheriff() { return sheriff_; }

private:
    CLevelSheriff sheriff_{*this, population_, desk_, wayGraphs_, routeMeasures_, structures_, goals_};

public:
    // The developer keys and views of cheat mode.
    void OnKeyDown(int key) override;

private:
    // CLevelStage: the file the level was read from.
    std::string GetLevelFileName() override { return GetBoardFile(); }
    CLevelCheats cheats_{*this,      levelStock_,
                         wayGraphs_, population_,
                         goals_,     {structures_.GetBuildingList(), structures_.GetProducerList()}};

    // The open in-game dialog and the ones waiting for their delay, with the level's start
    // dialog and tutorial hints. Declared last so that it goes first: a dialog's last actions
    // still reach the whole board.
    CLevelDialogs dialogs_{*this,
                           state_,
                           {state_, scripts_, completion_, hud_, desk_, population_, routeMeasures_,
                            structures_, actions_, goals_, *this}};

private:
    // CLevelEvents: an item spawned, and what follows a collection.
    void OnItemSpawned(float delay) override;
    void AfterResourceCollected(CSpawnedResource& item) override;
    // The emitter of that name, once, among the board's own emitters.
    void SpawnEffect(const std::string& name, float x, float y) override;

    // CLevelStage: the board's width and a sound played once.
    int GetBoardWidth() override { return mWidth; }
    void PlaySound(const std::string& name) override;

    void DrawWorldDepthSorted(Graphics& graphics);
    void DrawInfoPanels(Graphics& graphics);
    void DrawProgressBars(Graphics& graphics);
    // Developer views of cheat mode: way points, work lines and the play time under the HUD;
    // file name, layout bounds and sort positions, or the fast-work banner, over everything.

    // Starts the ability of the button id (CLevelAbilities::Activate) and applies its effect.
    bool ActivateAbility(int id);

    // What the result dialog fades, draws and sets back: the HUD's medals.
    CFadingObjects& GetFadingObjects() override { return hud_; }

    // CLevelStage: the object leaves the scene.
    void TakeOutSceneObject(CDrawableObject* object) override { RemoveDrawable(object, false); }
};

} // namespace Ruba
