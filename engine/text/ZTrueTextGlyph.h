#pragma once
// One character rendered into an outline font's glyph pages.
#include <cstdint>

struct ZTrueTextGlyph {
    int32_t codePoint = 0;
    float x = 0.0f; // top-left of the bitmap on its page
    float y = 0.0f;
    float x2 = 0.0f;      // x + bitmap width
    float y2 = 0.0f;      // y + bitmap rows
    float advance = 0.0f; // whole pixels
    int32_t page = 0;
    float bearing = 0.0f; // left bearing of the bitmap
    float yOffset = 0.0f; // the bitmap's top below the line's top
};
