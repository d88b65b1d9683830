// The board's side of the in-game dialog: starting one now or after a delay, its update and
// its end, the questions world objects ask of it, and what the dialog asks of the level.
#include <algorithm>

#include "game/foundation/boards/CBoardSwitcher.h"
#include "game/foundation/dialogs/CDialogHost.h"
#include "game/foundation/dialogs/CDialogOpener.h"
#include "game/foundation/profiles/CUserProfile.h"
#include "game/level/board/CGameBoard.h"
#include "game/screens/gamedialog/CGameDialog.h"
#include "game/screens/widgets/CMyButton.h"
#include "game/world/buildings/CBuilding.h"
#include "game/world/objects/CDrawableObject.h"
#include "game/world/persons/CPerson.h"

namespace Ruba {

namespace {

constexpr int kLevelResultDialog = 0;
// HUD button ids of the dialog's buttons.
constexpr int kSkipButtonId = 12;
constexpr int kYesButtonId = 16;
constexpr int kNoButtonId = 17;
// A robber the robber tutorial talks about waits this much longer before its next act.
constexpr float kRobberPostponeSeconds = 10.0f;
// The wolf tutorial page stays 5 s longer once the hero has scared a wolf off.
constexpr int kWolfTutorialProlongUpdates = 500;
// Once the worker it asked for has arrived, the add-worker page stays this long.
constexpr int kAddWorkerTutorialProlongUpdates = 500;

} // namespace

void CGameBoard::RefreshDialogButtons() {
    // The buttons are made with the HUD, which may come after the first dialog is asked for;
    // a dialog copes with any of them missing.
    dialogs_.SetButtons(GetHudButton(kSkipButtonId), GetHudButton(kYesButtonId), GetHudButton(kNoButtonId));
}

std::unique_ptr<CGameDialog> CGameBoard::MakeDialog(const std::string& file) {
    return std::make_unique<CGameDialog>(file, *this, GetHudButton(kSkipButtonId), false);
}

CGameDialog* CGameBoard::StartDialog(const std::string& file, float delay) {
    RefreshDialogButtons();
    return dialogs_.Start(file, delay);
}

CGameDialog* CGameBoard::StartDialogPointingAt(const std::string& file, float x, float y) {
    CGameDialog* dialog = StartDialog(file, 0.0f);
    if (dialog != nullptr && dialog->GetPageCount() > 0) {
        CGameDialogPage& first = dialog->GetPage(0);
        if (first.arrow)
            first.arrow->SetPosition(x, y);
    }
    return dialog;
}

void CGameBoard::UpdateOpenDialog() {
    RefreshDialogButtons();
    if (dialogs_.Update())
        OnOpenDialogEnded();
}

void CGameBoard::OnOpenDialogEnded() {
    CDialogHost* host = CDialogOpener::Get().GetDialogHost();
    if (levelId_ == 0 && goals_.AreAllGoalsDone()) {
        // The automatically made placeholder profile is named first; any other wins at once.
        if (profile_ != nullptr && profile_->GetFlag("tech_user") == "yes") {
            CDialogOpener::Get().ShowCreateUserDialog(1);
            winAwaitsNaming_ = true;
        } else
            ShowLevelWin(2.0f);
    } else if ((levelId_ == 7 || levelId_ == 24 || levelId_ == 25) && !levelStarted_) {
        if (startHint_ != nullptr)
            startHint_->StartFadeIn(2.5f, 0.0f, true);
    } else if ((host == nullptr || host->GetDialog(kLevelResultDialog) == nullptr) &&
               goals_.AreAllGoalsDone()) {
        ShowLevelWin(4.0f);
    }
}

void CGameBoard::FinishOpenDialog() {
    // Its end actions run as for an end without a skip; it goes in a later update.
    if (CGameDialog* dialog = dialogs_.Get())
        dialog->Finish(false);
}

bool CGameBoard::AllowsPersonsUpdate() {
    const CGameDialog* dialog = dialogs_.Get();
    return dialog == nullptr || dialog->AllowsPersonsUpdate();
}

void CGameBoard::EndWolfTutorialPage() {
    if (CGameDialog* dialog = dialogs_.Get())
        dialog->OnHeroActsOnWolf();
}

void CGameBoard::EndAddWorkerTutorialPage(CBuilding* building) {
    if (CGameDialog* dialog = dialogs_.Get())
        dialog->OnWorkerAdded(building);
}

bool CGameBoard::IsDialogPageDone() {
    return AllowsPersonsUpdate();
}

void CGameBoard::ProlongWolfTutorial() {
    CGameDialog* dialog = dialogs_.Get();
    CGameDialogPage* page = dialog != nullptr ? dialog->GetCurrentPage() : nullptr;
    if (page != nullptr && page->specialMarker == "tutorial_wolf")
        page->durationUpdates += kWolfTutorialProlongUpdates;
}

void CGameBoard::ProlongAddWorkerTutorial(CBuilding* building) {
    if (CGameDialog* dialog = dialogs_.Get())
        dialog->ProlongAddWorkerPage(building, kAddWorkerTutorialProlongUpdates);
}

// --- What the dialog asks of the level.

bool CGameBoard::IsCurrentBoard() {
    return IsShownBySwitch();
}

CInteractionObj* CGameBoard::FindOrderableObject(const std::string& kind, int order) {
    CInteractionObj* object = nullptr;
    FindOrderableObject(nullptr, kind, &object, order);
    return object;
}

CInteractionObj* CGameBoard::FindBuildingOfType(const std::string& type) {
    return FindBuildingByType(type);
}

bool CGameBoard::GetActionButtonCenter(int action, float& x, float& y) {
    const Ruba::CMyButton* button = GetActionButton(action);
    if (button == nullptr || !button->IsVisible())
        return false;
    const CVector2 center = GetActionButtonCenter(action);
    x = center.x;
    y = center.y;
    return true;
}

void CGameBoard::ClearSelection() {
    desk_.ClearSelection(nullptr);
}

void CGameBoard::PostponeActiveRobber() {
    // The idle timer counts up to the stay time: starting below 0 adds the wait.
    if (CPerson* robber = FindActiveRobber(false))
        robber->idleTimer = -kRobberPostponeSeconds;
}

void CGameBoard::ReviveSceneObject(const std::string& name) {
    if (CDrawableObject* object = FindDrawableByName(name))
        object->Revive();
}

} // namespace Ruba
