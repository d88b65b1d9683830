/*
 * Checks the corner arithmetic of quads on plain numbers, without a device. Rectangles are
 * compared corner by corner with values worked out by hand, and zoom, rotation and correction are
 * then checked against that plain result. Positions carry a shift of half a pixel, so a quad at
 * 100 starts at 99.5.
 */
#include "engine/batch/ZBatchGeometry.h"

#include <gtest/gtest.h>

namespace {

using namespace ZBatchGeometry;

// Corners come in the order top-left, top-right, bottom-left, bottom-right; the array references
// make the compiler insist on four.
void expectCorners(const Corner (&a)[4], const Corner (&b)[4]) {
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(a[i].x, b[i].x);
        EXPECT_FLOAT_EQ(a[i].y, b[i].y);
        EXPECT_FLOAT_EQ(a[i].u, b[i].u);
        EXPECT_FLOAT_EQ(a[i].v, b[i].v);
    }
}

// Texture coordinates are pixels over the texture size: 10 / 40 = 0.25 and 20 / 40 = 0.5. A flip
// swaps u or v between corners and leaves the positions alone.
TEST(ZBatchGeometry, PlainRectanglesWithFlips) {
    struct Case {
        bool flipX, flipY;
        Corner expected[4];
    } cases[] = {
        {false,
         false,
         {{99.5f, 49.5f, 0.25f, 0.5f},
          {109.5f, 49.5f, 0.5f, 0.5f},
          {99.5f, 69.5f, 0.25f, 1.0f},
          {109.5f, 69.5f, 0.5f, 1.0f}}},
        {true,
         false,
         {{99.5f, 49.5f, 0.5f, 0.5f},
          {109.5f, 49.5f, 0.25f, 0.5f},
          {99.5f, 69.5f, 0.5f, 1.0f},
          {109.5f, 69.5f, 0.25f, 1.0f}}},
        {false,
         true,
         {{99.5f, 49.5f, 0.25f, 1.0f},
          {109.5f, 49.5f, 0.5f, 1.0f},
          {99.5f, 69.5f, 0.25f, 0.5f},
          {109.5f, 69.5f, 0.5f, 0.5f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.flipX << c.flipY);
        Corner out[4];
        rectCorners(10, 20, 20, 40, 100, 50, 40, 40, c.flipX, c.flipY, out);
        expectCorners(out, c.expected);
    }
}

TEST(ZBatchGeometry, ZoomAndRotation) {
    // Identity effects equal the plain rectangle, also through the correction.
    Corner plain[4], fx[4];
    rectCorners(0, 0, 10, 10, 100, 100, 64, 64, false, true, plain);
    fxCorners(0, 0, 10, 10, 100, 100, 0, 1, 0, 0, 64, 64, false, true, fx);
    expectCorners(plain, fx);
    Correction correction{true, 1.25f, 0.75f, 3, 96};
    for (int i = 0; i < 4; ++i) {
        correct(correction, plain[i].x, plain[i].y);
        correct(correction, fx[i].x, fx[i].y);
    }
    expectCorners(plain, fx);
    EXPECT_FLOAT_EQ(plain[0].y, 99.5f * 0.75f + 96);

    // Zoom 2 grows the quad about its middle.
    Corner zoomed[4];
    // The middle is 104.5 and the half size 5 doubles to 10, giving 94.5 and 114.5.
    fxCorners(0, 0, 10, 10, 100, 100, 0, 2, 0, 0, 64, 64, false, false, zoomed);
    EXPECT_FLOAT_EQ(zoomed[0].x, 94.5f);
    EXPECT_FLOAT_EQ(zoomed[3].x, 114.5f);
    EXPECT_FLOAT_EQ(zoomed[0].y, 94.5f);
    EXPECT_FLOAT_EQ(zoomed[3].y, 114.5f);

    // A quarter turn is counter-clockwise on the screen: the top-left corner goes to the
    // bottom-left.
    Corner turned[4];
    fxCorners(0, 0, 10, 10, 100, 100, 90, 1, 0, 0, 64, 64, false, false, turned);
    // Compared with a tolerance, because sine and cosine of a quarter turn aren't exact in
    // floating point.
    EXPECT_NEAR(turned[0].x, 99.5f, 1e-4);
    EXPECT_NEAR(turned[0].y, 109.5f, 1e-4);
    EXPECT_NEAR(turned[1].x, 99.5f, 1e-4); // top-right to top-left
    EXPECT_NEAR(turned[1].y, 99.5f, 1e-4);

    // A default Correction is switched off and must leave the point untouched.
    Correction off;
    float x = 5, y = 6;
    correct(off, x, y);
    EXPECT_EQ(x, 5);
    EXPECT_EQ(y, 6);
}

} // namespace
