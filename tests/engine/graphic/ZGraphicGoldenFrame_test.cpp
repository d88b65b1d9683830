// One frame composed of every kind of drawing, compared pixel for pixel (tolerance zero) with
// a reference frame built here from first principles: texels copied to the pixels they map
// to, and the device's 8-bit blend, channel x factor rounded up by 255 / 256. Both Direct3D
// back ends draw the same frame.
#include <gtest/gtest.h>

#include "support/ZD3DTestHost.h"

#include <functional>
#include <vector>

#include "engine/batch/ZBatchD3D.h"
#include "engine/batch/ZBatchD3D9.h"
#include "engine/graphic/ZGraphicD3D.h"
#include "engine/graphic/ZGraphicD3D9.h"
#include "engine/image/ZImage.h"

namespace {

// Draws one frame through the engine and, after each drawing step, applies the expected effect to
// a plain pixel array, then compares the two over the whole frame. Both sides must keep the same
// order of steps, because blends read the pixels already beneath them. The array holds 0xAARRGGBB
// values, as the host's readback does, while source pictures are converted to the engine's layout
// before upload.
constexpr int kWidth = 160;
constexpr int kHeight = 120;
constexpr uint32_t kFrameBackground = 0xFF283C50u;

// Adding 255 before the shift keeps full strength intact: 255 x 255 + 255 = 65280, which gives
// 255, where plain truncation would give 254. A factor of 255 returns every 8-bit channel
// unchanged, and a factor of 0 gives 0.
uint32_t frameMul8(uint32_t c, uint32_t f) {
    return (c * f + 255) >> 8;
}

// Channels are not masked, so each must fit in 8 bits: x up to 36, y up to 49 and x ^ y up to 63.
// The largest pattern used, 32 by 32, peaks at 220, 164 and 124.
uint32_t framePatternArgb(int x, int y) {
    return 0xFF000000u | static_cast<uint32_t>(x * 7 + 3) << 16 | static_cast<uint32_t>(y * 5 + 9) << 8 |
           static_cast<uint32_t>((x ^ y) * 4);
}

std::vector<uint32_t> framePattern(int w, int h) {
    std::vector<uint32_t> p(static_cast<size_t>(w * h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            p[static_cast<size_t>(y * w + x)] = ZD3D9TestHost::toEngine(framePatternArgb(x, y));
    return p;
}

// The reference frame.
struct Reference {
    // Starts with the colour the host is cleared to, so pixels that no step touches are compared
    // too.
    std::vector<uint32_t> pixels = std::vector<uint32_t>(kWidth * kHeight, kFrameBackground);

    uint32_t& at(int x, int y) { return pixels[static_cast<size_t>(y * kWidth + x)]; }

    // Opaque copy: (x0 + i, y0 + j) takes source(i, j).
    void copy(int x0, int y0, int w, int h, const std::function<uint32_t(int, int)>& source) {
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i)
                at(x0 + i, y0 + j) = source(i, j) | 0xFF000000u;
    }
    // Blend of src (0xAARRGGBB) over the rectangle: out = s x sf(s, a) + d x df(a).
    void blend(int x0, int y0, int x1, int y1, const std::function<uint32_t(int, int)>& source,
               const std::function<uint32_t(uint32_t, uint32_t)>& sf,
               const std::function<uint32_t(uint32_t)>& df) {
        // The right and bottom edges are excluded, and the source is asked for coordinates
        // relative to the rectangle's corner.
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const uint32_t src = source(x - x0, y - y0);
                const uint32_t a = src >> 24;
                const uint32_t dst = at(x, y);
                uint32_t out = 0xFF000000u;
                for (int shift : {0, 8, 16}) {
                    uint32_t s = (src >> shift) & 0xFFu, d = (dst >> shift) & 0xFFu;
                    // The clamp matters when the destination keeps its full weight. For the
                    // additive rectangle over bare background, blue is 204 x 127, giving 102, plus
                    // 80, so 182.
                    out |= std::min<uint32_t>(255, frameMul8(s, sf(s, a)) + frameMul8(d, df(a))) << shift;
                }
                at(x, y) = out;
            }
    }
    // The weights add up to 255. The fade band has alpha 127 over black, so the background's red
    // 40 is scaled by 128: (5120 + 255) >> 8 = 20.
    void alphaOver(int x0, int y0, int x1, int y1, const std::function<uint32_t(int, int)>& source) {
        blend(
            x0, y0, x1, y1, source, [](uint32_t, uint32_t a) { return a; },
            [](uint32_t a) { return 255 - a; });
    }
};

template <typename Api> class ZGraphicGoldenFrame : public ::testing::Test {};
using Backends = ::testing::Types<ZD3D9Api, ZD3D8Api>;
TYPED_TEST_SUITE(ZGraphicGoldenFrame, Backends);

TYPED_TEST(ZGraphicGoldenFrame, ComposedFrameMatchesTheReference) {
    using Graphic = typename TypeParam::Graphic;
    using Batch = typename TypeParam::Batch;
    ZD3DTestHost<TypeParam> host(kWidth, kHeight);
    host.clear(kFrameBackground);
    Reference ref;

    std::vector<uint32_t> pixels = framePattern(32, 32);
    Graphic picture;
    ASSERT_TRUE(picture.makePictureFromArray(pixels.data(), 32, 32, true, true, false, nullptr));

    // Plain, turned and stretched blits.
    picture.blitRect(0, 0, 32, 32, 8, 8, false, false);
    ref.copy(8, 8, 32, 32, framePatternArgb);
    picture.blitRectFx(0, 0, 32, 32, 48, 8, 90, 1, false, false, 0, 0);
    // The top row shows the source's right column read downwards: its first pixel is texel (31,
    // 0).
    ref.copy(48, 8, 32, 32, [](int i, int j) { return framePatternArgb(31 - j, i); });
    picture.stretchAlphaRect(0, 0, 16, 16, 88, 8, 120, 40, 1, 0, false, false, 0, 0);
    // Each texel fills a 2 by 2 block without blending between neighbours, so column 5 shows texel
    // 2.
    ref.copy(88, 8, 32, 32, [](int i, int j) { return framePatternArgb(i / 2, j / 2); });

    // Additive rectangle over the first blit, then a half-transparent fade band.
    Graphic additive;
    additive.setBlendMode(0);
    additive.drawRect(8, 24, 40, 48, 0.4f, 0.2f, 0.8f, 0.5f);
    // The colour is the float arguments times 255, cut to whole numbers: 0.4 gives 0x66 and 0.5
    // gives 127, not 128. The destination factor of 255 leaves what is beneath at full weight.
    ref.blend(
        8, 24, 40, 48, [](int, int) { return 0x7F6633CCu; }, [](uint32_t, uint32_t a) { return a; },
        [](uint32_t) { return 255u; });
    Graphic::drawFadeRect(0, 100, 160, 110, 0, 0, 0, 0.5f);
    ref.alphaOver(0, 100, 160, 110, [](int, int) { return 0x7F000000u; });

    // Masked blit.
    std::vector<uint32_t> mask(16 * 16);
    // The 256 mask pixels take every alpha from 0 to 255 once, so the blend is checked at each
    // possible value.
    for (int j = 0; j < 16; ++j)
        for (int i = 0; i < 16; ++i)
            mask[static_cast<size_t>(j * 16 + i)] = ZImage::pack(0, 0, 0, static_cast<unsigned>(i * 16 + j));
    Graphic maskPicture;
    ASSERT_TRUE(maskPicture.makePictureFromArray(mask.data(), 16, 16, true, true, false, nullptr));
    picture.blitMaskedRect(0, 0, 16, 16, &maskPicture, 0, 0, 16, 16, 48, 48, 64, 64, false, false);
    ref.alphaOver(48, 48, 64, 64, [](int i, int j) {
        // Colour comes from the picture and alpha from the mask; the mask's black does not show.
        return (framePatternArgb(i, j) & 0xFFFFFFu) | static_cast<uint32_t>(i * 16 + j) << 24;
    });

    // A render target drawn into and then blitted with its transparent border.
    Graphic target;
    ASSERT_TRUE(target.makeRenderTarget(32, 32, true, true, false));
    target.beginRenderToTarget();
    target.drawRect(4, 4, 28, 28, 1, 0, 0, 1);
    target.endRenderToTarget();
    target.blitAlphaRect(0, 0, 32, 32, 88, 48, false, false);
    // Only the 24 by 24 centre changes, at 88 + 4 and 48 + 4. The undrawn border must have stayed
    // transparent, or the background around it would differ.
    ref.copy(92, 52, 24, 24, [](int, int) { return 0xFFFF0000u; });

    // A batch of a blit and a fill.
    const uint32_t white = 0xFFFFFFFFu;
    Graphic whitePicture;
    ASSERT_TRUE(whitePicture.makePictureFromArray(&white, 1, 1, true, true, false, nullptr));
    Batch batch;
    ASSERT_TRUE(batch.allocateBuffer(60, ZBatch::kDynamicTransformed));
    batch.beginBatch(&picture);
    batch.blitRect(0, 0, 16, 16, 128, 8, false, false);
    batch.endBatch();
    // The picture is fixed by beginBatch, so changing it means ending the batch and beginning
    // again; the buffer is reused.
    batch.beginBatch(&whitePicture);
    batch.fillRect(128, 48, 150, 60, 0, 1, 0, 1);
    batch.endBatch();
    ref.copy(128, 8, 16, 16, framePatternArgb);
    ref.copy(128, 48, 22, 12, [](int, int) { return 0xFF00FF00u; });

    // A picture tiled over two textures, mirrored.
    std::vector<uint32_t> wide = framePattern(32, 16);
    // The rows split the picture at column 16. No row count is passed with the table, which closes
    // with a zeroed row.
    ZTileRow table[3] = {{0, 0, 16, 16, 0, 0, 0}, {16, 0, 32, 16, 1, 0, 0}, {}};
    Graphic tiled;
    ASSERT_TRUE(tiled.makePictureFromArray(wide.data(), 32, 16, true, true, true, table));
    tiled.blitRect(0, 0, 32, 16, 8, 80, true, false);
    // Mirroring applies to the picture as a whole, so the tiles also change places: column 0 shows
    // texel 31, from the second tile.
    ref.copy(8, 80, 32, 16, [](int i, int j) { return framePatternArgb(31 - i, j); });

    int wrong = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const uint32_t got = host.pixel(x, y) | 0xFF000000u;
            // The counter rises on every mismatch, but only the first eight are printed.
            if (got != ref.at(x, y) && ++wrong <= 8)
                ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << std::hex << got << ", reference "
                              << ref.at(x, y);
        }
    EXPECT_EQ(wrong, 0);
}

} // namespace
