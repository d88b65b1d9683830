#pragma once
// A Direct3D 8 vertex buffer over a core one: a DISCARD lock of a dynamic buffer hands out
// fresh memory, NOOVERWRITE keeps the content.
#include "platform/d3d8/D3D8Types.h"
#include "platform/d3d9/Unknown9.h"

namespace Platform::D3D9 {
class VertexBuffer9;
}

namespace Platform::D3D8 {

class VertexBuffer8 : public Platform::D3D9::Unknown9 {
public:
    // Takes over one reference on the core buffer.
    explicit VertexBuffer8(Platform::D3D9::VertexBuffer9* core);
    ~VertexBuffer8() override;

    HRESULT Lock(uint32_t offset, uint32_t size, uint8_t** data, uint32_t flags);
    HRESULT Unlock();
    HRESULT GetDesc(D3DVERTEXBUFFER_DESC* desc) const;

    Platform::D3D9::VertexBuffer9* core() const { return core_; }

private:
    Platform::D3D9::VertexBuffer9* core_;
};

} // namespace Platform::D3D8
