#pragma once
// The readable stream an outline font is opened through: FreeType pulls the font's bytes from it
// on demand instead of holding the whole file in memory. Result codes: 0 for success, 1002 for a
// failed or short seek, tell or read, 1000 when no file is behind the stream.
#include <cstdint>

class ZFontStream {
public:
    static constexpr int kOk = 0;
    static constexpr int kNoFile = 1000;
    static constexpr int kIoFailed = 1002;

    virtual ~ZFontStream() = default;
    // origin 0: from the start, 1: from the current position, 2: from the end.
    virtual int seek(int origin, int32_t offset) = 0;
    virtual int tell(int32_t& position) = 0;
    // Reads exactly count bytes, or fails.
    virtual int read(void* buffer, int32_t count) = 0;

protected:
    ZFontStream() = default;
    ZFontStream(const ZFontStream&) = delete;
    ZFontStream& operator=(const ZFontStream&) = delete;
};
