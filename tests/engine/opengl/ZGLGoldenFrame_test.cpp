// The frames of the surface, batch and text pixel tests drawn twice through the abstract
// interfaces: once on the software Direct3D 9 device, once through the OpenGL back end on a
// real OpenGL context, and compared pixel by pixel. Point-sampled opaque drawing must match
// exactly; blending and filtering may differ by the small rounding the two rasterisers make.
#include <gtest/gtest.h>

#include "support/ZD3D9TestHost.h"

#include <cstdlib>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/batch/ZBatchD3D9.h"
#include "engine/batch/ZBatchGL.h"
#include "engine/graphic/ZGraphicD3D9.h"
#include "engine/graphic/ZGraphicGL.h"
#include "engine/image/ZImage.h"
#include "engine/system/ZSystem.h"
#include "engine/text/ZText.h"
#include "engine/text/ZTextBatch.h"
#include "support/GLTestWindow.h"

namespace {

using testsupport::GLTestWindow;

// Opaque ARGB. The software host is cleared with it packed, and the OpenGL window with its
// channels split into floats, so both frames start from the same colour.
constexpr uint32_t kBackground = 0xFF102030u;

// Red climbs by 3 with x, green by 3 with y, and blue mixes both, so a texel taken one column or
// row off changes the colour. At (2, 1) red is 2 * 3 + 7 = 13, green 1 * 3 + 11 = 14 and blue (2 ^
// 1) * 4 = 12, giving 0xFF0D0E0C. The masks wrap the channels: at x = 83 red is 256, which becomes
// 0.
uint32_t patternArgb(int x, int y) {
    return 0xFF000000u | static_cast<uint32_t>((x * 3 + 7) & 0xFF) << 16 |
           static_cast<uint32_t>((y * 3 + 11) & 0xFF) << 8 | static_cast<uint32_t>((x ^ y) * 4 & 0xFF);
}

// The pattern in the engine's channel order, row by row from the top, the form
// makePictureFromArray is given. The opaque alpha of patternArgb is masked off and replaced; alpha
// is shifted in unmasked, so it must stay within 0 to 255.
std::vector<uint32_t> pattern(int w, int h, uint32_t alpha = 255) {
    std::vector<uint32_t> p(static_cast<size_t>(w * h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            p[static_cast<size_t>(y * w + x)] =
                (ZD3D9TestHost::toEngine(patternArgb(x, y)) & 0x00FFFFFFu) | alpha << 24;
    return p;
}

// One renderer as the scenes see it: surfaces and batches of its own kind.
class Backend {
public:
    virtual ~Backend() = default;
    // A fresh surface with no picture yet, owned by the caller. The scenes use it bare for
    // rectangles, lines and quads, or turn it into a render target.
    virtual std::unique_ptr<ZGraphic> graphic() = 0;
    virtual std::unique_ptr<ZBatch> batch() = 0;
    // Both picture-making calls go through the interface, as the framework makes them.
    std::unique_ptr<ZGraphic> picture(const std::vector<uint32_t>& pixels, int w, int h, bool tiled = false,
                                      const ZTileRow* table = nullptr) {
        // EXPECT rather than ASSERT because gtest's ASSERT macros return without a value, which a
        // function returning a surface can't do. After a failure the scene goes on with the
        // surface as it is, and the test is still marked failed.
        auto g = graphic();
        EXPECT_TRUE(g->makePictureFromArray(pixels.data(), w, h, true, true, tiled, table));
        return g;
    }
};

class D3D9Backend : public Backend {
public:
    std::unique_ptr<ZGraphic> graphic() override { return std::make_unique<ZGraphicD3D9>(); }
    std::unique_ptr<ZBatch> batch() override { return std::make_unique<ZBatchD3D9>(); }
};

class GLBackend : public Backend {
public:
    std::unique_ptr<ZGraphic> graphic() override { return std::make_unique<ZGraphicGL>(); }
    std::unique_ptr<ZBatch> batch() override { return std::make_unique<ZBatchGL>(); }
};

using Scene = std::function<void(Backend&)>;

// A finished picture as ARGB, row by row from the top, with alpha forced to 255. The coordinates
// given to at() are not checked against the size.
struct Frame {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> argb;
    uint32_t at(int x, int y) const { return argb[static_cast<size_t>(y * width + x)]; }
};

// Produces the reference frame. The global renderer type is switched to Direct3D 9 for the scene
// and put back at the end, because the caller's OpenGL window is still open meanwhile and its own
// teardown comes later.
Frame drawOnSoftwareDevice(int width, int height, const Scene& scene) {
    const int saved = gRendererType;
    gRendererType = ZSystem::kRendererD3D9;
    Frame frame{width, height, {}};
    {
        // The inner block bounds the device's life. The backend is declared after the host and so
        // goes first, and the pixels are copied into the frame, which lives outside the block,
        // before the host is gone.
        ZD3D9TestHost host(width, height);
        host.clear(kBackground);
        D3D9Backend backend;
        scene(backend);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                frame.argb.push_back(host.pixel(x, y) | 0xFF000000u);
        // The text batch is shared rather than owned by the scene, so it is let go by hand while
        // the host still exists. Otherwise it would outlive the device its text was drawn on and
        // still be there when the other renderer draws.
        ZTextBatch::release();
    }
    gRendererType = saved;
    return frame;
}

// Draws the scene in a window the caller has already opened. It takes the frame's size from the
// window itself and leaves gRendererType as it finds it.
Frame drawThroughOpenGL(GLTestWindow& w, const Scene& scene) {
    const int width = w->getGameWidth();
    const int height = w->getGameHeight();
    // clear() takes channels from 0 to 1, so the packed background is divided by 255: red 0x10 is
    // 16 / 255, green 0x20 is 32 / 255 and blue 0x30 is 48 / 255.
    w.clear(((kBackground >> 16) & 0xFF) / 255.0f, ((kBackground >> 8) & 0xFF) / 255.0f,
            (kBackground & 0xFF) / 255.0f);
    GLBackend backend;
    scene(backend);
    // As on the software device, the shared text batch goes once the scene is drawn, so text drawn
    // later by the other renderer doesn't meet this one's batch.
    ZTextBatch::release();
    Frame frame{width, height, {}};
    // Read back after the scene has run. The pixels come in the engine's channel order and are
    // turned into ARGB below, so that both frames hold the same format; alpha is forced to 255
    // because the comparison is about colour.
    const auto pixels = w.picture();
    for (int i = 0; i < width * height; ++i)
        frame.argb.push_back(ZD3D9TestHost::toArgb(pixels[static_cast<size_t>(i)]) | 0xFF000000u);
    return frame;
}

// Differences above the tolerance in any channel, the first few described.
void expectSameFrames(const Frame& reference, const Frame& drawn, int tolerance) {
    // Stops here on a size mismatch, since the loops below index both frames by the reference's
    // width and height.
    ASSERT_EQ(reference.argb.size(), drawn.argb.size());
    int wrong = 0;
    std::ostringstream first;
    for (int y = 0; y < reference.height; ++y)
        for (int x = 0; x < reference.width; ++x) {
            const uint32_t a = reference.at(x, y);
            const uint32_t b = drawn.at(x, y);
            // Blue, green and red in turn. Alpha is left out, as both frames hold 255 there.
            for (int shift : {0, 8, 16}) {
                // The channels become signed before the subtraction; unsigned values would wrap
                // when the second is larger. With tolerance 2, 0x10 against 0x13 gives 3 and
                // counts as wrong, while 0x10 against 0x12 passes.
                const int d =
                    std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF));
                if (d > tolerance) {
                    // The count goes on over the whole frame, but the message keeps the first six
                    // pixels so that a wholly wrong frame stays readable.
                    if (++wrong <= 6)
                        first << " (" << x << ", " << y << "): " << std::hex << a << " vs " << b << std::dec;
                    // One channel over the limit settles the pixel, so it is counted once even if
                    // all three differ.
                    break;
                }
            }
        }
    EXPECT_EQ(wrong, 0) << "pixels differing by more than " << tolerance << ":" << first.str();
}

class ZGLGoldenFrame : public ::testing::Test {
protected:
    // Runs the scene twice, once for each renderer, so a scene must build its surfaces anew from
    // the Backend it is given and draw the same thing both times. OpenGL goes first: where it is
    // missing, the test is skipped before any software drawing. The skip and the assertions return
    // from this method alone, so a test body should have nothing after the call that relies on it.
    void compare(const Scene& scene, int tolerance, int width = 200, int height = 150) {
        GLTestWindow w(width, height);
        if (w.unavailable())
            GTEST_SKIP() << "no OpenGL here: " << w.why();
        ASSERT_TRUE(w.ok());
        const Frame drawn = drawThroughOpenGL(w, scene);
        const Frame reference = drawOnSoftwareDevice(width, height, scene);
        expectSameFrames(reference, drawn, tolerance);
    }
};

// Covers flips, quarter turns, whole-number zooms and a part of the picture. With tolerance 0, and
// neighbouring texels of the pattern at least 3 apart in a channel, one wrongly chosen texel fails
// the test.
TEST_F(ZGLGoldenFrame, PointSampledBlitsMatchExactly) {
    compare(
        [](Backend& b) {
            const auto pixels = pattern(32, 32);
            auto g = b.picture(pixels, 32, 32);
            g->blitRect(0, 0, 32, 32, 4, 4, false, false);
            g->blitRectF(0, 0, 32, 32, 40, 4, true, false);
            g->blitAlphaRect(0, 0, 32, 32, 76, 4, false, true);
            g->blitRectFx(0, 0, 32, 32, 112, 4, 0, 1, false, false, 0, 0);
            g->blitRectFx(0, 0, 32, 32, 148, 4, 90, 1, false, false, 0, 0);
            g->blitAlphaRectFx(0, 0, 32, 32, 4, 40, 180, 1, 1, false, false, 0, 0);
            g->blitRect(8, 4, 24, 28, 40, 40, false, false);
            g->blitAlphaRectFx(0, 0, 32, 32, 76, 40, 270, 1, 1, true, false, 0, 0);
            // A 16 x 16 source stretched to 32 x 32, from 112 to 144 across, so a texel covers 2 x
            // 2 pixels and no pixel centre falls on a texel boundary.
            g->stretchAlphaRect(0, 0, 16, 16, 112, 40, 144, 72, 1, 0, false, false, 0, 0);
            g->stretchAlphaRect(0, 0, 16, 16, 150, 40, 182, 72, 1, 0, true, true, 0, 0);
            g->blitRectFx(0, 0, 16, 16, 20, 90, 0, 2, false, false, 0, 0);
            // A fractional position under tolerance 0: both rasterisers must settle on the same
            // covered pixels and the same texels.
            g->blitRectF(0, 0, 32, 32, 70.5f, 90.25f, false, false);
            // Zoom and blend at or below 0 draw nothing.
            g->blitRectFx(0, 0, 32, 32, 120, 90, 0, 0, false, false, 0, 0);
            g->blitAlphaRectFx(0, 0, 32, 32, 120, 90, 0, 1, 0, false, false, 0, 0);
        },
        0);
}

TEST_F(ZGLGoldenFrame, BlendModesAndBlitColours) {
    compare(
        [](Backend& b) {
            // One band per blend mode, then factor kinds.
            for (int mode = 0; mode <= 6; ++mode) {
                // A new surface for each band, so the blend state of one doesn't carry into the
                // next. Bands are 18 pixels wide with a gap of 2: mode 3 runs from x 64 to 82.
                auto g = b.graphic();
                // Modes 0 to 5 are set as they are. The seventh band starts from mode 2 and then
                // replaces its factors through setBlendFunctions, which has to come after
                // setBlendMode to have the last word.
                g->setBlendMode(mode == 6 ? 2 : mode);
                if (mode == 6)
                    g->setBlendFunctions(2, 0);
                g->drawRect(4 + mode * 20, 4, 22 + mode * 20, 40, 0.8f, 0.4f, 0.2f, 0.6f);
            }
            // Alpha 160 is about 63 percent, so the background shows through and an error in the
            // blend arithmetic becomes visible.
            const auto pixels = pattern(32, 32, 160);
            auto g = b.picture(pixels, 32, 32);
            g->blitAlphaRect(0, 0, 32, 32, 4, 50, false, false);
            g->blitAlphaRectFx(0, 0, 32, 32, 40, 50, 0, 1, 0.5f, false, false, 0, 0);
            // The blit colour belongs to the surface and stays for later draws: it tints the next
            // two blits, one alpha and one plain, until it is set back to 1, 1, 1, 1.
            g->setBlitColor(1, 0.5f, 0.25f, 0.75f);
            g->blitAlphaRect(0, 0, 32, 32, 76, 50, false, false);
            g->blitRect(0, 0, 32, 32, 112, 50, false, false);
            g->setBlitColor(1, 1, 1, 1);
            g->setBlendMode(0);
            g->blitAlphaRect(0, 0, 32, 32, 148, 50, false, false);
            // Slanted edges that pass no pixel centre closer than 1/40 pixel: where one does, the two
            // rasterisers may settle the tie apart.
            auto quad = b.graphic();
            quad->fillQuad(10.3f, 100.3f, 60.6f, 95.3f, 70.5f, 140.1f, 5.9f, 130.9f, 0.2f, 0.9f, 0.5f, 0.7f);
        },
        2);
}

TEST_F(ZGLGoldenFrame, MaskedBlits) {
    compare(
        [](Backend& b) {
            const auto pixels = pattern(16, 16);
            // The mask's second channel runs from 0 at the top left to 15 * 16 + 15 = 255 at the
            // bottom right, so its 256 texels all differ and a shifted or wrongly flipped mask
            // shows. The other two colour channels are 0.
            std::vector<uint32_t> mask(16 * 16);
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 16; ++x)
                    mask[static_cast<size_t>(y * 16 + x)] =
                        ZImage::pack(0, static_cast<unsigned>(x * 16 + y), 0, 255);
            auto picture = b.picture(pixels, 16, 16);
            auto maskPicture = b.picture(mask, 16, 16);
            // The first blit passes no mask, which the interface allows. The next uses the mask,
            // and the last flips the drawing with the mask in place.
            picture->blitMaskedRect(0, 0, 16, 16, nullptr, 0, 0, 16, 16, 10, 10, 26, 26, false, false);
            picture->blitMaskedRect(0, 0, 16, 16, maskPicture.get(), 0, 0, 16, 16, 40, 40, 56, 56, false,
                                    false);
            picture->blitMaskedRect(0, 0, 16, 16, maskPicture.get(), 0, 0, 16, 16, 100, 40, 116, 56, true,
                                    false);
            // Drawing goes on normally after a masked blit.
            picture->blitRect(0, 0, 16, 16, 140, 40, false, false);
        },
        2);
}

TEST_F(ZGLGoldenFrame, TiledPicturesDrawEverySeamOnce) {
    compare(
        [](Backend& b) {
            // The third channel holds which block of 256 the pixel lies in, as x and y alone
            // repeat in their low bytes. At (700, 560) it is 2 | 2 << 4 = 34, while at (188, 48),
            // with the same low bytes, it is 0. A tile drawn in another's place therefore shows.
            const int w = 800, h = 600;
            std::vector<uint32_t> pixels(static_cast<size_t>(w * h));
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    pixels[static_cast<size_t>(y * w + x)] =
                        ZImage::pack(static_cast<unsigned>(x), static_cast<unsigned>(y),
                                     static_cast<unsigned>(x >> 8 | (y >> 8) << 4), 255);
            auto g = b.picture(pixels, w, h, true);
            // No table is passed, so the cutting is left to the engine. This check makes sure the
            // picture really was cut; in one piece it would have no seams to test.
            EXPECT_TRUE(g->isTiled());
            // Fills the whole 800 x 600 frame, so a gap at a seam would let the background
            // through.
            g->blitRect(0, 0, 800, 600, 0, 0, false, false);
            // A part across seams, mirrored, and the whole turned about its middle.
            g->blitAlphaRect(400, 400, 700, 560, 20, 20, true, false);
            g->blitRectFx(500, 100, 660, 260, 400, 300, 180, 1, false, false, 0, 0);
        },
        0, 800, 600);
}

TEST_F(ZGLGoldenFrame, TiledTablesFlippedAndTurned) {
    compare(
        [](Backend& b) {
            const auto wide = pattern(32, 16);
            // Two pieces of 16 x 16 side by side: x 0 to 16 and x 16 to 32. The table is passed
            // without a length, so the empty row closes it and must stay last.
            ZTileRow table[3] = {{0, 0, 16, 16, 0, 0, 0}, {16, 0, 32, 16, 1, 0, 0}, {}};
            auto tiled = b.picture(wide, 32, 16, true, table);
            // Flipping or turning a tiled picture as a whole has to move the pieces as well as
            // their texels. Pieces flipped in place would leave the halves in the wrong order.
            tiled->blitRect(0, 0, 32, 16, 8, 8, true, false);
            tiled->blitAlphaRect(0, 0, 32, 16, 8, 30, false, true);
            tiled->blitAlphaRectFx(0, 0, 32, 16, 60, 30, 90, 1, 1, false, false, 0, 0);
            // The source starts at x = -4, four columns outside the picture. What is checked is
            // that both back ends treat the overhang alike.
            tiled->blitRectFx(-4, 2, 28, 14, 100, 8, 0, 1, false, false, 0, 0);
        },
        0);
}

// Quadrilaterals map their texels with the rasteriser's own sub-pixel precision, so a pixel on
// a texel boundary may take the neighbouring texel: the picture is a gentle gradient whose
// neighbouring texels differ by 3 at most.
TEST_F(ZGLGoldenFrame, ArbitraryQuadsStayWithinATexel) {
    compare(
        [](Backend& b) {
            // The values reach 31 * 3 = 93 and 15 * 3 = 45, so nothing wraps and a one-texel slip
            // costs 3 in a channel, just the tolerance. A slip of two texels costs 6 and fails.
            std::vector<uint32_t> gradient(32 * 16);
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 32; ++x)
                    gradient[static_cast<size_t>(y * 32 + x)] =
                        ZImage::pack(static_cast<unsigned>(x * 3), static_cast<unsigned>(y * 3), 128, 255);
            ZTileRow table[3] = {{0, 0, 16, 16, 0, 0, 0}, {16, 0, 32, 16, 1, 0, 0}, {}};
            auto tiled = b.picture(gradient, 32, 16, true, table);
            // Four source corners, then the four destination corners in the same order. This quad
            // is upright and doubles the picture, 32 x 16 to 64 x 32; the next is slanted and
            // crosses the seam at an angle.
            tiled->blitArbitraryQuad(0, 0, 32, 0, 32, 16, 0, 16, 60, 8, 124, 8, 124, 40, 60, 40);
            tiled->blitArbitraryQuad(0, 0, 32, 0, 32, 16, 0, 16, 130, 50, 190, 60, 180, 110, 125, 100);
            // The same gradient uncut, so a fault in the tile handling can be told from one in the
            // quad mapping.
            auto plain = b.picture(gradient, 32, 16);
            plain->blitArbitraryQuad(0, 0, 32, 0, 32, 16, 0, 16, 140, 8, 172, 8, 172, 24, 140, 24);
            plain->blitArbitraryQuad(0, 0, 32, 0, 32, 16, 0, 16, 20, 60, 100, 70, 90, 140, 10, 120);
        },
        3);
}

// Pictures and tile pieces one texel wide or high, stretched by whole factors: every pixel
// centre lies well inside a texel, so the frames match exactly.
TEST_F(ZGLGoldenFrame, OneTexelWideOrHighPicturesStretch) {
    compare(
        [](Backend& b) {
            const auto column = pattern(1, 4);
            const auto row = pattern(4, 1);
            // At 33 columns, the table below cuts this into a piece of 32 and a last piece one
            // column wide.
            const auto edge = pattern(33, 4);
            ZTileRow columnTable[2] = {{0, 0, 1, 4, 0, 0, 0}, {}};
            ZTileRow rowTable[2] = {{0, 0, 4, 1, 0, 0, 0}, {}};
            ZTileRow edgeTable[3] = {{0, 0, 32, 4, 0, 0, 0}, {32, 0, 33, 4, 1, 0, 0}, {}};
            std::unique_ptr<ZGraphic> pictures[] = {b.picture(column, 1, 4, true, columnTable),
                                                    b.picture(row, 4, 1, true, rowTable),
                                                    b.picture(edge, 33, 4, true, edgeTable)};
            // Filtering off, so a pixel takes a single texel. Blending with a neighbour would
            // break the exact match.
            for (auto& g : pictures)
                g->setTextureQuality(false);
            // One column becomes 40 pixels wide and its 4 rows become 8. At a factor of 2, pixel
            // centres fall at 0.25 and 0.75 of a texel, a quarter away from the nearest boundary.
            pictures[0]->blitArbitraryQuad(0, 0, 1, 0, 1, 4, 0, 4, 10, 10, 50, 10, 50, 18, 10, 18);
            pictures[1]->blitArbitraryQuad(0, 0, 4, 0, 4, 1, 0, 1, 60, 10, 68, 10, 68, 50, 60, 50);
            pictures[2]->blitArbitraryQuad(0, 0, 33, 0, 33, 4, 0, 4, 80, 10, 146, 10, 146, 18, 80, 18);
        },
        0);
}

TEST_F(ZGLGoldenFrame, RenderTargetsNestedAndBlitted) {
    compare(
        [](Backend& b) {
            const auto pixels = pattern(16, 16);
            auto picture = b.picture(pixels, 16, 16);
            auto outer = b.graphic();
            auto inner = b.graphic();
            // A failed ASSERT inside a scene returns from the scene's lambda alone. The frame is
            // still read back and compared, and the test is marked failed.
            ASSERT_TRUE(outer->makeRenderTarget(64, 48, true, true, false));
            ASSERT_TRUE(inner->makeRenderTarget(32, 32, true, true, false));
            // A bare surface used for its drawRect. The colour comes with the call, so despite its
            // name it also draws the blue and green rectangles.
            auto red = b.graphic();
            outer->beginRenderToTarget();
            red->drawRect(4, 4, 28, 20, 1, 0, 0, 1);
            // Opened while the outer target is still open, so targets must be ended in the reverse
            // of the order they were begun: inner, then outer. Each is blitted to the window after
            // both are closed.
            inner->beginRenderToTarget();
            picture->blitRect(0, 0, 16, 16, 8, 8, false, false);
            inner->endRenderToTarget(); // drawing resumes in the outer target
            red->drawRect(40, 30, 60, 44, 0, 0, 1, 1);
            outer->endRenderToTarget();
            outer->blitAlphaRect(0, 0, 64, 48, 10, 10, false, false);
            inner->blitAlphaRect(0, 0, 32, 32, 100, 10, false, false);
            // Opened again without a clear request: the content stays.
            inner->beginRenderToTarget();
            // A green corner on top of the earlier content. The blit that follows shows the old
            // picture beside it if the content was kept.
            red->drawRect(0, 0, 4, 4, 0, 1, 0, 1);
            inner->endRenderToTarget();
            inner->blitAlphaRect(0, 0, 32, 32, 140, 10, false, false);
            // A clear request makes it transparent again.
            inner->requestTargetClear();
            // Nothing is drawn between opening and closing, so the blit after it shows what the
            // clear alone leaves.
            inner->beginRenderToTarget();
            inner->endRenderToTarget();
            inner->blitAlphaRect(0, 0, 32, 32, 140, 60, false, false);
        },
        0);
}

TEST_F(ZGLGoldenFrame, BatchesOfQuadsAndTriangles) {
    compare(
        [](Backend& b) {
            // Colours climb by 16 per texel, far above the tolerance of 1, so a wrong texel can't
            // pass as rounding.
            std::vector<uint32_t> pixels(256);
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 16; ++x)
                    pixels[static_cast<size_t>(y * 16 + x)] =
                        ZImage::pack(static_cast<unsigned>(x * 16), static_cast<unsigned>(y * 16), 99, 255);
            auto picture = b.picture(pixels, 16, 16);
            // A batch is begun on a surface, so the untextured fills below get a picture of one
            // white pixel to go with.
            const uint32_t white = 0xFFFFFFFFu;
            auto whitePicture = b.graphic();
            ASSERT_TRUE(whitePicture->makePictureFromArray(&white, 1, 1, true, true, false, nullptr));
            // The same shapes through two kinds of buffer. The second set is moved down by 70,
            // which keeps it clear of the first, whose lowest point is y = 34.
            for (int kind : {ZBatch::kDynamicTransformed, ZBatch::kDynamicLit}) {
                const float y = kind == ZBatch::kDynamicLit ? 70.0f : 0.0f;
                auto batch = b.batch();
                ASSERT_TRUE(batch->allocateBuffer(60, kind));
                batch->beginBatch(picture.get());
                batch->blitRect(0, 0, 16, 16, 4, 4 + y, false, false);
                batch->blitRect(0, 0, 16, 16, 24, 4 + y, true, false);
                batch->blitRectScaled(0, 0, 16, 16, 52, 12 + y, 2, 1, 0, 0);
                batch->blitRectFx(0, 0, 16, 16, 84, 4 + y, 90, 1, 1, false, false, 0, 0);
                batch->blitArbitraryQuad(0, 0, 16, 0, 16, 16, 0, 16, 104, 4 + y, 120, 4 + y, 120, 20 + y, 104,
                                         20 + y);
                batch->endBatch();
                // Changing the picture means ending the batch and beginning it again on the other
                // surface; the buffer is allocated once for both.
                batch->beginBatch(whitePicture.get());
                batch->fillRect(130, 4 + y, 150, 20 + y, 0, 1, 0, 1);
                batch->fillTriangle(160, 4 + y, 190, 4 + y, 160, 34 + y, 1, 0, 1, 1);
                batch->endBatch();
            }
            auto screen = b.batch();
            ASSERT_TRUE(screen->allocateBuffer(30, ZBatch::kDynamicTransformed));
            screen->beginBatch(picture.get());
            // Each corner has its own colour, so the values between them are interpolated. The
            // tolerance of 1 leaves room for the two rasterisers to round that differently.
            screen->blitTriangleZColored(0, 0, 16, 0, 0, 16, 20, 40, 0.5f, 1, 1, 0, 0, 60, 40, 0.5f, 1, 0, 1,
                                         0, 20, 60, 0.5f, 1, 0, 0, 1);
            screen->endBatch();
        },
        1);
}

TEST_F(ZGLGoldenFrame, PrimitivesCoverTheSamePixels) {
    compare(
        [](Backend& b) {
            auto g = b.graphic();
            g->drawRect(10, 10, 60, 30, 1, 1, 1, 1);
            // Edges off the pixel grid: both back ends must agree on which border pixels are
            // covered.
            g->drawRect(70.5f, 10.5f, 90.25f, 30.75f, 1, 0, 0, 1);
            g->fillQuad(100, 10, 140, 10, 140, 30, 100, 30, 0, 0, 1, 1);
            // Horizontal, vertical and diagonal lines, where rasterisers can disagree about end
            // points and the steps between them.
            g->drawLine(10, 50, 60, 50, 1, 1, 0, 1);
            g->drawLine(10, 60, 10, 100, 0, 1, 1, 1);
            g->drawLine(20, 60, 60, 100, 1, 0, 1, 1);
            // Points at x 80, 83, 86, 89 and 92. The two empty pixels between them would reveal a
            // point that is too large or shifted.
            for (int i = 0; i < 5; ++i)
                g->plotPixel(static_cast<float>(80 + i * 3), 60, 1, 1, 1, 1);
            g->plotPixel(80, 70, 1, 1, 1, 0); // alpha 0: nothing
        },
        0);
}

TEST_F(ZGLGoldenFrame, LinearFilteringStaysWithinRounding) {
    compare(
        [](Backend& b) {
            const auto pixels = pattern(16, 16);
            auto g = b.picture(pixels, 16, 16);
            // Turns on filtering, so most pixels mix neighbouring texels and depend on the
            // rasteriser's weights. The pattern's blue jumps by 60 between (7, 7) and (8, 7),
            // where small weight differences show most; hence the wider tolerance of 4.
            g->setTextureQuality(true);
            g->blitRectFx(0, 0, 16, 16, 40, 40, 0, 3, false, false, 0, 0);
            // Uneven factors, 60 / 16 = 3.75 across and 120 / 16 = 7.5 down, so the sampling
            // points fall at many different places within a texel.
            g->stretchAlphaRect(0, 0, 16, 16, 120, 20, 180, 140, 1, 0, false, false, 0, 0);
        },
        4);
}

// Bitmap-font text through the shared text batch of the renderer.
TEST_F(ZGLGoldenFrame, TextGlyphs) {
    compare(
        [](Backend& b) {
            // Fills in the fields these glyphs need and leaves the rest at the record's defaults.
            // The glyphs share a bottom row of 9 and a height of 12.
            auto glyph = [](int codePoint, int x1, int x2, int advance, int extra, int yOffset) {
                ZGlyphRecord r;
                r.codePoint = codePoint;
                r.x1 = static_cast<int16_t>(x1);
                r.x2 = static_cast<int16_t>(x2);
                r.y2 = 9;
                r.advance = static_cast<int16_t>(advance);
                r.height = 12;
                r.extraAdvance = extra;
                r.yOffset = yOffset;
                return r;
            };
            // B has an extra advance and a vertical offset, so a back end that placed it like A
            // would differ. The empty record closes the table. Being static, the table is built in
            // the first run of the scene and used again in the second.
            static const ZGlyphRecord glyphs[] = {glyph('A', 0, 5, 7, 0, 0), glyph('B', 8, 13, 8, 1, 2),
                                                  glyph(' ', 16, 19, 4, 0, 0), ZGlyphRecord{}};
            // Columns 16 to 19, the ones the space glyph covers, are fully transparent, so a space
            // that gets drawn leaves no mark. Elsewhere the colour changes with column and row,
            // which shows a glyph cut from the wrong place.
            std::vector<uint32_t> page(32 * 32);
            for (int y = 0; y < 32; ++y)
                for (int x = 0; x < 32; ++x)
                    page[static_cast<size_t>(y * 32 + x)] =
                        x >= 16 && x <= 19 ? 0
                                           : ZImage::pack(static_cast<unsigned>(x * 8 + 7),
                                                          static_cast<unsigned>(y * 20 + 5),
                                                          static_cast<unsigned>(255 - x * 3), 255);
            auto pageGraphic = b.picture(page, 32, 32);
            ZText::setDefaultEncoding(ZTextFace::kEncodingUtf8);
            ZText face;
            face.setGlyphTable(glyphs);
            // The face is handed a bare pointer, so the page has to outlive it. Declared earlier
            // in the scene, the page is destroyed after the face.
            face.setPageGraphic(pageGraphic.get(), 0);
            face.drawString("AB A", 10, 20, 0.5f, -1);
            face.drawStringFromRight("AB", 100, 40, 0);
            face.drawStringF("AB", 110.0f, 60.0f, 0.5f, 2.0f, -1);
            // Quarter-pixel positions, still with tolerance 0: both renderers must place the glyph
            // on the same pixels.
            face.drawStringF("A", 70.75f, 5.25f, 0.0f, 1.0f, -1);
        },
        0);
}

} // namespace
