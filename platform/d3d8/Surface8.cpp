/*
 * Shows a core surface through the Direct3D 8 calls, holding one core reference for its lifetime.
 * Locks pass straight to the core, while descriptions are rebuilt by describe, which Texture8 uses
 * for its levels too.
 */
#include "platform/d3d8/Surface8.h"

#include "platform/d3d8/CoreAccess8.h"
#include "platform/d3d9/Surface9.h"
#include "platform/raster/RasterFormat.h"

namespace Platform::D3D8 {

D3DSURFACE_DESC describe(uint32_t format, uint32_t type, uint32_t usage, uint32_t pool, uint32_t width,
                         uint32_t height) {
    D3DSURFACE_DESC desc;
    desc.Format = format;
    desc.Type = type;
    desc.Usage = usage;
    desc.Pool = pool;
    // Multiplied in 64 bits and narrowed only at the end. A 256 by 256 surface at 4 bytes per
    // pixel gives 262144.
    desc.Size = static_cast<uint32_t>(static_cast<uint64_t>(width) * height *
                                      static_cast<uint64_t>(Platform::Raster::bytesPerPixel(format)));
    desc.MultiSampleType = D3DMULTISAMPLE_NONE;
    desc.Width = width;
    desc.Height = height;
    return desc;
}

Surface8::Surface8(Platform::D3D9::Surface9* core) : core_(core) {}

Surface8::~Surface8() {
    if (core_)
        core_->Release();
}

HRESULT Surface8::GetDesc(D3DSURFACE_DESC* desc) const {
    if (!desc)
        return D3DERR_INVALIDCALL;
    // Filled locally first, so the caller's record is untouched if the core fails.
    Platform::D3D9::D3DSURFACE_DESC d;
    const HRESULT result = core_->GetDesc(&d);
    if (failed(result))
        return result;
    *desc = describe(d.Format, d.Type, d.Usage, d.Pool, d.Width, d.Height);
    return D3D_OK;
}

HRESULT Surface8::LockRect(D3DLOCKED_RECT* locked, const RECT* rect, uint32_t flags) {
    // A lock of a part records three values and a lock of the whole surface one. Left 10 and right
    // 74 record a width of 64; the position itself is not recorded.
    if (rect)
        record8("Surface8::LockRect", {flags, static_cast<uint64_t>(rect->right - rect->left),
                                       static_cast<uint64_t>(rect->bottom - rect->top)});
    else
        record8("Surface8::LockRect", {flags});
    QuietCore quiet;
    return core_->LockRect(locked, rect, flags);
}

HRESULT Surface8::UnlockRect() {
    QuietCore quiet;
    return core_->UnlockRect();
}

} // namespace Platform::D3D8
