// What the level does when a building is finished: cut-off workers rejoin, the persons working
// there stop, a sheriff house brings its sheriff, and on the levels that teach something a
// one-time dialog opens with its arrow on the next thing to do. The same kind of help comes
// with the first click of level 7 and a fed bear on level 15, and the tutorial level shows a
// hint arrow over something to order while the player idles.
//
// The help dialogs open only while a level is played the first time. An object the help points
// at may be missing from the level: the dialog then points at nothing (or, where the help makes
// no sense without it, does not open) and a trace line says so.
#include <string>

#include "engine/system/DebugTrace.h"
#include "game/foundation/globals/GameGlobals.h"
#include "game/foundation/profiles/CUserProfile.h"
#include "game/foundation/texts/PathNames.h"
#include "game/level/board/CGameBoard.h"
#include "game/screens/gamedialog/CGameDialog.h"
#include "game/screens/gamedialog/CGameDialogPage.h"
#include "game/world/animation/CAnimation.h"
#include "game/world/buildings/CBuilding.h"
#include "game/world/buildings/CBuildingLayouts.h"
#include "game/world/objects/CDrawableObject.h"
#include "game/world/persons/CPerson.h"

namespace Ruba {

namespace {

constexpr float kTreeDialogDelay = 0.5f;
constexpr float kHintArrowFadeOutStep = 2.0f;
constexpr float kHintArrowFadeInStep = 4.0f;
constexpr float kHintIdleSeconds = 3.5f;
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

void CGameBoard::OnBuildingBuilt(CBuilding* building) {
    level26Timer_ = 0.0f;
    for (size_t i = 0; i < persons_.size(); ++i) {
        if (persons_[i]->TryRejoin()) {
            ++freedWorkers_;
            const CVector2 at = persons_[i]->GetPosition();
            UpdateTaskProgress(at.x, at.y, false, -1);
        }
    }
    HideHintArrow();
    if (building == nullptr)
        return;
    for (const auto& person : persons_)
        if (person->GetTarget() == building)
            person->Stop();
    const std::string& name = building->GetTypeName();
    const std::string& marker = building->GetMarkerName();
    if (building->GetTypeKind().housesSheriff) {
        sheriffPresent_ = true;
        auto sheriff = std::make_unique<CPerson>(context_, this, nullptr, "sheriff", std::vector<int>{});
        const CVector2 at = building->workPoints.empty() ? building->position : building->workPoints.front();
        sheriff->PlaceAt(at.x, at.y);
        persons_.push_back(std::move(sheriff));
    }

    const bool firstPlay = IsFirstPlayOf(levelId_);
    CVector2 at;
    CInteractionObj* found = nullptr;
    auto lookUp = [&](const char* kind) {
        found = nullptr;
        at = FindOrderableObject(nullptr, kind, &found, 0);
        if (found == nullptr)
            DebugTrace("Game: level %d has no \"%s\" to order; the help points at nothing", levelId_, kind);
    };
    switch (levelId_) {
    case 0:
        if (name != "tree_00")
            break;
        if (hintArrow_ != nullptr)
            hintArrow_->StartFadeOut(kHintArrowFadeOutStep, 0.0f);
        StartDialog("data/game_dialogs/lelel_0_tree_builded.xml", kTreeDialogDelay);
        // The workers and the mayor the tutorial's start hid come now.
        for (const auto& person : persons_)
            if (person->IsWorker())
                person->removed = false;
        for (CDrawableObject* object : objects_) {
            if (IsSamePath(object->GetImagePath(), kMayorImage)) {
                object->Revive();
                break;
            }
        }
        break;
    case 2:
        if (firstPlay && name == "research_point" && marker == "need_gold_hill_dialog" &&
            !firstResearchDialogShown_) {
            firstResearchDialogShown_ = true;
            lookUp("gold_hill");
            AimFirstArrow(StartDialog("data/game_dialogs/level_2_gold.xml", 0.0f), at, kArrowBelow, found);
        }
        break;
    case 4:
        if (!firstPlay)
            break;
        if (name == "research_point" && marker == "need_gold_river_dialog" && !firstResearchDialogShown_) {
            firstResearchDialogShown_ = true;
            lookUp("gold_river");
            AimFirstArrow(StartDialog("data/game_dialogs/level_4_dialog_gold_river.xml", 0.0f), at,
                          kArrowAbove, found);
        } else if (name == "gold_river" && !secondResearchDialogShown_) {
            secondResearchDialogShown_ = true;
            lookUp("gold_river");
            AimFirstArrow(StartDialog("data/game_dialogs/level_4_dialog_gold_river_builded.xml", 0.0f), at,
                          kArrowAbove, found);
        }
        break;
    case 5:
        if (!firstPlay)
            break;
        if (name == "research_point" && marker == "need_gold_mine_dialog" && !firstResearchDialogShown_) {
            firstResearchDialogShown_ = true;
            CGameDialog* dialog = StartDialog("data/game_dialogs/level_5_dialog_gold_mine.xml", 0.0f);
            lookUp("gold_mine");
            AimFirstPage(dialog, found);
        } else if (name == "gold_mine" && !secondResearchDialogShown_ && !goals_.AreAllGoalsDone()) {
            secondResearchDialogShown_ = true;
            CGameDialog* dialog = StartDialog("data/game_dialogs/level_5_dialog_gold_mine_builded.xml", 0.0f);
            lookUp("gold_mine");
            AimFirstPage(dialog, found);
        }
        break;
    case 6:
        if (firstPlay && name == "research_point" && !firstResearchDialogShown_) {
            lookUp("coal_hill");
            if (found == nullptr || found->GetKindName() != "coal_hill")
                break;
            firstResearchDialogShown_ = true;
            CGameDialog* dialog = StartDialog("data/game_dialogs/level_6_coal.xml", 0.0f);
            AimFirstPage(dialog, found);
            AimFirstArrow(dialog, at, kArrowAbove, found);
        }
        break;
    case 9:
        // Every research point so marked opens it: the profile's result is the only gate.
        if (firstPlay && name == "research_point" && marker == "need_drilling_rig_dialog") {
            lookUp("drilling_rig");
            if (found == nullptr || found->GetKindName() != "drilling_rig")
                break;
            firstResearchDialogShown_ = true;
            AimFirstPage(StartDialog("data/game_dialogs/level_9_drilling_rig.xml", 0.0f), found);
        }
        break;
    case 16:
        if (firstPlay && name == "gold_mine" && !firstResearchDialogShown_) {
            firstResearchDialogShown_ = true;
            StartDialog("data/game_dialogs/level_16_upgrade_dialog.xml", 0.0f);
        }
        break;
    case 39:
        if (name != "dam")
            break;
        // The lava that the dam's state machine started flows on without stopping.
        for (const char* lavaName : {"lava_03", "lava_03_additive"})
            if (CDrawableObject* lava = FindScriptObject(lavaName, "the lava's flow"))
                if (CAnimation* animation = lava->GetAnimation())
                    animation->SetStopFrame(-1);
        break;
    default:
        break;
    }
}

bool CGameBoard::ShowLevel7SawmillDialog() {
    if (levelId_ != 7 || !IsFirstPlayOf(7))
        return false;
    CGameDialog* dialog = StartDialog("data/game_dialogs/level_7_sawmill_work.xml", 0.0f);
    CInteractionObj* sawmill = nullptr;
    FindOrderableObject(nullptr, "sawmill_work", &sawmill, 0);
    if (sawmill == nullptr)
        DebugTrace("Game: level 7 has no sawmill to order; the help points at nothing");
    AimFirstPage(dialog, sawmill);
    return true;
}

void CGameBoard::ShowLevel15CoalMineDialog(CPerson*) {
    if (levelId_ != 15 || !IsFirstPlayOf(15))
        return;
    CInteractionObj* mine = nullptr;
    FindOrderableObject(nullptr, "coal_mine", &mine, 0);
    if (mine == nullptr)
        DebugTrace("Game: level 15 has no coal mine to order; the help points at nothing");
    CGameDialogPage* page = FirstPage(StartDialog("data/game_dialogs/level_15_coal_mine_builded.xml", 0.0f));
    if (page != nullptr && page->arrow)
        page->target = mine;
}

void CGameBoard::UpdateTutorialHintArrow() {
    if (!hintArrowMode_ || goals_.AreAllGoalsDone() || hintArrow_ == nullptr)
        return;
    if (dialogs_.Get() != nullptr || !orderQueue_.empty()) {
        hintTimer_ = 0.0f;
        return;
    }
    if (!levelStarted_)
        return;
    if (hintArrow_->GetAlpha() == 0.0f && AreAllPersonsIdle()) {
        hintTimer_ += gUpdateStep;
        if (hintTimer_ > kHintIdleSeconds) {
            CInteractionObj* object = nullptr;
            const CVector2 at = FindOrderableObject(nullptr, "", &object, 0);
            if (at.x != 0.0f || at.y != 0.0f) {
                hintArrow_->Revive();
                hintArrow_->SetPosition(at.x, at.y + kArrowAbove);
                hintArrow_->StartFadeIn(kHintArrowFadeInStep, 0.0f, true);
            } else {
                hintTimer_ *= 0.5f; // nothing to point at: look again sooner
            }
        }
        return;
    }
    hintTimer_ = 0.0f;
}

} // namespace Ruba
