#pragma once
// Test seam: any surface or texture level read back as an engine image buffer
// (0xAABBGGRR pixels, red in the low byte, rows packed without padding).
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Platform::Raster {
class RasterImage;
}

namespace Platform::D3D9 {

class Surface9;
class Texture9;

struct DumpedImage {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
    uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

DumpedImage dumpImage(const Raster::RasterImage& image);
DumpedImage dumpSurface(Surface9* surface);
DumpedImage dumpTexture(Texture9* texture, uint32_t level);
// 0xAARRGGBB to the engine image layout 0xAABBGGRR.
uint32_t argbToImagePixel(uint32_t argb);

} // namespace Platform::D3D9
