#pragma once
// Deletes the in-game dialog the level board owns; the dialog class lives with the screens
// and is known only where this is defined.
class CGameDialog;

struct CGameDialogDeleter {
    void operator()(CGameDialog* dialog) const;
};
