#pragma once
// The frame grid of an image (rows x columns of cells). Grids come from data files, so their
// size is checked: the cell count is taken in 64 bits and a grid of more cells than any
// picture of the game holds is refused by the readers and capped by the users.
#include <cstdint>

// Far beyond any animation of the game; it also bounds the cells one update may advance.
constexpr int kMaxFrameGridCells = 4096;

// Whether a grid read from a file is usable: at least one row and one column, at most
// kMaxFrameGridCells cells.
inline bool IsFrameGridAllowed(int rows, int columns) {
    return rows >= 1 && columns >= 1 && static_cast<int64_t>(rows) * columns <= kMaxFrameGridCells;
}

// The cells of a grid: 0 when a side is below 1, at most kMaxFrameGridCells.
inline int FrameGridCells(int rows, int columns) {
    if (rows < 1 || columns < 1)
        return 0;
    const int64_t cells = static_cast<int64_t>(rows) * columns;
    return cells > kMaxFrameGridCells ? kMaxFrameGridCells : static_cast<int>(cells);
}
