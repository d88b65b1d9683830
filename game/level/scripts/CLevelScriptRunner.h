#pragma once
// The level's own content as code: the scripted starts, the reactions to finished buildings,
// the map events that work at a building sets off, and the hooks the world's objects ask about
// (the gangster's part, the hero's pose, frozen workers, a fed bear, the first click). Each
// level's pieces stand in one table row found by the level id; a level without a row (or a
// piece left empty) does nothing there, so no caller ever tests a level number.
//
// It is the scripts role the world objects call (handed to them in the level's context); the
// dialogs it opens are the level's dialogs' (CScriptDialogs), the glider's take-off the
// sheriff's (CGliderFlights), and what every level's persons do when a building is finished the
// population's (CBuiltBuildingPersons). The level's dialogs read its hint rules
// (CLevelHintRules), the order desk its order rules (COrderRules). The class keeps the scripts' own state
// (which help dialogs have shown, the opened lake, the rocks held back, the glider check's timer); the
// level's state, buildings, producers, persons, way points, goals and scene are read from the parts that own
// them (CLevelScriptRunner::Level), and the board's own scene objects, sounds, over-drawing and input lock
// from its stage (CLevelStage). Level files come from outside: every object a script names may be missing,
// and is then skipped with a trace line while the rest of the script still runs.
#include <memory>
#include <string>
#include <vector>

#include "game/foundation/geometry/CVector2.h"
#include "game/level/dialogs/CLevelHintRules.h"
#include "game/level/orders/COrderRules.h"
#include "game/world/roles/CLevelScripts.h"

class CBuilding;
class CBuiltBuildingPersons;
class CGliderFlights;
class CInteractionObj;
class CLevelGoals;
class CLevelProfile;
class CLevelRouteMeasures;
class CLevelStage;
class CLevelStatus;
class CLevelStructures;
class CPerson;
class CScriptDialogs;
class CSceneBoard;
class CWayGraphQueries;

namespace Ruba {
class CDrawableObject;
} // namespace Ruba

class CLevelScriptRunner : public CLevelScripts, public CLevelHintRules, public COrderRules {
public:
    // The parts of the level the scripts read and change.
    struct Level {
        // The level id, and the goals' recount at an event.
        CLevelStatus& status;
        // The buildings and producers, and the persons, in file order.
        CLevelStructures& structures;
        const std::vector<std::unique_ptr<CPerson>>& persons;
        // The way points the scripts name, and where the objects to order stand.
        CWayGraphQueries& wayGraphs;
        CLevelRouteMeasures& measures;
        CLevelGoals& goals;
        // The scene's objects by name, its camera and its emitters.
        CSceneBoard& scene;
    };

    // Everything handed outlives the scripts.
    CLevelScriptRunner(CLevelStage& stage, CLevelProfile& profile, CScriptDialogs& dialogs,
                       CGliderFlights& glider, CBuiltBuildingPersons& persons, Level level);
    CLevelScriptRunner(const CLevelScriptRunner&) = delete;
    CLevelScriptRunner& operator=(const CLevelScriptRunner&) = delete;

    // The scripted start, once at the end of the set-up, before the first click.
    void RunStart();
    // One update of the level's own timed checks.
    void Update();
    // The first click of the level: true when the level opened a dialog for it.
    bool OnFirstClick();

    // The level's own pause from the completion to the win (0 for the usual one), and the
    // dialog it closes with instead of the win (empty for none).
    float GetLongCompletionPause() const;
    std::string GetClosingDialog() const;
    // CLevelHintRules: the level's first play points at something to order with the
    // tutorial's hint arrow; its closing dialog has the placeholder profile named before the win
    // shows; a dialog that ends before the first click brings the start hint back.
    bool HasTutorialHintArrow() const override;
    bool NamesProfileBeforeWin() const override;
    bool ShowsStartHintAfterDialog() const override;
    // Whether an order to a hostile or a producer first asks for a route from the camp (the
    // tutorial's orders go out whatever the way).
    bool OrdersNeedRouteToCamp() const override;
    // Whether the level has the main hero (and so needs his animations).
    bool HasMainHero() const;
    // Whether the white edge of the level's river is left out of the scene.
    bool HidesRiverEdge() const;
    // Whether the options dialog offers the way back to the menu (not on the tutorial's first
    // play).
    bool OffersMenuInOptions() const;
    // Whether the first item a profile collects explains the resource panel.
    bool ExplainsResourcePanel() const;

    // The lake that fallen trees held back has been opened.
    bool IsLakeOpen() const { return level11Lake_; }
    // The scene objects a start script holds back for a later event, in the order found.
    const std::vector<Ruba::CDrawableObject*>& GetHeldObjects() const { return startScriptObjects_; }

private:
    // --- CLevelScripts. A finished building: what every level's persons do, then the
    // glider check comes forward to the next update, and the level's reaction follows (none for
    // null).
    void OnBuildingBuilt(CBuilding* building) override;
    // Work has started at the building.
    void ApplyLevelObjectChanges(CBuilding* building) override;
    // The building's construction or repair has started.
    void OnConstructionStarted(CBuilding* building) override;
    void OnBearFed(CPerson* bear) override;
    void OnArrivedAtWork(CPerson* person) override;
    // A gangster reached his way point: true when the level ends his part there.
    bool TakeArrivedGangster(CPerson* gangster) override;
    bool LeadsGangster() override;
    bool HeroStandsFacingUp() override;
    bool WorkersCanFreeze() override;
    const CBorderPostBlast* FindBorderPostBlast(const std::string& postType) override;

    struct LevelScript;
    // The row of the level id, or null.
    static const LevelScript* FindScript(int levelId);
    const LevelScript* Script() const;

    // Starts.
    void RunLevel0Start();
    void RunLevel7Start();
    void RunLevel9Start();
    void RunLevel11Start();
    void RunLevel20Start();
    void RunLevel24Start();
    void RunLevel25Start();
    void RunLevel38Start();
    void RunLevel39Start();
    // Reactions to a finished building.
    void OnLevel0Built(CBuilding& building);
    void OnLevel2Built(CBuilding& building);
    void OnLevel4Built(CBuilding& building);
    void OnLevel5Built(CBuilding& building);
    void OnLevel6Built(CBuilding& building);
    void OnLevel9Built(CBuilding& building);
    void OnLevel16Built(CBuilding& building);
    void OnLevel39Built(CBuilding& building);
    // Events.
    void OnLevel9WorkStarted(CBuilding& building);
    void OnLevel11WorkStarted(CBuilding& building);
    void OnLevel38WorkStarted(CBuilding& building);
    void OpenLevel11Lake(CBuilding* tree);
    void DropLevel38Rocks();
    void ExplodeLevel24Bridge();
    void StartLevel39Lava(CBuilding& building);
    void ShowLevel15CoalMineDialog();
    bool ShowLevel7SawmillDialog();
    void HideLevel0HintArrow();
    void UpdateGliderLevel();

    // The level's scene object of the name, or null with a trace line naming what is skipped.
    Ruba::CDrawableObject* FindScriptObject(const std::string& name, const char* use);
    // The level's buildings whose marker is the name; a trace line when there is none.
    std::vector<CBuilding*> FindMarkedBuildings(const std::string& marker, const char* use);
    // Where the first object of the kind to order stands, and the object in found (null, with a
    // trace line, when there is none).
    CVector2 LookUpOrderable(const char* kind, CInteractionObj** found);

    CLevelStage& stage_;
    CLevelProfile& profile_;
    CScriptDialogs& dialogs_;
    CGliderFlights& glider_;
    CBuiltBuildingPersons& persons_;
    Level level_;
    bool firstResearchDialogShown_ = false;
    bool secondResearchDialogShown_ = false;
    bool level11Lake_ = false;
    float level26Timer_ = 1.0f;
    std::vector<Ruba::CDrawableObject*> startScriptObjects_; // not owned
};
