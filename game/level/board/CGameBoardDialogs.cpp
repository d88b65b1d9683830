// The board's side of the in-game dialog: starting one now or after a delay, its update and
// its end, and the questions world objects ask of it. The dialog class itself lives with the
// screens and is wired in here; until then no dialog is ever made, and every answer is the one
// for a board without an open dialog.
#include "game/foundation/dialogs/CDialogHost.h"
#include "game/foundation/dialogs/CDialogOpener.h"
#include "game/foundation/profiles/CUserProfile.h"
#include "game/level/board/CGameBoard.h"
#include "game/world/objects/CDrawableObject.h"

void CGameDialogDeleter::operator()(CGameDialog*) const {
    // Wired together with the dialog class; no dialog exists before that.
}

namespace Ruba {

namespace {

constexpr int kLevelResultDialog = 0;

} // namespace

std::unique_ptr<CGameDialog, CGameDialogDeleter> CGameBoard::MakeDialog(const std::string&) {
    return nullptr;
}

CGameDialog* CGameBoard::StartDialog(const std::string& file, float delay) {
    if (delay > 0.0f) {
        // A later delayed dialog replaces the waiting one, which is never shown.
        delayedDialog_ = file;
        delayedDialogTimer_ = delay;
        return nullptr;
    }
    openDialog_.reset();
    openDialog_ = MakeDialog(file);
    return openDialog_.get();
}

void CGameBoard::UpdateOpenDialog() {
    // The open dialog's update reports its end; the end handling then runs.
}

void CGameBoard::OnOpenDialogEnded() {
    openDialog_.reset();
    CDialogHost* host = CDialogOpener::Get().GetDialogHost();
    if (levelId_ == 0 && allGoalsDone_) {
        // The automatically made placeholder profile is named first; any other wins at once.
        if (profile_ != nullptr && profile_->GetFlag("tech_user") == "yes")
            CDialogOpener::Get().ShowCreateUserDialog(1);
        else
            ShowLevelWin(2.0f);
    } else if ((levelId_ == 7 || levelId_ == 24 || levelId_ == 25) && !levelStarted_) {
        if (startHint_ != nullptr)
            startHint_->StartFadeIn(2.5f, 0.0f, true);
    } else if ((host == nullptr || host->GetDialog(kLevelResultDialog) == nullptr) && allGoalsDone_) {
        ShowLevelWin(4.0f);
    }
}

void CGameBoard::FinishOpenDialog() {
    // The open dialog's end actions run as for an end without a skip.
}

bool CGameBoard::AllowsPersonsUpdate() {
    return true;
}

void CGameBoard::EndWolfTutorialPage() {}

void CGameBoard::EndAddWorkerTutorialPage(CBuilding*) {}

bool CGameBoard::CanDropSelection() {
    return true;
}

bool CGameBoard::IsDialogPageDone() {
    return true;
}

void CGameBoard::ProlongWolfTutorial() {}

void CGameBoard::ProlongAddWorkerTutorial(CBuilding*) {}

} // namespace Ruba
