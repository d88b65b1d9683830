#pragma once
// A font stream over a file on disk. Paths accept '\\' or '/' and match case-insensitively.
#include "engine/text/ZFontStream.h"

#include <cstdio>
#include <memory>

class ZFontFileStream : public ZFontStream {
public:
    // Null when the file cannot be opened.
    static std::unique_ptr<ZFontFileStream> open(const char* path);
    ~ZFontFileStream() override;

    int seek(int origin, int32_t offset) override;
    int tell(int32_t& position) override;
    int read(void* buffer, int32_t count) override;

private:
    explicit ZFontFileStream(std::FILE* file) : mFile(file) {}
    std::FILE* mFile;
};
