#pragma once
// Free space of one atlas as a list of free rectangles: a request takes the free rectangle it
// fits best (by the shorter leftover side) and the rest is cut in two along the shorter
// leftover side; released rectangles go back to the list and are joined with neighbours that
// share a whole edge. Deterministic: ties go to the upper, then the left rectangle.
#include <vector>

#include "platform/particles/AtlasRect.h"

namespace Platform::Particles {

class GuillotinePacker {
public:
    GuillotinePacker(int width, int height);

    bool insert(int width, int height, AtlasRect& placed);
    void release(const AtlasRect& rect);
    const std::vector<AtlasRect>& freeRects() const { return free_; }

private:
    void join();

    std::vector<AtlasRect> free_;
};

} // namespace Platform::Particles
