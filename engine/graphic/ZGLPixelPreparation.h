#pragma once
// Turns engine-image pixels (bytes R, G, B, A in memory, the layout OpenGL takes as GL_RGBA,
// GL_UNSIGNED_BYTE) into the pixels of an OpenGL texture upload: the colour key and an
// optional alpha mask become the alpha, and every fully transparent pixel takes the colour of
// an opaque neighbour inside the rectangle, so that filtering at the edges of shapes does not
// pull in the colour of transparent areas.
#include <cstdint>

namespace ZGLPixelPreparation {

struct Source {
    const uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    // Optional mask read with its own row length; its green byte is the alpha.
    const uint32_t* mask = nullptr;
    int maskWidth = 0;
    // The picture keeps an alpha channel (without a mask, the rows are copied as they are
    // when it does not).
    bool alpha = false;
    bool colorKeyOn = false;
    uint32_t colorKey = 0; // compared with the low 24 bits of a pixel
};

struct Target {
    uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
};

// Prepares the picture rectangle (x1, y1)-(x2, y2) into the target with its top-left corner
// at (tx, ty). Parts outside the picture or the target are left out.
void prepare(const Source& source, int x1, int y1, int x2, int y2, const Target& target, int tx, int ty);

} // namespace ZGLPixelPreparation
