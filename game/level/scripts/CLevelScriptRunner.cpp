/*
 * Gives single levels their special behaviour from one table: each event or question finds the row
 * of the current level id and runs the step it names or reads its flag. A level without a row, or
 * a row without that piece, gets the ordinary behaviour. The row is looked up again on each call,
 * so no chosen script has to be kept in step with the level. The helpers at the end search the
 * level for named things and leave a trace line when there is nothing to find.
 */
#include "game/level/scripts/CLevelScriptRunner.h"
#include "game/level/dialogs/CScriptDialogs.h"
#include "game/level/levelrules/BorderPostBlastLevels.h"
#include "game/level/population/CBuiltBuildingPersons.h"
#include "game/level/profile/CLevelProfile.h"
#include "game/level/routes/CLevelRouteMeasures.h"
#include "game/level/sheriff/CGliderFlights.h"
#include "game/level/structures/CLevelStructures.h"
#include "game/world/buildings/CBuilding.h"
#include "game/world/objects/CDrawableObject.h"
#include "game/world/objects/CSceneBoard.h"
#include "game/world/roles/CLevelStatus.h"

// One level's pieces; an empty piece does nothing.
struct CLevelScriptRunner::LevelScript {
    using Step = void (CLevelScriptRunner::*)();
    using BuildingStep = void (CLevelScriptRunner::*)(CBuilding&);
    using Question = bool (CLevelScriptRunner::*)();

    // No level of the table has id -1, so a row that forgot its id would not be taken for level 0.
    int levelId = -1;
    Step start = nullptr;
    BuildingStep built = nullptr;
    BuildingStep workStarted = nullptr;
    BuildingStep constructionStarted = nullptr;
    Step bearFed = nullptr;
    // Unlike the steps, this one returns an answer, which OnFirstClick passes on to its caller.
    Question firstClick = nullptr;
    Step arrivedAtWork = nullptr;
    // The gangster's walk ends in the level's event, and his steps are the level's.
    Step gangsterArrived = nullptr;
    Step update = nullptr;
    bool heroFacesUp = false;
    bool workersFreeze = false;
    // A longer pause from the completion to the win, which also holds the fireworks back.
    float completionPause = 0.0f;
    // The dialog the level closes with instead of the win.
    const char* closingDialog = nullptr;
    // What the level's dialogs and hints make of it: a hint arrow on its first play, the
    // placeholder profile named before its win, the start hint back after an early dialog.
    bool hintArrow = false;
    bool namesProfileAtWin = false;
    bool startHintAfterDialog = false;
    // Orders go out without asking for a route from the camp.
    bool ordersSkipCampRoute = false;
    // The level plays without the main hero: his animations are not preloaded.
    bool withoutMainHero = false;
    // The white edge of the river is left out of the scene (the lake the level opens has none).
    bool hidesRiverEdge = false;
    // On its first play the options dialog offers no way back to the menu.
    bool optionsWithoutMenuAtFirstPlay = false;
    // The first item a profile collects explains the resource panel.
    bool explainsResourcePanel = false;
};

CLevelScriptRunner::CLevelScriptRunner(CLevelStage& stage, CLevelProfile& profile, CScriptDialogs& dialogs,
                                       CGliderFlights& glider, CBuiltBuildingPersons& persons, Level level)
    : stage_(stage), profile_(profile), dialogs_(dialogs), glider_(glider), persons_(persons), level_(level) {
}

const CLevelScriptRunner::LevelScript* CLevelScriptRunner::FindScript(int levelId) {
    using R = CLevelScriptRunner;
    // The rows use designated initialisers, which must follow the order in which LevelScript
    // declares its fields; members left out keep their defaults. The array size has to grow with a
    // new row. Being static, the table is built once and the pointers FindScript returns stay
    // valid.
    static const std::array<LevelScript, 17> kScripts = {{
        {.levelId = 0,
         .start = &R::RunLevel0Start,
         .built = &R::OnLevel0Built,
         .arrivedAtWork = &R::HideLevel0HintArrow,
         .heroFacesUp = true,
         .closingDialog = "data/game_dialogs/level_0_completed.xml",
         .hintArrow = true,
         .namesProfileAtWin = true,
         .ordersSkipCampRoute = true,
         .withoutMainHero = true,
         .optionsWithoutMenuAtFirstPlay = true,
         .explainsResourcePanel = true},
        {.levelId = 2, .built = &R::OnLevel2Built},
        {.levelId = 4, .built = &R::OnLevel4Built},
        {.levelId = 5, .built = &R::OnLevel5Built},
        {.levelId = 6, .built = &R::OnLevel6Built},
        {.levelId = 7,
         .start = &R::RunLevel7Start,
         .firstClick = &R::ShowLevel7SawmillDialog,
         .startHintAfterDialog = true},
        {.levelId = 9,
         .start = &R::RunLevel9Start,
         .built = &R::OnLevel9Built,
         .workStarted = &R::OnLevel9WorkStarted},
        {.levelId = 11,
         .start = &R::RunLevel11Start,
         .workStarted = &R::OnLevel11WorkStarted,
         .hidesRiverEdge = true},
        {.levelId = 15, .bearFed = &R::ShowLevel15CoalMineDialog},
        {.levelId = 16, .built = &R::OnLevel16Built},
        {.levelId = 19, .workersFreeze = true},
        {.levelId = 20, .start = &R::RunLevel20Start},
        {.levelId = 24,
         .start = &R::RunLevel24Start,
         .gangsterArrived = &R::ExplodeLevel24Bridge,
         .startHintAfterDialog = true},
        {.levelId = 25, .start = &R::RunLevel25Start, .startHintAfterDialog = true},
        {.levelId = 26, .update = &R::UpdateGliderLevel, .completionPause = 10.0f},
        {.levelId = 38, .start = &R::RunLevel38Start, .workStarted = &R::OnLevel38WorkStarted},
        {.levelId = 39,
         .start = &R::RunLevel39Start,
         .built = &R::OnLevel39Built,
         .constructionStarted = &R::StartLevel39Lava,
         .completionPause = 8.0f},
    }};
    // The ids have gaps, so a row's index is not its level: level 7 sits at index 5. The search
    // compares ids, and level 3, which has no row, ends in null.
    for (const LevelScript& script : kScripts)
        if (script.levelId == levelId)
            return &script;
    return nullptr;
}

const CLevelScriptRunner::LevelScript* CLevelScriptRunner::Script() const {
    return FindScript(level_.status.GetLevelId());
}

void CLevelScriptRunner::RunStart() {
    // Both tests are needed before the call: Script() is null for a level without a row, and a row
    // may leave the step null, as level 2 does with start. The other events guard their steps in
    // the same way.
    if (const LevelScript* script = Script(); script != nullptr && script->start != nullptr)
        (this->*script->start)();
}

void CLevelScriptRunner::Update() {
    if (const LevelScript* script = Script(); script != nullptr && script->update != nullptr)
        (this->*script->update)();
}

bool CLevelScriptRunner::OnFirstClick() {
    const LevelScript* script = Script();
    // The step runs last, after both null tests have passed. Without a step the answer is false,
    // as if the click had met nothing special.
    return script != nullptr && script->firstClick != nullptr && (this->*script->firstClick)();
}

void CLevelScriptRunner::OnBuildingBuilt(CBuilding* building) {
    // The persons are told and the glider timer is cleared even for a null building. The null test
    // comes after them because just the level's own step takes the building by reference.
    persons_.OnBuildingBuilt(building);
    // A finished building may free the way to the glider: it is looked at on the next update.
    level26Timer_ = 0.0f;
    if (building == nullptr)
        return;
    if (const LevelScript* script = Script(); script != nullptr && script->built != nullptr)
        (this->*script->built)(*building);
}

void CLevelScriptRunner::ApplyLevelObjectChanges(CBuilding* building) {
    if (building == nullptr)
        return;
    // Runs the row's workStarted step, which levels 9, 11 and 38 have.
    if (const LevelScript* script = Script(); script != nullptr && script->workStarted != nullptr)
        (this->*script->workStarted)(*building);
}

void CLevelScriptRunner::OnConstructionStarted(CBuilding* building) {
    if (building == nullptr)
        return;
    // Level 39 alone has such a step, the one that starts its lava.
    if (const LevelScript* script = Script(); script != nullptr && script->constructionStarted != nullptr)
        (this->*script->constructionStarted)(*building);
}

void CLevelScriptRunner::OnBearFed(CPerson* /*bear*/) {
    // The step takes no argument, so it cannot tell which bear was fed; the same holds for the
    // person in OnArrivedAtWork.
    if (const LevelScript* script = Script(); script != nullptr && script->bearFed != nullptr)
        (this->*script->bearFed)();
}

void CLevelScriptRunner::OnArrivedAtWork(CPerson* /*person*/) {
    // Runs at each arrival reported, not just the first, so a step named here must bear being
    // repeated.
    if (const LevelScript* script = Script(); script != nullptr && script->arrivedAtWork != nullptr)
        (this->*script->arrivedAtWork)();
}

bool CLevelScriptRunner::TakeArrivedGangster(CPerson* /*gangster*/) {
    const LevelScript* script = Script();
    // False means that no step ran and the gangster is left to the caller. True means the level's
    // event has already run when this returns.
    if (script == nullptr || script->gangsterArrived == nullptr)
        return false;
    (this->*script->gangsterArrived)();
    return true;
}

bool CLevelScriptRunner::LeadsGangster() {
    const LevelScript* script = Script();
    // Tests the same piece as TakeArrivedGangster, so the two agree: a level that leads the
    // gangster also takes his arrival. In this table that is level 24.
    return script != nullptr && script->gangsterArrived != nullptr;
}

bool CLevelScriptRunner::HeroStandsFacingUp() {
    const LevelScript* script = Script();
    return script != nullptr && script->heroFacesUp;
}

bool CLevelScriptRunner::WorkersCanFreeze() {
    const LevelScript* script = Script();
    return script != nullptr && script->workersFreeze;
}

const CBorderPostBlast* CLevelScriptRunner::FindBorderPostBlast(const std::string& postType) {
    // Goes by the level id alone and does not use the script table, so a level without a row can
    // still have an answer here.
    return FindBorderPostBlastOfLevel(level_.status.GetLevelId(), postType);
}

float CLevelScriptRunner::GetLongCompletionPause() const {
    const LevelScript* script = Script();
    // Zero stands for no longer pause. Level 26 answers 10 and level 39 answers 8.
    return script != nullptr ? script->completionPause : 0.0f;
}

std::string CLevelScriptRunner::GetClosingDialog() const {
    const LevelScript* script = Script();
    // The null test keeps a null pointer from reaching the std::string constructor, which does not
    // allow one. An empty string tells the caller that the level has no closing dialog.
    return script != nullptr && script->closingDialog != nullptr ? script->closingDialog : std::string();
}

bool CLevelScriptRunner::HasTutorialHintArrow() const {
    const LevelScript* script = Script();
    return script != nullptr && script->hintArrow;
}

bool CLevelScriptRunner::NamesProfileBeforeWin() const {
    const LevelScript* script = Script();
    return script != nullptr && script->namesProfileAtWin;
}

bool CLevelScriptRunner::ShowsStartHintAfterDialog() const {
    const LevelScript* script = Script();
    return script != nullptr && script->startHintAfterDialog;
}

bool CLevelScriptRunner::OrdersNeedRouteToCamp() const {
    const LevelScript* script = Script();
    // The default is reversed here: the flag marks the exception, so a level without a row answers
    // true. Level 0 sets the flag and answers false. HasMainHero and OffersMenuInOptions follow
    // the same pattern, and turning the null test round would change all levels without a row.
    return script == nullptr || !script->ordersSkipCampRoute;
}

bool CLevelScriptRunner::HasMainHero() const {
    const LevelScript* script = Script();
    return script == nullptr || !script->withoutMainHero;
}

bool CLevelScriptRunner::HidesRiverEdge() const {
    const LevelScript* script = Script();
    return script != nullptr && script->hidesRiverEdge;
}

bool CLevelScriptRunner::OffersMenuInOptions() const {
    const LevelScript* script = Script();
    // False needs both the flag and a first play. Level 0 answers false on its first play and true
    // later; level 5 has a row without the flag and answers true without the profile being asked.
    return script == nullptr || !script->optionsWithoutMenuAtFirstPlay || !profile_.IsFirstPlay();
}

bool CLevelScriptRunner::ExplainsResourcePanel() const {
    const LevelScript* script = Script();
    return script != nullptr && script->explainsResourcePanel;
}

Ruba::CDrawableObject* CLevelScriptRunner::FindScriptObject(const std::string& name, const char* use) {
    // A missing object is traced and returned as null, so the caller has to test the result. The
    // use text just names, in the trace, what will be skipped.
    Ruba::CDrawableObject* object = level_.scene.FindDrawableByName(name);
    if (object == nullptr)
        DebugTrace("Game: level %d has no object \"%s\"; %s is skipped", level_.status.GetLevelId(),
                   name.c_str(), use);
    return object;
}

std::vector<CBuilding*> CLevelScriptRunner::FindMarkedBuildings(const std::string& marker, const char* use) {
    // Several buildings may carry the same marker, so all matches are returned, in the order of
    // the building list. The pointers do not own the buildings, which stay with the level's
    // structures.
    std::vector<CBuilding*> found;
    for (const auto& building : level_.structures.GetBuildingList())
        if (building->GetMarkerName() == marker)
            found.push_back(building.get());
    if (found.empty())
        DebugTrace("Game: level %d has no building marked \"%s\"; %s is skipped", level_.status.GetLevelId(),
                   marker.c_str(), use);
    return found;
}

CVector2 CLevelScriptRunner::LookUpOrderable(const char* kind, CInteractionObj** found) {
    *found = nullptr;
    // The price is left out of the question (false), so a building is not asked whether it can be
    // paid for. Callers should test found rather than the position: when a named kind has no match
    // the measures answer (0, 0), which looks like an ordinary point. Found itself must not be
    // null, since it is written before the search.
    const CVector2 at = level_.measures.FindOrderableObject(kind, found, false);
    if (*found == nullptr)
        DebugTrace("Game: level %d has no \"%s\" to order; the help points at nothing",
                   level_.status.GetLevelId(), kind);
    return at;
}
