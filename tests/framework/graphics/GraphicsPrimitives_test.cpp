// Lines, rectangles and polygons drawn by the context on the screen, checked pixel by pixel
// on the software device.
#include <gtest/gtest.h>

#include "GraphicsWindowTest.h"

#include <functional>
#include <string>

#include "framework/math/Transform.h"

namespace graphicstest {
namespace {

using Ruba::Graphics;

// Fixture for tests that draw through a fresh context and then read the screen back. The tests
// take drawn(), mask(), count() and pixel() from the base class, and call clear() between drawings
// so that one case's pixels cannot count towards the next.
class GraphicsPrimitivesTest : public GraphicsWindowTest {};

struct PrimitiveCase {
    const char* name;
    std::function<void(Graphics&)> draw;
    // Left, top, right and bottom of the touched pixels, all inclusive, then how many there are: a
    // 5 by 3 fill at (10, 20) gives {10, 20, 14, 22, 15}. The count catches holes that the bounds
    // alone would miss. A case that must draw nothing expects {}.
    Drawn expected;
};

// Runs the table on the screen. The caller passes measuring and clearing as callbacks, which the
// tests bind to their own drawn() and clear().
void runCases(GraphicsPrimitivesTest& test, const std::vector<PrimitiveCase>& cases,
              const std::function<Drawn()>& measure, const std::function<void()>& clear) {
    for (const PrimitiveCase& c : cases) {
        SCOPED_TRACE(c.name);
        clear();
        // A new context per case keeps a translation, clip or colour set by one draw function from
        // leaking into the next. White is set beforehand, and a case that needs another colour
        // overrides it inside draw.
        Graphics g;
        g.SetColor(Color(255, 255, 255));
        c.draw(g);
        EXPECT_EQ(measure(), c.expected);
    }
    (void)test;
}

TEST_F(GraphicsPrimitivesTest, FilledRectanglesCoverExactlyTheirClippedPixels) {
    const std::vector<PrimitiveCase> cases = {
        {"plain", [](Graphics& g) { g.FillRect(10, 20, 5, 3); }, {10, 20, 14, 22, 15}},
        {"by rectangle", [](Graphics& g) { g.FillRectR(IntRect(0, 0, 2, 2)); }, {0, 0, 1, 1, 4}},
        {"translated",
         [](Graphics& g) {
             g.Translate(30, 40);
             g.FillRect(1, 2, 4, 4);
         },
         {31, 42, 34, 45, 16}},
        {"translation truncated",
         [](Graphics& g) {
             // The translation is truncated toward zero before it is added: 5.9 becomes 5 and -0.9
             // becomes 0, so the fill starts at (15, 10). Truncating the sum instead would give 9
             // for y, from 9.1.
             g.TranslateF(5.9f, -0.9f);
             g.FillRect(10, 10, 2, 2);
         },
         {15, 10, 16, 11, 4}},
        {"cut by the clip",
         [](Graphics& g) {
             // The clip keeps columns 50 to 59 and rows 50 to 59. The fill starts at row 55, so 10
             // columns by 5 rows remain, which is 50 pixels.
             g.SetClipRect(50, 50, 10, 10);
             g.FillRect(40, 55, 100, 100);
         },
         {50, 55, 59, 59, 50}},
        {"reaching past the screen",
         [](Graphics& g) { g.FillRect(195, 146, 20, 20); },
         {195, 146, 199, 149, 20}},
        {"clip outside gives nothing",
         [](Graphics& g) {
             // ClipRect narrows the current clip, and column 300 lies beyond the 200-pixel-wide
             // screen, so nothing is left to fill even though the rectangle itself covers the
             // whole screen.
             g.ClipRect(300, 300, 10, 10);
             g.FillRect(0, 0, 200, 150);
         },
         {}},
        {"outside the clip",
         [](Graphics& g) {
             g.SetClipRect(0, 0, 10, 10);
             g.FillRect(20, 20, 5, 5);
         },
         {}},
        {"negative width", [](Graphics& g) { g.FillRect(20, 20, -5, 5); }, {}},
        {"zero height", [](Graphics& g) { g.FillRect(20, 20, 5, 0); }, {}},
        {"transparent colour",
         [](Graphics& g) {
             // The fourth component is alpha. At zero the fill must leave the screen untouched,
             // not paint white or black.
             g.SetColor(Color(255, 255, 255, 0));
             g.FillRect(20, 20, 5, 5);
         },
         {}},
    };
    runCases(
        *this, cases, [this] { return drawn(); }, [this] { clear(); });
}

// The context hands the device the clipped endpoints in increasing order, and the device
// covers the pixel centres from the start up to, not including, the end.
TEST_F(GraphicsPrimitivesTest, LinesAreClippedToTheClipRectangle) {
    const std::vector<PrimitiveCase> cases = {
        {"horizontal", [](Graphics& g) { g.DrawLine(10, 20, 30, 20); }, {10, 20, 29, 20, 20}},
        {"reversed horizontal", [](Graphics& g) { g.DrawLine(30, 20, 10, 20); }, {10, 20, 29, 20, 20}},
        {"vertical", [](Graphics& g) { g.DrawLine(15, 5, 15, 25); }, {15, 5, 15, 24, 20}},
        {"translated",
         [](Graphics& g) {
             g.Translate(100, 100);
             g.DrawLine(0, 0, 10, 0);
         },
         {100, 100, 109, 100, 10}},
        {"left of the clip",
         [](Graphics& g) {
             g.SetClipRect(50, 0, 100, 150);
             g.DrawLine(0, 10, 40, 10);
         },
         {}},
        {"crossing the right edge stops before the clip's last column",
         [](Graphics& g) {
             // The last column inside the clip is 59, so the line is cut to end there. The device
             // leaves out the end pixel, hence 40 to 58, which is 19 pixels.
             g.SetClipRect(0, 0, 60, 150);
             g.DrawLine(40, 10, 90, 10);
         },
         {40, 10, 58, 10, 19}},
        {"crossing the left edge starts on it",
         [](Graphics& g) {
             // Only the end is exclusive: the cut start at column 50 is drawn, and the uncut end
             // at 70 is not, giving columns 50 to 69.
             g.SetClipRect(50, 0, 100, 150);
             g.DrawLine(30, 12, 70, 12);
         },
         {50, 12, 69, 12, 20}},
        {"crossing the bottom edge",
         [](Graphics& g) {
             // The same rule holds vertically: the cut end is row 29, the last one drawn is row
             // 28, and rows 10 to 28 make 19 pixels.
             g.SetClipRect(0, 0, 200, 30);
             g.DrawLine(5, 10, 5, 80);
         },
         {5, 10, 5, 28, 19}},
        {"above the clip",
         [](Graphics& g) {
             // The line is slanted and its lowest point is row 40, so it must be rejected as a
             // whole against a clip that starts at row 50.
             g.SetClipRect(0, 50, 200, 50);
             g.DrawLine(5, 10, 90, 40);
         },
         {}},
        {"transparent colour",
         [](Graphics& g) {
             g.SetColor(Color(255, 0, 0, 0));
             g.DrawLine(10, 10, 50, 10);
         },
         {}},
    };
    runCases(
        *this, cases, [this] { return drawn(); }, [this] { clear(); });
}

TEST_F(GraphicsPrimitivesTest, RectangleOutlineIsFourLines) {
    Graphics g;
    g.SetColor(Color(0, 255, 0));
    g.DrawRect(10, 10, 5, 4);
    // The right side stands at x + width = 15 and the bottom at y + height = 14, so the outline is
    // one pixel wider and higher than a fill of the same size. The corner (15, 14) stays empty
    // because both the bottom and the right line end there, and line ends are not drawn.
    EXPECT_EQ(mask(9, 9, 8, 7), "........\n"
                                ".######.\n"
                                ".#....#.\n"
                                ".#....#.\n"
                                ".#....#.\n"
                                ".#####..\n"
                                "........\n");
    EXPECT_EQ(pixel(10, 10), 0xFF00FF00u);

    clear();
    g.SetColor(Color(0, 255, 0, 0));
    g.DrawRectR(IntRect(10, 10, 5, 4));
    EXPECT_EQ(drawn(), Drawn{});
}

TEST_F(GraphicsPrimitivesTest, ClearRectFillsOpaqueBlackAndKeepsTheColour) {
    Graphics g;
    g.SetColor(Color(255, 255, 255));
    g.FillRect(0, 0, 40, 40);
    // With alpha zero in the current colour, a clear that used that colour would change nothing.
    // The black pixels below therefore show that ClearRect brings its own opaque black.
    g.SetColor(Color(10, 20, 30, 0));
    g.ClearRect(10, 10, 5, 5);
    g.ClearRectR(IntRect(20, 20, 5, 5));
    EXPECT_EQ(g.GetColor(), Color(10, 20, 30, 0));
    // Two clears of 5 by 5 remove 50 of the 1600 white pixels. The probes then take a first pixel,
    // a last pixel and the one just past the first cleared square.
    EXPECT_EQ(count(0xFFFFFFFFu), 40 * 40 - 50);
    EXPECT_EQ(pixel(10, 10), kBlack);
    EXPECT_EQ(pixel(24, 24), kBlack);
    EXPECT_EQ(pixel(15, 15), 0xFFFFFFFFu);
}

// Source colour is weighted by alpha in both modes; mode 0 also fades what lies beneath, mode 1
// keeps it whole. With alpha 128, red 200 becomes about 100 (0x64). In mode 0 the blue 200 beneath
// drops to about 100 as well, while in mode 1 it stays 200 (0xC8).
TEST_F(GraphicsPrimitivesTest, ColourAndDrawModeReachThePixels) {
    struct ModeCase {
        const char* name;
        Color under;
        Color over;
        int mode;
        uint32_t expected;
    };
    // The polygon is the primitive that sets the blend kind of the draw mode.
    const ModeCase cases[] = {
        {"opaque replaces", Color(0, 0, 200), Color(200, 10, 0), 0, 0xFFC80A00u},
        {"half alpha blends", Color(0, 0, 200), Color(200, 0, 0, 128), 0, 0xFF640064u},
        {"additive adds", Color(0, 0, 200), Color(100, 50, 0), 1, 0xFF6432C8u},
        {"additive with half alpha", Color(0, 0, 200), Color(200, 100, 0, 128), 1, 0xFF6432C8u},
    };
    const int square[] = {10, 10, 30, 10, 30, 30, 10, 30};
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(c.name);
        clear();
        Graphics g;
        g.SetColor(c.under);
        // The background goes down before SetDrawMode, so it is drawn in the context's default
        // mode and each case starts from the plain colour.
        g.FillRect(0, 0, 50, 50);
        g.SetColor(c.over);
        g.SetDrawMode(c.mode);
        g.FillPolygon(square, 4);
        const uint32_t p = pixel(20, 20);
        // Compares blue, green and red separately with a tolerance of one, as blending may round
        // either way. The alpha byte is not compared.
        for (int shift = 0; shift < 24; shift += 8)
            EXPECT_NEAR(static_cast<int>((p >> shift) & 0xFF), static_cast<int>((c.expected >> shift) & 0xFF),
                        1)
                << std::hex << p;
        // This pixel is inside the background but outside the square, so it must still hold the
        // first colour.
        EXPECT_EQ(pixel(5, 5), 0xFF000000u | c.under.ToARGB());
    }
}

TEST_F(GraphicsPrimitivesTest, PolygonsFillTheirPixelCentres) {
    const int square[] = {10, 10, 20, 10, 20, 15, 10, 15};
    const int triangle[] = {0, 0, 8, 0, 0, 8};
    // Right and bottom edges are exclusive, so the square from (10, 10) to (20, 15) fills 10 by 5
    // pixels. In the triangle, row 0 has its centre at y = 0.5, where the slanted edge is at x =
    // 7.5. The centre of pixel 7 lies exactly there and counts, so the rows hold 8, 7, and so on
    // down to 1. Fewer than three points, or a null pointer with a nonzero count, draw nothing.
    const std::vector<PrimitiveCase> cases = {
        {"square", [&](Graphics& g) { g.FillPolygon(square, 4); }, {10, 10, 19, 14, 50}},
        {"square translated",
         [&](Graphics& g) {
             g.Translate(50, 60);
             g.FillPolygon(square, 4);
         },
         {60, 70, 69, 74, 50}},
        {"square clipped",
         [&](Graphics& g) {
             // Clip columns end at 14 and rows at 11, leaving 5 by 2 pixels of the square.
             g.SetClipRect(0, 0, 15, 12);
             g.FillPolygon(square, 4);
         },
         {10, 10, 14, 11, 10}},
        {"triangle",
         [&](Graphics& g) { g.FillPolygon(triangle, 3); },
         {0, 0, 7, 7, 8 + 7 + 6 + 5 + 4 + 3 + 2 + 1}},
        {"too few points", [&](Graphics& g) { g.FillPolygon(square, 2); }, {}},
        {"no points", [&](Graphics& g) { g.FillPolygon(nullptr, 4); }, {}},
        {"clip outside",
         [&](Graphics& g) {
             g.ClipRect(500, 500, 5, 5);
             g.FillPolygon(square, 4);
         },
         {}},
    };
    runCases(
        *this, cases, [this] { return drawn(); }, [this] { clear(); });
}

TEST_F(GraphicsPrimitivesTest, ConcavePolygonLeavesItsNotchEmpty) {
    // A U shape: two 4-pixel posts joined by a 2-pixel floor.
    const int shape[] = {0, 0, 4, 0, 4, 6, 8, 6, 8, 0, 12, 0, 12, 8, 0, 8};
    Graphics g;
    g.SetColor(Color(255, 255, 255));
    // Rows 0 to 5 cross four edges, at x = 0, 4, 8 and 12, and must give two separate spans. Rows
    // 6 and 7 cross only the outer two and give one. A fill that joined the outermost crossings
    // would close the notch.
    g.FillPolygon(shape, 8);
    EXPECT_EQ(mask(0, 0, 13, 9), "####....####.\n"
                                 "####....####.\n"
                                 "####....####.\n"
                                 "####....####.\n"
                                 "####....####.\n"
                                 "####....####.\n"
                                 "############.\n"
                                 "############.\n"
                                 ".............\n");
}

TEST_F(GraphicsPrimitivesTest, ManySpansAreCappedWithoutHarm) {
    // A comb of 200 teeth over 150 lines records more spans than one call keeps.
    std::vector<int> points;
    for (int i = 0; i < 100; ++i) {
        points.insert(points.end(), {2 * i, 0, 2 * i + 1, 0, 2 * i + 1, 149});
        points.insert(points.end(), {2 * i + 1, 149});
    }
    points.insert(points.end(), {200, 150, 0, 150});
    Graphics g;
    g.SetColor(Color(255, 255, 255));
    // The vector holds x and y alternately, so the point count is half its size: 100 passes of
    // four points plus the two closing ones make 402.
    g.FillPolygon(points.data(), static_cast<int>(points.size() / 2));
    // Which spans survive the cap is left open. The check only bounds the white pixels by the
    // screen's area.
    EXPECT_LE(count(0xFFFFFFFFu), kWidth * kHeight);
}

TEST_F(GraphicsPrimitivesTest, TransformStackMovesWhatIsDrawn) {
    struct TransformCase {
        const char* name;
        std::function<void(Graphics&)> setUp;
        Drawn expected;
    };
    const TransformCase cases[] = {
        {"none", [](Graphics&) {}, {10, 10, 13, 13, 16}},
        {"moved",
         [](Graphics& g) {
             Ruba::Transform t;
             t.Translate(50, 20);
             g.SetTransform(t);
         },
         {60, 30, 63, 33, 16}},
        {"pushed twice",
         [](Graphics& g) {
             // Pushed transforms combine: 10 + 50 + 5 = 65 across and 10 + 20 + 5 = 35 down. The
             // next case pops one and must fall back to the first move alone, at (60, 30).
             Ruba::Transform a, b;
             a.Translate(50, 20);
             b.Translate(5, 5);
             g.PushTransform(a);
             g.PushTransform(b);
         },
         {65, 35, 68, 38, 16}},
        {"pushed twice, popped once",
         [](Graphics& g) {
             Ruba::Transform a, b;
             a.Translate(50, 20);
             b.Translate(5, 5);
             g.PushTransform(a);
             g.PushTransform(b);
             g.PopTransform();
         },
         {60, 30, 63, 33, 16}},
        {"scaled",
         [](Graphics& g) {
             Ruba::Transform t;
             // Scaling acts on position and size alike: the 4 by 4 square at (10, 10) becomes 8 by
             // 8 at (20, 20), with all 64 pixels filled.
             t.Scale(2, 2);
             g.SetTransform(t);
         },
         {20, 20, 27, 27, 64}},
        {"cleared",
         [](Graphics& g) {
             Ruba::Transform t;
             t.Translate(50, 20);
             g.SetTransform(t);
             g.ClearTransforms();
         },
         {10, 10, 13, 13, 16}},
        {"restored with the state",
         [](Graphics& g) {
             // The state is saved while the transform stack is still empty, so PopState must
             // remove the transform set after it.
             g.PushState();
             Ruba::Transform t;
             t.Translate(50, 20);
             g.SetTransform(t);
             g.PopState();
         },
         {10, 10, 13, 13, 16}},
        // The device clip acts after the transform, in target pixels.
        {"clipped after the transform",
         [](Graphics& g) {
             Ruba::Transform t;
             t.Translate(50, 20);
             g.SetTransform(t);
             // The moved square covers columns 60 to 63 and the clip ends at 61, so 2 columns by 4
             // rows remain. A clip moved along with the square would have cut nothing.
             g.SetClipRect(0, 0, 62, 150);
         },
         {60, 30, 61, 33, 8}},
    };
    for (const TransformCase& c : cases) {
        SCOPED_TRACE(c.name);
        clear();
        Graphics g;
        g.SetColor(Color(255, 255, 255));
        c.setUp(g);
        g.FillRect(10, 10, 4, 4);
        EXPECT_EQ(drawn(), c.expected);
    }
}

} // namespace
} // namespace graphicstest
