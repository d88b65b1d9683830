#pragma once
#include "engine/resource/ZResourceFile.h"

#include <cstdio>

// A stream over one file on disk; the stream owns and closes the file.
class ZResourceFileDirect : public ZResourceFile {
public:
    explicit ZResourceFileDirect(std::FILE* file);
    ~ZResourceFileDirect() override;

    int seek(int origin, int32_t offset) override;
    int tell(int32_t& position) override;
    int read(void* buffer, int32_t count) override;

private:
    std::FILE* file_;
};
