/*
 * Draws a hand pointer and a window icon by arithmetic instead of loading them. InsideHand decides
 * the white pixels, HandMasks derives the outline and packs both into bit masks, and MakeIcon
 * computes the badge colours. Each picture is built on first request and kept in a function-local
 * static, so the returned references stay valid until the program shuts down.
 */
#include "framework/app/AppArtwork.h"

#include <cmath>

namespace Ruba {

namespace {

constexpr int kSize = 32;

// The white part of the hand: four fingers (tops at different heights), the palm and the
// thumb to the left.
bool InsideHand(int x, int y) {
    struct Finger {
        int left, right, top;
    };
    static constexpr Finger kFingers[] = {{9, 11, 12}, {13, 15, 11}, {17, 19, 12}, {21, 23, 14}};
    for (const Finger& f : kFingers) {
        if (x < f.left || x > f.right || y < f.top || y > 19)
            continue;
        // Rounded tips: the top row keeps only the middle pixel.
        if (y == f.top && x != f.left + 1)
            continue;
        return true;
    }
    // The palm shares row 19 with the fingers, so no gap opens between them; its two bottom
    // corners are left out for a rounder edge.
    if (x >= 9 && x <= 23 && y >= 19 && y <= 27)
        return !(y == 27 && (x == 9 || x == 23));
    // The thumb leans out to the left, lower than the fingers.
    const int thumbLeft = 4 + (y - 16) / 2;
    // The left edge moves right going down: row 17 covers x 4 to 7, row 24 only x 8, since x from
    // 9 on belongs to the palm.
    return y >= 17 && y <= 24 && x >= thumbLeft && x <= thumbLeft + 3 && x < 9;
}

struct HandMasks {
    std::array<uint8_t, 128> andMask{};
    std::array<uint8_t, 128> xorMask{};

    HandMasks() {
        // Everything starts transparent, so the loop touches only white and outline pixels.
        andMask.fill(0xFF);
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                const bool white = InsideHand(x, y);
                bool outline = false;
                if (!white) {
                    // A pixel is outline when any of its eight neighbours, diagonals included, is
                    // white.
                    for (int dy = -1; dy <= 1 && !outline; ++dy)
                        for (int dx = -1; dx <= 1 && !outline; ++dx)
                            outline = x + dx >= 0 && x + dx < kSize && y + dy >= 0 && y + dy < kSize &&
                                      InsideHand(x + dx, y + dy);
                }
                if (!white && !outline)
                    continue;
                // Pixel (10, 12) is in byte 12 * 4 + 1 = 49 under bit 0x80 >> 2 = 0x20. Clearing
                // it in the AND mask makes the pixel opaque, and setting it in the XOR mask makes
                // it white.
                const int byte = y * 4 + x / 8;
                const uint8_t bit = static_cast<uint8_t>(0x80u >> (x % 8));
                andMask[static_cast<size_t>(byte)] =
                    static_cast<uint8_t>(andMask[static_cast<size_t>(byte)] & ~bit);
                if (white)
                    xorMask[static_cast<size_t>(byte)] =
                        static_cast<uint8_t>(xorMask[static_cast<size_t>(byte)] | bit);
            }
        }
    }
};

const HandMasks& Hand() {
    static const HandMasks masks;
    return masks;
}

// A round badge: a dark rim, a green field lit from the top left and a pale roof shape.
std::array<uint32_t, kSize * kSize> MakeIcon() {
    std::array<uint32_t, kSize * kSize> pixels{};
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // The centre lies between pixels 15 and 16, which keeps the 32-pixel circle symmetric.
            const double dx = x - 15.5;
            const double dy = y - 15.5;
            const double distance = std::sqrt(dx * dx + dy * dy);
            uint32_t pixel = 0;
            if (distance <= 15.5) {
                if (distance > 13.5) {
                    pixel = 0xFF2A1E12u;
                } else {
                    // Inside radius 13.5 light runs from 2 to 78, so green stays within 112 to 188
                    // and red within 41 to 79, and neither spills into a neighbouring byte.
                    const int light = static_cast<int>(40.0 - (dx + dy) * 2.0);
                    const int green = 110 + light;
                    pixel = 0xFF000000u | (static_cast<uint32_t>(40 + light / 2) << 16) |
                            (static_cast<uint32_t>(green) << 8) | static_cast<uint32_t>(50);
                }
                // A house: a roof triangle over a square.
                const bool roof = y >= 8 && y <= 15 && std::abs(x - 15.5) <= (y - 7.5);
                const bool walls = y >= 15 && y <= 23 && x >= 10 && x <= 21;
                const bool door = y >= 18 && y <= 23 && x >= 14 && x <= 17;
                // The order settles overlaps: the door lies within the walls, and row 15 belongs
                // to both roof and walls but takes the roof colour.
                if (walls && door)
                    pixel = 0xFF5A3A1Cu;
                else if (roof)
                    pixel = 0xFFB8432Eu;
                else if (walls)
                    pixel = 0xFFEDE3C8u;
            }
            pixels[static_cast<size_t>(y * kSize + x)] = pixel;
        }
    }
    return pixels;
}

} // namespace

const std::array<uint8_t, 128>& AppArtwork::HandAndMask() {
    return Hand().andMask;
}

const std::array<uint8_t, 128>& AppArtwork::HandXorMask() {
    return Hand().xorMask;
}

const std::array<uint32_t, AppArtwork::kIconSize * AppArtwork::kIconSize>& AppArtwork::IconPixels() {
    static const std::array<uint32_t, kSize* kSize> pixels = MakeIcon();
    return pixels;
}

} // namespace Ruba
