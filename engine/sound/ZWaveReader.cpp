/*
 * Takes the format and the sample bytes out of a WAVE file held in memory. It walks the chunks
 * from offset 12, skips those it does not know and stops once it has both a format and a data
 * chunk, in either order. Sample bytes are appended to pcm, which is not cleared first.
 */
#include "engine/sound/ZWaveReader.h"

#include <algorithm>
#include <cstring>

namespace {
uint32_t le32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t le16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
} // namespace

bool ZWaveReader::read(const uint8_t* bytes, size_t size, Platform::WaveFormat& format,
                       std::vector<uint8_t>& pcm) {
    if (!bytes || size < 12 || std::memcmp(bytes, "RIFF", 4) != 0 || std::memcmp(bytes + 8, "WAVE", 4) != 0)
        return false;
    // Positions are 64-bit so that start + 8 + size cannot wrap.
    const uint64_t end = std::min<uint64_t>(size, static_cast<uint64_t>(le32(bytes + 4)) + 8);
    uint64_t pos = 12;
    bool haveFormat = false;
    bool haveData = false;
    while (pos + 8 <= end && !(haveFormat && haveData)) {
        const uint8_t* chunk = bytes + pos;
        const uint64_t chunkSize = le32(chunk + 4);
        const uint64_t body = pos + 8;
        const uint64_t bodyEnd = body + chunkSize;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            // A format record needs its 16 bytes, all inside the file.
            if (chunkSize < 16 || bodyEnd > end)
                return false;
            const uint8_t* f = bytes + body;
            format = Platform::WaveFormat{};
            format.formatTag = Platform::kWaveFormatPcm;
            format.channels = le16(f + 2);
            format.samplesPerSec = le32(f + 4);
            format.bitsPerSample = le16(f + 14);
            format.blockAlign =
                static_cast<uint16_t>(static_cast<uint32_t>(format.bitsPerSample) * format.channels / 8);
            format.avgBytesPerSec = format.samplesPerSec * format.blockAlign;
            format.extraSize = 18;
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // A data chunk that claims more than the file holds keeps what is there.
            const uint64_t available = std::min(bodyEnd, end) - body;
            pcm.insert(pcm.end(), bytes + body, bytes + body + available);
            haveData = true;
        }
        pos = bodyEnd;
    }
    // A file with a format but no data chunk still succeeds and adds nothing to pcm.
    return haveFormat;
}
