/*
 * Adds the playing voices together in a float accumulator and turns the sum into 16-bit samples at
 * the end. mix clears the accumulator, lets mixVoice add one buffer after another and clamps once,
 * so loud voices can cancel out before anything is clipped. mixVoice picks the mixFrames variant
 * for the buffer's format, or only moves the cursor when both gains are zero. Positions and steps
 * are 32.32 fixed point: the high half is a frame index, the low half the fraction towards the
 * next frame.
 */
#include "platform/sound/SoundMixer.h"

#include "platform/sound/SoundBuffer.h"

#include <algorithm>
#include <cstring>

namespace Platform {

namespace {

constexpr float kFractionScale = 1.0f / 4294967296.0f;

template <int Bits> inline float sampleAt(const uint8_t* data, uint32_t index) {
    if constexpr (Bits == 8) {
        // Unsigned 8-bit silence is 128, so this centres the value and scales it to the 16-bit
        // range: 0 gives -32768, 128 gives 0, 255 gives 32512.
        return static_cast<float>((static_cast<int>(data[index]) - 128) * 256);
    } else {
        int16_t value;
        std::memcpy(&value, data + static_cast<size_t>(index) * 2, sizeof(value));
        return static_cast<float>(value);
    }
}

// Mixes one voice of the given sample size and channel count; returns false when a voice that
// plays once reached its end.
template <int Bits, int Channels>
bool mixFrames(const uint8_t* data, uint32_t frames, bool looping, uint64_t& position, uint64_t step,
               float gainLeft, float gainRight, float* out, uint32_t count) {
    const uint64_t end = static_cast<uint64_t>(frames) << 32;
    uint64_t pos = position;
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t index = static_cast<uint32_t>(pos >> 32);
        // Position 0x180000000 is index 1 with fraction 0.5, halfway between frames 1 and 2.
        float fraction = static_cast<float>(pos & 0xFFFFFFFFu) * kFractionScale;
        // The last frame blends into frame 0 when looping and into itself otherwise, so nothing
        // past the data is read.
        uint32_t next = index + 1 < frames ? index + 1 : (looping ? 0 : index);
        if constexpr (Channels == 1) {
            float a = sampleAt<Bits>(data, index);
            float b = sampleAt<Bits>(data, next);
            float s = a + (b - a) * fraction;
            out[2 * i] += s * gainLeft;
            out[2 * i + 1] += s * gainRight;
        } else {
            float al = sampleAt<Bits>(data, 2 * index);
            float bl = sampleAt<Bits>(data, 2 * next);
            float ar = sampleAt<Bits>(data, 2 * index + 1);
            float br = sampleAt<Bits>(data, 2 * next + 1);
            out[2 * i] += (al + (bl - al) * fraction) * gainLeft;
            out[2 * i + 1] += (ar + (br - ar) * fraction) * gainRight;
        }
        pos += step;
        if (pos >= end) {
            if (!looping) {
                position = 0;
                return false;
            }
            // The remainder keeps the overshoot, so the pitch stays even across the seam: with 100
            // frames, 100.25 continues at 0.25.
            pos %= end;
        }
    }
    position = pos;
    return true;
}

} // namespace

void SoundMixer::mixVoice(SoundBuffer& buffer, float* accumulator, uint32_t frames) {
    if (!buffer.playing_ || buffer.lost_ || buffer.frames_ == 0 || !buffer.data_)
        return;
    const uint8_t* data = buffer.data_->data();
    bool keepsPlaying = true;
    const bool silent = buffer.gainLeft_ == 0.0f && buffer.gainRight_ == 0.0f;
    if (silent) {
        // Nothing to hear: only the cursor moves.
        const uint64_t end = static_cast<uint64_t>(buffer.frames_) << 32;
        uint64_t pos = buffer.position_ + buffer.step_ * frames;
        if (pos >= end) {
            if (buffer.looping_) {
                pos %= end;
            } else {
                pos = 0;
                keepsPlaying = false;
            }
        }
        buffer.position_ = pos;
    } else {
        // position_ is passed by reference, so mixFrames moves the buffer's own cursor.
        auto args = [&](auto fn) {
            return fn(data, buffer.frames_, buffer.looping_, buffer.position_, buffer.step_, buffer.gainLeft_,
                      buffer.gainRight_, accumulator, frames);
        };
        const int bits = buffer.format_.bitsPerSample;
        const int channels = buffer.format_.channels;
        if (bits == 8 && channels == 1)
            keepsPlaying = args(mixFrames<8, 1>);
        else if (bits == 8)
            keepsPlaying = args(mixFrames<8, 2>);
        else if (channels == 1)
            keepsPlaying = args(mixFrames<16, 1>);
        else
            keepsPlaying = args(mixFrames<16, 2>);
    }
    if (!keepsPlaying)
        buffer.playing_ = false;
}

void SoundMixer::mix(const std::vector<std::unique_ptr<SoundBuffer>>& buffers, int16_t* out,
                     uint32_t frames) {
    accumulator_.assign(static_cast<size_t>(frames) * kChannels, 0.0f);
    for (const auto& buffer : buffers)
        mixVoice(*buffer, accumulator_.data(), frames);
    // Without an output the cursors have still moved and finished voices have still stopped.
    if (!out)
        return;
    for (size_t i = 0; i < accumulator_.size(); ++i) {
        // Clamping has to come before the cast, because converting an out-of-range float to
        // int16_t is undefined.
        float v = std::clamp(accumulator_[i], -32768.0f, 32767.0f);
        out[i] = static_cast<int16_t>(v);
    }
}

} // namespace Platform
