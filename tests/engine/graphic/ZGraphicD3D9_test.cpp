// Surfaces drawn for real through the software device: every expected pixel is computed
// here from the picture and the operation, and compared exactly.
#include <gtest/gtest.h>

#include "support/ZD3D9TestHost.h"

#include "engine/graphic/ZGraphicD3D9.h"

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "engine/batch/ZBatchD3D9.h"
#include "engine/graphic/ZTextureLayout.h"
#include "engine/system/ZSystem.h"
#include "platform/d3d9/Seams9.h"
#include "platform/d3d9/Texture9.h"

namespace {

using Platform::D3D9::Seams9;

// The device's 8-bit product of a channel and a factor.
uint32_t mul8(uint32_t c, uint32_t f) {
    // Adding 255 before the shift makes both ends exact: a factor of 255 returns c unchanged (200
    // * 255 + 255 is 51255, and 51255 >> 8 is 200), and a factor of 0 returns 0. The expected
    // colours rely on this wherever a factor is one or zero.
    return (c * f + 255) >> 8;
}

uint32_t channel(uint32_t argb, int shift) {
    return (argb >> shift) & 0xFFu;
}

// Blends source over destination (both 0xAARRGGBB) with the given factor functions.
uint32_t blendRgb(uint32_t src, uint32_t dst, const std::function<uint32_t(uint32_t, uint32_t, uint32_t)>& sf,
                  const std::function<uint32_t(uint32_t, uint32_t, uint32_t)>& df) {
    uint32_t out = 0xFF000000u;
    const uint32_t as = src >> 24;
    for (int shift : {0, 8, 16}) {
        uint32_t s = channel(src, shift), d = channel(dst, shift);
        // The two products are cut to whole numbers separately and then added, and the sum stops
        // at 255 so that it cannot carry into the next channel. Blue 51 with alpha 153, added to
        // 48, gives 31 + 48 = 79.
        out |= std::min<uint32_t>(255, mul8(s, sf(s, d, as)) + mul8(d, df(s, d, as))) << shift;
    }
    return out;
}

// With alpha 153 the factors are 153 and 102, so red 204 over 16 gives 122 + 7 = 129. Alpha 255
// returns the source colour exactly, and alpha 0 the destination.
uint32_t alphaOver(uint32_t src, uint32_t dst) {
    return blendRgb(
        src, dst, [](uint32_t, uint32_t, uint32_t a) { return a; },
        [](uint32_t, uint32_t, uint32_t a) { return 255 - a; });
}

// A picture whose every pixel differs from its neighbours and from the background, in the
// engine-image layout.
std::vector<uint32_t> pattern(int width, int height, uint32_t alpha = 255) {
    // Red steps by 3 per column and green by 3 per row, so a shift of even one pixel, a flip or a
    // swap of the axes changes the colours. Blue stays at 200.
    std::vector<uint32_t> p(static_cast<size_t>(width * height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            p[static_cast<size_t>(y * width + x)] =
                ZImage::pack(static_cast<unsigned>(x * 3 + 7), static_cast<unsigned>(y * 3 + 11), 200, alpha);
    return p;
}

// The colour pattern() stores at (x, y), as the back buffer shows it, with full alpha whatever
// alpha the picture was given. The masks wrap a channel that passes 255: column 83 gives 256,
// which becomes 0.
uint32_t patternArgb(int x, int y) {
    return 0xFF000000u | static_cast<uint32_t>((x * 3 + 7) & 0xFF) << 16 |
           static_cast<uint32_t>((y * 3 + 11) & 0xFF) << 8 | 200u;
}

// Its blue is 48 while the pattern's is 200, so an undrawn pixel cannot pass for a drawn one.
constexpr uint32_t kBackground = 0xFF102030u;

// Gives a test its own software device with the back buffer already filled with background.
// expectFrame() only reads the buffer, so a test that checks several frames has to clear the host
// in between.
class ZGraphicD3D9Test : public ::testing::Test {
protected:
    ZGraphicD3D9Test() { host.clear(kBackground); }

    // Compares the whole back buffer with a function of the pixel position.
    void expectFrame(const std::function<uint32_t(int, int)>& expected) {
        int wrong = 0;
        for (int y = 0; y < host.mGameHeight; ++y) {
            for (int x = 0; x < host.mGameWidth; ++x) {
                // Alpha is forced to 255 on both sides, so what blending leaves in the buffer's
                // alpha byte does not count.
                uint32_t got = host.pixel(x, y) | 0xFF000000u;
                uint32_t want = expected(x, y) | 0xFF000000u;
                // The count goes up at each mismatch, but only the first five are described, so a
                // wholly wrong frame gives five messages and a total instead of 30000 lines.
                if (got != want && ++wrong <= 5)
                    ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << std::hex << got
                                  << ", expected " << want;
            }
        }
        EXPECT_EQ(wrong, 0);
    }

    ZD3D9TestHost host{200, 150};
};

// Each case draws the same picture in one way and tells which source pixel must appear at a
// destination offset. As the whole frame is compared, a missing edge row fails just as a pixel
// outside the square does.
TEST_F(ZGraphicD3D9Test, BlitsCoverExactlyTheirPixels) {
    struct Case {
        const char* name;
        std::function<void(ZGraphicD3D9&)> draw;
        // Source pixel shown at the destination offset (i, j) of the 64 x 64 square at (10, 20).
        std::function<std::pair<int, int>(int, int)> source;
    } cases[] = {
        {"plain", [](ZGraphicD3D9& g) { g.blitRect(0, 0, 64, 64, 10, 20, false, false); },
         [](int i, int j) { return std::make_pair(i, j); }},
        {"float", [](ZGraphicD3D9& g) { g.blitRectF(0, 0, 64, 64, 10, 20, false, false); },
         [](int i, int j) { return std::make_pair(i, j); }},
        {"blended", [](ZGraphicD3D9& g) { g.blitAlphaRect(0, 0, 64, 64, 10, 20, false, false); },
         [](int i, int j) { return std::make_pair(i, j); }},
        {"flipX", [](ZGraphicD3D9& g) { g.blitRect(0, 0, 64, 64, 10, 20, true, false); },
         [](int i, int j) { return std::make_pair(63 - i, j); }},
        {"flipY", [](ZGraphicD3D9& g) { g.blitAlphaRect(0, 0, 64, 64, 10, 20, false, true); },
         [](int i, int j) { return std::make_pair(i, 63 - j); }},
        {"fx identity", [](ZGraphicD3D9& g) { g.blitRectFx(0, 0, 64, 64, 10, 20, 0, 1, false, false, 0, 0); },
         [](int i, int j) { return std::make_pair(i, j); }},
        // A quarter turn, counter-clockwise on the screen: the right edge comes up on top.
        {"quarter turn",
         [](ZGraphicD3D9& g) { g.blitRectFx(0, 0, 64, 64, 10, 20, 90, 1, false, false, 0, 0); },
         [](int i, int j) { return std::make_pair(63 - j, i); }},
        {"half turn blended",
         [](ZGraphicD3D9& g) { g.blitAlphaRectFx(0, 0, 64, 64, 10, 20, 180, 1, 1, false, false, 0, 0); },
         [](int i, int j) { return std::make_pair(63 - i, 63 - j); }},
        // A source rectangle inside the picture.
        {"part", [](ZGraphicD3D9& g) { g.blitRect(8, 4, 40, 36, 10, 20, false, false); },
         [](int i, int j) {
             // The right and bottom edges are exclusive, so 8..40 by 4..36 is 32 pixels each way,
             // and offset (31, 31) shows source (39, 35). The pair (-1, -1) marks offsets that
             // must stay background.
             return i < 32 && j < 32 ? std::make_pair(i + 8, j + 4) : std::make_pair(-1, -1);
         }},
    };
    std::vector<uint32_t> pixels = pattern(64, 64);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host.clear(kBackground);
        ZGraphicD3D9 g;
        ASSERT_TRUE(g.makePictureFromArray(pixels.data(), 64, 64, true, true, false, nullptr));
        EXPECT_EQ(g.getTextureWidth(), 64);
        c.draw(g);
        expectFrame([&](int x, int y) {
            int i = x - 10, j = y - 20;
            if (i < 0 || j < 0 || i >= 64 || j >= 64)
                return kBackground;
            auto [sx, sy] = c.source(i, j);
            return sx < 0 ? kBackground : patternArgb(sx, sy);
        });
    }
}

TEST_F(ZGraphicD3D9Test, ZeroZoomOrBlendDrawsNothingAndStretchScales) {
    std::vector<uint32_t> pixels = pattern(32, 32);
    ZGraphicD3D9 g;
    ASSERT_TRUE(g.makePictureFromArray(pixels.data(), 32, 32, true, true, false, nullptr));
    // The zoom follows the angle, and in blitAlphaRectFx the blend follows the zoom. A zoom of
    // zero, a negative zoom and a blend of zero must each leave the frame alone; one comparison
    // after the three calls covers them.
    g.blitRectFx(0, 0, 32, 32, 10, 10, 0, 0, false, false, 0, 0);
    g.blitRectFx(0, 0, 32, 32, 10, 10, 0, -1, false, false, 0, 0);
    g.blitAlphaRectFx(0, 0, 32, 32, 10, 10, 0, 1, 0, false, false, 0, 0);
    expectFrame([](int, int) { return kBackground; });

    // Twice the size: each source pixel covers a 2 x 2 block.
    g.stretchAlphaRect(0, 0, 32, 32, 100, 50, 164, 114, 1, 0, false, false, 0, 0);
    // Halving the offset finds the source pixel: offset (5, 3) shows pixel (2, 1).
    expectFrame([](int x, int y) {
        int i = x - 100, j = y - 50;
        return i >= 0 && j >= 0 && i < 64 && j < 64 ? patternArgb(i / 2, j / 2) : kBackground;
    });
}

TEST_F(ZGraphicD3D9Test, BlendModesFadeAndPrimitives) {
    // Source colour (204, 102, 51) with alpha 153 over the background.
    const uint32_t src = 0x99CC6633u;
    // Builds a factor that ignores the colours: f(255) stands for one and f(0) for zero in the
    // 8-bit product. The functions below return one of the bytes blendRgb() hands them instead.
    auto f = [](uint32_t k) { return [k](uint32_t, uint32_t, uint32_t) { return k; }; };
    auto srcAlpha = [](uint32_t, uint32_t, uint32_t a) { return a; };
    auto invSrcAlpha = [](uint32_t, uint32_t, uint32_t a) { return 255 - a; };
    auto srcColor = [](uint32_t s, uint32_t, uint32_t) { return s; };
    auto destColor = [](uint32_t, uint32_t d, uint32_t) { return d; };
    // The expected colour is worked out while the table is built, from src and the factor pair the
    // setup should select. Kinds 42 and -3 are both unknown and fall back separately, the source
    // to its alpha and the destination to one, which is the same pair as mode 0.
    struct Case {
        const char* name;
        std::function<void(ZGraphicD3D9&)> setup;
        uint32_t expected;
    } cases[] = {
        {"mode 0 additive", [](ZGraphicD3D9& g) { g.setBlendMode(0); },
         blendRgb(src, kBackground, srcAlpha, f(255))},
        {"mode 4 additive", [](ZGraphicD3D9& g) { g.setBlendMode(4); },
         blendRgb(src, kBackground, srcAlpha, f(255))},
        {"mode 1 alpha", [](ZGraphicD3D9& g) { g.setBlendMode(1); }, alphaOver(src, kBackground)},
        {"mode 2 premultiplied", [](ZGraphicD3D9& g) { g.setBlendMode(2); },
         blendRgb(src, kBackground, f(255), invSrcAlpha)},
        {"mode 3 erase", [](ZGraphicD3D9& g) { g.setBlendMode(3); },
         blendRgb(src, kBackground, f(0), invSrcAlpha)},
        {"mode 5 multiply", [](ZGraphicD3D9& g) { g.setBlendMode(5); },
         blendRgb(src, kBackground, f(0), srcColor)},
        {"mode 6 keeps mode 2",
         [](ZGraphicD3D9& g) {
             // Mode 2 is set first so that its factors, not those of a fresh surface, are what the
             // unknown mode 6 has to leave standing.
             g.setBlendMode(2);
             g.setBlendMode(6);
         },
         blendRgb(src, kBackground, f(255), invSrcAlpha)},
        {"kinds dest colour, zero", [](ZGraphicD3D9& g) { g.setBlendFunctions(2, 0); },
         blendRgb(src, kBackground, destColor, f(0))},
        {"kinds out of range", [](ZGraphicD3D9& g) { g.setBlendFunctions(42, -3); },
         blendRgb(src, kBackground, srcAlpha, f(255))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host.clear(kBackground);
        ZGraphicD3D9 g;
        c.setup(g);
        // Times 255 these floats are 204, 102, 51 and 153, the bytes of src.
        g.drawRect(20, 30, 60, 50, 0.8f, 0.4f, 0.2f, 0.6f);
        expectFrame(
            [&](int x, int y) { return x >= 20 && x < 60 && y >= 30 && y < 50 ? c.expected : kBackground; });
    }

    // The fade rectangle always blends by its alpha, whatever a surface set before.
    host.clear(kBackground);
    ZGraphicD3D9 additive;
    additive.setBlendMode(0);
    // Puts the additive factors in force just before the fade. The pixel is black, so it adds
    // nothing, and (0, 0) still holds the background for the comparison.
    additive.drawRect(0, 0, 1, 1, 0, 0, 0, 0.1f);
    // With alpha 0 the fade must change nothing; if it left a trace, the second fade would blend
    // over a wrong colour.
    ZGraphicD3D9::drawFadeRect(0, 0, 200, 150, 0.8f, 0.4f, 0.2f, 0);
    ZGraphicD3D9::drawFadeRect(0, 0, 200, 150, 0.8f, 0.4f, 0.2f, 0.6f);
    expectFrame([&](int, int) { return alphaOver(src, kBackground); });

    // After a rotated blit the next rectangle is drawn unrotated; a quadrilateral is filled
    // round its four points.
    host.clear(kBackground);
    std::vector<uint32_t> pixels = pattern(8, 8);
    ZGraphicD3D9 g;
    ASSERT_TRUE(g.makePictureFromArray(pixels.data(), 8, 8, true, true, false, nullptr));
    g.blitRectFx(0, 0, 8, 8, 150, 100, 45, 2, false, false, 0, 0);
    // Wipes out the rotated picture, since only a rotation left in force matters here.
    host.clear(kBackground);
    g.drawRect(10, 10, 30, 20, 1, 1, 1, 1);
    g.fillQuad(40, 10, 60, 10, 60, 20, 40, 20, 0, 0, 1, 1);
    expectFrame([](int x, int y) {
        if (y >= 10 && y < 20 && x >= 10 && x < 30)
            return 0xFFFFFFFFu;
        if (y >= 10 && y < 20 && x >= 40 && x < 60)
            return 0xFF0000FFu;
        return kBackground;
    });
}

TEST_F(ZGraphicD3D9Test, MaskedBlitMultipliesByTheMaskAlpha) {
    std::vector<uint32_t> pixels = pattern(16, 16);
    std::vector<uint32_t> mask(16 * 16);
    // x * 16 + y takes each value from 0 to 255 once, so the blit is checked at every possible
    // alpha.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            mask[static_cast<size_t>(y * 16 + x)] = ZImage::pack(0, 0, 0, static_cast<unsigned>(x * 16 + y));
    ZGraphicD3D9 picture, maskPicture;
    ASSERT_TRUE(picture.makePictureFromArray(pixels.data(), 16, 16, true, true, false, nullptr));
    ASSERT_TRUE(maskPicture.makePictureFromArray(mask.data(), 16, 16, true, true, false, nullptr));
    // Without a mask picture nothing is drawn, not even the picture unmasked.
    picture.blitMaskedRect(0, 0, 16, 16, nullptr, 0, 0, 16, 16, 40, 40, 56, 56, false, false);
    expectFrame([](int, int) { return kBackground; });

    picture.blitMaskedRect(0, 0, 16, 16, &maskPicture, 0, 0, 16, 16, 40, 40, 56, 56, false, false);
    // Flipped: the picture mirrors, the mask with it.
    picture.blitMaskedRect(0, 0, 16, 16, &maskPicture, 0, 0, 16, 16, 100, 40, 116, 56, true, false);
    expectFrame([](int x, int y) {
        for (int left : {40, 100}) {
            int i = x - left, j = y - 40;
            if (i >= 0 && j >= 0 && i < 16 && j < 16) {
                int si = left == 100 ? 15 - i : i;
                // The mask is read at the mirrored column too: in the flipped copy, offset (3, 2)
                // shows column 12 and so alpha 12 * 16 + 2 = 194. The picture's own alpha is 255,
                // which leaves the mask's alpha unchanged in the product.
                uint32_t a = static_cast<uint32_t>(si * 16 + j);
                return alphaOver((patternArgb(si, j) & 0xFFFFFFu) | a << 24, kBackground);
            }
        }
        return kBackground;
    });
}

// The colour key and the transparent fill reach the texture; the fill looks across the
// seam between two tiles of an 800 x 600 picture.
TEST_F(ZGraphicD3D9Test, ColourKeyAndFillAcrossTileEdges) {
    const int w = 800, h = 600;
    std::vector<uint32_t> pixels(static_cast<size_t>(w * h), ZImage::pack(1, 2, 3, 255));
    auto at = [&](int x, int y) -> uint32_t& { return pixels[static_cast<size_t>(y * w + x)]; };
    at(100, 511) = ZImage::pack(9, 9, 9, 0);           // last row of texture 0
    at(100, 512) = ZImage::pack(250, 0, 0, 255);       // below it, only in texture 1
    at(99, 510) = ZImage::pack(0x10, 0x20, 0x30, 255); // matches the key
    at(99, 511) = ZImage::pack(0, 250, 0, 255);
    ZGraphicD3D9 g;
    // The key is given as blue, green, red, the reverse of ZImage::pack(), so it matches the pixel
    // packed from 0x10, 0x20, 0x30.
    g.setColorKey(true, 0x30, 0x20, 0x10);
    ASSERT_TRUE(g.makePictureFromArray(pixels.data(), w, h, true, true, true, nullptr));
    ASSERT_EQ(g.tileCount(), 7);
    ASSERT_EQ(g.textureCount(), 2);
    Platform::Raster::RasterImage* level0 = g.texture(0)->level(0);
    // A transparent pixel keeps alpha 0 but takes the colour of the pixel below it. Here that
    // pixel is in row 512, which this texture does not hold, so the fill has to read the picture
    // and not the texture.
    EXPECT_EQ(level0->pixel(100, 511), 0x00FA0000u);
    // This pixel was opaque until the key matched it, so the key has to take effect before the
    // fill for the green below to arrive here.
    EXPECT_EQ(level0->pixel(99, 510), 0x0000FA00u);
    EXPECT_EQ(level0->pixel(98, 510), 0xFF010203u);

    // Without alpha in the format the key is ignored.
    ZGraphicD3D9 opaque;
    opaque.setColorKey(true, 0x30, 0x20, 0x10);
    host.mRefusedTextures = {ZTextureLayout::kFormatR8G8B8, ZTextureLayout::kFormatX8R8G8B8};
    // Uploads the keyed pixel alone, with the alpha flag off. It must still have its first colour
    // in the caller's buffer, so the key and the fill above may not be written back there.
    ASSERT_TRUE(opaque.makePictureFromArray(&at(99, 510), 1, 1, true, false, false, nullptr));
    EXPECT_EQ(opaque.textureFormat(0), static_cast<int>(ZTextureLayout::kFormatR5G6B5));
    uint16_t texel = 0;
    std::memcpy(&texel, opaque.texture(0)->level(0)->row(0), 2);
    // Red keeps 5 bits, green 6 and blue 5: 2 << 11 | 8 << 5 | 6 is 0x1106.
    EXPECT_EQ(texel, (0x10 >> 3) << 11 | (0x20 >> 2) << 5 | 0x30 >> 3);
}

// The picture needs a buffer of its own size, so this test makes its own host instead of using the
// 200 x 150 one of the fixture, and counts wrong pixels itself.
TEST(ZGraphicD3D9Tiled, EverySeamRowIsDrawnOnce) {
    ZD3D9TestHost host(800, 600);
    const int w = 800, h = 600;
    // Opaque: every pixel lands where it belongs, across all seams.
    std::vector<uint32_t> pixels(static_cast<size_t>(w * h));
    // Red and green hold the low bytes of x and y, and blue their high bits, so no two pixels are
    // alike even past 255. Pixel (700, 520) has red 188, green 8 and blue 0x22.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            pixels[static_cast<size_t>(y * w + x)] =
                ZImage::pack(static_cast<unsigned>(x), static_cast<unsigned>(y),
                             static_cast<unsigned>(x >> 8 | (y >> 8) << 4), 255);
    auto expected = [](int x, int y) {
        return 0xFF000000u | static_cast<uint32_t>(x & 0xFF) << 16 | static_cast<uint32_t>(y & 0xFF) << 8 |
               static_cast<uint32_t>(x >> 8 | (y >> 8) << 4);
    };
    ZGraphicD3D9 g;
    ASSERT_TRUE(g.makePictureFromArray(pixels.data(), w, h, true, true, true, nullptr));
    host.clear(0xFF000000u);
    g.blitRect(0, 0, 800, 600, 0, 0, false, false);
    int wrong = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            wrong += (host.pixel(x, y) | 0xFF000000u) != expected(x, y);
    EXPECT_EQ(wrong, 0);

    // Additive: a pixel drawn twice would come out brighter.
    std::fill(pixels.begin(), pixels.end(), ZImage::pack(100, 60, 20, 128));
    ZGraphicD3D9 flat;
    ASSERT_TRUE(flat.makePictureFromArray(pixels.data(), w, h, true, true, true, nullptr));
    flat.setBlendMode(0);
    host.clear(0xFF000000u);
    flat.blitAlphaRect(0, 0, 800, 600, 0, 0, false, false);
    // One pass over black gives 50, 30 and 10. A second pass would give 100, 60 and 20, and a
    // pixel left out would stay black, so both kinds of seam error show.
    const uint32_t once = 0xFF000000u | mul8(100, 128) << 16 | mul8(60, 128) << 8 | mul8(20, 128);
    wrong = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            wrong += (host.pixel(x, y) | 0xFF000000u) != once;
    EXPECT_EQ(wrong, 0);

    // Blend 0 through the tiled walk is drawn (invisibly); zoom 0 is not drawn at all.
    host.clear(0xFF000000u);
    flat.blitTiledAlphaRectFxF(0, 0, 800, 600, 0, 0, 0, 1, 0, false, false, 0, 0);
    flat.blitTiledAlphaRectFxF(0, 0, 800, 600, 0, 0, 0, 0, 1, false, false, 0, 0);
    EXPECT_EQ(host.pixel(400, 300) | 0xFF000000u, 0xFF000000u);
}

TEST_F(ZGraphicD3D9Test, TexturesFollowTheLayoutRules) {
    // Sides grow to powers of two: 100 x 50 takes 128 x 64, or 128 x 128 when only square textures
    // are allowed. A 30 x 20 picture takes 32 x 32 untiled but 64 x 64 tiled, and 1024 x 768 in
    // tiles fills four textures of 512 x 512. Asking for mipmaps gives three levels at 256 x 256
    // but a single one at 64 x 64.
    struct Case {
        int w, h;
        bool tiled, nonSquare, mipmapped;
        int textures, textureWidth, textureHeight, levels;
    } cases[] = {
        {100, 50, false, true, false, 1, 128, 64, 1},   {100, 50, true, true, false, 1, 128, 64, 1},
        {30, 20, false, true, false, 1, 32, 32, 1},     {30, 20, true, true, false, 1, 64, 64, 1},
        {256, 256, false, true, true, 1, 256, 256, 3},  {64, 64, false, true, true, 1, 64, 64, 1},
        {1024, 768, true, true, false, 4, 512, 512, 1}, {100, 50, false, false, false, 1, 128, 128, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.w << "x" << c.h << " tiled " << c.tiled);
        // This and the mipmap setting have to come before the upload, which is when texture sizes
        // and level counts are settled.
        host.mNonSquare = c.nonSquare;
        std::vector<uint32_t> pixels = pattern(c.w, c.h);
        ZGraphicD3D9 g;
        g.setMipmapping(c.mipmapped);
        ASSERT_TRUE(g.makePictureFromArray(pixels.data(), c.w, c.h, true, true, c.tiled, nullptr));
        EXPECT_EQ(g.textureCount(), c.textures);
        EXPECT_EQ(g.getTextureWidth(), c.textureWidth);
        EXPECT_EQ(g.getTextureHeight(), c.textureHeight);
        EXPECT_EQ(static_cast<int>(g.texture(0)->GetLevelCount()), c.levels);
        // The picture still reports its own size; only the texture is rounded up.
        EXPECT_EQ(g.getWidth(), c.w);
    }
}

TEST_F(ZGraphicD3D9Test, FailuresAreReported) {
    // A texture the device cannot make fails the upload (nothing is converted into it).
    Seams9::instance().caps.MaxTextureWidth = 1024;
    Seams9::instance().caps.MaxTextureHeight = 1024;
    std::vector<uint32_t> big(2048 * 2048, 0xFFFFFFFFu);
    ZGraphicD3D9 g;
    EXPECT_FALSE(g.makePictureFromArray(big.data(), 2048, 2048, true, true, true, nullptr));
    EXPECT_EQ(g.textureCount(), 0);
    g.blitRect(0, 0, 100, 100, 0, 0, false, false); // draws nothing, does not crash
    expectFrame([](int, int) { return kBackground; });

    // Tile rows naming textures outside the slots are dropped, not used as indices.
    std::vector<uint32_t> pixels = pattern(64, 32);
    // A row holds left, top, right and bottom, then the texture number, and a zero row ends the
    // table. The second row names texture 9 and is left out; the third covers the same right half
    // with texture 1, so two tiles still show the whole picture.
    ZTileRow table[4] = {{0, 0, 32, 32, 0, 0, 0}, {32, 0, 64, 32, 9, 0, 0}, {32, 0, 64, 32, 1, 0, 0}, {}};
    ZGraphicD3D9 tiled;
    ASSERT_TRUE(tiled.makePictureFromArray(pixels.data(), 64, 32, true, true, true, table));
    EXPECT_EQ(tiled.tileCount(), 2);
    EXPECT_EQ(tiled.textureCount(), 2);
    tiled.blitRect(0, 0, 64, 32, 5, 5, false, false);
    expectFrame([](int x, int y) {
        int i = x - 5, j = y - 5;
        return i >= 0 && j >= 0 && i < 64 && j < 32 ? patternArgb(i, j) : kBackground;
    });

    // Bad arguments.
    EXPECT_FALSE(g.makePictureFromArray(nullptr, 4, 4, true, true, false, nullptr));
    EXPECT_FALSE(g.makePictureFromArray(pixels.data(), 0, 4, true, true, false, nullptr));
    EXPECT_FALSE(g.loadPicture("whatever.png", true, true, false, 3, nullptr));
    EXPECT_FALSE(g.loadPictureFromMemory("x.png", nullptr, 0, true, true, false, 0, nullptr));
    EXPECT_FALSE(g.makeRenderTarget(0, 10, true, true, false));
}

// A quadrilateral mapped from a picture tiled over two textures: the pieces meet at the seam
// without a gap or a doubled column, tiled or not. Over tiles, every triangle the clipping
// leaves is drawn as one triangle of its own, each after its own device check.
TEST_F(ZGraphicD3D9Test, ArbitraryQuadOverTiles) {
    std::vector<uint32_t> pixels = pattern(64, 32);
    ZTileRow table[3] = {{0, 0, 32, 32, 0, 0, 0}, {32, 0, 64, 32, 1, 0, 0}, {}};
    ZGraphicD3D9 tiled, plain;
    ASSERT_TRUE(tiled.makePictureFromArray(pixels.data(), 64, 32, true, true, true, table));
    ASSERT_TRUE(plain.makePictureFromArray(pixels.data(), 64, 32, true, true, false, nullptr));
    ZGraphicD3D9* pictures[2] = {&plain, &tiled};
    Platform::D3D9::CallRecorder9& recorder = Seams9::instance().recorder;
    for (ZGraphicD3D9* g : pictures) {
        SCOPED_TRACE(g->isTiled() ? "tiled" : "untiled");
        host.clear(kBackground);
        recorder.clear();
        recorder.setEnabled(true);
        // Four source corners come first, then the screen corners they go to, in the same order.
        // Both shapes are 64 x 32, so each texel lands on exactly one pixel.
        g->blitArbitraryQuad(0, 0, 64, 0, 64, 32, 0, 32, 20, 30, 84, 30, 84, 62, 20, 62);
        recorder.setEnabled(false);
        expectFrame([](int x, int y) {
            int i = x - 20, j = y - 30;
            return i >= 0 && j >= 0 && i < 64 && j < 32 ? patternArgb(i, j) : kBackground;
        });
        if (!g->isTiled())
            continue;
        bool checked = false;
        bool drew = false;
        for (const Platform::D3D9::RecordedCall& call : recorder.calls()) {
            // A device check raises the flag and the next draw uses it up, so two draws after a
            // single check fail at the second.
            if (call.name == "TestCooperativeLevel") {
                checked = true;
            } else if (call.name == "DrawPrimitiveUP") {
                EXPECT_EQ(call.args, (std::vector<uint64_t>{Platform::D3D::D3DPT_TRIANGLELIST, 1, 24}));
                EXPECT_TRUE(checked) << "a draw without a device check of its own";
                checked = false;
                drew = true;
            }
        }
        // Keeps the loop from passing on an empty list, where there would be no draw to reject.
        EXPECT_TRUE(drew);
    }
}

// Pictures or tile pieces one texel wide or high (a line stretched across a panel) are drawn
// like any other: stretched by whole factors with point sampling, every destination pixel
// shows the texel its centre falls on, tiled or not.
TEST_F(ZGraphicD3D9Test, ArbitraryQuadDrawsOneTexelWideOrHighPictures) {
    // The tiled copies put the thin part in a tile of its own. In the 33 x 4 case column 32 is
    // alone in texture 1 and, at twice the size, has to fill offsets 64 and 65.
    struct Case {
        const char* name;
        int w, h;           // picture size
        int scaleX, scaleY; // whole stretch factors
        ZTileRow table[3];  // tiles of the tiled copy (a zero row ends the table)
    } cases[] = {
        {"one pixel", 1, 1, 10, 10, {{0, 0, 1, 1, 0, 0, 0}, {}}},
        {"one column", 1, 4, 12, 2, {{0, 0, 1, 4, 0, 0, 0}, {}}},
        {"one row", 4, 1, 2, 12, {{0, 0, 4, 1, 0, 0, 0}, {}}},
        {"last column in a tile of its own",
         33,
         4,
         2,
         2,
         {{0, 0, 32, 4, 0, 0, 0}, {32, 0, 33, 4, 1, 0, 0}, {}}},
        {"last row in a tile of its own", 4, 9, 2, 2, {{0, 0, 4, 8, 0, 0, 0}, {0, 8, 4, 9, 1, 0, 0}, {}}},
    };
    for (const Case& c : cases) {
        std::vector<uint32_t> pixels = pattern(c.w, c.h);
        ZGraphicD3D9 tiled, plain;
        ASSERT_TRUE(tiled.makePictureFromArray(pixels.data(), c.w, c.h, true, true, true, c.table));
        ASSERT_TRUE(plain.makePictureFromArray(pixels.data(), c.w, c.h, true, true, false, nullptr));
        ZGraphicD3D9* pictures[2] = {&plain, &tiled};
        for (ZGraphicD3D9* g : pictures) {
            SCOPED_TRACE(::testing::Message() << c.name << (g->isTiled() ? " tiled" : " untiled"));
            host.clear(kBackground);
            // Smoothing would mix neighbouring texels at this stretch, and the exact colours
            // expected below would not hold.
            g->setTextureQuality(false);
            const float w = static_cast<float>(c.w), h = static_cast<float>(c.h);
            const float dw = w * static_cast<float>(c.scaleX), dh = h * static_cast<float>(c.scaleY);
            g->blitArbitraryQuad(0, 0, w, 0, w, h, 0, h, 20, 30, 20 + dw, 30, 20 + dw, 30 + dh, 20, 30 + dh);
            expectFrame([&](int x, int y) {
                const int i = x - 20, j = y - 30;
                if (i < 0 || j < 0 || i >= c.w * c.scaleX || j >= c.h * c.scaleY)
                    return kBackground;
                // The division drops the remainder, so at a factor of 12 offsets 0 to 11 show
                // texel 0.
                return patternArgb(i / c.scaleX, j / c.scaleY);
            });
        }
    }
}

// Pixels in memory: changed caller pixels are shown again without new textures.
TEST_F(ZGraphicD3D9Test, ReuploadRewritesTheSameTextures) {
    std::vector<uint32_t> pixels = pattern(16, 16);
    ZGraphicD3D9 g;
    g.reuploadPixels(); // nothing before a picture was made
    EXPECT_EQ(g.textureCount(), 0);
    ASSERT_TRUE(g.makePictureFromArray(pixels.data(), 16, 16, true, false, false, nullptr));
    Platform::D3D9::Texture9* before = g.texture(0);
    // Changes the vector in place. The surface reads this same memory again at the next upload, so
    // the caller has to keep it alive and unmoved for as long as pixels may be uploaded again.
    std::fill(pixels.begin(), pixels.end(), ZImage::pack(255, 0, 0, 255));
    // Switched on only now, so that the texture made by the first upload is not counted.
    Seams9::instance().recorder.setEnabled(true);
    g.reuploadPixels();
    EXPECT_EQ(Seams9::instance().recorder.count("CreateTexture"), 0);
    EXPECT_EQ(g.texture(0), before);
    g.blitRect(0, 0, 16, 16, 0, 0, false, false);
    EXPECT_EQ(host.pixel(15, 15) | 0xFF000000u, 0xFFFF0000u);
}

} // namespace

namespace {

// Making a surface links it at the end of one shared list, and destroying it unlinks it. Which
// class the factory makes depends on the global gRendererType at the moment of the call.
TEST(ZGraphicD3D9Factory, MakesTheDirect3D9ClassesAndKeepsThemListed) {
    const int saved = gRendererType;
    gRendererType = ZSystem::kRendererD3D9;
    // The counts below are relative to this one, so surfaces that are already alive do not matter.
    const int before = ZGraphicD3D9::surfaces().count();
    std::unique_ptr<ZGraphic> a(ZSystem::createGraphic());
    std::unique_ptr<ZGraphic> b(ZSystem::createGraphic());
    std::unique_ptr<ZGraphic> c(ZSystem::createGraphic());
    ASSERT_NE(dynamic_cast<ZGraphicD3D9*>(a.get()), nullptr);
    EXPECT_EQ(ZGraphicD3D9::surfaces().count(), before + 3);
    EXPECT_EQ(ZGraphicD3D9::surfaces().last(), c.get());
    b.reset(); // unlinked from the middle
    // Removing b has to join its neighbours in both directions, so the forward and the backward
    // link are each checked.
    EXPECT_EQ(a->nextInList(), c.get());
    EXPECT_EQ(c->previousInList(), a.get());
    c.reset(); // and from the end
    EXPECT_EQ(ZGraphicD3D9::surfaces().last(), a.get());
    EXPECT_EQ(ZGraphicD3D9::surfaces().count(), before + 1);
    std::unique_ptr<ZBatch> batch(ZSystem::createBatch());
    EXPECT_NE(dynamic_cast<ZBatchD3D9*>(batch.get()), nullptr);

    gRendererType = 2; // a type no back end has
    // An unknown type gives null and not some default back end, so a caller has to test the
    // result.
    EXPECT_EQ(ZSystem::createGraphic(), nullptr);
    EXPECT_EQ(ZSystem::createBatch(), nullptr);
    gRendererType = saved;
}

} // namespace
