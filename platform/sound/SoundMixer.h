#pragma once
// Mixes every playing secondary buffer, with rate conversion (linear interpolation), volume
// and pan, into 44100 Hz 16-bit stereo, and moves the buffers' play cursors; a buffer that
// plays once stops at its end.
#include <cstdint>
#include <memory>
#include <vector>

namespace Platform {

class SoundBuffer;

class SoundMixer {
public:
    static constexpr uint32_t kRate = 44100;
    static constexpr uint32_t kChannels = 2;

    // Fills frames stereo frames of out (interleaved); the caller holds the device's lock.
    void mix(const std::vector<std::unique_ptr<SoundBuffer>>& buffers, int16_t* out, uint32_t frames);

private:
    static void mixVoice(SoundBuffer& buffer, float* accumulator, uint32_t frames);
    std::vector<float> accumulator_;
};

} // namespace Platform
