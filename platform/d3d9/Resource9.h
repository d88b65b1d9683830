#pragma once
// A device object that lives in a memory pool. The device keeps a list of its live
// resources: a reset checks the default pool, and resources outliving the device are
// detached from it instead of pointing at freed memory.
#include "platform/d3d9/D3D9Types.h"
#include "platform/d3d9/Unknown9.h"

#include <cstddef>

namespace Platform::D3D9 {

class Device9;

constexpr uint32_t kPoolNone = 0xFFFFFFFFu; // objects that belong to no pool (queries, shaders)

class Resource9 : public Unknown9 {
public:
    ~Resource9() override;
    Device9* device() const { return device_; }
    uint32_t pool() const { return pool_; }
    uint32_t usage() const { return usage_; }
    size_t memoryBytes() const { return bytes_; }
    void detachFromDevice() { device_ = nullptr; }

protected:
    Resource9(Device9* device, uint32_t pool, uint32_t usage, size_t bytes);

private:
    Device9* device_;
    uint32_t pool_;
    uint32_t usage_;
    size_t bytes_;
};

} // namespace Platform::D3D9
