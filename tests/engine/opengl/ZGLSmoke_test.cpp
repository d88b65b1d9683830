/*
 * Draws a rectangle, a picture, a single pixel and a render target's content into one window and
 * reads pixels back after each, with the blue clear at the start as the background for the checks
 * just outside the rectangles.
 */
#include <gtest/gtest.h>

#include "support/GLTestWindow.h"

#include "engine/graphic/ZGraphicGL.h"

using testsupport::GLTestWindow;

TEST(ZGLSmoke, DrawsAndReadsBack) {
    GLTestWindow w(64, 48);
    RAVEN_REQUIRE_GL(w);
    w.clear(0, 0, 1);
    ZGraphicGL g;
    g.drawRect(10, 5, 20, 15, 1, 0, 0, 1);
    EXPECT_EQ(w.pixel(0, 0), 0xFF0000FFu);
    EXPECT_EQ(w.pixel(10, 5), 0xFFFF0000u);
    EXPECT_EQ(w.pixel(19, 14), 0xFFFF0000u);
    EXPECT_EQ(w.pixel(20, 14), 0xFF0000FFu);
    EXPECT_EQ(w.pixel(19, 15), 0xFF0000FFu);
    // Picture pixels hold red in the lowest byte, while the values read back hold it in the third:
    // 0xFF0000FF goes in and 0xFFFF0000 comes out.
    uint32_t px[4] = {0xFF0000FFu, 0xFF00FF00u, 0xFFFF0000u, 0xFFFFFFFFu};
    ZGraphicGL pic;
    ASSERT_TRUE(pic.makePictureFromArray(px, 2, 2, true, false, false, nullptr));
    pic.blitRect(0, 0, 2, 2, 30, 30, false, false);
    EXPECT_EQ(w.pixel(30, 30), 0xFFFF0000u);
    EXPECT_EQ(w.pixel(31, 30), 0xFF00FF00u);
    EXPECT_EQ(w.pixel(30, 31), 0xFF0000FFu);
    EXPECT_EQ(w.pixel(31, 31), 0xFFFFFFFFu);
    g.plotPixel(40, 40, 0, 1, 0, 1);
    EXPECT_EQ(w.pixel(40, 40), 0xFF00FF00u);
    ZGraphicGL t;
    ASSERT_TRUE(t.makeRenderTarget(32, 32, true, true, false));
    t.beginRenderToTarget();
    g.drawRect(4, 4, 8, 6, 0, 1, 0, 1);
    t.endRenderToTarget();
    t.blitAlphaRect(0, 0, 32, 32, 0, 0, false, false);
    EXPECT_EQ(w.pixel(4, 4), 0xFF00FF00u);
    EXPECT_EQ(w.pixel(3, 4), 0xFF0000FFu);
    EXPECT_EQ(w.pixel(7, 5), 0xFF00FF00u);
    EXPECT_EQ(w.pixel(7, 6), 0xFF0000FFu);
}
