#pragma once
#include <cstdint>

// A readable stream over one file found by the resource layer.
class ZResourceFile {
public:
    virtual ~ZResourceFile() = default;
    // origin 0: from the start, 1: from the current position, 2: from the end.
    virtual int seek(int origin, int32_t offset) = 0;
    virtual int tell(int32_t& position) = 0;
    virtual int read(void* buffer, int32_t count) = 0;

protected:
    ZResourceFile() = default;
    ZResourceFile(const ZResourceFile&) = delete;
    ZResourceFile& operator=(const ZResourceFile&) = delete;
};
