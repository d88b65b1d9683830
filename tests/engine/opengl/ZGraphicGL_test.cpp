// OpenGL surfaces on a real OpenGL context: how pictures are laid into textures, the settings
// each surface keeps, re-uploads, render targets (nested, lost, failing) and the masked blit
// without two texture stages.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/graphic/ZGLDrawingState.h"
#include "engine/graphic/ZGraphicGL.h"
#include "engine/image/ZImage.h"
#include "engine/input/ZInput.h"
#include "platform/gl/Gl.h"
#include "platform/gl/GlSeams.h"
#include "support/GLTestWindow.h"
#include "support/TraceCapture.h"

namespace {

using namespace Platform::GL;
using testsupport::GLTestWindow;
using testsupport::TraceCapture;

std::vector<uint32_t> solid(int w, int h, uint32_t pixel) {
    return std::vector<uint32_t>(static_cast<size_t>(w * h), pixel);
}

// Hides both names under which a driver may offer rectangle textures, since one left visible could
// still switch them on. Call it before the window is made: the window learns the driver's
// extensions at creation.
void hideRectangleTextures() {
    Seams::hideExtension("GL_NV_texture_rectangle");
    Seams::hideExtension("GL_EXT_texture_rectangle");
}

// Untiled sides are rounded up to a power of two: 300 x 200 becomes a 512 x 256 rectangle texture.
// Without rectangles, or with mipmapping, both sides take the larger value, 512 x 512. The
// divisors turn texel positions into texture coordinates: GL_TEXTURE_2D is addressed from 0 to 1,
// so they equal the texture size, while rectangle textures are addressed in texels, so they are 1.
TEST(ZGraphicGLLayout, PicturesAreLaidIntoTexturesByTheRules) {
    struct Case {
        const char* name;
        bool nonSquare;
        int width, height;
        bool tiled, mipmapping;
        int textureWidth, textureHeight;
        GLenum target;
        float divisorX, divisorY;
        int textures;
    } cases[] = {
        {"300 x 200 without rectangles", false, 300, 200, false, false, 512, 512, GL_TEXTURE_2D, 512, 512, 1},
        {"300 x 200 with rectangles", true, 300, 200, false, false, 512, 256, GL_TEXTURE_RECTANGLE, 1, 1, 1},
        {"256 x 256 with rectangles", true, 256, 256, false, false, 256, 256, GL_TEXTURE_2D, 256, 256, 1},
        {"mipmapped: square", true, 300, 200, false, true, 512, 512, GL_TEXTURE_2D, 512, 512, 1},
        {"30 x 20 untiled", true, 30, 20, false, false, 32, 32, GL_TEXTURE_2D, 32, 32, 1},
        {"30 x 20 tiled", false, 30, 20, true, false, 64, 64, GL_TEXTURE_2D, 64, 64, 1},
        {"800 x 600 tiled", true, 800, 600, true, false, 512, 512, GL_TEXTURE_2D, 512, 512, 2},
        {"1024 x 768 tiled", true, 1024, 768, true, false, 512, 512, GL_TEXTURE_2D, 512, 512, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.nonSquare)
            hideRectangleTextures();
        GLTestWindow w(64, 64);
        RAVEN_REQUIRE_GL(w);
        ASSERT_EQ(w->supportsNonSquareTextures(), c.nonSquare);
        const auto pixels = solid(c.width, c.height, 0xFF336699u);
        ZGraphicGL g;
        g.setMipmapping(c.mipmapping);
        ASSERT_TRUE(g.makePictureFromArray(pixels.data(), c.width, c.height, true, true, c.tiled, nullptr));
        EXPECT_EQ(g.textureCount(), c.textures);
        EXPECT_EQ(g.getTextureWidth(), static_cast<float>(c.textureWidth));
        EXPECT_EQ(g.getTextureHeight(), static_cast<float>(c.textureHeight));
        EXPECT_EQ(g.textureTarget(0), c.target);
        EXPECT_EQ(g.getTexelDivisorX(), c.divisorX);
        EXPECT_EQ(g.getTexelDivisorY(), c.divisorY);
        EXPECT_EQ(g.getWidth(), static_cast<float>(c.width));
        // What the driver holds matches.
        glBindTexture(c.target, g.textureId(0));
        // Starts at 0, so a query that OpenGL rejects leaves a value no case expects.
        GLint width = 0;
        glGetTexLevelParameteriv(c.target, 0, GL_TEXTURE_WIDTH, &width);
        EXPECT_EQ(width, c.textureWidth);
        if (c.mipmapping) {
            GLint lastLevel = 0;
            // Each level halves the one before, and 512 halved nine times is 1, so level 9 must
            // exist and be the last.
            glGetTexLevelParameteriv(c.target, 9, GL_TEXTURE_WIDTH, &lastLevel);
            EXPECT_EQ(lastLevel, 1) << "levels down to 1 x 1";
        }
    }
    // 1024 x 768 with rectangles: the two lower textures are 512 x 256 rectangles.
    GLTestWindow w(64, 64);
    RAVEN_REQUIRE_GL(w);
    const auto pixels = solid(1024, 768, 0xFF000000u);
    ZGraphicGL g;
    ASSERT_TRUE(g.makePictureFromArray(pixels.data(), 1024, 768, true, true, true, nullptr));
    ASSERT_EQ(g.tileCount(), 4);
    // Two columns by two rows make the four tiles. The first row takes 512 of the 768 lines and
    // leaves 256, and index 2 is the first tile of that lower row.
    EXPECT_EQ(g.textureTarget(2), GL_TEXTURE_RECTANGLE);
    EXPECT_EQ(g.divisorX(2), 1.0f);
}

TEST(ZGraphicGLSettings, FormatsFiltersWrapBlendsAndBlitColour) {
    GLTestWindow w(64, 64);
    RAVEN_REQUIRE_GL(w);
    const auto pixels = solid(4, 4, 0x80FFFFFFu);
    struct Format {
        bool trueColor, alpha;
        GLenum expected;
    } formats[] = {
        {true, true, GL_RGBA8}, {false, true, GL_RGBA}, {true, false, GL_RGB8}, {false, false, GL_RGB}};
    // The two flags act separately: alpha chooses between RGBA and RGB, and true colour chooses
    // the sized format with eight bits a channel over the unsized one, where the driver picks the
    // depth.
    for (const Format& f : formats) {
        ZGraphicGL g;
        ASSERT_TRUE(g.makePictureFromArray(pixels.data(), 4, 4, f.trueColor, f.alpha, false, nullptr));
        EXPECT_EQ(g.internalFormat(0), f.expected);
    }

    // A surface with no picture keeps its settings too. Quality and mipmapping together choose one
    // filter, so each is switched while the other is on: turning quality off under mipmapping must
    // give GL_NEAREST_MIPMAP_NEAREST and not plain GL_NEAREST.
    ZGraphicGL g;
    EXPECT_EQ(g.filter(), GL_NEAREST);
    g.setTextureQuality(true);
    EXPECT_EQ(g.filter(), GL_LINEAR);
    g.setMipmapping(true);
    EXPECT_EQ(g.filter(), GL_LINEAR_MIPMAP_LINEAR);
    g.setTextureQuality(false);
    EXPECT_EQ(g.filter(), GL_NEAREST_MIPMAP_NEAREST);
    g.setTextureQuality(true);
    EXPECT_EQ(g.filter(), GL_LINEAR_MIPMAP_LINEAR);
    g.setMipmapping(false);
    EXPECT_EQ(g.filter(), GL_LINEAR);

    const GLenum wraps[] = {GL_CLAMP_TO_EDGE, GL_REPEAT, GL_MIRRORED_REPEAT};
    for (int kind = 0; kind < 3; ++kind) {
        g.setTextureWrap(kind);
        EXPECT_EQ(g.wrap(), wraps[kind]);
    }
    g.setTextureWrap(7);
    EXPECT_EQ(g.wrap(), GL_MIRRORED_REPEAT);

    struct Mode {
        int mode;
        GLenum source, destination;
    } modes[] = {{0, GL_SRC_ALPHA, GL_ONE},           {1, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA},
                 {2, GL_ONE, GL_ONE_MINUS_SRC_ALPHA}, {3, GL_ZERO, GL_ONE_MINUS_SRC_ALPHA},
                 {4, GL_SRC_ALPHA, GL_ONE},           {5, GL_ZERO, GL_SRC_COLOR},
                 {6, GL_ZERO, GL_SRC_COLOR}}; // other modes change nothing
    // The rows depend on their order: mode 6 is unknown and keeps the pair that mode 5 set just
    // before it.
    for (const Mode& m : modes) {
        g.setBlendMode(m.mode);
        EXPECT_EQ(g.sourceBlend(), m.source) << m.mode;
        EXPECT_EQ(g.destinationBlend(), m.destination) << m.mode;
    }
    const GLenum kinds[] = {GL_ZERO,
                            GL_ONE,
                            GL_DST_COLOR,
                            GL_ONE_MINUS_DST_COLOR,
                            GL_SRC_ALPHA,
                            GL_ONE_MINUS_SRC_ALPHA,
                            GL_DST_ALPHA,
                            GL_ONE_MINUS_DST_ALPHA,
                            GL_SRC_ALPHA_SATURATE,
                            GL_SRC_COLOR,
                            GL_ONE_MINUS_SRC_COLOR};
    for (int kind = 0; kind <= 10; ++kind) {
        g.setBlendFunctions(kind, kind);
        EXPECT_EQ(g.sourceBlend(), kinds[kind]);
        EXPECT_EQ(g.destinationBlend(), kinds[kind]);
    }
    // Unlike setBlendMode, out-of-range numbers here do not keep the old pair. The loop ended with
    // GL_ONE_MINUS_SRC_COLOR on both sides, and now the source falls back to GL_SRC_ALPHA and the
    // destination to GL_ONE.
    g.setBlendFunctions(11, -1);
    EXPECT_EQ(g.sourceBlend(), GL_SRC_ALPHA);
    EXPECT_EQ(g.destinationBlend(), GL_ONE);

    g.setBlitColor(2, 0.5f, -1, 1);
    EXPECT_EQ(g.blitColor()[0], 1.0f);
    EXPECT_EQ(g.blitColor()[1], 0.5f);
    EXPECT_EQ(g.blitColor()[2], 0.0f);
    EXPECT_EQ(g.blitColor()[3], 1.0f);
    EXPECT_TRUE(g.isBlitColorNotWhite());
    g.setBlitColor(1, 1, 1, 1);
    EXPECT_FALSE(g.isBlitColorNotWhite());

    // The first argument goes into the highest byte: 0x30 << 16 | 0x20 << 8 | 0x10 is 0x302010.
    // With the key off the stored value is 0, though the same three bytes are passed.
    g.setColorKey(true, 0x30, 0x20, 0x10);
    EXPECT_EQ(g.colorKey(), 0x302010u);
    g.setColorKey(false, 0x30, 0x20, 0x10);
    EXPECT_EQ(g.colorKey(), 0u);
}

TEST(ZGraphicGLPictures, ReuploadsReuseTheirTexturesAndLoadsKeepTheirModes) {
    GLTestWindow w(32, 32);
    RAVEN_REQUIRE_GL(w);
    std::vector<uint32_t> pixels = solid(8, 8, ZImage::pack(255, 0, 0, 255));
    ZGraphicGL g;
    g.reuploadPixels(); // nothing remembered yet: nothing happens
    EXPECT_EQ(g.textureCount(), 0);
    ASSERT_TRUE(g.makePictureFromArray(pixels.data(), 8, 8, true, false, false, nullptr));
    const GLuint id = g.textureId(0);
    // Changes the caller's own array, not the surface. The re-upload below draws green, so the
    // surface goes back to this array, which must therefore stay alive as long as re-uploads may
    // happen.
    std::fill(pixels.begin(), pixels.end(), ZImage::pack(0, 255, 0, 255));
    g.reuploadPixels();
    EXPECT_EQ(g.textureId(0), id);
    w.clear(0, 0, 0);
    g.blitRect(0, 0, 8, 8, 0, 0, false, false);
    EXPECT_EQ(w.pixel(3, 3), 0xFF00FF00u);
    // The same size again keeps the texture; a new size makes another.
    ASSERT_TRUE(g.makePictureFromArray(pixels.data(), 8, 8, true, false, false, nullptr));
    EXPECT_EQ(g.textureId(0), id);
    const auto larger = solid(20, 20, 0xFFFFFFFFu);
    ASSERT_TRUE(g.makePictureFromArray(larger.data(), 20, 20, true, false, false, nullptr));
    EXPECT_EQ(g.getTextureWidth(), 32.0f);
    g.freePicture();
    EXPECT_EQ(g.textureCount(), 0);
    EXPECT_EQ(g.textureId(0), 0u);
    w.clear(0, 0, 0);
    g.blitRect(0, 0, 8, 8, 0, 0, false, false); // an empty surface draws nothing
    EXPECT_EQ(w.pixel(3, 3), 0xFF000000u);

    // A picture from a file in memory: decode only, then upload what was decoded.
    const std::vector<uint8_t>& png = ZInput::defaultPointerPng();
    ZGraphicGL loaded;
    // The same bytes load fine in the next call, so what is refused here is the 3, which is not
    // accepted as a loading step.
    EXPECT_FALSE(loaded.loadPictureFromMemory("p.png", png.data(), static_cast<int>(png.size()), true, true,
                                              false, 3, nullptr));
    ASSERT_TRUE(loaded.loadPictureFromMemory("p.png", png.data(), static_cast<int>(png.size()), true, true,
                                             false, ZGraphic::kDecodeOnly, nullptr));
    EXPECT_EQ(loaded.textureCount(), 0);
    EXPECT_EQ(loaded.getWidth(), static_cast<float>(ZInput::kPointerWidth));
    // Needs no file data, because it uploads the picture held since the decode call. A successful
    // upload uses that picture up, which is why the same call fails the second time.
    ASSERT_TRUE(loaded.loadPictureFromMemory(nullptr, nullptr, 0, true, true, false, ZGraphic::kUploadDecoded,
                                             nullptr));
    EXPECT_EQ(loaded.textureCount(), 1);
    EXPECT_TRUE(loaded.hasAlpha());
    EXPECT_FALSE(loaded.loadPictureFromMemory(nullptr, nullptr, 0, true, true, false,
                                              ZGraphic::kUploadDecoded, nullptr))
        << "nothing decoded is left";
    // A mask smaller than its picture is refused.
    TraceCapture traces;
    const uint32_t one = 0xFFFFFFFFu;
    ZImage tiny;
    tiny.setPixels(1, 1, true, std::make_unique<uint32_t[]>(1));
    tiny.getPixels()[0] = one;
    std::unique_ptr<unsigned char[]> tinyPng;
    int32_t tinySize = 0;
    ASSERT_TRUE(tiny.encode(ZImage::kPng, tinyPng, tinySize, 94));
    EXPECT_FALSE(loaded.loadPictureWithMaskFromMemory("p.png", png.data(), static_cast<int>(png.size()),
                                                      "m.png", tinyPng.get(), tinySize, true, false, 0,
                                                      nullptr));
    EXPECT_TRUE(traces.contains("OpenGL: mask 1x1 is smaller than its picture 16x23, ERROR"));
}

// Shared ground for the render target tests: a black 160 x 120 window and a surface without a
// picture. What pen draws goes to the innermost open target, or to the window when none is open,
// so a test steers it by opening and closing targets.
class ZGraphicGLTargets : public ::testing::Test {
protected:
    void SetUp() override {
        // Missing OpenGL skips the test, while a window that fails although OpenGL is there is an
        // error. Either way gtest does not run the test body.
        if (w.unavailable())
            GTEST_SKIP() << "no OpenGL here: " << w.why();
        ASSERT_TRUE(w.ok());
        w.clear(0, 0, 0);
    }
    GLTestWindow w{160, 120};
    ZGraphicGL pen;
};

TEST_F(ZGraphicGLTargets, SizesOfTargets) {
    ZGraphicGL t;
    // Both sides round up on their own, 100 to 128 and 50 to 64. The result is not square, so it
    // is a rectangle texture with a divisor of 1.
    ASSERT_TRUE(t.makeRenderTarget(100, 50, true, true, false));
    EXPECT_TRUE(t.isRenderTarget());
    EXPECT_EQ(t.getTextureWidth(), 128.0f);
    EXPECT_EQ(t.getTextureHeight(), 64.0f);
    EXPECT_EQ(t.textureTarget(0), GL_TEXTURE_RECTANGLE);
    EXPECT_EQ(t.getTexelDivisorX(), 1.0f);
    EXPECT_EQ(t.getWidth(), 100.0f);
    ASSERT_TRUE(t.makeRenderTarget(10, 10, true, true, true));
    EXPECT_EQ(t.getTextureWidth(), 64.0f);
    EXPECT_EQ(t.textureTarget(0), GL_TEXTURE_2D);
    // An ordinary picture is no target: opening it does nothing, it is never lost.
    const uint32_t white = 0xFFFFFFFFu;
    ZGraphicGL picture;
    ASSERT_TRUE(picture.makePictureFromArray(&white, 1, 1, true, true, false, nullptr));
    picture.beginRenderToTarget();
    // Slot 0 holds the innermost open target and is null while drawing goes to the window.
    EXPECT_EQ(ZGLDrawingState::shared().openTargets[0], nullptr);
    EXPECT_FALSE(picture.wasRenderTargetLost());
}

TEST_F(ZGraphicGLTargets, FifthNestedTargetDropsTheOldest) {
    ZGraphicGL targets[5];
    for (ZGraphicGL& t : targets)
        ASSERT_TRUE(t.makeRenderTarget(32, 32, true, true, false));
    // The stack has room for four, newest first. After five openings it holds targets 4, 3, 2 and
    // 1, and target 0 has been pushed out.
    for (ZGraphicGL& t : targets)
        t.beginRenderToTarget();
    ZGLDrawingState& s = ZGLDrawingState::shared();
    EXPECT_EQ(s.openTargets[0], &targets[4]);
    EXPECT_EQ(s.openTargets[3], &targets[1]);
    // Closing four returns to the screen: the first target fell off the stack.
    for (int i = 4; i >= 1; --i) {
        EXPECT_EQ(s.openTargets[0], &targets[i]);
        targets[i].endRenderToTarget();
    }
    EXPECT_EQ(s.openTargets[0], nullptr);
    EXPECT_FALSE(w->isTargetMode());
    pen.drawRect(0, 0, 10, 10, 1, 1, 1, 1);
    EXPECT_EQ(w.pixel(5, 5), 0xFFFFFFFFu);
}

TEST_F(ZGraphicGLTargets, TargetLeftOpenIsEndedWhenTheFrameEnds) {
    ZGraphicGL t;
    ASSERT_TRUE(t.makeRenderTarget(32, 32, true, true, false));
    TraceCapture traces;
    t.beginRenderToTarget();
    pen.drawRect(0, 0, 8, 8, 1, 0, 0, 1);
    // The frame ends with the target still open. The flip has to trace the slip and close the
    // target, or the clear after it would go into the target instead of the window.
    w->flipBackBuffer(false);
    EXPECT_TRUE(traces.contains("OpenGL: missing endRenderToTarget"));
    EXPECT_FALSE(w->isTargetMode());
    w.clear(0, 0, 0);
    // What was drawn before the forced end is kept. The 8 x 8 red square lands at 20 to 27, so
    // (24, 24) is red, while (30, 30) lies in the blitted area but is transparent there.
    t.blitAlphaRect(0, 0, 32, 32, 20, 20, false, false);
    EXPECT_EQ(w.pixel(24, 24), 0xFFFF0000u);
    EXPECT_EQ(w.pixel(30, 30), 0xFF000000u);
}

TEST_F(ZGraphicGLTargets, TargetDeletedWhileOpenHandsDrawingBack) {
    ZGraphicGL outer;
    ASSERT_TRUE(outer.makeRenderTarget(32, 32, true, true, false));
    outer.beginRenderToTarget();
    {
        // Lives only inside this block: its destructor runs while it is still the open target and
        // has to take itself off the stack, which would otherwise keep a dangling pointer.
        ZGraphicGL inner;
        ASSERT_TRUE(inner.makeRenderTarget(32, 32, true, true, false));
        inner.beginRenderToTarget();
    }
    // Drawing is back in the outer target, and after it on the screen.
    EXPECT_EQ(ZGLDrawingState::shared().openTargets[0], &outer);
    pen.drawRect(0, 0, 4, 4, 1, 0, 0, 1);
    outer.freePicture();
    EXPECT_EQ(ZGLDrawingState::shared().openTargets[0], nullptr);
    EXPECT_FALSE(w->isTargetMode());
    pen.drawRect(0, 0, 10, 10, 1, 1, 1, 1);
    EXPECT_EQ(w.pixel(5, 5), 0xFFFFFFFFu);
}

// A lost pbuffer stays lost: the target says so once and is made again, empty and usable.
TEST_F(ZGraphicGLTargets, LostTargetIsReportedOnceAndWorksAgain) {
    ZGraphicGL t;
    ASSERT_TRUE(t.makeRenderTarget(32, 32, true, true, false));
    t.beginRenderToTarget();
    pen.drawRect(0, 0, 32, 32, 0, 0, 1, 1);
    t.endRenderToTarget();
    EXPECT_FALSE(t.wasRenderTargetLost());
    Seams::losePbuffers();
    // Asking changes the state: the first call answers true and clears the report, so a caller has
    // to redraw the target's content on that answer.
    EXPECT_TRUE(t.wasRenderTargetLost());
    EXPECT_FALSE(t.wasRenderTargetLost());
    t.beginRenderToTarget(); // a new target is cleared when it is first opened
    pen.drawRect(0, 0, 4, 4, 0, 1, 0, 1);
    t.endRenderToTarget();
    t.blitAlphaRect(0, 0, 32, 32, 40, 40, false, false);
    EXPECT_EQ(w.pixel(41, 41), 0xFF00FF00u);
    EXPECT_EQ(w.pixel(50, 50), 0xFF000000u) << "the old blue content is gone";
}

TEST_F(ZGraphicGLTargets, FailedPbuffersLeaveAnEmptySurface) {
    // Listed in the order a pbuffer is set up: format, pbuffer, device context, OpenGL context.
    // The last two steps share one trace line, so the line alone does not tell which of them
    // failed.
    struct Case {
        Seams::Call call;
        const char* line;
    } cases[] = {{Seams::Call::ChoosePixelFormatArb, "OpenGL: wglChoosePixelFormatARB ERROR"},
                 {Seams::Call::CreatePbuffer, "OpenGL: wglCreatePbufferARB ERROR"},
                 {Seams::Call::GetPbufferDC, "OpenGL: no context for the render target's pbuffer, ERROR"},
                 {Seams::Call::CreateContext, "OpenGL: no context for the render target's pbuffer, ERROR"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        TraceCapture traces;
        // The fixture's window already has its context here, so the fault strikes the render
        // target and not the window.
        Seams::failCall(c.call);
        ZGraphicGL t;
        EXPECT_FALSE(t.makeRenderTarget(32, 32, true, true, false));
        EXPECT_FALSE(t.isRenderTarget());
        EXPECT_EQ(t.textureCount(), 0);
        EXPECT_TRUE(traces.contains(c.line));
    }
    // The window still draws.
    pen.drawRect(0, 0, 10, 10, 1, 1, 1, 1);
    EXPECT_EQ(w.pixel(5, 5), 0xFFFFFFFFu);
}

TEST(ZGraphicGLMask, NoMaskedBlitWithoutTwoTextureStages) {
    Seams::hideEntryPoint("glActiveTextureARB");
    GLTestWindow w(64, 64);
    RAVEN_REQUIRE_GL(w);
    ASSERT_FALSE(w->hasMultitexture());
    w.clear(0, 0, 0);
    const auto pixels = solid(8, 8, 0xFFFFFFFFu);
    ZGraphicGL picture, mask;
    ASSERT_TRUE(picture.makePictureFromArray(pixels.data(), 8, 8, true, true, false, nullptr));
    ASSERT_TRUE(mask.makePictureFromArray(pixels.data(), 8, 8, true, true, false, nullptr));
    // Picture and mask are both opaque white, so any drawing at all would turn (12, 12) white.
    // Black shows that the blit is dropped as a whole and not done without the mask.
    picture.blitMaskedRect(0, 0, 8, 8, &mask, 0, 0, 8, 8, 10, 10, 18, 18, false, false);
    EXPECT_EQ(w.pixel(12, 12), 0xFF000000u);
}

} // namespace
