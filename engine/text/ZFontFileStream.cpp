/*
 * Serves a font's bytes from a C file handle, turning each stdio result into the stream's own
 * codes. The handle is owned from open until the destructor.
 */
#include "engine/text/ZFontFileStream.h"

#include "platform/system/FileSystem.h"

std::unique_ptr<ZFontFileStream> ZFontFileStream::open(const char* path) {
    if (path == nullptr || *path == '\0') {
        return nullptr;
    }
    std::FILE* file = std::fopen(Platform::resolvePath(path).c_str(), "rb");
    if (file == nullptr) {
        return nullptr;
    }
    return std::unique_ptr<ZFontFileStream>(new ZFontFileStream(file));
}

ZFontFileStream::~ZFontFileStream() {
    // Needs no null check, because open builds a stream only around a file it has opened.
    std::fclose(mFile);
}

int ZFontFileStream::seek(int origin, int32_t offset) {
    const int whence = origin == 1 ? SEEK_CUR : origin == 2 ? SEEK_END : SEEK_SET;
    return std::fseek(mFile, offset, whence) == 0 ? kOk : kIoFailed;
}

int ZFontFileStream::tell(int32_t& position) {
    const long at = std::ftell(mFile);
    // Where long has 64 bits a position can exceed the 32-bit result, so it fails instead of being
    // cut.
    if (at < 0 || at > INT32_MAX) {
        return kIoFailed;
    }
    position = static_cast<int32_t>(at);
    return kOk;
}

int ZFontFileStream::read(void* buffer, int32_t count) {
    if (count < 0) {
        return kIoFailed;
    }
    return std::fread(buffer, 1, static_cast<size_t>(count), mFile) == static_cast<size_t>(count) ? kOk
                                                                                                  : kIoFailed;
}
