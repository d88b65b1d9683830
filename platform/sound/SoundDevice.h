#pragma once
// The sound device stand-in. On a real machine it plays through an SDL audio device whose
// callback pulls the mixer; under SDL's dummy audio driver (and whenever headless output is
// forced) nothing is opened and the mixer is pulled by hand in fixed blocks, so that the
// audio clock only moves when a caller renders: tests are exact and need no sound card.
#include "platform/sound/SoundMixer.h"
#include "platform/sound/SoundTypes.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace Platform {

class SoundBuffer;

class SoundDevice {
public:
    // Frames in one block of the headless audio clock (10 ms).
    static constexpr uint32_t kBlockFrames = 441;

    // Creates the device for the default output; kSoundErrNoDriver when there is none.
    static int32_t create(std::unique_ptr<SoundDevice>& device);
    ~SoundDevice();
    SoundDevice(const SoundDevice&) = delete;
    SoundDevice& operator=(const SoundDevice&) = delete;

    int32_t setCooperativeLevel(void* window, uint32_t level);
    // kBufferPrimary gives the one primary buffer; otherwise a new secondary buffer of the
    // description's size and format, cleared to silence.
    int32_t createSoundBuffer(const BufferDesc& desc, SoundBuffer** buffer);
    // A new buffer that shares the original's sound data, with its own cursor and state.
    int32_t duplicateSoundBuffer(SoundBuffer* original, SoundBuffer** duplicate);

    // Mixes frames of output (stereo interleaved, may be null to discard) and advances the
    // audio clock; the SDL callback calls this, and so do tests.
    void render(int16_t* out, uint32_t frames);
    // Renders whole blocks, appending the samples to out when given.
    void renderBlocks(uint32_t blocks, std::vector<int16_t>* out = nullptr);
    uint64_t framesRendered() const;
    bool headless() const { return audioDevice_ == 0; }
    size_t liveBufferCount() const;

    // The device created last and still alive, or null (tests reach the engine's device so).
    static SoundDevice* current();

    // Test seams: make device creation fail; lose the buffer played by each of the next
    // count play calls; make the next count duplications fail; force headless output.
    static void setCreateFails(bool fails);
    static void loseBuffersOnNextPlays(int count);
    static void failNextDuplicates(int count);
    static void setForceHeadless(bool headless);

private:
    friend class SoundBuffer;

    SoundDevice() = default;
    static void audioCallback(void* user, uint8_t* stream, int length);
    void destroyBuffer(SoundBuffer* buffer);
    bool takeLostPlay();

    mutable std::recursive_mutex mutex_;
    std::vector<std::unique_ptr<SoundBuffer>> buffers_;
    std::unique_ptr<SoundBuffer> primary_;
    SoundMixer mixer_;
    uint64_t framesRendered_ = 0;
    uint32_t audioDevice_ = 0; // SDL audio device id; 0 when headless
};

} // namespace Platform
