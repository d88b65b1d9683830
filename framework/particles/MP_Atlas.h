#pragma once
// One texture atlas of the particle wrapper: a large picture the library packs particle
// textures into, and the drawing of the particles that use it.
#include "framework/particles/MP_String.h"
#include "platform/particles/Magic.h"

class MP_Emitter;

class MP_Atlas {
public:
    // A file name: the atlas picture the author prepared; null or empty: the library fills it.
    MP_Atlas(int width, int height, const char* file);
    MP_Atlas(const MP_Atlas&) = delete;
    MP_Atlas& operator=(const MP_Atlas&) = delete;
    virtual ~MP_Atlas() = default;

    virtual void ReleaseTexture() = 0;
    virtual void LoadTexture(const MagicAtlasChange* change) = 0;
    virtual void ClearRect(const MagicAtlasChange*) {}
    virtual void BeginEmitter(MP_Emitter*) {}
    virtual void EndEmitter(MP_Emitter*) {}
    virtual void FlushParticles() {}
    virtual void BeginList() {}
    virtual void EndList() {}
    virtual void AddParticleQuad(const MagicParticleVertices* vertices, float intensity) = 0;
    virtual void SetBlendMode(bool additive) = 0;

    int GetWidth() const { return width_; }
    int GetHeight() const { return height_; }
    const MP_String& GetFileName() const { return file_; }

protected:
    int width_;
    int height_;
    MP_String file_;
};
