#pragma once
// The board on the screen and the switch to another, as the application does them.
// The application installs its own; until it does, and in tests that install none, the
// do-nothing one answers (no board, no switch), so callers never test for null.
#include "game/foundation/globals/CRoleSlot.h"
#include <string>

#include "game/foundation/boards/CSwitchableBoard.h"
#include "game/foundation/boards/CTownBuildingChanges.h"

class CBoardSwitcher {
public:
    virtual ~CBoardSwitcher() = default;

    // The installed one, or the do-nothing one (see CRoleSlot).
    static CBoardSwitcher& Get() { return CRoleSlot<CBoardSwitcher>::Get(); }
    static CBoardSwitcher* Install(CBoardSwitcher* source) {
        return CRoleSlot<CBoardSwitcher>::Install(source);
    }

    // The current board, or null.
    virtual CSwitchableBoard* GetCurrentBoard() { return nullptr; }

    // The current board as the role a caller needs of it (an interface the board implements),
    // or null when there is no board or it does not take that role.
    template <class Role> Role* GetCurrentBoardAs() { return dynamic_cast<Role*>(GetCurrentBoard()); }
    // A town building bought (upgraded: its next upgrade, else its build): passed on to the
    // current board's purchase handling while the current board is the town; its answer, or 0
    // when the current board is none or another. Every board switcher passes it on the same
    // way, the application as well as a test's double.
    int NotifyTownBuildingChange(const std::string& buildingName, bool upgraded) {
        CTownBuildingChanges* town = GetCurrentBoardAs<CTownBuildingChanges>();
        return town != nullptr ? town->OnBuildingBuilt(buildingName, upgraded) : 0;
    }
    // Whether the board of the file can replace the current one; false, with a message to the
    // player, when the file cannot be read. Every caller asks once before it switches: a board
    // asks before it lets go of its play, so that a refused switch leaves it whole.
    virtual bool CanSwitchTo(const std::string& boardFile) {
        (void)boardFile;
        return false;
    }
    // Replaces the current board by the board of the file, which the caller has checked.
    virtual void SwitchToBoard(const std::string& boardFile) { (void)boardFile; }
};
