/*
 * Builds a shader as a resource of no pool and zero bytes that takes over the token vector.
 */
#include "platform/d3d9/PixelShader9.h"

namespace Platform::D3D9 {

PixelShader9::PixelShader9(Device9* device, std::vector<uint32_t> tokens)
    : Resource9(device, kPoolNone, 0, 0), tokens_(std::move(tokens)) {}

} // namespace Platform::D3D9
