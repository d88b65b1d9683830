#pragma once
#include <cstdint>

// One piece of a tiled picture: its rectangle in picture pixels (x2, y2 exclusive), the
// texture that holds it and the position of its top-left corner in that texture.
struct ZTileRow {
    float x1 = 0;
    float y1 = 0;
    float x2 = 0;
    float y2 = 0;
    int32_t texture = 0;
    float tx = 0;
    float ty = 0;
};
static_assert(sizeof(ZTileRow) == 28, "a tile row is seven 4-byte fields");

// A triangle's three corners.
struct ZTriangle {
    float x0, y0, x1, y1, x2, y2;
};
static_assert(sizeof(ZTriangle) == 24, "a triangle is six floats");
