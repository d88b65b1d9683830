#pragma once
// Conversion of engine-image pixels (bytes R, G, B, A in memory) into the texels of a locked
// texture level, with the colour key, an optional alpha mask and the transparent fill that
// gives fully transparent pixels the colour of an opaque neighbour, so that filtering at the
// edges of shapes does not pull in the colour of transparent areas.
#include <cstdint>

namespace ZTexelConversion {

struct Source {
    const uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    // Optional mask; its green byte is the alpha. It covers at least the picture and is read
    // with its own row length.
    const uint32_t* mask = nullptr;
    int maskWidth = 0;
    bool colorKeyOn = false;
    uint32_t colorKey = 0; // compared with the low 24 bits of a pixel
};

struct Level {
    uint8_t* bits = nullptr;
    int pitch = 0;
    int width = 0;
    int height = 0;
    uint32_t format = 0;
};

enum class Result { Converted, UnsupportedFormat };

// Converts the picture rectangle (x1, y1)-(x2, y2) into the level with its top-left corner at
// (tx, ty). Parts outside the picture or the level are left out.
Result convert(const Source& source, int x1, int y1, int x2, int y2, const Level& level, int tx, int ty);

// The colour (low 24 bits, engine-image order) a fully transparent pixel takes: that of the
// first neighbour with alpha in the order below, above, above-left, above-right, below-left,
// below-right, left, right; its own colour when there is none.
uint32_t fillColor(const Source& source, int x, int y);

// Bytes per texel of a format; 0 for formats the conversion does not know.
int bytesPerTexel(uint32_t format);

} // namespace ZTexelConversion
