/*
 * Draws an unindexed triangle list in order, so later triangles land on earlier ones; textures are
 * prepared once and shared by the whole call.
 */
#include "platform/raster/ReferenceRasterizer.h"

#include "platform/raster/TriangleSetup.h"

namespace Platform::Raster {

void ReferenceRasterizer::drawTriangles(const DrawState& state, const RasterVertex* vertices,
                                        size_t triangles) {
    if (!state.target)
        return;
    PreparedTextures textures = prepareTextures(state);
    for (size_t t = 0; t < triangles; ++t) {
        // Triangle 2 reads vertices 6 to 8, so the array must hold three per triangle.
        const RasterVertex* v = vertices + t * 3;
        TriangleSetup setup = setupTriangle(v[0], v[1], v[2], state, textures);
        if (!setup.valid)
            continue;
        for (int py = setup.minY; py <= setup.maxY; ++py)
            for (int px = setup.minX; px <= setup.maxX; ++px)
                if (setup.covers(px, py))
                    shadeAndWrite(state, setup.samplers, px, py, setup.inputsAt(px, py));
    }
    // Reached even when no triangle covered a pixel.
    state.target->touch();
}

} // namespace Platform::Raster
