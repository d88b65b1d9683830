#pragma once
// The game dialogs that boards, profiles and other dialogs open, and the open ones.
// The application installs its own; until it does, and in tests that install none, the
// do-nothing one answers (no dialogs open), so callers never test for null.
#include "game/foundation/globals/CRoleSlot.h"
#include <string>

class CDialogHost;

class CDialogOpener {
public:
    virtual ~CDialogOpener() = default;

    // The installed one, or the do-nothing one (see CRoleSlot).
    static CDialogOpener& Get() { return CRoleSlot<CDialogOpener>::Get(); }
    static CDialogOpener* Install(CDialogOpener* source) { return CRoleSlot<CDialogOpener>::Install(source); }

    // The open game dialogs; null before the widget manager exists.
    virtual CDialogHost* GetDialogHost() const { return nullptr; }

    // Opens the create-profile dialog.
    virtual void ShowCreateUserDialog(int mode) { (void)mode; }

    // Opens the level-result dialog of a won level with its stars, shown after showDelay seconds.
    virtual void ShowLevelWinDialog(int levelId, int stars, float showDelay) {
        (void)levelId;
        (void)stars;
        (void)showDelay;
    }

    // Opens the options dialog: from the town map with its credits, or from a level with its
    // restart and, with townChoice, the way back to the town.
    virtual void ShowOptionsDialog(bool fromTown, bool townChoice) {
        (void)fromTown;
        (void)townChoice;
    }

    // Opens the profile list dialog.
    virtual void ShowUserManagerDialog() {}

    // Opens the delete-profile dialog for the profile of that name.
    virtual void ShowDeleteUserDialog(const std::u16string& profileName) { (void)profileName; }

    // Opens the difficulty dialog for the profile of that name (the one just created or
    // named); with no name, for the active profile.
    virtual void ShowSelectDifficultyDialog(const std::u16string& profileName = std::u16string()) {
        (void)profileName;
    }
};
