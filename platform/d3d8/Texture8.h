#pragma once
// A Direct3D 8 texture: a core texture with its mip levels, seen through the Direct3D 8
// calls. A DISCARD lock renews only dynamic textures, as under Direct3D 9.
#include "platform/d3d8/D3D8Types.h"
#include "platform/d3d9/Unknown9.h"

namespace Platform::D3D9 {
class Texture9;
}

namespace Platform::D3D8 {

class Surface8;

class Texture8 : public Platform::D3D9::Unknown9 {
public:
    // Takes over one reference on the core texture.
    explicit Texture8(Platform::D3D9::Texture9* core);
    ~Texture8() override;

    uint32_t GetLevelCount() const;
    HRESULT GetLevelDesc(uint32_t level, D3DSURFACE_DESC* desc) const;
    HRESULT GetSurfaceLevel(uint32_t level, Surface8** surface);
    HRESULT LockRect(uint32_t level, D3DLOCKED_RECT* locked, const RECT* rect, uint32_t flags);
    HRESULT UnlockRect(uint32_t level);

    Platform::D3D9::Texture9* core() const { return core_; }

private:
    Platform::D3D9::Texture9* core_;
};

} // namespace Platform::D3D8
