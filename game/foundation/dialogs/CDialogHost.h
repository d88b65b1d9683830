#pragma once
// The game's dialogs by id (0 level result, 1 options, 2 profile list, 3 create profile, 4
// delete profile, 5 difficulty, 6 kept for the game) as the application needs them: shown,
// found, updated with the board, closed by a board switch and at shutdown. The widget manager
// keeps the dialogs; this is the narrow door the application goes through, so the
// application does not depend on the widget manager's own class.
namespace Ruba {
class WidgetContainer;
}

class CDialogHost {
public:
    // Ids the board switch and the shutdown close.
    static constexpr int kFirstGameDialog = 0;
    static constexpr int kLastGameDialog = 6;

    virtual ~CDialogHost() = default;

    // Shows the dialog under the id (taking it), replacing and deleting a dialog already there.
    virtual void AddDialog(int id, Ruba::WidgetContainer* dialog) = 0;
    // The open dialog of the id, or null.
    virtual Ruba::WidgetContainer* GetDialog(int id) = 0;
    // Takes the dialog off the screen and deletes it; false when the id has none.
    virtual bool RemoveDialog(int id) = 0;
    virtual int GetDialogCount() = 0;
    // Forgets the widget that took the last button press (its release will never come).
    virtual void ClearPressedWidget() = 0;
};
