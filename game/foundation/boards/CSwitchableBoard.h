#pragma once
// A board as the game application sees it when it puts one on the screen, replaces it and
// checks a replay. The board base implements this beside being a widget and a scene board
// (what its objects see of it), and tests give the application a small double.
//
// Ownership: the application owns its current board. When a switch replaces it, the old board
// leaves the widget manager at once and is deleted, through its widget, at the end of the
// main-loop pass (never inside one of its own operations).
#include <set>
#include <string>
#include <vector>

class CDigestHasher;

namespace Ruba {
class WidgetContainer;
}

class CSwitchableBoard {
public:
    virtual ~CSwitchableBoard() = default;

    // 0 bare layout, 1 level, 2 level selection, 3 town, 4 trophy room, 5 credits, 6 cut
    // scene, 7 splash (see CBoardKind).
    virtual int GetBoardKind() = 0;
    // The board itself as the widget the widget manager holds (the same object).
    virtual Ruba::WidgetContainer* GetBoardWidget() = 0;
    // The board file it was made from.
    virtual std::string GetBoardFile() = 0;
    // Moves and sizes the board (to the logical screen).
    virtual void PlaceBoard(int x, int y, int width, int height) = 0;
    // Set on the board being replaced: from then on it neither updates nor draws.
    virtual void MarkDying() = 0;
    // Stops the board's sounds at once, except its sounds of the files listed (the looped
    // tracks the next board plays too), which run on into the next board.
    virtual void StopSoundsForSwitch(const std::vector<std::string>& keepPaths) = 0;
    // The names the board preloads behind its loading screen (null when it preloads nothing):
    // what the board it replaces holds of them is kept for it.
    virtual const std::set<std::string>* GetPreloadList() { return nullptr; }
    // The active profile changed (or is about to).
    virtual void OnProfileChanged() {}
    // Folds the board's own state (its objects, timers, counters) into the board part of the
    // state digest, in a fixed order. The application adds the kind and the file itself.
    virtual void AddToDigest(CDigestHasher& hasher) { (void)hasher; }
};
