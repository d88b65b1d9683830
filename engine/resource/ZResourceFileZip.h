#pragma once
#include "engine/resource/ZResourceFile.h"

#include <memory>

// A stream over a zip entry decompressed whole into memory; independent of its archive.
class ZResourceFileZip : public ZResourceFile {
public:
    ZResourceFileZip(std::unique_ptr<unsigned char[]> data, int32_t size);

    int seek(int origin, int32_t offset) override;
    int tell(int32_t& position) override;
    // Bytes outside the entry read as zero; 1002 only when the whole request lies at or
    // past the end.
    int read(void* buffer, int32_t count) override;

private:
    std::unique_ptr<unsigned char[]> data_;
    int32_t size_;
    int64_t position_ = 0;
};
