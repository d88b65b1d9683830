#pragma once
// Where Present sends the finished picture: a callback that receives the back buffer as
// 32-bit 0xXXRRGGBB pixels (pitch in bytes). The window layer installs one; without it
// nothing is shown and the back buffer stays readable.
#include <cstdint>
#include <functional>
#include <vector>

namespace Platform::D3D9 {

using PresentTarget = std::function<void(const uint32_t* pixels, int width, int height, int pitch)>;

// A half-open rectangle of the picture.
struct PresentRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};
// The same, told where the picture changed since the last present: rectangles that do not
// overlap (none: nothing changed), or null when that is not known and all of it counts.
using AreaPresentTarget = std::function<void(const uint32_t* pixels, int width, int height, int pitch,
                                             const std::vector<PresentRect>* changed)>;

// Used by devices that have no target of their own.
void setDefaultPresentTarget(PresentTarget target);
const PresentTarget& defaultPresentTarget();

} // namespace Platform::D3D9
