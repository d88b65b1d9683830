/*
 * Streams a zip entry from a memory block that it owns. Seeking may leave the position outside the
 * data, and read fills what lies there with zeros.
 */
#include "engine/resource/ZResourceFileZip.h"

#include "engine/resource/ZResourceCodes.h"

#include <algorithm>
#include <climits>
#include <cstring>

ZResourceFileZip::ZResourceFileZip(std::unique_ptr<unsigned char[]> data, int32_t size)
    : data_(std::move(data)), size_(size) {}

int ZResourceFileZip::seek(int origin, int32_t offset) {
    int64_t base = origin == 1 ? position_ : origin == 2 ? size_ : 0;
    position_ = std::clamp<int64_t>(base + offset, INT32_MIN, INT32_MAX);
    return ZResourceCode::kOk;
}

int ZResourceFileZip::tell(int32_t& position) {
    position = static_cast<int32_t>(position_);
    return ZResourceCode::kOk;
}

// With size 5, position -3 and count 10, the buffer receives three zeros, the five bytes and two
// more zeros; the result is kOk and the position 7.
int ZResourceFileZip::read(void* buffer, int32_t count) {
    if (count < 0)
        return ZResourceCode::kIoFailed;
    auto* out = static_cast<unsigned char*>(buffer);
    int64_t rest = count;
    if (position_ < 0) {
        int64_t zeros = std::min<int64_t>(-position_, rest);
        std::memset(out, 0, static_cast<size_t>(zeros));
        out += zeros;
        rest -= zeros;
        // The zeros stand for the whole stretch before the entry: what is left of the request
        // reads from the entry's start.
        position_ = 0;
    }
    // Also catches an empty entry, so the copy below runs only when there is data at the position.
    // A request with nothing left to deliver succeeds here.
    if (position_ >= size_) {
        if (rest > 0)
            std::memset(out, 0, static_cast<size_t>(rest));
        position_ = std::min<int64_t>(position_ + rest, INT32_MAX);
        return rest > 0 ? ZResourceCode::kIoFailed : ZResourceCode::kOk;
    }
    int64_t copy = std::min<int64_t>(rest, size_ - position_);
    std::memcpy(out, data_.get() + position_, static_cast<size_t>(copy));
    if (rest > copy)
        std::memset(out + copy, 0, static_cast<size_t>(rest - copy));
    position_ = std::min<int64_t>(position_ + rest, INT32_MAX);
    return ZResourceCode::kOk;
}
