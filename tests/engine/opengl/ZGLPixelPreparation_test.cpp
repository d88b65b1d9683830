// The pixels an OpenGL texture is filled with: the colour key and the mask become alpha, and
// transparent pixels take an opaque neighbour's colour from inside the rectangle.
#include "engine/graphic/ZGLPixelPreparation.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/image/ZImage.h"

namespace {

constexpr uint32_t kClear = 0; // transparent black

uint32_t rgba(unsigned r, unsigned g, unsigned b, unsigned a) {
    return ZImage::pack(r, g, b, a);
}

// A 3 x 3 picture prepared whole; the centre is transparent and the neighbours given are opaque.
uint32_t centreAfterFill(const std::vector<std::pair<int, uint32_t>>& neighbours) {
    std::vector<uint32_t> pixels(9, kClear);
    for (const auto& [index, colour] : neighbours)
        pixels[static_cast<size_t>(index)] = colour;
    std::vector<uint32_t> out(9, 0xDEADBEEFu);
    ZGLPixelPreparation::Source source;
    source.pixels = pixels.data();
    source.width = source.height = 3;
    source.alpha = true;
    ZGLPixelPreparation::prepare(source, 0, 0, 3, 3, {out.data(), 3, 3}, 0, 0);
    return out[4];
}

TEST(ZGLPixelPreparation, TransparentPixelsTakeTheFirstOpaqueNeighboursColour) {
    // Positions in the 3 x 3 square: 0 1 2 / 3 4 5 / 6 7 8.
    const uint32_t red = rgba(255, 0, 0, 255), blue = rgba(0, 0, 255, 255), green = rgba(0, 255, 0, 9);
    struct Case {
        const char* name;
        std::vector<std::pair<int, uint32_t>> neighbours;
        uint32_t colour; // alpha stays 0
    } cases[] = {
        {"below before above", {{1, red}, {7, blue}}, 0x0000FFu << 16},
        {"above", {{1, red}, {6, blue}, {8, blue}}, 0x0000FFu},
        {"above-left before above-right", {{0, green}, {2, red}}, 0x00FF00u},
        {"above-right before below-left", {{2, red}, {6, blue}}, 0x0000FFu},
        {"below-left before below-right", {{6, red}, {8, blue}}, 0x0000FFu},
        {"below-right before left", {{8, red}, {3, blue}}, 0x0000FFu},
        {"left before right", {{3, green}, {5, red}}, 0x00FF00u},
        {"right", {{5, red}}, 0x0000FFu},
        {"none: its own colour", {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(centreAfterFill(c.neighbours), c.colour);
    }
}

TEST(ZGLPixelPreparation, NeighboursOutsideTheRectangleDoNotCount) {
    // Column 0 is opaque red, columns 1 and 2 transparent; only columns 1..2 are prepared, at
    // (5, 0) of a wider target.
    std::vector<uint32_t> pixels = {
        rgba(255, 0, 0, 255), kClear, rgba(0, 0, 255, 255), kClear, kClear, kClear};
    std::vector<uint32_t> out(8 * 2, 0x12345678u);
    ZGLPixelPreparation::Source source;
    source.pixels = pixels.data();
    source.width = 3;
    source.height = 2;
    source.alpha = true;
    ZGLPixelPreparation::prepare(source, 1, 0, 3, 2, {out.data(), 8, 2}, 5, 0);
    EXPECT_EQ(out[5], 0x00FF0000u);     // right of it, blue: red on the left is outside
    EXPECT_EQ(out[6], 0xFFFF0000u);     // the blue pixel itself
    EXPECT_EQ(out[8 + 5], 0x00FF0000u); // below: above-right is blue
    EXPECT_EQ(out[4], 0x12345678u);     // nothing written outside the place
    EXPECT_EQ(out[7], 0x12345678u);
}

TEST(ZGLPixelPreparation, ColourKeyAndMaskMakeTheAlpha) {
    const uint32_t keyed = rgba(0x10, 0x20, 0x30, 255);
    std::vector<uint32_t> pixels = {keyed, rgba(200, 100, 50, 255), rgba(1, 2, 3, 255), rgba(7, 8, 9, 255)};
    ZGLPixelPreparation::Source source;
    source.pixels = pixels.data();
    source.width = 2;
    source.height = 2;
    source.alpha = true;
    source.colorKeyOn = true;
    source.colorKey = 0x30 << 16 | 0x20 << 8 | 0x10; // first byte against blue, third against red
    std::vector<uint32_t> out(4);
    ZGLPixelPreparation::prepare(source, 0, 0, 2, 2, {out.data(), 2, 2}, 0, 0);
    EXPECT_EQ(out[0], rgba(1, 2, 3, 0)); // keyed: transparent, with the colour from below
    EXPECT_EQ(out[1], rgba(200, 100, 50, 255));

    // With a mask the alpha is its green byte (a wider mask read with its own row length), and a
    // keyed pixel stays transparent whatever the mask says.
    std::vector<uint32_t> mask = {rgba(0, 255, 0, 0), rgba(0, 128, 0, 0), 0,
                                  rgba(0, 0, 0, 255), rgba(0, 64, 0, 0),  0};
    source.mask = mask.data();
    source.maskWidth = 3;
    ZGLPixelPreparation::prepare(source, 0, 0, 2, 2, {out.data(), 2, 2}, 0, 0);
    EXPECT_EQ(out[0] >> 24, 0u);
    EXPECT_EQ(out[1], rgba(200, 100, 50, 128));
    // Mask alpha 0: the keyed pixel above does not count, above-right comes before right.
    EXPECT_EQ(out[2], rgba(200, 100, 50, 0));
    EXPECT_EQ(out[3], rgba(7, 8, 9, 64));
}

TEST(ZGLPixelPreparation, WithoutAlphaRowsAreCopiedAsTheyAre) {
    std::vector<uint32_t> pixels = {rgba(1, 2, 3, 0), rgba(4, 5, 6, 7), rgba(8, 9, 10, 11),
                                    rgba(12, 13, 14, 0)};
    ZGLPixelPreparation::Source source;
    source.pixels = pixels.data();
    source.width = 2;
    source.height = 2;
    source.colorKeyOn = true;
    source.colorKey = 0x030201; // no alpha channel: the key has nothing to act on
    std::vector<uint32_t> out(9, 0);
    ZGLPixelPreparation::prepare(source, 0, 0, 2, 2, {out.data(), 3, 3}, 1, 1);
    EXPECT_EQ(out[4], pixels[0]);
    EXPECT_EQ(out[5], pixels[1]);
    EXPECT_EQ(out[7], pixels[2]);
    EXPECT_EQ(out[8], pixels[3]);
    // A rectangle running off the picture or the target is cut to what lies in both.
    std::vector<uint32_t> small(4, 0);
    ZGLPixelPreparation::prepare(source, 0, 0, 5, 5, {small.data(), 2, 2}, 1, 1);
    EXPECT_EQ(small[3], pixels[0]);
    EXPECT_EQ(small[0], 0u);
}

} // namespace
