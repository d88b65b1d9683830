#include "platform/d3d9/Seams9.h"

#include "platform/raster/RasterFormat.h"

namespace Platform::D3D9 {

bool Seams9::supports(FormatUse use, uint32_t format) const {
    bool known = false;
    switch (use) {
    case FormatUse::Texture:
        known = Raster::isColorFormat(format);
        break;
    case FormatUse::RenderTarget:
        // Like display adapters, the device draws into no three-byte pixels: a render target
        // without alpha is asked for with four bytes a pixel, which the fast shading paths
        // write.
        known = Raster::isColorFormat(format) && format != D3DFMT_R8G8B8;
        break;
    case FormatUse::DepthStencil:
        known = Raster::isDepthFormat(format);
        break;
    case FormatUse::Display:
        known = format == D3DFMT_X8R8G8B8 || format == D3DFMT_R5G6B5 || format == D3DFMT_X1R5G5B5 ||
                format == D3DFMT_R8G8B8 || format == D3DFMT_A8R8G8B8;
        break;
    }
    return known && unsupported.count({use, format}) == 0;
}

Seams9& Seams9::instance() {
    static Seams9 seams;
    return seams;
}

void Seams9::reset() {
    instance() = Seams9();
}

} // namespace Platform::D3D9
