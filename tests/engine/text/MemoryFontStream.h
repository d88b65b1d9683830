#pragma once
// A font stream over bytes in memory, for fonts the tests build themselves.
#include "engine/text/ZFontStream.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

// Font bytes held in memory; reads beyond failFrom fail, as a damaged archive entry would.
class MemoryFontStream : public ZFontStream {
public:
    explicit MemoryFontStream(std::vector<uint8_t> bytes, size_t failFrom = SIZE_MAX)
        : mBytes(std::move(bytes)), mFailFrom(failFrom) {}
    int seek(int origin, int32_t offset) override {
        const long base = origin == 1 ? mPosition : origin == 2 ? static_cast<long>(mBytes.size()) : 0;
        if (base + offset < 0 || base + offset > static_cast<long>(mBytes.size())) {
            return kIoFailed;
        }
        mPosition = base + offset;
        return kOk;
    }
    int tell(int32_t& position) override {
        position = static_cast<int32_t>(mPosition);
        return kOk;
    }
    int read(void* buffer, int32_t count) override {
        if (count < 0) {
            return kIoFailed;
        }
        const size_t end = static_cast<size_t>(mPosition) + static_cast<size_t>(count);
        if (end > mBytes.size() || end > mFailFrom) {
            return kIoFailed;
        }
        std::copy_n(mBytes.data() + mPosition, count, static_cast<uint8_t*>(buffer));
        mPosition += count;
        return kOk;
    }

private:
    std::vector<uint8_t> mBytes;
    size_t mFailFrom;
    long mPosition = 0;
};
