// Textured triangles through the context's vertex batch.
#include "engine/batch/ZBatch.h"
#include "engine/graphic/ZGraphic.h"
#include "framework/graphics/Graphics.h"
#include "framework/image/RubaImage.h"

namespace Ruba {

namespace {

struct Unpacked {
    float r, g, b, a;
};

// Alpha is in the top byte, then red, green and blue: 0x80FF0000 gives red 1.0, green and blue 0,
// and alpha about 0.5.
Unpacked unpack(uint32_t argb) {
    return Unpacked{
        static_cast<float>((argb >> 16) & 0xFFu) / 255.0f, static_cast<float>((argb >> 8) & 0xFFu) / 255.0f,
        static_cast<float>(argb & 0xFFu) / 255.0f, static_cast<float>((argb >> 24) & 0xFFu) / 255.0f};
}

} // namespace

// Takes three vertices for each triangle with none shared, so the array must hold 3 *
// triangleCount entries. Positions are passed on as given; no translation is added here.
void Graphics::DrawTexturedTriangles(RubaImage* image, const TexturedVertex* vertices, int triangleCount) {
    if (image == nullptr)
        return;
    PrepareDraw();
    ZGraphic* surface = image->GetTexture();
    // All the checks come before beginBatch, so an early return cannot leave a batch open.
    if (surface == nullptr || mBatch == nullptr || vertices == nullptr || triangleCount <= 0)
        return;
    applyImageStates(surface, image);
    mBatch->beginBatch(surface);
    const float width = static_cast<float>(image->GetWidth());
    const float height = static_cast<float>(image->GetHeight());
    const bool tiled = surface->isTiled();
    for (int t = 0; t < triangleCount; ++t) {
        const TexturedVertex* v = vertices + 3 * t;
        const Unpacked c0 = unpack(v[0].color), c1 = unpack(v[1].color), c2 = unpack(v[2].color);
        // A triangle is skipped only if all three corners have zero alpha.
        if ((v[0].color >> 24) == 0 && (v[1].color >> 24) == 0 && (v[2].color >> 24) == 0)
            continue;
        // Texture coordinates are fractions of the image, turned into pixels here: u 0.5 on an
        // image 64 wide gives 32.
        const float s0x = v[0].u * width, s0y = v[0].v * height;
        const float s1x = v[1].u * width, s1y = v[1].v * height;
        const float s2x = v[2].u * width, s2y = v[2].v * height;
        if (tiled) {
            surface->setBlitColor(c0.r, c0.g, c0.b, c0.a);
            // The third corner is given twice, which folds the quad into a triangle. The whole
            // triangle takes the first corner's colour and alpha, with no blending between
            // corners.
            mBatch->blitArbitraryQuad(s0x, s0y, s1x, s1y, s2x, s2y, s2x, s2y, v[0].x, v[0].y, v[1].x, v[1].y,
                                      v[2].x, v[2].y, v[2].x, v[2].y);
        } else {
            // Only the first corner's alpha counts for the whole triangle.
            surface->setBlitColor(1.0f, 1.0f, 1.0f, c0.a);
            // The blit colour is white, so the tint comes from the three corner colours passed
            // here.
            mBatch->blitTriangleZColored(s0x, s0y, s1x, s1y, s2x, s2y, v[0].x, v[0].y, 0.0f, 1.0f, c0.r, c0.g,
                                         c0.b, v[1].x, v[1].y, 0.0f, 1.0f, c1.r, c1.g, c1.b, v[2].x, v[2].y,
                                         0.0f, 1.0f, c2.r, c2.g, c2.b);
        }
    }
    mBatch->endBatch();
}

// Draws one triangle in a batch of its own, so many triangles with the same image are better
// passed to DrawTexturedTriangles together. It has no separate path for tiled surfaces.
void Graphics::DrawTexturedTriangle(RubaImage* image, const TexturedVertex& first,
                                    const TexturedVertex& second, const TexturedVertex& third) {
    if (image == nullptr)
        return;
    PrepareDraw();
    ZGraphic* surface = image->GetTexture();
    if (surface == nullptr || mBatch == nullptr)
        return;
    applyImageStates(surface, image);
    mBatch->beginBatch(surface);
    const float width = static_cast<float>(image->GetWidth());
    const float height = static_cast<float>(image->GetHeight());
    const Unpacked c0 = unpack(first.color), c1 = unpack(second.color), c2 = unpack(third.color);
    // Only red, green and blue of each corner are passed on; the corner alphas are not used.
    mBatch->blitTriangleZColored(first.u * width, first.v * height, second.u * width, second.v * height,
                                 third.u * width, third.v * height, first.x, first.y, 0.0f, 1.0f, c0.r, c0.g,
                                 c0.b, second.x, second.y, 0.0f, 1.0f, c1.r, c1.g, c1.b, third.x, third.y,
                                 0.0f, 1.0f, c2.r, c2.g, c2.b);
    mBatch->endBatch();
}

} // namespace Ruba
