/*
 * Checks how a route of corners becomes the dense list of points a walker follows. Corners go in
 * through AddPoint, Resample turns them into points and a total length, and GetPointAt then looks
 * up a point by the fraction of the route covered. Each point carries two flags, the first for
 * passable ground and the second for ladders. The debug drawing is checked through a recording
 * graphics object and depends on the global camera shift and scale.
 */
#include "game/foundation/geometry/CWalkPath.h"

#include <gtest/gtest.h>

#include <cmath>

#include "framework/graphics/Graphics.h"
#include "game/foundation/geometry/SceneCamera.h"

namespace {

struct Corner {
    float x, y;
    bool first, second;
};

// Adds the corners in route order and resamples once at the end, since the points read by the
// tests come from that step.
CWalkPath MakePath(std::initializer_list<Corner> corners) {
    CWalkPath path;
    for (const Corner& c : corners)
        path.AddPoint(c.x, c.y, c.first, c.second);
    path.Resample();
    return path;
}

std::vector<float> Xs(const CWalkPath& path) {
    std::vector<float> xs;
    for (const CWalkPath::Point& p : path.GetPoints())
        xs.push_back(p.x);
    return xs;
}

TEST(WalkPath, SegmentsAreResampledAboutOnePixelApart) {
    const CWalkPath path = MakePath({{0, 0, true, false}, {10, 0, true, false}});
    // A segment gives its start and then one point per step, but leaves out the last step before
    // its end; the final corner is added once for the whole route. Hence 0 to 8 and then 10, with
    // a gap of two.
    EXPECT_EQ(Xs(path), (std::vector<float>{0, 1, 2, 3, 4, 5, 6, 7, 8, 10}));
    for (const CWalkPath::Point& p : path.GetPoints()) {
        EXPECT_EQ(p.firstFlag, 1);
        EXPECT_EQ(p.secondFlag, 0);
    }
    EXPECT_EQ(path.GetTotalLength(), 10);
    struct At {
        float fraction, x;
    };
    // The fraction is clamped to 0..1 and picks a point by index, rounding down without
    // interpolation. With ten points 0.5 * 9 = 4.5 gives index 4, and 0.99 * 9 = 8.91 gives index
    // 8, so the goal is reached only at 1.
    for (At c : {At{0.5f, 4}, At{1.0f, 10}, At{1.5f, 10}, At{-1, 0}, At{0, 0}, At{0.99f, 8}})
        EXPECT_EQ(path.GetPointAt(c.fraction).x, c.x) << c.fraction;
}

TEST(WalkPath, LengthsAndPointsOfDegeneratePaths) {
    struct Case {
        const char* name;
        std::vector<Corner> corners;
        float length;
        std::vector<float> xs;
        std::vector<float> ys;
    };
    // Steps are the length divided by its whole part: 4.9 / 4 = 1.225 in the last case, where the
    // first corner is dropped and the route starts at 0.1. Two corners on one spot give a single
    // point if their flags agree, but ten if they differ.
    const Case cases[] = {
        {"empty", {}, 0, {}, {}},
        {"single corner", {{4, 5, true, false}}, 0, {4}, {5}},
        {"shorter than two pixels", {{0, 0, true, false}, {0, 1.5f, true, false}}, 1.5f, {0, 0}, {0, 1.5f}},
        {"start equals goal", {{7, 7, true, false}, {7, 7, true, false}}, 0, {7}, {7}},
        {"zero-length segment with differing flags",
         {{3, 3, true, false}, {3, 3, false, false}},
         0,
         {3, 3, 3, 3, 3, 3, 3, 3, 3, 3},
         {3, 3, 3, 3, 3, 3, 3, 3, 3, 3}},
        {"diagonal",
         {{0, 0, true, false}, {3, 4, true, false}},
         5,
         {0, 0.6f, 1.2f, 1.8f, 3},
         {0, 0.8f, 1.6f, 2.4f, 4}},
        {"merged neighbours",
         {{0, 0, true, false}, {0.1f, 0, true, false}, {5, 0, true, false}},
         4.9f,
         {0.1f, 1.325f, 2.55f, 5},
         {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        CWalkPath path;
        for (const Corner& corner : c.corners)
            path.AddPoint(corner.x, corner.y, corner.first, corner.second);
        path.Resample();
        EXPECT_FLOAT_EQ(path.GetTotalLength(), c.length) << c.name;
        ASSERT_EQ(path.GetPoints().size(), c.xs.size()) << c.name;
        for (size_t i = 0; i < c.xs.size(); ++i) {
            EXPECT_NEAR(path.GetPoints()[i].x, c.xs[i], 1e-5) << c.name << " " << i;
            EXPECT_NEAR(path.GetPoints()[i].y, c.ys[i], 1e-5) << c.name << " " << i;
            // Dividing by the length of a zero-length segment would show up here as NaN.
            EXPECT_FALSE(std::isnan(path.GetPoints()[i].x)) << c.name;
        }
    }
    // Without points the lookup returns the origin and leaves the caller's flags alone, so a
    // caller has to initialise them.
    CWalkPath empty;
    bool first = true, second = true;
    EXPECT_EQ(empty.GetPointAt(0.3f, &first, &second), CVector2(0, 0));
    EXPECT_TRUE(first && second) << "an empty path writes no flags";
}

TEST(WalkPath, FlagsFollowTheRoute) {
    // Once the route passes an impassable corner, the rest of it is impassable.
    const CWalkPath blocked = MakePath({{0, 0, true, false}, {5, 0, false, false}, {10, 0, true, false}});
    std::vector<int> firsts;
    for (const CWalkPath::Point& p : blocked.GetPoints())
        firsts.push_back(p.firstFlag);
    // Each five-pixel segment gives four points. The second one starts at the impassable corner,
    // and the final corner reads 0 although it was added as passable.
    EXPECT_EQ(firsts, (std::vector<int>{1, 1, 1, 1, 0, 0, 0, 0, 0}));
    // The ladder flag belongs to segments whose both ends carry it.
    const CWalkPath ladder =
        MakePath({{0, 0, true, false}, {5, 0, true, true}, {10, 0, true, true}, {15, 0, true, false}});
    std::vector<int> seconds;
    for (const CWalkPath::Point& p : ladder.GetPoints())
        seconds.push_back(p.secondFlag);
    EXPECT_EQ(seconds, (std::vector<int>{0, 0, 0, 0, 1, 1, 1, 1, 0, 0, 0, 0, 0}));
    bool first = false, second = true;
    // Thirteen points: 0.4 * 12 = 4.8 gives index 4, the start of the ladder segment at x = 5.
    EXPECT_EQ(ladder.GetPointAt(0.4f, &first, &second), CVector2(5, 0));
    EXPECT_TRUE(first);
    EXPECT_TRUE(second);
}

TEST(WalkPath, NearDuplicatesAreRemovedButNeverTheLastCorner) {
    CWalkPath path;
    path.AddPoint(0, 0, true, false);
    path.AddPoint(0.5f, 0, true, false);
    path.AddPoint(3, 0, true, false);
    path.RemoveNearDuplicates();
    ASSERT_EQ(path.GetCorners().size(), 2u);
    // Of two close corners the earlier one goes, so the route now starts at 0.5 instead of 0.
    EXPECT_EQ(path.GetCorners()[0].x, 0.5f);
    EXPECT_EQ(path.GetCorners()[1].x, 3);

    // A route of just two corners keeps both, although the same gap of 0.5 was merged above.
    CWalkPath two;
    two.AddPoint(0, 0, true, false);
    two.AddPoint(0.5f, 0, true, false);
    two.RemoveNearDuplicates();
    EXPECT_EQ(two.GetCorners().size(), 2u);

    // A longer run of close corners does collapse to one, and the survivor is the last, at 0.3.
    CWalkPath crowd;
    for (int i = 0; i < 4; ++i)
        crowd.AddPoint(0.1f * static_cast<float>(i), 0, true, false);
    crowd.RemoveNearDuplicates();
    ASSERT_EQ(crowd.GetCorners().size(), 1u);
    EXPECT_FLOAT_EQ(crowd.GetCorners()[0].x, 0.3f);
}

// Keeps each line together with the colour set at the time it was drawn, so a colour set too late
// shows up in the recorded line.
class LineRecorder : public Ruba::Graphics {
public:
    void SetColor(const Color& color) override { colour = color; }
    void SetDrawMode(int mode) override { modes.push_back(mode); }
    void DrawLine(int x1, int y1, int x2, int y2) override { lines.push_back({x1, y1, x2, y2, colour}); }
    struct Line {
        int x1, y1, x2, y2;
        Color colour;
    };
    Color colour;
    std::vector<int> modes;
    std::vector<Line> lines;
};

TEST(WalkPath, DebugDrawingShowsEachStepThreeLinesWideInItsColour) {
    gSceneShiftX = 10;
    gSceneScaleY = 2;
    const CWalkPath path = MakePath({{0, 0, true, false}, {2, 0, true, false}, {2, 2, true, false}});
    LineRecorder graphics;
    path.DrawDebug(graphics);
    // Put back before the first ASSERT, which would leave the test early and pass the changed
    // camera on to later tests.
    gSceneShiftX = 0;
    gSceneScaleY = 1;
    EXPECT_EQ(graphics.modes, std::vector<int>{0});
    ASSERT_EQ(path.GetPoints().size(), 3u); // (0,0), (2,0) and the final corner (2,2)
    // Two steps between three points, three lines each: one on the path and one a pixel to either
    // side in y. The shift turns x 0 and 2 into 10 and 12, and the scale turns y 2 into 4. The
    // colours match those of the directions right and down.
    ASSERT_EQ(graphics.lines.size(), 6u);
    EXPECT_EQ(graphics.lines[0].colour, Color(255, 0, 0));
    EXPECT_EQ(graphics.lines[0].x1, 10);
    EXPECT_EQ(graphics.lines[0].x2, 12);
    EXPECT_EQ(graphics.lines[1].y1, -1);
    EXPECT_EQ(graphics.lines[2].y1, 1);
    EXPECT_EQ(graphics.lines[3].colour, Color(0, 255, 0));
    EXPECT_EQ(graphics.lines[3].y2, 4);

    LineRecorder none;
    MakePath({{1, 1, true, false}}).DrawDebug(none);
    // The draw mode is set even when a single point leaves no step to draw.
    EXPECT_EQ(none.modes, std::vector<int>{0});
    EXPECT_TRUE(none.lines.empty());
}

} // namespace
