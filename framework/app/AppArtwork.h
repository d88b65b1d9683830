#pragma once
// The two small pictures the application base makes itself: the hand pointer of cursor mode 2
// (a white open hand with a black outline, fingers up) as the two 128-byte masks of a 32 x 32
// monochrome pointer, and the window icon.
#include <array>
#include <cstdint>

namespace Ruba {

class AppArtwork {
public:
    static constexpr int kHandHotX = 15;
    static constexpr int kHandHotY = 10;

    // AND mask and XOR mask: one bit a pixel, rows of 4 bytes, most significant bit first.
    // AND 1 / XOR 0 is transparent, AND 0 / XOR 0 black, AND 0 / XOR 1 white.
    static const std::array<uint8_t, 128>& HandAndMask();
    static const std::array<uint8_t, 128>& HandXorMask();

    static constexpr int kIconSize = 32;
    // 0xAARRGGBB, row by row.
    static const std::array<uint32_t, kIconSize * kIconSize>& IconPixels();
};

} // namespace Ruba
