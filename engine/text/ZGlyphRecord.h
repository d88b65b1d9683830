#pragma once
// One glyph of a bitmap font: a rectangle on one of its page graphics. A table of these ends with a
// record whose code point is 0.
#include <cstdint>

struct ZGlyphRecord {
    int32_t codePoint = 0;
    int16_t x1 = 0; // top-left of the rectangle on the page, inclusive
    int16_t y1 = 0;
    int16_t x2 = 0; // bottom-right, inclusive
    int16_t y2 = 0;
    int16_t advance = 0; // pixels
    int16_t height = 0;  // line height; the first record's is the font's height
    // Read only once the bitmap fonts' default encoding has been set.
    int32_t page = 0;         // page graphic 0 to 7
    int32_t extraAdvance = 0; // added before the glyph unless it starts the string
    int32_t yOffset = 0;      // added to the glyph's y
};
