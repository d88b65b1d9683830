/*
 * Shows a core vertex buffer through the Direct3D 8 calls, holding one core reference until
 * destruction.
 */
#include "platform/d3d8/VertexBuffer8.h"

#include "platform/d3d8/CoreAccess8.h"
#include "platform/d3d9/VertexBuffer9.h"

namespace Platform::D3D8 {

VertexBuffer8::VertexBuffer8(Platform::D3D9::VertexBuffer9* core) : core_(core) {}

VertexBuffer8::~VertexBuffer8() {
    if (core_)
        core_->Release();
}

HRESULT VertexBuffer8::Lock(uint32_t offset, uint32_t size, uint8_t** data, uint32_t flags) {
    record8("VertexBuffer8::Lock", {offset, size, flags});
    if (!data)
        return D3DERR_INVALIDCALL;
    QuietCore quiet;
    // The core writes a void pointer and Direct3D 8 callers pass a byte pointer, so a local stands
    // between them. It starts as null, and the caller's pointer is overwritten even when the lock
    // fails.
    void* bits = nullptr;
    const HRESULT result = core_->Lock(offset, size, &bits, flags);
    *data = static_cast<uint8_t*>(bits);
    return result;
}

HRESULT VertexBuffer8::Unlock() {
    return core_->Unlock();
}

HRESULT VertexBuffer8::GetDesc(D3DVERTEXBUFFER_DESC* desc) const {
    return core_->GetDesc(desc);
}

} // namespace Platform::D3D8
