#pragma once
// Bounds on the size of a decoded picture. Every dimension read from a file is checked
// against them before anything is allocated.
#include <cstdint>

namespace ZImageLimits {

constexpr int64_t kMaxSide = 16384;
constexpr int64_t kMaxPixels = int64_t{1} << 24; // 16 Mi pixels (4096 x 4096), 64 MiB of pixel data

inline bool acceptable(int64_t width, int64_t height) {
    return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide && width * height <= kMaxPixels;
}

} // namespace ZImageLimits
