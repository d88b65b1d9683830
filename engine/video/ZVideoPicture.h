#pragma once
// Turning decoded Y'CbCr pictures into 32-bit pixels in the engine-image layout (red in the
// low byte, alpha in the high byte), and the companion's luma-to-alpha table.
#include <theora/codec.h>

#include <cstdint>

namespace ZVideoPicture {

constexpr int kAlphaTableSize = 256;

// The colour of one sample (studio-range Y', Cb, Cr), alpha bits left at 0.
uint32_t colourPixel(int y, int cb, int cr);
// The red of the colour conversion, 0..255: what a companion video turns into alpha.
int companionValue(int y, int cr);
// Entry i = clamp(truncate((i - 128) * contrast + 128 + brightness), 0, 255) << 24.
void fillAlphaTable(uint32_t* table, float contrast, float brightness);

// Where the picture lies in the decoded frame.
struct Geometry {
    int width = 0;
    int height = 0;
    int offsetX = 0;
    int offsetY = 0;
};

// Converts the picture into out (width x height pixels). With an alpha table every pixel is
// the table's entry for the companion value; otherwise the colour ORed with alpha. False
// (and out untouched) when the picture does not lie inside the decoded planes.
bool convert(const th_ycbcr_buffer planes, const Geometry& geometry, uint32_t* out,
             const uint32_t* alphaTable, uint32_t alpha);

} // namespace ZVideoPicture
