// The OpenGL layer's triangle queue under the OpenGL surfaces: consecutive draws with the same
// state reach the driver as one call, and the picture is the same, pixel for pixel, as with
// one call per draw.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/graphic/ZGraphicGL.h"
#include "platform/gl/Gl.h"
#include "platform/gl/GlSeams.h"
#include "platform/gl/Wgl.h"
#include "support/GLTestWindow.h"

namespace TriangleQueueTest {

using namespace Platform::GL;
using testsupport::GLTestWindow;

constexpr int kWidth = 128;
constexpr int kHeight = 96;

std::vector<uint32_t> pattern(int w, int h, uint32_t alpha) {
    std::vector<uint32_t> p(static_cast<size_t>(w * h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            p[static_cast<size_t>(y * w + x)] =
                alpha << 24 | static_cast<uint32_t>((x * 37 + y * 11) & 0xFF) << 16 |
                static_cast<uint32_t>((x ^ y) * 9 & 0xFF) << 8 | static_cast<uint32_t>((y * 23 + 5) & 0xFF);
    return p;
}

struct Pictures {
    Pictures() {
        const auto opaque = pattern(24, 16, 255);
        const auto seeThrough = pattern(16, 16, 160);
        const auto big = pattern(300, 90, 255);
        solid.makePictureFromArray(opaque.data(), 24, 16, true, false, false, nullptr);
        blended.makePictureFromArray(seeThrough.data(), 16, 16, true, true, false, nullptr);
        blended.setBlendMode(1);
        tiled.makePictureFromArray(big.data(), 300, 90, true, false, true, nullptr);
    }
    ZGraphicGL solid, blended, tiled;
};

// Runs of same-state blits (opaque, then overlapping blended ones whose order shows), tinted
// ones with a colour change between them, untextured rectangles, turned and zoomed blits (a
// matrix change each), a quad across the pieces of a tiled picture, and again plain blits.
void drawScene(GLTestWindow& w, Pictures& p) {
    w.clear(0.1f, 0.2f, 0.3f);
    for (int i = 0; i < 40; ++i)
        p.solid.blitRectF(0, 0, 24, 16, static_cast<float>(i * 3 % 110) + 0.25f * static_cast<float>(i % 4),
                          static_cast<float>(i * 7 % 80) + 0.5f, i % 3 == 0, i % 5 == 0);
    for (int i = 0; i < 30; ++i)
        p.blended.blitAlphaRectF(0, 0, 16, 16, static_cast<float>(i * 5 % 100),
                                 static_cast<float>(i * 3 % 70), false, i % 2 == 0);
    for (int i = 0; i < 6; ++i) {
        p.blended.setBlitColor(1, 0.5f + 0.08f * static_cast<float>(i), 0.25f, 0.75f);
        p.blended.blitAlphaRectF(0, 0, 16, 16, 10.0f + 12.0f * static_cast<float>(i), 60, false, false);
        p.blended.blitAlphaRectF(0, 0, 16, 16, 14.0f + 12.0f * static_cast<float>(i), 64, false, false);
    }
    p.blended.setBlitColor(1, 1, 1, 1);
    for (int i = 0; i < 5; ++i)
        p.solid.drawRect(5.0f * static_cast<float>(i), 2, 5.0f * static_cast<float>(i) + 9, 30,
                         0.2f * static_cast<float>(i), 0.9f, 0.4f, 0.5f);
    for (int i = 0; i < 4; ++i)
        p.blended.blitAlphaRectFxF(0, 0, 16, 16, 40.0f + 15.0f * static_cast<float>(i), 30,
                                   20.0f * static_cast<float>(i), 1.0f + 0.3f * static_cast<float>(i), 0.8f,
                                   false, false, 0, 0);
    p.tiled.blitArbitraryQuad(0, 0, 300, 0, 300, 90, 0, 90, 3, 5, 120, 12, 110, 90, 8, 80);
    for (int i = 0; i < 10; ++i)
        p.solid.blitRectF(0, 0, 24, 16, 100.0f - static_cast<float>(i * 9), 70.0f - static_cast<float>(i * 4),
                          false, false);
}

// Queueing back on when the test ends, however it ends.
struct QueueingRestored {
    ~QueueingRestored() { Seams::setDrawQueueing(true); }
};

std::vector<uint32_t> picture(GLTestWindow& w) {
    const auto pixels = w.picture();
    return std::vector<uint32_t>(pixels.get(), pixels.get() + kWidth * kHeight);
}

TEST(GlTriangleQueue, QueuedDrawsGiveThePictureOfOneCallEachInFewerCalls) {
    GLTestWindow w(kWidth, kHeight);
    RAVEN_REQUIRE_GL(w);
    QueueingRestored restored;
    Pictures p;
    struct Run {
        std::vector<uint32_t> pixels;
        long long draws = 0;
    } runs[2];
    for (int queued = 0; queued < 2; ++queued) {
        Seams::setDrawQueueing(queued == 1);
        drawScene(w, p); // the first frame lays the pictures into textures
        Seams::reset();
        drawScene(w, p);
        glFinish();
        runs[queued].draws = Seams::driverDrawCount();
        runs[queued].pixels = picture(w);
    }
    ASSERT_EQ(runs[0].pixels.size(), runs[1].pixels.size());
    int different = 0;
    for (size_t i = 0; i < runs[0].pixels.size(); ++i) {
        if (runs[0].pixels[i] != runs[1].pixels[i] && different++ < 5)
            ADD_FAILURE() << "pixel " << i % kWidth << "," << i / kWidth << ": " << std::hex
                          << runs[0].pixels[i] << " one call each, " << runs[1].pixels[i] << " queued";
    }
    EXPECT_EQ(different, 0);
    // The runs of 40, 30 and 10 blits go as one call each; every colour, matrix and texture
    // change still ends a call.
    EXPECT_GT(runs[0].draws, 100);
    EXPECT_LT(runs[1].draws, 45);
}

TEST(GlTriangleQueue, ARunOfBlitsIsOneCallUntilSomethingElseReachesTheDriver) {
    GLTestWindow w(kWidth, kHeight);
    RAVEN_REQUIRE_GL(w);
    QueueingRestored restored;
    Pictures p;
    p.solid.blitRectF(0, 0, 24, 16, 0, 0, false, false);
    glFinish();
    struct Case {
        const char* name;
        void (*after)(); // what reaches the driver after the run
        long long draws;
    } cases[] = {
        {"a read-back", [] { glFinish(); }, 1},
        {"an error query", [] { (void)glGetError(); }, 1},
        {"a state change", [] { glDisable(GL_BLEND); }, 1},
        {"a context switch", [] { wglMakeCurrent(wglGetCurrentDC(), wglGetCurrentContext()); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Seams::reset();
        for (int i = 0; i < 20; ++i)
            p.solid.blitRectF(0, 0, 24, 16, static_cast<float>(i * 5), static_cast<float>(i * 4), false,
                              false);
        EXPECT_EQ(Seams::driverDrawCount(), 0) << "still queued";
        c.after();
        EXPECT_EQ(Seams::driverDrawCount(), c.draws);
    }
    // An entry point the layer does not know would reach the driver past the queue: handing
    // one out stops the queueing.
    if (wglGetProcAddress("glBlendColor") != nullptr) {
        Seams::reset();
        for (int i = 0; i < 20; ++i)
            p.solid.blitRectF(0, 0, 24, 16, static_cast<float>(i * 5), static_cast<float>(i * 4), false,
                              false);
        EXPECT_EQ(Seams::driverDrawCount(), 20);
    }
}

} // namespace TriangleQueueTest
