#pragma once
// Conversion of back-buffer rows into engine pixels (red in the low byte, alpha in the high
// byte, always opaque) for reading the displayed picture back.
#include <cstdint>

namespace ZBackBufferPixels {

// Device format numbers of the back buffers that can be read back.
constexpr int kFormatR8G8B8 = 20;
constexpr int kFormatA8R8G8B8 = 21;
constexpr int kFormatX8R8G8B8 = 22;
constexpr int kFormatR5G6B5 = 23;
constexpr int kFormatX1R5G5B5 = 24;
constexpr int kFormatA1R5G5B5 = 25;

bool isSupported(int format);
int bytesPerPixel(int format); // 0 for an unsupported format

// Converts count pixels of one row; false (and nothing written) for an unsupported format.
bool convertRow(int format, const uint8_t* source, uint32_t* target, int count);

} // namespace ZBackBufferPixels
