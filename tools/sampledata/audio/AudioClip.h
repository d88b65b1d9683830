/*
 * Carries a sound's format and its samples in one flat buffer, with channel c of frame i at index
 * i * channels + c.
 */
#pragma once
// A generated sound: float samples in -1..1, interleaved by channel.
#include <cstddef>
#include <vector>

namespace sampledata {

struct AudioClip {
    int rate = 44100;
    int channels = 1;
    std::vector<float> samples;

    size_t Frames() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
    static AudioClip Silence(int rate, int channels, double seconds) {
        AudioClip clip;
        clip.rate = rate;
        clip.channels = channels;
        // Cuts the duration to whole frames before multiplying by the channels, so the buffer
        // never ends in a partial frame.
        clip.samples.assign(static_cast<size_t>(seconds * rate) * static_cast<size_t>(channels), 0.0f);
        return clip;
    }
};

} // namespace sampledata
