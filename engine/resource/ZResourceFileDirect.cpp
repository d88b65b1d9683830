/*
 * Wraps a C file handle as a resource stream. The position lives in the C library, and its
 * failures are turned into resource codes.
 */
#include "engine/resource/ZResourceFileDirect.h"

#include "engine/resource/ZResourceCodes.h"

#include <climits>

ZResourceFileDirect::ZResourceFileDirect(std::FILE* file) : file_(file) {}

ZResourceFileDirect::~ZResourceFileDirect() {
    if (file_)
        std::fclose(file_);
}

int ZResourceFileDirect::seek(int origin, int32_t offset) {
    // The C library refuses an origin other than start, current position and end.
    if (!file_ || origin < 0 || origin > 2)
        return ZResourceCode::kIoFailed;
    int whence = origin == 1 ? SEEK_CUR : origin == 2 ? SEEK_END : SEEK_SET;
    return std::fseek(file_, offset, whence) == 0 ? ZResourceCode::kOk : ZResourceCode::kIoFailed;
}

// A position that does not fit in 32 bits is an error, not a truncated value, and the caller's
// variable is then left unchanged.
int ZResourceFileDirect::tell(int32_t& position) {
    if (!file_)
        return ZResourceCode::kIoFailed;
    long where = std::ftell(file_);
    if (where < 0 || where > INT32_MAX)
        return ZResourceCode::kIoFailed;
    position = static_cast<int32_t>(where);
    return ZResourceCode::kOk;
}

// All or nothing as far as the result goes: a short read returns kIoFailed, although the bytes
// that were there are already in the buffer and the position has moved. A count of 0 succeeds even
// without a file.
int ZResourceFileDirect::read(void* buffer, int32_t count) {
    if (count < 0)
        return ZResourceCode::kIoFailed;
    if (!file_)
        return count == 0 ? ZResourceCode::kOk : ZResourceCode::kIoFailed;
    if (count == 0)
        return ZResourceCode::kOk;
    size_t got = std::fread(buffer, 1, static_cast<size_t>(count), file_);
    return got == static_cast<size_t>(count) ? ZResourceCode::kOk : ZResourceCode::kIoFailed;
}
