#pragma once
// Reader of RIFF WAVE files: the format of the "fmt " chunk and the bytes of the "data" chunk.
// Every size read from the file is checked against the bytes that are there.
#include "platform/sound/SoundTypes.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class ZWaveReader {
public:
    // Fills format (always tagged PCM, whatever the file declares) and appends the sound bytes
    // to pcm. False when the bytes are not a RIFF WAVE, or carry no usable "fmt " chunk.
    static bool read(const uint8_t* bytes, size_t size, Platform::WaveFormat& format,
                     std::vector<uint8_t>& pcm);
};
