/*
 * Checks the matrix builders and the view, projection and viewport that ZViewState derives from
 * the window geometry. The view tests set a geometry, take transforms from worldView, enableClip,
 * worldMatrix or disableClip, and send game points through toPixel, which repeats the device's
 * arithmetic, so they compare pixels more than matrix elements. Order matters in ZViewState: the
 * geometry comes first, worldView sets the current view, and a clip is then laid over that view.
 */
#include "engine/window/ZMatrixHelpers.h"
#include "engine/window/ZViewState.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct Pixel {
    float x;
    float y;
};

// The path of a game-coordinate point to a back-buffer pixel: the batches negate y, then the
// view and the projection give device coordinates, which the viewport maps to pixels.
Pixel toPixel(const ZViewState::Transforms& t, const ZViewport& viewport, float gx, float gy) {
    const float in[4] = {gx, -gy, 0.0f, 1.0f};
    float viewed[4] = {};
    // A point is a row vector multiplied from the left, so the view applies before the projection
    // and a translation sits in row 3.
    for (int c = 0; c < 4; ++c)
        for (int k = 0; k < 4; ++k)
            viewed[c] += in[k] * t.view.at(k, c);
    float clip[4] = {};
    for (int c = 0; c < 4; ++c)
        for (int k = 0; k < 4; ++k)
            clip[c] += viewed[k] * t.projection.at(k, c);
    const float ndcX = clip[0] / clip[3];
    const float ndcY = clip[1] / clip[3];
    // Device coordinates run from -1 to 1 with y upwards, while pixels run downwards, hence 1 -
    // ndcY. For example, 0, 0 in a 1024 x 768 viewport gives 512, 384.
    return {viewport.x + (ndcX + 1.0f) * 0.5f * viewport.width,
            viewport.y + (1.0f - ndcY) * 0.5f * viewport.height};
}

void expectPixel(const Pixel& p, float x, float y) {
    EXPECT_NEAR(p.x, x, 1e-3f);
    EXPECT_NEAR(p.y, y, 1e-3f);
}

TEST(ZMatrixHelpers, BuildersAndAliasedProduct) {
    ZMatrix t;
    matrixTranslation(t, 3.0f, 4.0f, 5.0f);
    EXPECT_FLOAT_EQ(t.at(3, 0), 3.0f);
    EXPECT_FLOAT_EQ(t.at(3, 2), 5.0f);
    EXPECT_FLOAT_EQ(t.at(2, 2), 1.0f);

    ZMatrix r;
    matrixRotationZ(r, 0.5f);
    // With row vectors this sign placement turns the x axis towards positive y, which is
    // counter-clockwise when y points up.
    EXPECT_FLOAT_EQ(r.at(0, 1), std::sin(0.5f));
    EXPECT_FLOAT_EQ(r.at(1, 0), -std::sin(0.5f));

    ZMatrix o;
    matrixOrthographic(o, 800.0f, 600.0f, 2.0f, 6.0f);
    EXPECT_FLOAT_EQ(o.at(0, 0), 2.0f / 800.0f);
    EXPECT_FLOAT_EQ(o.at(1, 1), 2.0f / 600.0f);
    // Depth 2 to 6 is mapped to 0 to 1: the factor is 1 / (6 - 2) = 0.25 and the shift is -2 *
    // 0.25 = -0.5.
    EXPECT_FLOAT_EQ(o.at(2, 2), 0.25f);
    EXPECT_FLOAT_EQ(o.at(3, 2), -0.5f);
    ZMatrix o8;
    makeOrthoMatrix(o8, 800.0f, 600.0f, 2.0f, 6.0f);
    for (int i = 0; i < 16; ++i)
        EXPECT_FLOAT_EQ(o8.m[i], o.m[i]) << i;

    ZMatrix s;
    matrixScaling(s, 2.0f, 3.0f, 4.0f);
    ZMatrix expected;
    matrixMultiply(expected, r, s);
    // The output may be either operand or both.
    ZMatrix b = s;
    // Here the output is also the right operand; elements written too early would spoil the sums
    // still to be computed.
    matrixMultiply(b, r, b);
    ZMatrix a = r;
    matrixMultiply(a, a, s);
    ZMatrix both = r;
    ZMatrix square;
    matrixMultiply(square, r, r);
    matrixMultiply(both, both, both);
    ZMatrix viaSecondSet;
    // This variant takes its output last, whereas matrixMultiply takes it first.
    multiplyMatrix(r, s, viaSecondSet);
    for (int i = 0; i < 16; ++i) {
        EXPECT_FLOAT_EQ(b.m[i], expected.m[i]) << i;
        EXPECT_FLOAT_EQ(a.m[i], expected.m[i]) << i;
        EXPECT_FLOAT_EQ(both.m[i], square.m[i]) << i;
        EXPECT_FLOAT_EQ(viaSecondSet.m[i], expected.m[i]) << i;
    }
}

class ZViewStateTest : public ::testing::Test {
protected:
    // A 1024 x 768 game shown 1:1 in a window.
    void windowed() { view.setGeometry(1024, 768, 1024, 768, 1024, 768, 0, 0, false); }
    ZViewState view;
};

TEST_F(ZViewStateTest, IdentityViewMapsTheGameScreenOntoTheViewport) {
    windowed();
    const ZViewState::Transforms t = view.worldView(0, 0, 0, 1);
    const ZViewport vp = view.fullViewport();
    expectPixel(toPixel(t, vp, 0, 0), 0, 0);
    expectPixel(toPixel(t, vp, 1024, 768), 1024, 768);
    expectPixel(toPixel(t, vp, 100, 50), 100, 50);
}

TEST_F(ZViewStateTest, StretchedPictureUsesTheViewportOfTheActualSize) {
    // The transforms stay in game pixels and the viewport does the stretching: 512 / 1024 * 1920 =
    // 960 and 384 / 768 * 1080 = 540.
    view.setGeometry(1024, 768, 1024, 768, 1920, 1080, 0, 0, false);
    const ZViewState::Transforms t = view.worldView(0, 0, 0, 1);
    const ZViewport vp = view.fullViewport();
    expectPixel(toPixel(t, vp, 1024, 768), 1920, 1080);
    expectPixel(toPixel(t, vp, 512, 384), 960, 540);
}

TEST_F(ZViewStateTest, AngleTurnsCounterClockwiseAboutTheCentreAndOffsetMovesUp) {
    windowed();
    ZViewState::Transforms t = view.worldView(0, 0, 90, 1);
    const ZViewport vp = view.fullViewport();
    // A point right of the centre ends above it on screen.
    expectPixel(toPixel(t, vp, 612, 384), 512, 284);
    expectPixel(toPixel(t, vp, 512, 384), 512, 384);
    // Zoom about the centre, then a move in view space (y upwards).
    t = view.worldView(10, 20, 0, 2);
    // The zoom doubles the distance of 100 from the centre, so x is 512 + 200 + 10 = 722; the
    // upward move of 20 gives y = 384 - 20 = 364.
    expectPixel(toPixel(t, vp, 612, 384), 722, 364);
}

TEST_F(ZViewStateTest, RenderTargetViewAlignsTopLeftCorners) {
    // Drawing into a 256 x 128 target of a 1024 x 768 game.
    view.setGeometry(1024, 768, 256, 128, 256, 128, 0, 0, true);
    // Centring the view on the game would put point 0, 0 at 128 - 512 = -384 in this target, so
    // the view has to follow the target's size instead.
    const ZViewState::Transforms t = view.worldView(0, 0, 0, 1);
    const ZViewport vp = view.fullViewport();
    EXPECT_EQ(vp.x, 0);
    expectPixel(toPixel(t, vp, 0, 0), 0, 0);
    expectPixel(toPixel(t, vp, 256, 128), 256, 128);
}

TEST_F(ZViewStateTest, ClipRectangleTable) {
    // The clip is given in game pixels; the viewport is that rectangle scaled by actual size over
    // game size, plus the offset. In the pillar-boxed case a width of 512 becomes 512 * 1440 /
    // 1024 = 720, starting at 240. The stored rectangle is clamped but keeps its fractions; the
    // viewport drops them, so 10.7 becomes 10 and the width 30.9 - 10.7 = 20.2 becomes 20.
    struct Case {
        const char* name;
        int actualW, actualH, offX, offY;
        float x1, y1, x2, y2;
        ZViewport viewport;
        float cx1, cy1, cx2, cy2; // stored rectangle
    } cases[] = {
        {"clamped to the view", 1024, 768, 0, 0, -10, -10, 2000, 2000, {0, 0, 1024, 768}, 0, 0, 1024, 768},
        {"stretched picture",
         1920,
         1080,
         0,
         0,
         512,
         384,
         1024,
         768,
         {960, 540, 960, 540},
         512,
         384,
         1024,
         768},
        {"pillar-boxed picture", 1440, 1080, 240, 0, 0, 0, 512, 384, {240, 0, 720, 540}, 0, 0, 512, 384},
        {"fractions truncated",
         1024,
         768,
         0,
         0,
         10.7f,
         20.2f,
         30.9f,
         40.5f,
         {10, 20, 20, 20},
         10.7f,
         20.2f,
         30.9f,
         40.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view.setGeometry(1024, 768, 1024, 768, c.actualW, c.actualH, c.offX, c.offY, false);
        // The clip is built over the current view, so the plain view has to be set again for each
        // geometry.
        view.worldView(0, 0, 0, 1);
        ZViewState::Transforms t;
        const ZViewport vp = view.enableClip(c.x1, c.y1, c.x2, c.y2, t);
        EXPECT_EQ(vp.x, c.viewport.x);
        EXPECT_EQ(vp.y, c.viewport.y);
        EXPECT_EQ(vp.width, c.viewport.width);
        EXPECT_EQ(vp.height, c.viewport.height);
        EXPECT_TRUE(view.clipActive());
        EXPECT_FLOAT_EQ(view.clipX1(), c.cx1);
        EXPECT_FLOAT_EQ(view.clipY1(), c.cy1);
        EXPECT_FLOAT_EQ(view.clipX2(), c.cx2);
        EXPECT_FLOAT_EQ(view.clipY2(), c.cy2);
        // The clip rectangle's corners land on the clip viewport's corners.
        const ZViewport exact{vp.x, vp.y, vp.width, vp.height};
        const Pixel topLeft = toPixel(t, exact, c.cx1, c.cy1);
        const Pixel bottomRight = toPixel(t, exact, c.cx2, c.cy2);
        EXPECT_NEAR(topLeft.x, vp.x, 1e-3f);
        EXPECT_NEAR(topLeft.y, vp.y, 1e-3f);
        // The far corner gets a pixel of slack, because the truncated viewport can be narrower
        // than the clip, such as 20 against 20.2.
        EXPECT_NEAR(bottomRight.x, vp.x + vp.width, 1.0f);
        EXPECT_NEAR(bottomRight.y, vp.y + vp.height, 1.0f);
    }
}

TEST_F(ZViewStateTest, WorldMatrixUnderClipMapsTheClipCentreToTheProjectionCentre) {
    windowed();
    view.worldView(0, 0, 0, 1);
    ZViewState::Transforms clip;
    view.enableClip(100, 200, 300, 260, clip);
    ZMatrix identity;
    identity.setIdentity();
    ZViewState::Transforms t;
    t.projection = clip.projection;
    t.view = view.worldMatrix(identity);
    // The viewport starts at 0, 0, so results are relative to the clip. The clip is 200 x 60 with
    // its centre at 200, 230, which must land at 100, 30.
    const ZViewport vp{0, 0, 200, 60};
    expectPixel(toPixel(t, vp, 200, 230), 100, 30);
    // A second clip set after the matrix lands where it should: the clip's own shift is not
    // kept in the current view, so the next clip does not add its shift to it.
    ZViewState::Transforms second;
    view.enableClip(400, 100, 500, 200, second);
    const ZViewport vp2{0, 0, 100, 100};
    // The second clip is 100 x 100 around 450, 150, so its centre belongs at 50, 50; a shift left
    // over from the first clip would move it.
    expectPixel(toPixel(second, vp2, 450, 150), 50, 50);

    // Removing the clip gives back the full projection over the matrix's own view.
    const ZViewState::Transforms full = view.disableClip();
    EXPECT_FALSE(view.clipActive());
    ZMatrix ortho;
    matrixOrthographic(ortho, 1024, 768, 0, 1);
    // Taken after the clip is gone, so this view holds no clip shift and can be compared with the
    // one disableClip returned.
    const ZMatrix unclipped = view.worldMatrix(identity);
    for (int i = 0; i < 16; ++i) {
        EXPECT_FLOAT_EQ(full.projection.m[i], ortho.m[i]) << i;
        EXPECT_FLOAT_EQ(full.view.m[i], unclipped.m[i]) << i;
    }
}

} // namespace
