#pragma once
// Reference counting of the device objects: created with one reference, deleted when the
// last Release drops the count to 0.
#include <cstdint>

namespace Platform::D3D9 {

class Unknown9 {
public:
    virtual ~Unknown9() = default;
    Unknown9(const Unknown9&) = delete;
    Unknown9& operator=(const Unknown9&) = delete;

    uint32_t AddRef() { return ++refs_; }
    uint32_t Release() {
        uint32_t left = --refs_;
        if (left == 0)
            delete this;
        return left;
    }
    uint32_t referenceCount() const { return refs_; }

protected:
    Unknown9() = default;

private:
    uint32_t refs_ = 1;
};

} // namespace Platform::D3D9
