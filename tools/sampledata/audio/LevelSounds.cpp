#include "sampledata/audio/LevelSounds.h"

#include <cmath>
#include <string>

#include "sampledata/audio/AudioEncoders.h"
#include "sampledata/audio/Synth.h"

namespace sampledata {

namespace {

constexpr float kTwoPi = 6.28318530717959f;
constexpr int kRate = 22050;

// Leaves brushed aside, then two berries dropping into a basket.
AudioClip Berries() {
    AudioClip clip = AudioClip::Silence(kRate, 1, 0.6);
    Samples rustle = Noise(0.35f, kRate, 31);
    Filter(rustle, Biquad::BandPass, 3200, 0.8f, kRate);
    for (size_t i = 0; i < rustle.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        rustle[i] *= std::sin(3.14159f * t / 0.35f) * (0.6f + 0.4f * std::sin(kTwoPi * 23 * t));
    }
    MixInto(clip, rustle, 0, 0.5f);
    MixInto(clip, Pluck(NoteFrequency(79), 0.15f, kRate, 0.5f, 0.9f, 32), 0.3, 0.6f);
    MixInto(clip, Pluck(NoteFrequency(83), 0.15f, kRate, 0.5f, 0.9f, 33), 0.42, 0.5f);
    Normalize(clip, 0.4f);
    FadeEdges(clip, 0.005f, 0.05f);
    return clip;
}

// A hollow knock on an empty wooden bin.
AudioClip BuildingEmpty() {
    AudioClip clip = AudioClip::Silence(kRate, 1, 0.5);
    for (int knock = 0; knock < 2; ++knock) {
        Samples body(static_cast<size_t>(0.3 * kRate));
        for (size_t i = 0; i < body.size(); ++i) {
            const float t = static_cast<float>(i) / kRate;
            body[i] = (std::sin(kTwoPi * 180 * t) + 0.4f * std::sin(kTwoPi * 410 * t)) * std::exp(-t / 0.06f);
        }
        MixInto(clip, body, 0.16 * knock, 0.7f);
    }
    AddReverb(clip, 0.25f, 0.5f, 0.6f);
    Normalize(clip, 0.4f);
    FadeEdges(clip, 0.002f, 0.05f);
    return clip;
}

// Two low falling tones: not enough to pay for it.
AudioClip NotEnough() {
    AudioClip clip = AudioClip::Silence(kRate, 1, 0.45);
    for (int note = 0; note < 2; ++note) {
        Samples tone(static_cast<size_t>(0.18 * kRate));
        double phase = 0;
        for (size_t i = 0; i < tone.size(); ++i) {
            const float t = static_cast<float>(i) / kRate;
            phase += (note == 0 ? 330.0 : 247.0) * (1.0 - 0.15 * t / 0.18) / kRate;
            const float p = kTwoPi * static_cast<float>(phase);
            tone[i] = (std::sin(p) + 0.3f * std::sin(2 * p)) * Adsr(t, 0.01f, 0.05f, 0.6f, 0.08f, 0.18f);
        }
        MixInto(clip, tone, 0.2 * note, 0.6f);
    }
    Normalize(clip, 0.35f);
    FadeEdges(clip, 0.002f, 0.03f);
    return clip;
}

} // namespace

void MakeLevelSounds(OutputFolder& out) {
    out.Write("sounds/berries.wav", EncodeWav(Berries()));
    out.Write("sounds/building_empty.wav", EncodeWav(BuildingEmpty()));
    out.Write("sounds/not_enough_res.wav", EncodeWav(NotEnough()));
}

} // namespace sampledata
