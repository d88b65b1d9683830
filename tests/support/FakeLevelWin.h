#pragma once
// A stand-in for the level's completion: whether the win shows is a field the test sets.
#include "game/world/roles/CLevelWin.h"

namespace testsupport {

class FakeLevelWin : public CLevelWin {
public:
    bool IsWinShown() const override { return winShown; }

    bool winShown = false;
};

} // namespace testsupport
