#pragma once
// A pixel shader kept as an opaque copy of its function tokens; the rasteriser does not
// run shaders (the engine creates none).
#include "platform/d3d9/Resource9.h"

#include <cstdint>
#include <vector>

namespace Platform::D3D9 {

class PixelShader9 : public Resource9 {
public:
    PixelShader9(Device9* device, std::vector<uint32_t> tokens);
    const std::vector<uint32_t>& tokens() const { return tokens_; }

private:
    std::vector<uint32_t> tokens_;
};

} // namespace Platform::D3D9
