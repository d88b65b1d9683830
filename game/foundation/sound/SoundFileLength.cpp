#include "game/foundation/sound/SoundFileLength.h"

#include <cstdint>
#include <cstring>
#include <fstream>

#include "framework/util/FileUtils.h"

namespace {

// Caption and effect sounds are small; a file larger than this is not read for its length.
constexpr std::streamoff kMaxSoundFileBytes = 64 * 1024 * 1024;

uint32_t ReadU32(const std::string& bytes, size_t at) {
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<uint8_t>(bytes[at + static_cast<size_t>(i)]);
    return value;
}

uint64_t ReadU64(const std::string& bytes, size_t at) {
    return (static_cast<uint64_t>(ReadU32(bytes, at + 4)) << 32) | ReadU32(bytes, at);
}

double WaveSeconds(const std::string& bytes) {
    // "RIFF" size "WAVE", then chunks of a four-letter id, a size and the data (padded to even).
    size_t at = 12;
    uint32_t byteRate = 0;
    while (at + 8 <= bytes.size()) {
        const std::string id = bytes.substr(at, 4);
        const uint64_t size = ReadU32(bytes, at + 4);
        const size_t body = at + 8;
        if (id == "fmt " && size >= 16 && body + 16 <= bytes.size())
            byteRate = ReadU32(bytes, body + 8);
        if (id == "data") {
            if (byteRate == 0)
                return 0.0;
            // A data chunk that claims more than the file holds plays what the file holds.
            const uint64_t held = bytes.size() - body;
            return static_cast<double>(size < held ? size : held) / byteRate;
        }
        at = body + static_cast<size_t>(size + (size & 1));
        if (at < body) // wrapped
            return 0.0;
    }
    return 0.0;
}

double OggSeconds(const std::string& bytes) {
    // Pages: "OggS", version, flags, granule (8), serial, sequence, checksum, segment count,
    // segment table, then the segments. The first page holds the Vorbis identification packet
    // (type 1, "vorbis", version, channels, rate); the last granule position that is set is the
    // number of samples per channel.
    constexpr size_t kHeader = 27;
    uint32_t rate = 0;
    uint64_t samples = 0;
    bool any = false;
    size_t at = 0;
    while (at + kHeader <= bytes.size() && std::memcmp(bytes.data() + at, "OggS", 4) == 0) {
        const size_t segments = static_cast<uint8_t>(bytes[at + 26]);
        if (at + kHeader + segments > bytes.size())
            break;
        size_t body = 0;
        for (size_t i = 0; i < segments; ++i)
            body += static_cast<uint8_t>(bytes[at + kHeader + i]);
        const size_t data = at + kHeader + segments;
        if (data + body > bytes.size())
            break;
        if (at == 0) {
            if (body < 16 || bytes[data] != 1 || bytes.compare(data + 1, 6, "vorbis") != 0)
                return 0.0;
            rate = ReadU32(bytes, data + 12);
        } else {
            const uint64_t granule = ReadU64(bytes, at + 6);
            if (granule != UINT64_MAX) {
                samples = granule;
                any = true;
            }
        }
        at = data + body;
    }
    if (rate == 0 || !any)
        return 0.0;
    const double seconds = static_cast<double>(samples) / rate;
    // Below one byte a second no encoder writes; such a granule position is damage, not sound.
    return seconds <= static_cast<double>(bytes.size()) ? seconds : 0.0;
}

} // namespace

double SoundFileSeconds(const std::string& bytes) {
    if (bytes.size() >= 12 && bytes.compare(0, 4, "RIFF") == 0 && bytes.compare(8, 4, "WAVE") == 0)
        return WaveSeconds(bytes);
    if (bytes.size() >= 4 && bytes.compare(0, 4, "OggS") == 0)
        return OggSeconds(bytes);
    return 0.0;
}

double SoundNameSeconds(const std::string& name) {
    for (const char* extension : {"", ".ogg", ".wav"}) {
        const std::string path = NativePath(name + extension);
        std::ifstream in(path, std::ios::binary);
        if (!in)
            continue;
        in.seekg(0, std::ios::end);
        const std::streamoff size = in.tellg();
        if (size <= 0 || size > kMaxSoundFileBytes)
            continue;
        in.seekg(0);
        std::string bytes(static_cast<size_t>(size), '\0');
        if (!in.read(bytes.data(), size))
            continue;
        const double seconds = SoundFileSeconds(bytes);
        if (seconds > 0.0)
            return seconds;
    }
    return 0.0;
}
