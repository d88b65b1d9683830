#pragma once
// The town's in-game dialog: one at a time (the mayor's talks, the first building's tutorial,
// the end of the game), given the HUD's skip button, placed beside its speaker clear of the
// HUD's bottom panel, and able to start the next level when it ends.
#include <string>

#include "game/screens/gamedialog/CGameDialogSlot.h"

class CGameDialog;
class CGameDialogOwner;
class CTownHud;

namespace Ruba {
class Graphics;
}

class CTownDialog {
public:
    // The owner (the town board) and the HUD are borrowed and outlive the dialog.
    CTownDialog(CGameDialogOwner& owner, CTownHud& hud);
    ~CTownDialog();
    CTownDialog(const CTownDialog&) = delete;
    CTownDialog& operator=(const CTownDialog&) = delete;

    // Opens the dialog of the file in place of the open one; false when none could be opened.
    // townFlag: a dialog of the town's people (placed in the scene); otherwise one laid out as
    // a level's.
    bool Open(const std::string& file, bool townFlag);
    bool IsOpen() const { return slot_.Get() != nullptr; }
    // The slot that holds the open dialog: what it is (Get) and closing it (Close).
    CGameDialogSlot& Slot() { return slot_; }
    const CGameDialogSlot& Slot() const { return slot_; }
    // The open dialog's box goes to the scene point, turned where it would cover the HUD's
    // bottom panel or leave the screen.
    void PlaceOpen(float x, float y);
    // The open dialog's box covers the HUD's bottom panel.
    bool CoversPanel() const;

    // A click on the town goes to the open dialog as a click on no object.
    void HandClick();
    // The skip button finishes the open dialog as skipped.
    void Skip();
    // One fixed update; a finished dialog is deleted. True when the dialog that ended asked for
    // the next level ("start_game_on_end").
    bool Update();
    // The box, its speaker, then the arrow its page points with: over the box, so that an
    // arrow at a building the box half covers still shows.
    void Draw(Ruba::Graphics& graphics);

private:
    CGameDialogOwner& owner_;
    CTownHud& hud_;
    CGameDialogSlot slot_;
};
