// The town's in-game dialog: one at a time, owned by the board, given the skip button, and
// able to start the next level when it ends.
#include "game/foundation/boards/CBoardSwitcher.h"
#include "game/screens/gamedialog/CGameDialog.h"
#include "game/screens/widgets/CMyButton.h"
#include "game/town/CTownBoard.h"
#include "game/world/objects/CDrawableObject.h"

namespace Ruba {

bool CTownBoard::OpenTownDialog(const std::string& file, bool townFlag) {
    // Made here rather than by the slot: the inhabitants' dialogs are town dialogs, the
    // end-of-game dialog is built like a level's.
    return dialogs_.Adopt(std::make_unique<CGameDialog>(file, *this, skipButton_.get(), townFlag)) != nullptr;
}

void CTownBoard::CloseTownDialog() {
    dialogs_.Close();
}

bool CTownBoard::HasTownDialog() const {
    return dialogs_.Get() != nullptr;
}

// A click on the town goes to the open dialog as a click on no object.
void CTownBoard::HandDialogClick() {
    if (CGameDialog* dialog = dialogs_.Get())
        dialog->HandleMapInput(nullptr, true);
}

// The skip button finishes the open dialog as skipped.
void CTownBoard::SkipTownDialog() {
    if (CGameDialog* dialog = dialogs_.Get())
        dialog->Finish(true);
}

// A finished dialog is deleted; one whose file set "start_game_on_end" starts the next level.
void CTownBoard::UpdateTownDialog() {
    if (dialogs_.Update() && dialogs_.EndedStartsGame())
        PlayNextLevel();
}

// The dialog's box, then its speaker, then the arrow its page points with: over the box, so
// that an arrow at a building the box half covers still shows.
void CTownBoard::DrawTownDialog(Graphics& graphics) {
    if (CGameDialog* dialog = dialogs_.Get()) {
        dialog->Draw(graphics);
        dialog->DrawPageArrow(graphics);
    }
}

bool CTownBoard::IsCurrentBoard() {
    return IsShownBySwitch();
}

void CTownBoard::ReviveSceneObject(const std::string& name) {
    if (CDrawableObject* object = FindDrawableByName(name))
        object->Revive();
}

IntRect CTownBoard::GetTownPanelRect() {
    RubaImage* back = townBackImage_.image;
    if (back == nullptr)
        return IntRect();
    return IntRect(mWidth / 2 - back->GetWidth() / 2, mHeight - back->GetHeight(), back->GetWidth(),
                   back->GetHeight());
}

} // namespace Ruba
