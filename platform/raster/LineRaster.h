#pragma once
// Lines and points. Pixel centres lie on integer coordinates: a point covers the pixel
// whose centre is within half a pixel (left and top edges inclusive); a line steps along
// its major axis over the centres from its start up to, not including, its end, in the
// direction it is drawn. Endpoints are snapped to the triangles' 1/256-pixel grid first.
#include "platform/raster/TriangleSetup.h"

namespace Platform::Raster {

void rasterPoint(const DrawState& state, const PreparedTextures& textures, const RasterVertex& v);
void rasterLine(const DrawState& state, const PreparedTextures& textures, const RasterVertex& a,
                const RasterVertex& b);

} // namespace Platform::Raster
