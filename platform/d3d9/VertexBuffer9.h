#pragma once
// A vertex buffer. A DISCARD lock of a dynamic buffer hands out fresh memory (the old
// content is gone); NOOVERWRITE keeps it.
#include "platform/d3d9/Resource9.h"

#include <cstdint>
#include <vector>

namespace Platform::D3D9 {

class VertexBuffer9 : public Resource9 {
public:
    VertexBuffer9(Device9* device, uint32_t length, uint32_t usage, uint32_t fvf, uint32_t pool);

    HRESULT Lock(uint32_t offset, uint32_t size, void** data, uint32_t flags);
    HRESULT Unlock();
    HRESULT GetDesc(D3DVERTEXBUFFER_DESC* desc) const;

    const uint8_t* data() const { return bytes_.data(); }
    uint32_t length() const { return static_cast<uint32_t>(bytes_.size()); }
    bool locked() const { return locked_; }

private:
    uint32_t fvf_;
    std::vector<uint8_t> bytes_;
    bool locked_ = false;
    uint32_t discards_ = 0;
};

} // namespace Platform::D3D9
