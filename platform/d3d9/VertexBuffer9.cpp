/*
 * Keeps vertex data in a byte vector, which callers fill through the pointer Lock returns and
 * others read through data(). One lock can be open at a time, and it must be closed before the
 * next.
 */
#include "platform/d3d9/VertexBuffer9.h"

#include "platform/d3d9/Seams9.h"

namespace Platform::D3D9 {

VertexBuffer9::VertexBuffer9(Device9* device, uint32_t length, uint32_t usage, uint32_t fvf, uint32_t pool)
    : Resource9(device, pool, usage, length), fvf_(fvf), bytes_(length, 0) {}

HRESULT VertexBuffer9::Lock(uint32_t offset, uint32_t size, void** data, uint32_t flags) {
    Seams9::instance().recorder.record("VertexBuffer9::Lock", {offset, size, flags});
    if (!data || locked_)
        return D3DERR_INVALIDCALL;
    // Size 0 means the whole buffer only at offset 0; at another offset it stays an empty range.
    if (size == 0 && offset == 0)
        size = length();
    // Added in 64 bits: offset 0xFFFFFFF0 plus size 0x20 would wrap to 0x10 in 32 bits and pass.
    if (static_cast<uint64_t>(offset) + size > length())
        return D3DERR_INVALIDCALL;
    if ((flags & D3DLOCK_DISCARD) && (usage() & D3DUSAGE_DYNAMIC)) {
        // Fresh memory: whatever was written before is not there any more. A pattern that
        // changes with every discard makes reliance on the old content show.
        std::vector<uint8_t> fresh(bytes_.size(), static_cast<uint8_t>(0xA5u ^ (++discards_ * 0x3Du)));
        // The old bytes are freed with fresh, so pointers from earlier locks are dead after a
        // discard.
        bytes_.swap(fresh);
    }
    locked_ = true;
    *data = bytes_.data() + offset;
    return D3D_OK;
}

HRESULT VertexBuffer9::Unlock() {
    if (!locked_)
        return D3DERR_INVALIDCALL;
    locked_ = false;
    return D3D_OK;
}

HRESULT VertexBuffer9::GetDesc(D3DVERTEXBUFFER_DESC* desc) const {
    if (!desc)
        return D3DERR_INVALIDCALL;
    *desc = D3DVERTEXBUFFER_DESC();
    desc->Usage = usage();
    desc->Pool = pool();
    desc->Size = length();
    desc->FVF = fvf_;
    return D3D_OK;
}

} // namespace Platform::D3D9
