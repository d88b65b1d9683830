#pragma once
// The end of a won level as world objects watch it (the persons celebrate once it shows). The
// level's completion implements it.
class CLevelWin {
public:
    virtual ~CLevelWin() = default;

    // The level-win display has started.
    virtual bool IsWinShown() const = 0;
};
