/*
 * Builds sounds as float buffers and shapes them inside a clip. The generators return mono sample
 * vectors at the rate the caller passes; these can be filtered in place and are then added to an
 * AudioClip, whose interleaved samples the remaining steps change directly. Mixing and reverb add
 * no frames, so the clip must already be long enough for its sounds and their tail. They do not
 * limit the level either, so scaling to a peak belongs after them.
 */
#include "sampledata/audio/Synth.h"

#include <algorithm>
#include <cmath>

namespace sampledata {

namespace {

constexpr float kSynthTwoPi = 6.28318530717959f;

} // namespace

// Twelve semitones double the frequency: 81 gives 440 * 2^(12/12) = 880 Hz and 57 gives 220 Hz.
float NoteFrequency(float midi) {
    return 440.0f * std::pow(2.0f, (midi - 69.0f) / 12.0f);
}

float Adsr(float t, float attack, float decay, float sustain, float release, float length) {
    if (t < 0 || t > length)
        return 0;
    float level;
    if (t < attack)
        level = attack > 0 ? t / attack : 1;
    else if (t < attack + decay)
        level = 1 - (1 - sustain) * (decay > 0 ? (t - attack) / decay : 1);
    else
        level = sustain;
    // The release scales whatever level the earlier stages reached, so it may begin during attack
    // or decay. With length 1 and release 0.2, t = 0.9 gives the factor 1 - 0.1 / 0.2 = 0.5. A
    // release longer than the note starts below zero, and the note then begins already reduced.
    const float releaseStart = length - release;
    if (release > 0 && t > releaseStart)
        level *= std::max(0.0f, 1 - (t - releaseStart) / release);
    return level;
}

Samples Pluck(float frequency, float seconds, int rate, float brightness, float decay, uint64_t seed) {
    const size_t total = static_cast<size_t>(seconds * static_cast<float>(rate));
    // The loop delays by length + 1/2 samples (the two-tap average); an all-pass adds the rest.
    const float period = static_cast<float>(rate) / frequency;
    // At 44100 Hz a 440 Hz string has a period of 100.227 samples: length becomes 99, fraction
    // 0.727 and tuning 0.158. With fewer than two samples the average below would have no second
    // one to take.
    const size_t length = std::max<size_t>(2, static_cast<size_t>(std::floor(period - 0.5f)));
    const float fraction = std::clamp(period - static_cast<float>(length) - 0.5f, 0.0f, 0.999f);
    const float tuning = (1 - fraction) / (1 + fraction);
    Random random(seed);
    std::vector<float> line(length);
    float previous = 0;
    for (float& v : line) {
        const float white = random.Range(-1, 1);
        // One-pole low-pass over the burst: brightness 1 leaves the noise as it is, 0 follows it
        // by only 0.15 per sample and so dulls it.
        previous += (white - previous) * (0.15f + 0.85f * brightness);
        v = previous;
    }
    Samples out(total);
    size_t index = 0;
    float apIn = 0, apOut = 0;
    for (size_t i = 0; i < total; ++i) {
        const size_t next = index + 1 == length ? 0 : index + 1;
        out[i] = line[index];
        const float averaged = decay * 0.5f * (line[index] + line[next]);
        // The all-pass shifts the delay without changing the level, so ringing depends on decay
        // and the averaging alone. The averaging weakens high harmonics more on each round, which
        // makes the string duller as it rings.
        const float tuned = tuning * averaged + apIn - tuning * apOut;
        apIn = averaged;
        apOut = tuned;
        line[index] = tuned;
        index = next;
    }
    // A short attack keeps the burst from clicking, and a short release the cut at the end
    // of a string still ringing.
    const size_t attack = std::min<size_t>(total, static_cast<size_t>(rate / 500));
    for (size_t i = 0; i < attack; ++i)
        out[i] *= static_cast<float>(i) / static_cast<float>(attack);
    const size_t release = std::min<size_t>(total, static_cast<size_t>(rate / 12));
    for (size_t i = 0; i < release; ++i)
        out[total - 1 - i] *= static_cast<float>(i) / static_cast<float>(release);
    return out;
}

Samples Tone(float frequency, float seconds, int rate, const std::vector<float>& harmonics, float attack,
             float decay, float sustain, float release, float vibratoRate, float vibratoDepth) {
    const size_t total = static_cast<size_t>(seconds * static_cast<float>(rate));
    Samples out(total);
    double phase = 0;
    for (size_t i = 0; i < total; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(rate);
        float f = frequency;
        if (vibratoDepth > 0) {
            const float onset = std::min(1.0f, t / 0.6f);
            f *= std::pow(2.0f, vibratoDepth * onset * std::sin(kSynthTwoPi * vibratoRate * t) / 12.0f);
        }
        // Phase counts cycles and is summed step by step, so vibrato bends the pitch without
        // jumps. Dropping whole cycles keeps precision in long tones and is inaudible, because the
        // harmonics are whole multiples.
        phase += static_cast<double>(f) / rate;
        phase -= std::floor(phase);
        float v = 0;
        for (size_t h = 0; h < harmonics.size(); ++h)
            v +=
                harmonics[h] * std::sin(kSynthTwoPi * static_cast<float>(phase * static_cast<double>(h + 1)));
        out[i] = v * Adsr(t, attack, decay, sustain, release, seconds);
    }
    return out;
}

Samples Noise(float seconds, int rate, uint64_t seed) {
    Random random(seed);
    Samples out(static_cast<size_t>(seconds * static_cast<float>(rate)));
    for (float& v : out)
        v = random.Range(-1, 1);
    return out;
}

Biquad::Biquad(Kind kind, float frequency, float q, int rate) {
    Set(kind, frequency, q, rate);
}

// Replaces the coefficients but leaves the stored history, so a running filter can be retuned
// between samples. The clamp keeps the frequency below half the rate; q must not be 0.
void Biquad::Set(Kind kind, float frequency, float q, int rate) {
    const float w = kSynthTwoPi * std::clamp(frequency, 10.0f, 0.45f * static_cast<float>(rate)) /
                    static_cast<float>(rate);
    const float cs = std::cos(w), alpha = std::sin(w) / (2 * q);
    float b0, b1, b2;
    switch (kind) {
    case LowPass:
        b0 = (1 - cs) / 2;
        b1 = 1 - cs;
        b2 = (1 - cs) / 2;
        break;
    case HighPass:
        b0 = (1 + cs) / 2;
        b1 = -(1 + cs);
        b2 = (1 + cs) / 2;
        break;
    default:
        b0 = alpha;
        b1 = 0;
        b2 = -alpha;
        break;
    }
    const float a0 = 1 + alpha;
    b0_ = b0 / a0;
    b1_ = b1 / a0;
    b2_ = b2 / a0;
    a1_ = -2 * cs / a0;
    a2_ = (1 - alpha) / a0;
}

float Biquad::Process(float x) {
    const float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
}

// The filter starts from a silent history on each call, so a sound filtered in pieces would not
// join up.
void Filter(Samples& s, Biquad::Kind kind, float frequency, float q, int rate) {
    Biquad filter(kind, frequency, q, rate);
    for (float& v : s)
        v = filter.Process(v);
}

void AddReverb(AudioClip& clip, float wet, float room, float damping) {
    static const int kCombs[8] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
    static const int kAllpasses[4] = {556, 441, 341, 225};
    // The delay lengths are meant for 44100 Hz and follow the rate, so the room keeps its size: at
    // 22050 Hz, 1116 becomes 558.
    const float scale = static_cast<float>(clip.rate) / 44100.0f;
    const float feedback = 0.7f + 0.28f * room;
    const size_t frames = clip.Frames();
    const size_t channels = static_cast<size_t>(clip.channels);
    for (size_t c = 0; c < channels; ++c) {
        const int spread = c == 0 ? 0 : 23;
        std::vector<std::vector<float>> combs, allpasses;
        std::vector<size_t> combIndex(8, 0), allIndex(4, 0);
        std::vector<float> combLow(8, 0);
        for (int d : kCombs)
            combs.emplace_back(static_cast<size_t>(static_cast<float>(d + spread) * scale), 0.0f);
        for (int d : kAllpasses)
            allpasses.emplace_back(static_cast<size_t>(static_cast<float>(d + spread) * scale), 0.0f);
        for (size_t i = 0; i < frames; ++i) {
            const float in = clip.samples[i * channels + c] * 0.015f;
            float out = 0;
            for (size_t k = 0; k < 8; ++k) {
                std::vector<float>& line = combs[k];
                const float y = line[combIndex[k]];
                // Damping low-passes only what is fed back, so high tones die out sooner. With
                // room at most 1 the feedback is at most 0.98, which lets the tail decay.
                combLow[k] = y * (1 - damping) + combLow[k] * damping;
                line[combIndex[k]] = in + combLow[k] * feedback;
                combIndex[k] = (combIndex[k] + 1) % line.size();
                out += y;
            }
            for (size_t k = 0; k < 4; ++k) {
                std::vector<float>& line = allpasses[k];
                const float buffered = line[allIndex[k]];
                line[allIndex[k]] = out + buffered * 0.5f;
                out = buffered - out;
                allIndex[k] = (allIndex[k] + 1) % line.size();
            }
            // Even at wet 1 half of the dry signal stays.
            clip.samples[i * channels + c] =
                clip.samples[i * channels + c] * (1 - wet * 0.5f) + out * wet * 3.0f;
        }
    }
}

void MixInto(AudioClip& clip, const Samples& source, double atSeconds, float gain, float pan) {
    const size_t channels = static_cast<size_t>(clip.channels);
    // A time before 0 plays the whole source from frame 0; whatever runs past the end of the clip
    // is dropped.
    const size_t start = static_cast<size_t>(std::max(0.0, atSeconds) * clip.rate);
    const size_t frames = clip.Frames();
    // Constant-power panning: the centre gives each side 0.707 of the gain, and the squares of
    // both sides add up to gain squared. Outside -1..1 a root would be taken of a negative number.
    // A mono clip ignores pan.
    const float left = gain * std::sqrt(0.5f * (1 - pan)), right = gain * std::sqrt(0.5f * (1 + pan));
    for (size_t i = 0; i < source.size() && start + i < frames; ++i) {
        const size_t at = (start + i) * channels;
        if (channels == 1) {
            clip.samples[at] += source[i] * gain;
        } else {
            clip.samples[at] += source[i] * left;
            clip.samples[at + 1] += source[i] * right;
        }
    }
}

void Normalize(AudioClip& clip, float peak) {
    float loudest = 0;
    for (float v : clip.samples)
        loudest = std::max(loudest, std::fabs(v));
    // A silent or empty clip has no peak to divide by.
    if (loudest <= 0)
        return;
    const float k = peak / loudest;
    for (float& v : clip.samples)
        v *= k;
}

void FadeEdges(AudioClip& clip, float fadeIn, float fadeOut) {
    const size_t frames = clip.Frames();
    const size_t channels = static_cast<size_t>(clip.channels);
    // Each fade is cut to the clip's length; where the two overlap in a short clip, both factors
    // apply.
    const size_t in = std::min(frames, static_cast<size_t>(fadeIn * static_cast<float>(clip.rate)));
    const size_t out = std::min(frames, static_cast<size_t>(fadeOut * static_cast<float>(clip.rate)));
    for (size_t i = 0; i < in; ++i)
        for (size_t c = 0; c < channels; ++c)
            clip.samples[i * channels + c] *= static_cast<float>(i) / static_cast<float>(in);
    for (size_t i = 0; i < out; ++i)
        for (size_t c = 0; c < channels; ++c)
            clip.samples[(frames - 1 - i) * channels + c] *= static_cast<float>(i) / static_cast<float>(out);
}

void MakeLoop(AudioClip& clip, float overlapSeconds) {
    const size_t channels = static_cast<size_t>(clip.channels);
    const size_t frames = clip.Frames();
    // At most half the clip, so the head being written and the tail being read never overlap.
    const size_t overlap =
        std::min(frames / 2, static_cast<size_t>(overlapSeconds * static_cast<float>(clip.rate)));
    const size_t keep = frames - overlap;
    for (size_t i = 0; i < overlap; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(overlap);
        // Square roots keep the power of two unrelated sounds even: at t = 0.25 the gains are 0.5
        // and 0.866, whose squares add up to 1. At i = 0 the head is purely frame keep, which used
        // to follow the new last frame, so the jump back is seamless.
        const float fadeIn = std::sqrt(t), fadeOut = std::sqrt(1 - t);
        for (size_t c = 0; c < channels; ++c) {
            float& head = clip.samples[i * channels + c];
            head = head * fadeIn + clip.samples[(keep + i) * channels + c] * fadeOut;
        }
    }
    clip.samples.resize(keep * channels);
}

} // namespace sampledata
