/*
 * Reads raster images back into DumpedImage buffers: surfaces and texture levels are resolved to
 * their image, which dumpImage converts pixel by pixel. A null surface, null texture or missing
 * level gives an empty 0 x 0 image.
 */
#include "platform/d3d9/ImageDump9.h"

#include "platform/d3d9/Surface9.h"
#include "platform/d3d9/Texture9.h"
#include "platform/raster/RasterFormat.h"

namespace Platform::D3D9 {

uint32_t argbToImagePixel(uint32_t c) {
    // Swaps red and blue, keeps alpha and green: 0x80112233 becomes 0x80332211.
    return (c & 0xFF00FF00u) | ((c >> 16) & 0xFFu) | ((c & 0xFFu) << 16);
}

DumpedImage dumpImage(const Raster::RasterImage& image) {
    DumpedImage out;
    out.width = image.width();
    out.height = image.height();
    out.pixels.resize(static_cast<size_t>(out.width) * out.height);
    bool depth = Raster::isDepthFormat(image.format());
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            uint32_t v;
            if (depth) {
                // Depth becomes opaque grey, rounded to nearest: 0.5 gives 128, so 0xFF808080.
                // Values above 1 would spill into the neighbouring channels.
                auto d = static_cast<uint32_t>(image.depth(x, y) * 255.0f + 0.5f);
                v = 0xFF000000u | d | (d << 8) | (d << 16);
            } else {
                v = argbToImagePixel(image.pixel(x, y));
            }
            out.pixels[static_cast<size_t>(y) * out.width + x] = v;
        }
    return out;
}

DumpedImage dumpSurface(Surface9* surface) {
    return surface ? dumpImage(*surface->image()) : DumpedImage();
}

DumpedImage dumpTexture(Texture9* texture, uint32_t level) {
    if (!texture || !texture->level(level))
        return DumpedImage();
    return dumpImage(*texture->level(level));
}

} // namespace Platform::D3D9
