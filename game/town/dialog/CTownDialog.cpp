// The town's in-game dialog.
#include "game/town/dialog/CTownDialog.h"

#include <memory>

#include "game/screens/gamedialog/CGameDialog.h"
#include "game/town/hud/CTownHud.h"

CTownDialog::CTownDialog(CGameDialogOwner& owner, CTownHud& hud)
    : owner_(owner), hud_(hud), slot_(owner, true) {}

CTownDialog::~CTownDialog() = default;

// Success is judged by what the slot returns from Adopt, so a caller can tell a refused dialog
// from an opened one.
bool CTownDialog::Open(const std::string& file, bool townFlag) {
    // Made here rather than by the slot: the inhabitants' dialogs are town dialogs, the
    // end-of-game dialog is built like a level's.
    return slot_.Adopt(std::make_unique<CGameDialog>(file, owner_, hud_.GetButton(CTownHud::kSkipButton),
                                                     townFlag)) != nullptr;
}

void CTownDialog::PlaceOpen(float x, float y) {
    // The panel's rectangle is asked for on each call, so the box is placed against the panel as
    // it is now. With no dialog open nothing happens.
    if (CGameDialog* dialog = slot_.Get())
        dialog->MoveTo(x, y, hud_.GetPanelRect());
}

bool CTownDialog::CoversPanel() const {
    const CGameDialog* dialog = slot_.Get();
    return dialog != nullptr && dialog->OverlapsPanel(hud_.GetPanelRect());
}

void CTownDialog::HandClick() {
    if (CGameDialog* dialog = slot_.Get())
        dialog->HandleMapInput(nullptr, true);
}

void CTownDialog::Skip() {
    // The dialog is only told to finish; the slot is not emptied here, and the ending is picked up
    // through Update.
    if (CGameDialog* dialog = slot_.Get())
        dialog->Finish(true);
}

bool CTownDialog::Update() {
    // The order matters: the slot must be updated on every call, and whether the ended dialog
    // starts the game is asked only when that update returns true.
    return slot_.Update() && slot_.EndedStartsGame();
}

void CTownDialog::Draw(Ruba::Graphics& graphics) {
    if (CGameDialog* dialog = slot_.Get()) {
        dialog->Draw(graphics);
        dialog->DrawPageArrow(graphics);
    }
}
