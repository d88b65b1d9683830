#pragma once
// A font stream over a file found by the resource layer: the archives added first, then the program's
// folder tree. FreeType pulls the bytes through it on demand.
#include "engine/resource/ZResourceFile.h"
#include "engine/text/ZFontStream.h"

#include <memory>

class ZFontResourceStream : public ZFontStream {
public:
    // Null when the resource layer cannot find or open the file.
    static std::unique_ptr<ZFontResourceStream> open(const char* path);

    int seek(int origin, int32_t offset) override { return mFile->seek(origin, offset); }
    int tell(int32_t& position) override { return mFile->tell(position); }
    int read(void* buffer, int32_t count) override {
        return count < 0 ? kIoFailed : mFile->read(buffer, count);
    }

private:
    explicit ZFontResourceStream(std::unique_ptr<ZResourceFile> file) : mFile(std::move(file)) {}
    std::unique_ptr<ZResourceFile> mFile;
};
