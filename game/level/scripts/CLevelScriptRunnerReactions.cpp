// What a level does when a building is finished: on the levels that teach something a
// one-time dialog opens with its arrow on the next thing to do. The same kind of help comes
// with the first click of level 7 and a fed bear on level 15; the tutorial's first cut tree
// brings back the workers and the mayor its start hid.
//
// The help dialogs open only while a level is played the first time. An object the help points
// at may be missing from the level: the dialog then points at nothing (or, where the help makes
// no sense without it, does not open) and a trace line says so.
#include <string>

#include "engine/system/DebugTrace.h"
#include "game/foundation/texts/PathNames.h"
#include "game/level/dialogs/CScriptDialogs.h"
#include "game/level/goals/CLevelGoals.h"
#include "game/level/profile/CLevelProfile.h"
#include "game/level/routes/CLevelRouteMeasures.h"
#include "game/level/scripts/CLevelScriptRunner.h"
#include "game/level/stage/CLevelStage.h"
#include "game/screens/gamedialog/CGameDialog.h"
#include "game/screens/gamedialog/CGameDialogPage.h"
#include "game/world/animation/CAnimation.h"
#include "game/world/buildings/CBuilding.h"
#include "game/world/objects/CDrawableObject.h"
#include "game/world/persons/CPerson.h"

using Ruba::CDrawableObject;

namespace {

constexpr float kTreeDialogDelay = 0.5f;
constexpr float kHintArrowFadeOutStep = 2.0f;
// Where a help arrow stands from the object it points at: above, or below on level 2.
constexpr float kArrowAbove = -90.0f;
constexpr float kArrowBelow = 65.0f;
constexpr const char* kMayorImage = "images/town_persons/mayor/stay/stay_0000";

CGameDialogPage* FirstPage(CGameDialog* dialog) {
    if (dialog == nullptr || dialog->GetPageCount() < 1)
        return nullptr;
    return &dialog->GetPage(0);
}

// The first page's arrow moved to the found place (shifted by dy) and aimed at the object.
void AimFirstArrow(CGameDialog* dialog, const CVector2& at, float dy, CInteractionObj* object) {
    CGameDialogPage* page = FirstPage(dialog);
    if (page == nullptr || !page->arrow)
        return;
    page->arrow->SetPosition(at.x, at.y + dy);
    page->target = object;
}

void AimFirstPage(CGameDialog* dialog, CInteractionObj* object) {
    if (CGameDialogPage* page = FirstPage(dialog))
        if (object != nullptr)
            page->target = object;
}

} // namespace

void CLevelScriptRunner::OnLevel0Built(CBuilding& building) {
    if (building.GetTypeName() != "tree_00")
        return;
    if (CDrawableObject* hintArrow = dialogs_.GetLevelHintArrow())
        hintArrow->Fade().StartOut(kHintArrowFadeOutStep, 0.0f);
    dialogs_.StartDialog("data/game_dialogs/lelel_0_tree_builded.xml", kTreeDialogDelay);
    // The workers and the mayor the tutorial's start hid come now.
    for (const auto& person : level_.persons)
        if (person->IsWorker())
            person->Orders().SetRemoved(false);
    for (CDrawableObject* object : stage_.GetSceneObjects()) {
        if (IsSamePath(object->GetImagePath(), kMayorImage)) {
            object->Revive();
            break;
        }
    }
}

void CLevelScriptRunner::OnLevel2Built(CBuilding& building) {
    if (profile_.IsFirstPlay() && building.GetTypeName() == "research_point" &&
        building.GetMarkerName() == "need_gold_hill_dialog" && !firstResearchDialogShown_) {
        firstResearchDialogShown_ = true;
        CInteractionObj* found = nullptr;
        const CVector2 at = LookUpOrderable("gold_hill", &found);
        AimFirstArrow(dialogs_.StartDialog("data/game_dialogs/level_2_gold.xml", 0.0f), at, kArrowBelow,
                      found);
    }
}

void CLevelScriptRunner::OnLevel4Built(CBuilding& building) {
    if (!profile_.IsFirstPlay())
        return;
    const std::string& name = building.GetTypeName();
    CInteractionObj* found = nullptr;
    if (name == "research_point" && building.GetMarkerName() == "need_gold_river_dialog" &&
        !firstResearchDialogShown_) {
        firstResearchDialogShown_ = true;
        const CVector2 at = LookUpOrderable("gold_river", &found);
        AimFirstArrow(dialogs_.StartDialog("data/game_dialogs/level_4_dialog_gold_river.xml", 0.0f), at,
                      kArrowAbove, found);
    } else if (name == "gold_river" && !secondResearchDialogShown_) {
        secondResearchDialogShown_ = true;
        const CVector2 at = LookUpOrderable("gold_river", &found);
        AimFirstArrow(dialogs_.StartDialog("data/game_dialogs/level_4_dialog_gold_river_builded.xml", 0.0f),
                      at, kArrowAbove, found);
    }
}

void CLevelScriptRunner::OnLevel5Built(CBuilding& building) {
    if (!profile_.IsFirstPlay())
        return;
    const std::string& name = building.GetTypeName();
    CInteractionObj* found = nullptr;
    if (name == "research_point" && building.GetMarkerName() == "need_gold_mine_dialog" &&
        !firstResearchDialogShown_) {
        firstResearchDialogShown_ = true;
        CGameDialog* dialog = dialogs_.StartDialog("data/game_dialogs/level_5_dialog_gold_mine.xml", 0.0f);
        LookUpOrderable("gold_mine", &found);
        AimFirstPage(dialog, found);
    } else if (name == "gold_mine" && !secondResearchDialogShown_ && !level_.goals.AreAllGoalsDone()) {
        secondResearchDialogShown_ = true;
        CGameDialog* dialog =
            dialogs_.StartDialog("data/game_dialogs/level_5_dialog_gold_mine_builded.xml", 0.0f);
        LookUpOrderable("gold_mine", &found);
        AimFirstPage(dialog, found);
    }
}

void CLevelScriptRunner::OnLevel6Built(CBuilding& building) {
    if (profile_.IsFirstPlay() && building.GetTypeName() == "research_point" && !firstResearchDialogShown_) {
        CInteractionObj* found = nullptr;
        const CVector2 at = LookUpOrderable("coal_hill", &found);
        if (found == nullptr || found->GetKindName() != "coal_hill")
            return;
        firstResearchDialogShown_ = true;
        CGameDialog* dialog = dialogs_.StartDialog("data/game_dialogs/level_6_coal.xml", 0.0f);
        AimFirstPage(dialog, found);
        AimFirstArrow(dialog, at, kArrowAbove, found);
    }
}

void CLevelScriptRunner::OnLevel9Built(CBuilding& building) {
    // Every research point so marked opens it: the profile's result is the only gate.
    if (profile_.IsFirstPlay() && building.GetTypeName() == "research_point" &&
        building.GetMarkerName() == "need_drilling_rig_dialog") {
        CInteractionObj* found = nullptr;
        LookUpOrderable("drilling_rig", &found);
        if (found == nullptr || found->GetKindName() != "drilling_rig")
            return;
        firstResearchDialogShown_ = true;
        AimFirstPage(dialogs_.StartDialog("data/game_dialogs/level_9_drilling_rig.xml", 0.0f), found);
    }
}

void CLevelScriptRunner::OnLevel16Built(CBuilding& building) {
    if (profile_.IsFirstPlay() && building.GetTypeName() == "gold_mine" && !firstResearchDialogShown_) {
        firstResearchDialogShown_ = true;
        dialogs_.StartDialog("data/game_dialogs/level_16_upgrade_dialog.xml", 0.0f);
    }
}

void CLevelScriptRunner::OnLevel39Built(CBuilding& building) {
    if (building.GetTypeName() != "dam")
        return;
    // The lava that the dam's state machine started flows on without stopping.
    for (const char* lavaName : {"lava_03", "lava_03_additive"})
        if (CDrawableObject* lava = FindScriptObject(lavaName, "the lava's flow"))
            if (CAnimation* animation = lava->GetAnimation())
                animation->SetStopFrame(-1);
}

bool CLevelScriptRunner::ShowLevel7SawmillDialog() {
    if (!profile_.IsFirstPlay())
        return false;
    CGameDialog* dialog = dialogs_.StartDialog("data/game_dialogs/level_7_sawmill_work.xml", 0.0f);
    CInteractionObj* sawmill = nullptr;
    level_.measures.FindOrderableObject("sawmill_work", &sawmill, false);
    if (sawmill == nullptr)
        DebugTrace("Game: level 7 has no sawmill to order; the help points at nothing");
    AimFirstPage(dialog, sawmill);
    return true;
}

void CLevelScriptRunner::ShowLevel15CoalMineDialog() {
    if (!profile_.IsFirstPlay())
        return;
    CInteractionObj* mine = nullptr;
    level_.measures.FindOrderableObject("coal_mine", &mine, false);
    if (mine == nullptr)
        DebugTrace("Game: level 15 has no coal mine to order; the help points at nothing");
    CGameDialogPage* page =
        FirstPage(dialogs_.StartDialog("data/game_dialogs/level_15_coal_mine_builded.xml", 0.0f));
    if (page != nullptr && page->arrow)
        page->target = mine;
}

void CLevelScriptRunner::HideLevel0HintArrow() {
    dialogs_.HideHintArrow();
}
