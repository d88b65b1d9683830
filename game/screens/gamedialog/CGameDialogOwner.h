#pragma once
// What an in-game dialog asks of whatever board owns it (the level or the town map). The
// dialog never names a board class: the owner implements this role and hands itself to the
// dialogs it opens. A level owner answers more (CLevelDialogOwner); the dialog does its level
// work only when it was given one. Every call comes from the main thread inside the owner's own
// update, draw or input handling, or from the dialog's destructor.
class CGameDialogOwner {
public:
    virtual ~CGameDialogOwner() = default;

    // The owner is still the board on the screen (false while it is being replaced), so the
    // dialog's last actions still reach a live game.
    virtual bool IsCurrentBoard() = 0;
    // The named scene object of the board comes back when it had been removed; a board
    // without it leaves things as they are.
    virtual void ReviveSceneObject(const std::string& name) = 0;
};
