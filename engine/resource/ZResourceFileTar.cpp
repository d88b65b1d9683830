/*
 * Reads one tar entry straight from the archive file by adding its data offset to a private
 * position. Seeking only does arithmetic, so a position outside the entry shows its effect in
 * read.
 */
#include "engine/resource/ZResourceFileTar.h"

#include "engine/resource/ZResourceCodes.h"

#include <algorithm>
#include <climits>
#include <cstring>

ZResourceFileTar::ZResourceFileTar(std::shared_ptr<const Platform::PositionalFile> file, int64_t dataOffset,
                                   int32_t size)
    : file_(std::move(file)), dataOffset_(dataOffset), size_(size) {}

int ZResourceFileTar::seek(int origin, int32_t offset) {
    int64_t base = origin == 1 ? position_ : origin == 2 ? size_ : 0;
    // Kept inside 32 bits so that tell always reports the position exactly.
    position_ = std::clamp<int64_t>(base + offset, INT32_MIN, INT32_MAX);
    return ZResourceCode::kOk;
}

int ZResourceFileTar::tell(int32_t& position) {
    position = static_cast<int32_t>(position_);
    return ZResourceCode::kOk;
}

// With size 5, position -3 and count 10, three zeros are written, five bytes are read and two are
// missing, so the result is kIoFailed and the position becomes 7.
int ZResourceFileTar::read(void* buffer, int32_t count) {
    if (!file_)
        return ZResourceCode::kNoFile;
    if (count <= 0)
        return count == 0 ? ZResourceCode::kOk : ZResourceCode::kIoFailed;
    auto* out = static_cast<unsigned char*>(buffer);
    int64_t position = position_;
    int64_t wanted = count;
    if (position < 0) {
        int64_t zeros = std::min<int64_t>(-position, wanted);
        std::memset(out, 0, static_cast<size_t>(zeros));
        out += zeros;
        wanted -= zeros;
        position = 0;
    }
    // Limits the read to this entry, since the archive's next header follows in the same file.
    // Past the end this is 0.
    int64_t available = std::max<int64_t>(0, std::min<int64_t>(wanted, size_ - position));
    int64_t got = available > 0 ? file_->readAt(dataOffset_ + position, out, available) : 0;
    position_ = std::clamp<int64_t>(position_ + count, INT32_MIN, INT32_MAX);
    return got == wanted ? ZResourceCode::kOk : ZResourceCode::kIoFailed;
}
