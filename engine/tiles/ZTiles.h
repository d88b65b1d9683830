#pragma once
// Tiled pictures: the fixed screen tilings, splitting a picture over its tiles and the
// clipping helpers the surfaces use to draw tiled pictures piece by piece.
#include "engine/tiles/ZTileRow.h"

namespace ZTiles {

constexpr int kMaxClippedTriangles = 16;

// Copies the tiling for a picture of this size into tiles (room for 8 rows); returns the
// number of rows: 7 for 800 x 600, 4 for 1024 x 768, else 1. The first two are followed by
// a row of zeros.
int getScreenTiling(int width, int height, ZTileRow* tiles);

// Splits (0, 0)-(width, height) into pieces that do not overlap, each inside one tile.
// Each tile yields at most one piece, so pieces needs room for count rows.
int splitRectOverTiles(int count, const ZTileRow* tiles, float width, float height, ZTileRow* pieces);

// Clips a triangle to the rectangle; returns the number of triangles written (0 to 16).
int clipTriangleToRect(const ZTriangle& triangle, float left, float top, float right, float bottom,
                       ZTriangle* out);

// Barycentric interpolation of (s, t) at (px, py); doubleArea is
// x0 (y1 - y2) + x1 (y2 - y0) + x2 (y0 - y1).
void interpolateInTriangle(float doubleArea, float x0, float y0, float x1, float y1, float x2, float y2,
                           float px, float py, float s0, float t0, float s1, float t1, float s2, float t2,
                           float& s, float& t);

} // namespace ZTiles
