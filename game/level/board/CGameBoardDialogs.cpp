// The board's side of the in-game dialog: starting one now or after a delay, its update and
// its end, and the questions world objects ask of it. The dialog class itself lives with the
// screens and is wired in here; until then no dialog is ever made, and every answer is the one
// for a board without an open dialog.
#include "game/level/board/CGameBoard.h"

void CGameDialogDeleter::operator()(CGameDialog*) const {
    // Wired together with the dialog class; no dialog exists before that.
}

namespace Ruba {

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
