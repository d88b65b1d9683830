#pragma once
// A Direct3D 8 surface: a back buffer, a depth buffer or a texture level of the core device,
// seen through the Direct3D 8 calls.
#include "platform/d3d8/D3D8Types.h"
#include "platform/d3d9/Unknown9.h"

namespace Platform::D3D9 {
class Surface9;
}

namespace Platform::D3D8 {

class Surface8 : public Platform::D3D9::Unknown9 {
public:
    // Takes over one reference on the core surface.
    explicit Surface8(Platform::D3D9::Surface9* core);
    ~Surface8() override;

    HRESULT GetDesc(D3DSURFACE_DESC* desc) const;
    HRESULT LockRect(D3DLOCKED_RECT* locked, const RECT* rect, uint32_t flags);
    HRESULT UnlockRect();

    Platform::D3D9::Surface9* core() const { return core_; }

private:
    Platform::D3D9::Surface9* core_;
};

// The Direct3D 8 description of a core surface or texture level (with its size in bytes).
D3DSURFACE_DESC describe(uint32_t format, uint32_t type, uint32_t usage, uint32_t pool, uint32_t width,
                         uint32_t height);

} // namespace Platform::D3D8
