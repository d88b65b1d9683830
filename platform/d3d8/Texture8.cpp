/*
 * Shows a core texture through the Direct3D 8 calls. Level descriptions go through the shared
 * describe function, and a level's surface is handed out in a Surface8 wrapper with its own core
 * reference.
 */
#include "platform/d3d8/Texture8.h"

#include "platform/d3d8/CoreAccess8.h"
#include "platform/d3d8/Surface8.h"
#include "platform/d3d9/Surface9.h"
#include "platform/d3d9/Texture9.h"

namespace Platform::D3D8 {

Texture8::Texture8(Platform::D3D9::Texture9* core) : core_(core) {}

Texture8::~Texture8() {
    if (core_)
        core_->Release();
}

uint32_t Texture8::GetLevelCount() const {
    return core_->GetLevelCount();
}

HRESULT Texture8::GetLevelDesc(uint32_t level, D3DSURFACE_DESC* desc) const {
    if (!desc)
        return D3DERR_INVALIDCALL;
    Platform::D3D9::D3DSURFACE_DESC d;
    const HRESULT result = core_->GetLevelDesc(level, &d);
    if (failed(result))
        return result;
    *desc = describe(d.Format, d.Type, d.Usage, d.Pool, d.Width, d.Height);
    return D3D_OK;
}

// Each successful call builds a new wrapper, so two live results for the same level are different
// pointers and cannot be compared to tell levels apart.
HRESULT Texture8::GetSurfaceLevel(uint32_t level, Surface8** surface) {
    if (!surface)
        return D3DERR_INVALIDCALL;
    *surface = nullptr;
    Platform::D3D9::Surface9* core = nullptr;
    const HRESULT result = core_->GetSurfaceLevel(level, &core);
    // Covers a core success without a surface too, so a Surface8 is never built around null.
    if (failed(result) || !core)
        return failed(result) ? result : D3DERR_INVALIDCALL;
    *surface = new Surface8(core);
    return D3D_OK;
}

HRESULT Texture8::LockRect(uint32_t level, D3DLOCKED_RECT* locked, const RECT* rect, uint32_t flags) {
    // The rectangle is not recorded, unlike in Surface8::LockRect.
    record8("Texture8::LockRect", {level, flags});
    QuietCore quiet;
    return core_->LockRect(level, locked, rect, flags);
}

HRESULT Texture8::UnlockRect(uint32_t level) {
    return core_->UnlockRect(level);
}

} // namespace Platform::D3D8
