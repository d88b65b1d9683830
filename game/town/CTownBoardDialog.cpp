// The town's in-game dialog: one at a time, owned by the board, given the skip button, and
// able to start the next level when it ends.
//
// The in-game dialog class is not part of the game yet. Until it is, the town opens no
// dialog: OpenTownDialog refuses, nothing is ever open, and a click, the skip button and the
// update find nothing to pass on. This file is the one place that changes when the dialog
// arrives.
#include "game/town/CTownBoard.h"

namespace Ruba {

bool CTownBoard::OpenTownDialog(const std::string&, bool) {
    CloseTownDialog();
    return false;
}

void CTownBoard::CloseTownDialog() {}

bool CTownBoard::HasTownDialog() const {
    return false;
}

// A click on the town goes to the open dialog as a click on no object.
void CTownBoard::HandDialogClick() {}

// The skip button finishes the open dialog as skipped.
void CTownBoard::SkipTownDialog() {}

// A finished dialog is deleted; one whose file set "start_game_on_end" first starts the next
// level (PlayNextLevel).
void CTownBoard::UpdateTownDialog() {}

// The dialog's box, then its speaker.
void CTownBoard::DrawTownDialog(Graphics&) {}

} // namespace Ruba
