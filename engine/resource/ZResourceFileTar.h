#pragma once
#include "engine/resource/ZResourceFile.h"
#include "platform/system/PositionalFile.h"

#include <memory>

// A stream over one entry of a tar archive, read in place from the archive file. The stream
// keeps its own position and shares the file handle, so it stays valid after the archive
// is gone and may be read on another thread than the archive's.
class ZResourceFileTar : public ZResourceFile {
public:
    ZResourceFileTar(std::shared_ptr<const Platform::PositionalFile> file, int64_t dataOffset, int32_t size);

    // No range check: the position may become negative or pass the end.
    int seek(int origin, int32_t offset) override;
    int tell(int32_t& position) override;
    // Bytes before the entry read as zero; a request reaching past the end returns 1002
    // (the buffer past the copied bytes is left unchanged). The position always advances
    // by count.
    int read(void* buffer, int32_t count) override;

private:
    std::shared_ptr<const Platform::PositionalFile> file_;
    int64_t dataOffset_;
    int32_t size_;
    int64_t position_ = 0;
};
