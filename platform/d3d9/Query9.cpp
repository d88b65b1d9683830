/*
 * Simulates an event query by counting polls: Issue loads the counter from Seams9, and GetData
 * takes one off per poll until it reaches zero.
 */
#include "platform/d3d9/Query9.h"

#include "platform/d3d9/Device9.h"
#include "platform/d3d9/Seams9.h"

#include <cstring>

namespace Platform::D3D9 {

Query9::Query9(Device9* device, uint32_t type) : Resource9(device, kPoolNone, 0, 0), type_(type) {}

HRESULT Query9::Issue(uint32_t flags) {
    if (!(flags & D3DISSUE_END))
        return D3DERR_INVALIDCALL;
    busy_ = Seams9::instance().queryBusyPolls;
    return D3D_OK;
}

HRESULT Query9::GetData(void* data, uint32_t size, uint32_t) {
    // A lost device answers before the counter is touched, so such polls do not use it up.
    if (device() && device()->isLost())
        return D3DERR_DEVICELOST;
    if (busy_ > 0) {
        --busy_;
        return S_FALSE;
    }
    if (data && size >= 4) {
        int32_t done = 1;
        std::memcpy(data, &done, 4);
    }
    return D3D_OK;
}

} // namespace Platform::D3D9
