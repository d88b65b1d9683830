#pragma once
// The framework's atlas: a framework image holding the packed textures (its pixels stay in
// memory so textures can be loaded into it and cleaned out at any time), and the particles
// drawn from it as textured triangles through the device's current drawing context.
#include <memory>

#include "framework/particles/MP_Atlas.h"

namespace Ruba {
class RubaImage;
}

class MP_Atlas_WRAP : public MP_Atlas {
public:
    MP_Atlas_WRAP(int width, int height, const char* file);
    ~MP_Atlas_WRAP() override;

    void ReleaseTexture() override;
    // Loads the named or embedded picture and stretches it into the change's rectangle; the
    // rectangle is clipped to the atlas. A picture that cannot be loaded is reported in a
    // message box and leaves the rectangle as it was.
    void LoadTexture(const MagicAtlasChange* change) override;
    void ClearRect(const MagicAtlasChange* change) override;
    void FlushParticles() override;
    void AddParticleQuad(const MagicParticleVertices* vertices, float intensity) override;
    void SetBlendMode(bool additive) override;

    Ruba::RubaImage* GetImage() const { return image_.get(); }

private:
    std::unique_ptr<Ruba::RubaImage> image_;
};
