/*
 * Opens a font through the resource layer; a stream exists only around an open file, so its
 * forwarding methods need no null check.
 */
#include "engine/text/ZFontResourceStream.h"

#include "engine/resource/ZResource.h"

std::unique_ptr<ZFontResourceStream> ZFontResourceStream::open(const char* path) {
    if (path == nullptr || *path == '\0') {
        return nullptr;
    }
    std::unique_ptr<ZResourceFile> file;
    if (ZResource::openFile(file, path) != 0 || file == nullptr) {
        return nullptr;
    }
    return std::unique_ptr<ZFontResourceStream>(new ZFontResourceStream(std::move(file)));
}
