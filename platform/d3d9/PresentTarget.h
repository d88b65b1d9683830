#pragma once
// Where Present sends the finished picture: a callback that receives the back buffer as
// 32-bit 0xXXRRGGBB pixels (pitch in bytes). The window layer installs one; without it
// nothing is shown and the back buffer stays readable.
#include <cstdint>
#include <functional>

namespace Platform::D3D9 {

using PresentTarget = std::function<void(const uint32_t* pixels, int width, int height, int pitch)>;

// Used by devices that have no target of their own.
void setDefaultPresentTarget(PresentTarget target);
const PresentTarget& defaultPresentTarget();

} // namespace Platform::D3D9
