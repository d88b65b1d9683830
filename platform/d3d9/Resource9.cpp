/*
 * Keeps the device's resource list in step with object lifetimes: added on construction, removed
 * on destruction unless detached by then.
 */
#include "platform/d3d9/Resource9.h"

#include "platform/d3d9/Device9.h"

namespace Platform::D3D9 {

Resource9::Resource9(Device9* device, uint32_t pool, uint32_t usage, size_t bytes)
    : device_(device), pool_(pool), usage_(usage), bytes_(bytes) {
    if (device_)
        device_->registerResource(this);
}

Resource9::~Resource9() {
    if (device_)
        device_->unregisterResource(this);
}

} // namespace Platform::D3D9
