/*
 * Hands out rectangles of an atlas from a list of free ones and takes them back. insert() replaces
 * the chosen free rectangle by at most two remainders, so the free rectangles stay disjoint;
 * release() appends one and lets join() merge what it can.
 */
#include "platform/particles/GuillotinePacker.h"

#include <algorithm>

namespace Platform::Particles {

GuillotinePacker::GuillotinePacker(int width, int height) {
    if (width > 0 && height > 0)
        free_.push_back(AtlasRect{0, 0, width, height});
}

bool GuillotinePacker::insert(int width, int height, AtlasRect& placed) {
    if (width <= 0 || height <= 0)
        return false;
    // free_.size() stands for "none found yet"; if it is still there after the loop, the request
    // fails and placed is untouched.
    size_t best = free_.size();
    int bestShort = 0;
    for (size_t i = 0; i < free_.size(); ++i) {
        const AtlasRect& f = free_[i];
        if (f.width < width || f.height < height)
            continue;
        const int leftover = std::min(f.width - width, f.height - height);
        const bool better =
            best == free_.size() || leftover < bestShort ||
            (leftover == bestShort && (f.y < free_[best].y || (f.y == free_[best].y && f.x < free_[best].x)));
        if (better) {
            best = i;
            bestShort = leftover;
        }
    }
    if (best == free_.size())
        return false;
    // Copied, because erase() would invalidate a reference into the list.
    const AtlasRect f = free_[best];
    free_.erase(free_.begin() + static_cast<std::ptrdiff_t>(best));
    placed = AtlasRect{f.x, f.y, width, height};
    const int rightWidth = f.width - width;
    const int belowHeight = f.height - height;
    AtlasRect right, below;
    // Example: 60x30 from 100x100 leaves 40 and 70, so right is 40x30 and below is 100x70.
    if (rightWidth < belowHeight) {
        // Cut across: the piece to the right stays as tall as the request.
        right = AtlasRect{f.x + width, f.y, rightWidth, height};
        below = AtlasRect{f.x, f.y + height, f.width, belowHeight};
    } else {
        right = AtlasRect{f.x + width, f.y, rightWidth, f.height};
        below = AtlasRect{f.x, f.y + height, width, belowHeight};
    }
    if (right.width > 0 && right.height > 0)
        free_.push_back(right);
    if (below.width > 0 && below.height > 0)
        free_.push_back(below);
    return true;
}

// Expects a rectangle from insert() that is still taken, at its full size; overlap with free space
// is not checked.
void GuillotinePacker::release(const AtlasRect& rect) {
    if (rect.width <= 0 || rect.height <= 0)
        return;
    free_.push_back(rect);
    join();
}

void GuillotinePacker::join() {
    bool joined = true;
    while (joined) {
        joined = false;
        for (size_t i = 0; i < free_.size() && !joined; ++i) {
            for (size_t j = 0; j < free_.size() && !joined; ++j) {
                if (i == j)
                    continue;
                // Only right and lower neighbours are tested, since i and j run through both
                // orders. Erasing shifts the indices, so the scan restarts after each merge; every
                // merge shortens the list, so it ends.
                AtlasRect& a = free_[i];
                const AtlasRect& b = free_[j];
                if (a.y == b.y && a.height == b.height && a.x + a.width == b.x) {
                    a.width += b.width;
                    joined = true;
                } else if (a.x == b.x && a.width == b.width && a.y + a.height == b.y) {
                    a.height += b.height;
                    joined = true;
                }
                if (joined)
                    free_.erase(free_.begin() + static_cast<std::ptrdiff_t>(j));
            }
        }
    }
}

} // namespace Platform::Particles
