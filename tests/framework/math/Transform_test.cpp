/*
 * Checks how translations, rotations and scales combine, first on the bare matrix and then on
 * Transform, which keeps simple terms until an operation switches it to matrix mode. Each new
 * operation acts on the result of the earlier ones, so call order changes where a point lands. The
 * tests build a transform, map a point through its matrix and compare the position, and for
 * Transform also the mode.
 */
#include "framework/math/Transform.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using Ruba::Point2;
using Ruba::Transform;

TEST(Matrix3x3, BuildersApplyNewestLast) {
    Ruba::Matrix3x3 m;
    m.Translate(10.0f, 0.0f);
    m.Rotate(3.1415927f / 2.0f); // rotation after the translation
    Point2 p = m.TransformPoint({0.0f, 0.0f});
    // The origin first moves to (10, 0), and the quarter turn then takes it to (0, -10): a
    // positive angle turns +x towards -y. The tolerance absorbs the rounding of pi and the sine
    // and cosine.
    EXPECT_NEAR(p.x, 0.0f, 1e-4f);
    EXPECT_NEAR(p.y, -10.0f, 1e-4f);
    m.Scale(2.0f, 3.0f);
    p = m.TransformPoint({0.0f, 0.0f});
    EXPECT_NEAR(p.y, -30.0f, 1e-4f);
    // With z = 1 the vector picks up the translation just as a point does, hence the same -30.
    Ruba::Vector3 v = m.TransformVector(0.0f, 0.0f, 1.0f);
    EXPECT_NEAR(v.y, -30.0f, 1e-4f);
    EXPECT_NEAR(v.z, 1.0f, 1e-6f);
}

TEST(Transform, OrderOfOperationsTable) {
    struct Case {
        const char* name;
        std::function<void(Transform&)> build;
        Point2 from;
        Point2 to;
        // Expected mode after building; it is checked as well as the position because both modes
        // can map a point identically.
        bool matrixMode;
    };
    const Case cases[] = {
        {"translate then rotate",
         [](Transform& t) {
             t.Translate(10, 0);
             t.RotateDegrees(90);
         },
         {0, 0},
         {0, -10},
         false},
        {"rotate then translate",
         [](Transform& t) {
             t.RotateDegrees(90);
             t.Translate(10, 0);
         },
         {0, 0},
         {10, 0},
         false},
        {"scale after translate",
         [](Transform& t) {
             t.Translate(5, 5);
             t.Scale(2, 2);
         },
         {0, 0},
         {10, 10},
         true},
        {"scale then translate",
         [](Transform& t) {
             t.Scale(2, 3);
             // The scale takes (1, 1) to (2, 3) and the translation then adds 1 to each, giving
             // (3, 4); translating after a scale keeps the simple terms.
             t.Translate(1, 1);
         },
         {1, 1},
         {3, 4},
         false},
        {"mirror stays simple", [](Transform& t) { t.Scale(-1, 1); }, {2, 5}, {-2, 5}, false},
        {"second mirror",
         [](Transform& t) {
             t.Scale(-1, 1);
             // The two mirrors cancel for the point, but the second scale still switches the mode,
             // and it does not switch back.
             t.Scale(-1, 1);
         },
         {2, 5},
         {2, 5},
         true},
        {"rotate after scale",
         [](Transform& t) {
             t.Scale(2, 2);
             t.RotateDegrees(90);
         },
         {1, 0},
         {0, -2},
         true},
        {"scale after rotate",
         [](Transform& t) {
             t.RotateDegrees(90);
             // The turn takes (1, 0) to (0, -1), so the x factor of 2 has nothing left to stretch;
             // scaling first would have given (0, -2).
             t.Scale(2, 1);
         },
         {1, 0},
         {0, -1},
         true},
        {"negative y scale", [](Transform& t) { t.Scale(1, -1); }, {1, 1}, {1, -1}, true},
        {"translations add",
         [](Transform& t) {
             t.Translate(1, 2);
             t.Translate(3, 4);
         },
         {0, 0},
         {4, 6},
         false},
    };
    for (const Case& c : cases) {
        Transform t;
        c.build(t);
        Point2 p = t.GetMatrix().TransformPoint(c.from);
        EXPECT_NEAR(p.x, c.to.x, 1e-4f) << c.name;
        EXPECT_NEAR(p.y, c.to.y, 1e-4f) << c.name;
        EXPECT_EQ(t.IsMatrixMode(), c.matrixMode) << c.name;
    }
}

TEST(Transform, ResetReturnsToIdentityAndSimpleTerms) {
    Transform t;
    t.Translate(5, 5);
    t.Scale(2, 2);
    // Guards the test itself: without matrix mode here, the check after Reset would prove nothing.
    ASSERT_TRUE(t.IsMatrixMode());
    t.Reset();
    EXPECT_FALSE(t.IsMatrixMode());
    Point2 p = t.GetMatrix().TransformPoint({3, 4});
    EXPECT_FLOAT_EQ(p.x, 3);
    EXPECT_FLOAT_EQ(p.y, 4);
    // In matrix mode further operations compose on the matrix in order.
    t.Scale(1, -1);
    t.Translate(1, 0);
    // The flip takes (0, 2) to (0, -2), and the translation moves it to (1, -2).
    p = t.GetMatrix().TransformPoint({0, 2});
    EXPECT_FLOAT_EQ(p.x, 1);
    EXPECT_FLOAT_EQ(p.y, -2);
}

} // namespace
