#pragma once
// One corner of a textured triangle: a position in target pixels (the context's translation
// is not added), a texture position as a fraction of the image's own width and height, and a
// colour 0xAARRGGBB.
#include <cstdint>

namespace Ruba {

struct TexturedVertex {
    float x = 0.0f;
    float y = 0.0f;
    float u = 0.0f;
    float v = 0.0f;
    uint32_t color = 0xFFFFFFFFu;
};

} // namespace Ruba
