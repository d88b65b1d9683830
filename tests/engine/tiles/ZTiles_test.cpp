/*
 * Checks the tile and triangle geometry in ZTiles against hand-computed results, with no device or
 * window involved. The tiling test feeds the rows from getScreenTiling straight into
 * splitRectOverTiles, so the second check relies on the first having passed. The clipping and
 * interpolation tests stand alone and work on plain coordinates. Expected values are exact for
 * tile rows, while clipped areas and interpolated values allow a small tolerance.
 */
#include "engine/tiles/ZTiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Compares all seven fields exactly, with no tolerance, so a piece off by a fraction of a pixel
// counts as different.
bool sameRow(const ZTileRow& a, const ZTileRow& b) {
    return a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2 && a.texture == b.texture &&
           a.tx == b.tx && a.ty == b.ty;
}

TEST(ZTiles, ScreenTilingsAndTheirSplits) {
    struct Case {
        int width, height;
        int rows;
        int copied; // rows written, including the closing zero row
        std::vector<ZTileRow> pieces;
    } cases[] = {
        {800,
         600,
         7,
         8,
         {{0, 0, 512, 512, 0, 0, 0},
          {512, 0, 800, 422, 1, 1, 90},
          {512, 422, 733, 600, 1, 291, 92},
          {733, 422, 800, 600, 1, 291, 273},
          {0, 512, 512, 600, 1, 0, 1}}},
        {1024,
         768,
         4,
         5,
         {{0, 0, 512, 512, 0, 0, 0},
          {512, 0, 1024, 512, 1, 0, 0},
          {0, 512, 512, 768, 2, 0, 0},
          {512, 512, 1024, 768, 3, 0, 0}}},
        {640, 480, 1, 1, {{0, 0, 640, 480, 0, 0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        ZTileRow tiles[9];
        // The -1 fill marks entries as untouched. The largest table here writes 8 rows, so the
        // ninth entry is needed to show that writing stopped.
        for (ZTileRow& t : tiles)
            t = ZTileRow{-1, -1, -1, -1, -1, -1, -1};
        ASSERT_EQ(ZTiles::getScreenTiling(c.width, c.height, tiles), c.rows);
        // The 640x480 case has equal counts: its single row has no closing zero row, and the entry
        // after it must still hold -1.
        if (c.copied > c.rows) {
            EXPECT_TRUE(sameRow(tiles[c.rows], ZTileRow{}));
        }
        EXPECT_EQ(tiles[c.copied].x1, -1); // nothing written past the table

        ZTileRow pieces[16];
        int count = ZTiles::splitRectOverTiles(c.rows, tiles, static_cast<float>(c.width),
                                               static_cast<float>(c.height), pieces);
        ASSERT_EQ(count, static_cast<int>(c.pieces.size()));
        // For 800x600 the five pieces add up to 262144 + 121536 + 39338 + 11926 + 45056 = 480000.
        // Whole numbers this small are exact in a float, so plain equality works.
        float area = 0;
        for (int i = 0; i < count; ++i) {
            SCOPED_TRACE(i);
            EXPECT_TRUE(sameRow(pieces[i], c.pieces[static_cast<size_t>(i)]));
            area += (pieces[i].x2 - pieces[i].x1) * (pieces[i].y2 - pieces[i].y1);
        }
        // Every pixel is drawn exactly once.
        EXPECT_EQ(area, static_cast<float>(c.width) * static_cast<float>(c.height));
    }
}

TEST(ZTiles, SplitWithoutHeightOrTilesIsEmpty) {
    ZTileRow tile{0, 0, 64, 64, 0, 0, 0};
    ZTileRow pieces[4];
    EXPECT_EQ(ZTiles::splitRectOverTiles(1, &tile, 64, 0, pieces), 0);
    EXPECT_EQ(ZTiles::splitRectOverTiles(0, &tile, 64, 64, pieces), 0);
    // A smaller picture than the tile gives the tile's rectangle.
    ASSERT_EQ(ZTiles::splitRectOverTiles(1, &tile, 10, 10, pieces), 1);
    EXPECT_TRUE(sameRow(pieces[0], tile));
}

// Half the cross product of two edges. The sign gives the winding: (1,1), (5,1), (1,5) yields +8,
// and swapping the last two corners yields -8.
double signedArea(const ZTriangle& t) {
    return 0.5 * ((t.x1 - t.x0) * (t.y2 - t.y0) - (t.x2 - t.x0) * (t.y1 - t.y0));
}

TEST(ZTiles, ClipTriangleToRect) {
    // Worked example: cutting (2,2), (14,2), (2,6) at x = 10 removes a corner 4 wide and 4/3 high,
    // leaving 24 - 8/3 and a four-sided shape, hence two triangles. A negative area skips the area
    // check.
    struct Case {
        const char* label;
        ZTriangle triangle;
        int count;   // triangles out of the four passes: top, bottom, left, right
        double area; // total area of the pieces
    } cases[] = {
        {"inside", {1, 1, 5, 1, 1, 5}, 1, 8},
        {"outside", {20, 20, 30, 20, 20, 30}, 0, 0},
        {"one corner cut off by the right edge", {2, 2, 14, 2, 2, 6}, 2, 24 - 4 * (4 / 3.0) / 2},
        {"only one corner inside", {8, 2, 20, 2, 20, 6}, 1, 2 * (2 / 3.0) / 2},
        {"corner region of the rectangle", {8, 8, 20, 8, 8, 20}, 3, 4},
        {"covering the whole rectangle", {-100, -100, 300, -100, -100, 300}, 5, 100},
        {"clockwise winding is kept", {1, 1, 1, 5, 14, 1}, 2, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ZTriangle out[ZTiles::kMaxClippedTriangles];
        int count = ZTiles::clipTriangleToRect(c.triangle, 0, 0, 10, 10, out);
        EXPECT_EQ(count, c.count);
        EXPECT_LE(count, ZTiles::kMaxClippedTriangles);
        double area = 0;
        // Multiplying by this sign lets one comparison cover both windings; the small slack there
        // admits slivers of almost no area.
        const double sign = signedArea(c.triangle) < 0 ? -1 : 1;
        for (int i = 0; i < count; ++i) {
            const ZTriangle& t = out[i];
            for (float v : {t.x0, t.x1, t.x2, t.y0, t.y1, t.y2}) {
                EXPECT_GE(v, -1e-4f);
                EXPECT_LE(v, 10 + 1e-4f);
            }
            EXPECT_GE(signedArea(t) * sign, -1e-6); // same winding as the input
            area += std::fabs(signedArea(t));
        }
        if (c.area >= 0) {
            EXPECT_NEAR(area, c.area, 1e-3);
        }
    }
    ZTriangle out[ZTiles::kMaxClippedTriangles];
    const ZTriangle inside{1, 1, 5, 1, 1, 5};
    ASSERT_EQ(ZTiles::clipTriangleToRect(inside, 0, 0, 10, 10, out), 1);
    // An unclipped triangle must also keep its corner order: a rotated copy would pass the area
    // and winding checks but fail here.
    EXPECT_EQ(out[0].x1, 5);
    EXPECT_EQ(out[0].y2, 5);
}

TEST(ZTiles, InterpolateInTriangle) {
    const float x0 = 0, y0 = 0, x1 = 10, y1 = 0, x2 = 0, y2 = 20;
    // Twice the signed area, here 10 * 20 = 200, which the caller computes and passes in. The
    // point (2.5, 5) has corner weights 0.5, 0.25 and 0.25, so s = 0.5 * 1 + 0.25 * 3 + 0.25 * 5 =
    // 2.5.
    const float d = x0 * (y1 - y2) + x1 * (y2 - y0) + x2 * (y0 - y1);
    struct Case {
        float px, py;
        float s, t;
    } cases[] = {
        {0, 0, 1, 2}, {10, 0, 3, 4}, {0, 20, 5, 6}, {5, 0, 2, 3}, {0, 10, 3, 4}, {2.5f, 5, 2.5f, 3.5f},
    };
    for (const Case& c : cases) {
        float s = 0, t = 0;
        ZTiles::interpolateInTriangle(d, x0, y0, x1, y1, x2, y2, c.px, c.py, 1, 2, 3, 4, 5, 6, s, t);
        EXPECT_NEAR(s, c.s, 1e-5);
        EXPECT_NEAR(t, c.t, 1e-5);
    }
}

} // namespace
