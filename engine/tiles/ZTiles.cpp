/*
 * Geometry for pictures that are stored as several textures. getScreenTiling() tells which texture
 * part covers which part of a screen picture, and splitRectOverTiles() turns such a table into
 * pieces that can be drawn without painting a pixel twice. For shapes other than plain rectangles,
 * clipTriangleToRect() cuts a triangle down to one piece and interpolateInTriangle() finds the
 * texture coordinates at the new corners. The functions share no changing state: results go into
 * arrays the caller provides, and the return value says how many entries were written.
 */
#include "engine/tiles/ZTiles.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Neighbouring tiles overlap by one pixel here: the first ends at x = 512 while the next starts at
// 511. The rows that are one pixel high repeat the line y = 421 above a lower tile.
// splitRectOverTiles() removes these overlaps. The last row of zeros is copied too but not
// counted.
const ZTileRow kTiling800x600[8] = {
    {0, 0, 512, 512, 0, 0, 0},         {0, 511, 512, 600, 1, 0, 0},
    {511, 0, 800, 422, 1, 0, 90},      {511, 421, 733, 600, 1, 290, 91},
    {511, 421, 733, 422, 1, 290, 90},  {732, 421, 800, 600, 1, 290, 272},
    {732, 421, 800, 422, 1, 290, 271}, {0, 0, 0, 0, 0, 0, 0},
};

const ZTileRow kTiling1024x768[5] = {
    {0, 0, 512, 512, 0, 0, 0},      {512, 0, 1024, 512, 1, 0, 0}, {0, 512, 512, 768, 2, 0, 0},
    {512, 512, 1024, 768, 3, 0, 0}, {0, 0, 0, 0, 0, 0, 0},
};

struct Point {
    float x, y;
};

// One clipping pass against a horizontal (vertical == false) or vertical line, keeping the
// side where (coordinate - line) * sign >= 0.
int clipPass(const ZTriangle* in, int count, ZTriangle* out, bool vertical, float line, float sign) {
    int written = 0;
    auto coordinate = [&](const Point& p) { return vertical ? p.x : p.y; };
    auto kept = [&](const Point& p) { return (coordinate(p) - line) * sign >= 0; };
    // Called with one kept and one dropped corner, which lie on different sides of the line, so
    // the divisor is not zero. The clipped coordinate is set to the line itself, not computed, so
    // rounding cannot move the new corner off the line.
    auto cross = [&](const Point& a, const Point& b) {
        if (vertical) {
            float y = a.y + (line - a.x) * (b.y - a.y) / (b.x - a.x);
            return Point{line, y};
        }
        float x = a.x + (line - a.y) * (b.x - a.x) / (b.y - a.y);
        return Point{x, line};
    };
    auto emit = [&](const Point& a, const Point& b, const Point& c) {
        out[written++] = ZTriangle{a.x, a.y, b.x, b.y, c.x, c.y};
    };
    for (int i = 0; i < count; ++i) {
        const Point p[3] = {{in[i].x0, in[i].y0}, {in[i].x1, in[i].y1}, {in[i].x2, in[i].y2}};
        const bool k[3] = {kept(p[0]), kept(p[1]), kept(p[2])};
        const int keptCount = k[0] + k[1] + k[2];
        if (keptCount == 3) {
            out[written++] = in[i];
        } else if (keptCount == 1) {
            // Rotate so that the kept corner comes first; the winding is unchanged.
            int a = k[0] ? 0 : k[1] ? 1 : 2;
            const Point& A = p[a];
            const Point& B = p[(a + 1) % 3];
            const Point& C = p[(a + 2) % 3];
            emit(A, cross(A, B), cross(C, A));
        } else if (keptCount == 2) {
            // Rotate so that the dropped corner comes last.
            int c = !k[0] ? 0 : !k[1] ? 1 : 2;
            const Point& A = p[(c + 1) % 3];
            const Point& B = p[(c + 2) % 3];
            const Point& C = p[c];
            // The kept part is the quad A, B, P, Q, split along A-P. Keeping y >= 0 of (0,-10),
            // (10,10), (-10,10) gives A = (10,10), B = (-10,10), P = (-5,0) and Q = (5,0).
            const Point P = cross(B, C);
            const Point Q = cross(C, A);
            emit(A, B, P);
            emit(A, P, Q);
        }
    }
    return written;
}

} // namespace

namespace ZTiles {

int getScreenTiling(int width, int height, ZTileRow* tiles) {
    if (width == 800 && height == 600) {
        std::copy(std::begin(kTiling800x600), std::end(kTiling800x600), tiles);
        return 7;
    }
    if (width == 1024 && height == 768) {
        std::copy(std::begin(kTiling1024x768), std::end(kTiling1024x768), tiles);
        return 4;
    }
    tiles[0] = ZTileRow{0, 0, static_cast<float>(width), static_cast<float>(height), 0, 0, 0};
    return 1;
}

int splitRectOverTiles(int count, const ZTileRow* tiles, float width, float height, ZTileRow* pieces) {
    // Written this way the test also refuses a height that is NaN.
    if (!(height > 0) || count <= 0 || !tiles)
        return 0;
    // Texture rows of each tile already written, so one-pixel seam overlaps are drawn once.
    // Pictures have a few tiles and are drawn many times a frame: their rows are counted on
    // the stack.
    constexpr int kStackTiles = 32;
    float stackBottoms[kStackTiles];
    std::vector<float> heapBottoms;
    float* emittedBottom = stackBottoms;
    if (count > kStackTiles) {
        heapBottoms.assign(static_cast<size_t>(count), 0.0f);
        emittedBottom = heapBottoms.data();
    } else {
        std::fill(stackBottoms, stackBottoms + count, 0.0f);
    }
    int written = 0;
    float y = 0;
    while (y < height) {
        // Larger than the picture on purpose: if no tile covers this strip, the step below carries
        // y past the height and ends the walk.
        float rowHeight = height + 1;
        float x = 0;
        while (x < width) {
            bool advanced = false;
            // x moves on inside this loop, so tiles listed from left to right are crossed in one
            // pass; another order takes further passes of the outer loop. For 800 x 600 the strips
            // start at y = 0, 422 and 512 and give five pieces; the two tiles one pixel high give
            // none.
            for (int i = 0; i < count; ++i) {
                const ZTileRow& tile = tiles[i];
                if (!(tile.x1 <= x && x < tile.x2 && tile.y1 <= y && y < tile.y2))
                    continue;
                const float textureY = y - tile.y1 + tile.ty;
                const float remainingWidth = tile.x2 - x;
                const float remainingHeight = tile.y2 - y;
                const float bottom = remainingHeight + textureY;
                float& emitted = emittedBottom[i];
                // Once a tile is written its mark equals its bottom row, so later strips that
                // cross the same tile only step over it.
                if (emitted < bottom) {
                    const float skip = emitted > textureY ? emitted - textureY : 0;
                    if (remainingWidth > 0) {
                        pieces[written++] = ZTileRow{x,
                                                     y + skip,
                                                     tile.x2,
                                                     tile.y2,
                                                     tile.texture,
                                                     x - tile.x1 + tile.tx,
                                                     (y + skip) - tile.y1 + tile.ty};
                        emitted = bottom;
                    }
                }
                x += remainingWidth;
                rowHeight = std::min(rowHeight, remainingHeight);
                if (remainingWidth > 0)
                    advanced = true;
            }
            // No tile covers this x, so the rest of the strip is given up; otherwise the loop
            // would not end.
            if (!advanced)
                x = width;
        }
        if (!(rowHeight > 0))
            y = height;
        else
            y += rowHeight;
    }
    return written;
}

int clipTriangleToRect(const ZTriangle& triangle, float left, float top, float right, float bottom,
                       ZTriangle* out) {
    // Each pass at most doubles the list: 1, 2, 4, 8, 16.
    ZTriangle first[2 * kMaxClippedTriangles];
    ZTriangle second[2 * kMaxClippedTriangles];
    first[0] = triangle;
    int count = 1;
    count = clipPass(first, count, second, false, top, 1.0f);
    count = clipPass(second, count, first, false, bottom, -1.0f);
    count = clipPass(first, count, second, true, left, 1.0f);
    count = clipPass(second, count, first, true, right, -1.0f);
    // The passes swap the two buffers, so after an even number of them the result is in first.
    // Adding or removing a single pass means copying from second.
    std::copy(first, first + count, out);
    return count;
}

void interpolateInTriangle(float d, float x0, float y0, float x1, float y1, float x2, float y2, float px,
                           float py, float s0, float t0, float s1, float t1, float s2, float t2, float& s,
                           float& t) {
    // Each weight is the share of the area opposite its corner, and the three add up to 1. For
    // (0,0), (4,0), (0,4) d is 16, and the point (1,1) gets the weights 0.5, 0.25 and 0.25. d must
    // not be zero, so flat triangles have to be left out by the caller.
    const float w0 = (x1 * y2 - x2 * y1 + (y1 - y2) * px + (x2 - x1) * py) / d;
    const float w1 = (x2 * y0 - x0 * y2 + (y2 - y0) * px + (x0 - x2) * py) / d;
    const float w2 = (x0 * y1 - x1 * y0 + (y0 - y1) * px + (x1 - x0) * py) / d;
    s = w0 * s0 + w1 * s1 + w2 * s2;
    t = w0 * t0 + w1 * t1 + w2 * t2;
}

} // namespace ZTiles
