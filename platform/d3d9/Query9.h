#pragma once
// An event query: after Issue it reports "not done" (S_FALSE) for a configurable number of
// polls, then done.
#include "platform/d3d9/Resource9.h"

namespace Platform::D3D9 {

class Query9 : public Resource9 {
public:
    Query9(Device9* device, uint32_t type);
    uint32_t GetType() const { return type_; }
    HRESULT Issue(uint32_t flags);
    HRESULT GetData(void* data, uint32_t size, uint32_t flags);

private:
    uint32_t type_;
    int busy_ = 0;
};

} // namespace Platform::D3D9
