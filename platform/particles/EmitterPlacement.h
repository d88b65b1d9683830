#pragma once
// Where the textures of one emitter identity (an emitter and its duplicates) lie: one atlas,
// a rectangle per texture, and the texture rectangle of each particle kind as fractions.
#include <array>
#include <memory>
#include <vector>

#include "platform/particles/AtlasRect.h"
#include "platform/particles/EffectDocument.h"

namespace Platform::Particles {

struct PlacedTexture {
    int texture = 0; // index into the document's textures
    AtlasRect rect;  // the picture's pixels in the atlas
    AtlasRect taken; // the rectangle taken from the free space, the gap included
};

struct EmitterPlacement {
    int atlas = -1;
    bool prepared = false; // in an atlas picture the author prepared
    std::vector<PlacedTexture> textures;
    std::vector<std::array<float, 4>> kindUv; // u0, v0, u1, v1 per particle kind
    std::shared_ptr<const EffectDocument> document;
};

} // namespace Platform::Particles
