#pragma once
// The plain rasteriser: every pixel centre of a triangle's bounds is tested against the
// three edge functions and shaded on its own. Slow and obviously right; the fast paths
// are checked against it.
#include "platform/raster/RasterState.h"

#include <cstddef>

namespace Platform::Raster {

class ReferenceRasterizer {
public:
    static void drawTriangles(const DrawState& state, const RasterVertex* vertices, size_t triangles);
};

} // namespace Platform::Raster
