// The drawing state without a window: construction, the saved-state and transform stacks
// and the clip rectangle's arithmetic.
#include <gtest/gtest.h>

#include <functional>

#include "engine/system/ZSystem.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/GraphicsHost.h"
#include "framework/math/Transform.h"

namespace {

using Ruba::Graphics;

// Fixture for tests that need no window. SetUp refuses to run with one present, because these
// tests expect the default screen size and drawing calls that do nothing. The application size
// outlives a single context, so TearDown sets it back to zero; otherwise the 1280 of one test
// would reach the next, which expects 1024 by 768.
class GraphicsStateTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(gCurrentWindow, nullptr); }
    void TearDown() override { Ruba::GraphicsHost::SetApplicationSize(0, 0); }
};

// Makes a distinct non-null pointer for each small positive n, such as 0x1000 for 1. No font
// exists there: the pointer may be stored and compared, but never dereferenced or used to draw
// text.
Ruba::RubaFont* fakeFont(int n) {
    return reinterpret_cast<Ruba::RubaFont*>(static_cast<uintptr_t>(0x1000 * n));
}

TEST_F(GraphicsStateTest, ScreenContextStartsWithTheDocumentedState) {
    Graphics g;
    EXPECT_EQ(g.mTargetImage, nullptr);
    // A screen context has no target image, yet it still makes a drawing image and owns it.
    EXPECT_NE(g.mDrawingImage, nullptr);
    EXPECT_TRUE(g.OwnsDrawingImage());
    EXPECT_EQ(g.GetClipRect(), IntRect(0, 0, 1024, 768));
    EXPECT_EQ(g.GetTranslateX(), 0.0f);
    EXPECT_EQ(g.GetTranslateY(), 0.0f);
    EXPECT_EQ(g.GetFont(), nullptr);
    EXPECT_EQ(g.GetColor(), Color(0, 0, 0, 255));
    EXPECT_EQ(g.GetDrawMode(), 0);
    EXPECT_FALSE(g.GetColorizeImages());
    EXPECT_FALSE(g.GetColorCodes());
    EXPECT_TRUE(g.GetLinearFilter());
    EXPECT_TRUE(g.mTransformStack.empty());
    EXPECT_EQ(g.GetSavedStateCount(), 0u);

    Ruba::GraphicsHost::SetApplicationSize(1280, 768);
    // The size is read when a context is constructed, so a new one is needed to see the change.
    // The bare GraphicsState below has an empty clip, which shows that the screen-sized clip comes
    // from the context and not from the state's own defaults.
    Graphics wide;
    EXPECT_EQ(wide.GetClipRect(), IntRect(0, 0, 1280, 768));
    EXPECT_EQ(Ruba::GraphicsState().mClipRect, IntRect());
}

TEST_F(GraphicsStateTest, SettersStoreValuesUnchecked) {
    Graphics g;
    // Components outside 0 to 255 and a draw mode other than the 0 and 1 used elsewhere must come
    // back exactly as given; the setters neither clamp nor reject.
    g.SetColor(Color(300, -1, 7, 0));
    g.SetDrawMode(5);
    g.SetFont(fakeFont(1));
    g.SetColorizeImages(true);
    g.SetColorCodes(true);
    g.SetLinearFilter(false);
    EXPECT_EQ(g.GetColor(), Color(300, -1, 7, 0));
    EXPECT_EQ(g.GetDrawMode(), 5);
    EXPECT_EQ(g.GetFont(), fakeFont(1));
    EXPECT_TRUE(g.GetColorizeImages());
    EXPECT_TRUE(g.GetColorCodes());
    EXPECT_FALSE(g.GetLinearFilter());
}

TEST_F(GraphicsStateTest, PopStateRestoresEverythingPushed) {
    Graphics g;
    Ruba::Transform move;
    move.Translate(3, 4);
    // Two states are saved, and between them every setting is moved off its default. The first pop
    // must therefore bring back the changed values and the second the defaults, so a field left
    // out of the save would show up.
    g.PushState(); // the defaults
    g.SetColor(Color(1, 2, 3, 4));
    g.SetFont(fakeFont(2));
    g.SetDrawMode(1);
    g.SetColorizeImages(true);
    g.SetColorCodes(true);
    g.SetLinearFilter(false);
    g.TranslateF(1.5f, 2.5f);
    // The translation of (1.5, 2.5) is already active and truncates to (1, 2), which is why the
    // clip checked later starts at (11, 12).
    g.SetClipRect(10, 10, 20, 20);
    g.SetTransform(move);
    g.PushState(); // the changed state
    g.SetColor(Color(9, 9, 9));
    g.Translate(100, 100);
    g.ClipRect(0, 0, 5, 5);
    g.PushTransform(move);
    g.SetDrawMode(0);

    g.PopState();
    EXPECT_EQ(g.GetColor(), Color(1, 2, 3, 4));
    EXPECT_EQ(g.GetFont(), fakeFont(2));
    EXPECT_EQ(g.GetDrawMode(), 1);
    EXPECT_TRUE(g.GetColorizeImages());
    EXPECT_TRUE(g.GetColorCodes());
    EXPECT_FALSE(g.GetLinearFilter());
    EXPECT_EQ(g.GetTranslateX(), 1.5f);
    EXPECT_EQ(g.GetTranslateY(), 2.5f);
    EXPECT_EQ(g.GetClipRect(), IntRect(11, 12, 20, 20));
    // The whole transform stack is part of the saved state: the push made after the second save is
    // gone, and the one set before it remains.
    EXPECT_EQ(g.mTransformStack.size(), 1u);
    EXPECT_EQ(g.GetSavedStateCount(), 1u);

    g.PopState();
    EXPECT_EQ(g.GetColor(), Color(0, 0, 0, 255));
    EXPECT_EQ(g.GetFont(), nullptr);
    EXPECT_TRUE(g.GetLinearFilter());
    EXPECT_EQ(g.GetClipRect(), IntRect(0, 0, 1024, 768));
    EXPECT_TRUE(g.mTransformStack.empty());

    // With nothing saved a pop changes nothing.
    g.Translate(7, 8);
    g.SetColor(Color(5, 6, 7));
    g.PopState();
    EXPECT_EQ(g.GetTranslateX(), 7.0f);
    EXPECT_EQ(g.GetColor(), Color(5, 6, 7));
    EXPECT_EQ(g.GetSavedStateCount(), 0u);
}

TEST_F(GraphicsStateTest, ClipRectangleArithmetic) {
    struct Case {
        const char* name;
        std::function<void(Graphics&)> steps;
        IntRect clip;
    };
    // Two results come from cutting to the 1024 by 768 target: x from -10 to 90 keeps 0 to 90, a
    // width of 90, and y from 700 to 800 keeps 700 to 768, a height of 68.
    const Case cases[] = {
        {"translated before setting",
         [](Graphics& g) {
             g.Translate(10, 20);
             g.SetClipRect(0, 0, 50, 50);
         },
         IntRect(10, 20, 50, 50)},
        {"translation after setting does not move it",
         [](Graphics& g) {
             g.SetClipRect(0, 0, 50, 50);
             g.Translate(10, 20);
         },
         IntRect(0, 0, 50, 50)},
        {"fractional translation is truncated",
         [](Graphics& g) {
             g.TranslateF(0.7f, -0.7f);
             g.SetClipRect(5, 5, 10, 10);
         },
         IntRect(5, 5, 10, 10)},
        {"fractions add up",
         [](Graphics& g) {
             // Fractions are summed before truncation: 0.7 + 0.7 = 1.4 gives 1, so x is 6.
             // Truncating at each call would lose both steps and leave x at 5.
             g.TranslateF(0.7f, 1.6f);
             g.TranslateF(0.7f, 0.0f);
             g.SetClipRect(5, 5, 10, 10);
         },
         IntRect(6, 6, 10, 10)},
        {"negative translation truncates toward zero",
         [](Graphics& g) {
             // -2.5 becomes -2, so x is 8; rounding down would give 7.
             g.TranslateF(-2.5f, 0.0f);
             g.SetClipRect(10, 10, 10, 10);
         },
         IntRect(8, 10, 10, 10)},
        {"set is cut to the target", [](Graphics& g) { g.SetClipRect(-10, 700, 100, 100); },
         IntRect(0, 700, 90, 68)},
        {"set by rectangle", [](Graphics& g) { g.SetClipRectR(IntRect(1, 2, 3, 4)); }, IntRect(1, 2, 3, 4)},
        {"set entirely off the target", [](Graphics& g) { g.SetClipRect(2000, 0, 10, 10); }, IntRect()},
        {"narrowing",
         [](Graphics& g) {
             // The existing clip spans 10 to 110 both ways. The new rectangle spans 50 to 150
             // across and 0 to 30 down, so the overlap is 50 to 110 by 10 to 30.
             g.SetClipRect(10, 10, 100, 100);
             g.ClipRect(50, 0, 100, 30);
         },
         IntRect(50, 10, 60, 20)},
        {"narrowing is translated",
         [](Graphics& g) {
             g.SetClipRect(10, 10, 100, 100);
             g.Translate(20, 20);
             g.ClipRectR(IntRect(0, 0, 10, 10));
         },
         IntRect(20, 20, 10, 10)},
        {"narrowing outside gives the empty clip",
         [](Graphics& g) {
             // Without any contact the result is the default IntRect, not a rectangle that keeps
             // some position.
             g.SetClipRect(10, 10, 100, 100);
             g.ClipRect(500, 500, 10, 10);
         },
         IntRect()},
        {"touching edges keep their position",
         [](Graphics& g) {
             g.SetClipRect(10, 10, 100, 100);
             // The old clip ends at x = 110, exactly where the new one starts. The overlap has
             // zero width but keeps its position and height, so an empty clip does not always
             // equal IntRect(); test its size instead.
             g.ClipRect(110, 20, 10, 10);
         },
         IntRect(110, 20, 0, 10)},
        {"negative size gives the empty clip", [](Graphics& g) { g.ClipRect(10, 10, -5, 5); }, IntRect()},
        {"cleared back to the screen",
         [](Graphics& g) {
             g.SetClipRect(10, 10, 10, 10);
             g.ClearClipRect();
         },
         IntRect(0, 0, 1024, 768)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own context, as clips and translations would otherwise add up across
        // the table.
        Graphics g;
        c.steps(g);
        EXPECT_EQ(g.GetClipRect(), c.clip);
    }
}

TEST_F(GraphicsStateTest, TreeFaceActsOnTheSameState) {
    Graphics g;
    // The tree interface is a second way into the same context, not a copy: what is saved, moved
    // and clipped through it is read back through g.
    Ruba::TreeGraphics& tree = Ruba::GetTreeGraphics(g);
    tree.PushState();
    tree.Translate(100, 200);
    tree.ClipRect(0, 0, 50, 40);
    EXPECT_EQ(g.GetClipRect(), IntRect(100, 200, 50, 40));
    EXPECT_EQ(g.GetTranslateY(), 200.0f);
    tree.PopState();
    EXPECT_EQ(g.GetClipRect(), IntRect(0, 0, 1024, 768));
    EXPECT_EQ(g.GetTranslateX(), 0.0f);
}

TEST_F(GraphicsStateTest, TransformStackComposesNewestFirst) {
    Graphics g;
    Ruba::Transform move, scale;
    move.Translate(10, 20);
    scale.Scale(2, 3);
    g.SetTransform(move);
    g.SetTransform(move); // replaces, does not stack
    ASSERT_EQ(g.mTransformStack.size(), 1u);
    g.PushTransform(scale);
    ASSERT_EQ(g.mTransformStack.size(), 2u);
    // The pushed scale applies first, then the move below it: (1, 1) -> (2, 3) -> (12, 23);
    // the engine's y runs upwards, so y comes out negated.
    const ZMatrix& top = g.mTransformStack.back();
    const float x = 1.0f, y = -1.0f;
    // The point is multiplied as a row vector, with the translation in row 3: 1 * 2 + 10 = 12 and
    // -1 * 3 - 20 = -23. With the move applied first, x would be (1 + 10) * 2 = 22.
    EXPECT_FLOAT_EQ(x * top.at(0, 0) + y * top.at(1, 0) + top.at(3, 0), 12.0f);
    EXPECT_FLOAT_EQ(x * top.at(0, 1) + y * top.at(1, 1) + top.at(3, 1), -23.0f);
    g.PopTransform();
    g.PopTransform();
    g.PopTransform(); // one more than there is
    EXPECT_TRUE(g.mTransformStack.empty());
    g.PushTransform(move);
    g.ClearTransforms();
    EXPECT_TRUE(g.mTransformStack.empty());
}

TEST_F(GraphicsStateTest, CopyTakesTheCurrentStateOnly) {
    Graphics g;
    g.PushState();
    g.SetColor(Color(4, 5, 6));
    g.Translate(3, 3);
    g.SetClipRect(0, 0, 10, 10);
    Graphics copy(g);
    EXPECT_EQ(copy.GetColor(), Color(4, 5, 6));
    EXPECT_EQ(copy.GetClipRect(), IntRect(3, 3, 10, 10));
    // The saved states stay with the original, so a pop on the copy has nothing to restore and
    // leaves its colour alone.
    EXPECT_EQ(copy.GetSavedStateCount(), 0u);
    // The copy shares the original's drawing image without owning it.
    EXPECT_FALSE(copy.OwnsDrawingImage());
    EXPECT_EQ(copy.mDrawingImage, g.mDrawingImage);
    copy.PopState(); // nothing saved in the copy
    EXPECT_EQ(copy.GetColor(), Color(4, 5, 6));
}

TEST_F(GraphicsStateTest, WithoutAWindowDrawingCallsAreHarmless) {
    Graphics g;
    // An opaque colour is set so that the calls are not skipped merely for being transparent.
    g.SetColor(Color(255, 255, 255));
    const int points[] = {0, 0, 10, 0, 0, 10};
    g.DrawLine(0, 0, 10, 10);
    g.DrawRect(0, 0, 10, 10);
    g.FillRect(0, 0, 10, 10);
    g.ClearRect(0, 0, 10, 10);
    g.FillPolygon(points, 3);
    Ruba::TexturedVertex v[3];
    // One triangle takes three vertices, and the image is null here as well, so the call has
    // neither a texture nor a device to work with.
    g.DrawTexturedTriangles(nullptr, v, 1);
    g.DrawTexturedTriangle(nullptr, v[0], v[1], v[2]);
    g.PrepareDraw();
    Graphics::EndRenderTargetImage();
    EXPECT_EQ(Graphics::CurrentRenderTargetImage(), nullptr);
}

} // namespace
