/*
 * Owns the primary buffer and all secondary buffers, and drives the mixer over the secondary ones.
 * Sound is pulled through render(), either by SDL's audio thread through audioCallback or by a
 * caller through renderBlocks when nothing was opened. One mutex covers the buffer list, the mix
 * and the frame count, and the buffers lock the same one. Process-wide atomics hold the test
 * switches and the current device, so switches that affect creation must be set before create().
 */
#include "platform/sound/SoundDevice.h"

#include "platform/sound/SoundBuffer.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <strings.h>

namespace Platform {

namespace {
std::atomic<bool> gCreateFails{false};
std::atomic<int> gLostPlays{0};
std::atomic<int> gFailedDuplicates{0};
std::atomic<bool> gForceHeadless{false};
std::atomic<SoundDevice*> gCurrent{nullptr};

// Takes one from a countdown without ever going below zero. A failed exchange reloads pending, so
// the loop tests the fresh value again; a counter of 2 yields true twice, then false.
bool takeOne(std::atomic<int>& counter) {
    int pending = counter.load();
    while (pending > 0) {
        if (counter.compare_exchange_weak(pending, pending - 1))
            return true;
    }
    return false;
}

bool dummyDriverRequested() {
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    return driver && strcasecmp(driver, "dummy") == 0;
}

// The block size must match the other fields, as cursors and frame counts are computed from it:
// 16-bit stereo needs 2 * 16 / 8 = 4.
bool validSecondaryFormat(const WaveFormat& f) {
    return f.channels >= 1 && f.channels <= 2 && (f.bitsPerSample == 8 || f.bitsPerSample == 16) &&
           f.samplesPerSec >= kFrequencyMin && f.samplesPerSec <= kFrequencyMax &&
           f.blockAlign == f.channels * f.bitsPerSample / 8;
}
} // namespace

int32_t SoundDevice::create(std::unique_ptr<SoundDevice>& device) {
    // The old device is destroyed before a new one is opened, and on failure the caller is left
    // with null.
    device.reset();
    if (gCreateFails.load())
        return kSoundErrNoDriver;
    std::unique_ptr<SoundDevice> created(new SoundDevice());
    WaveFormat output;
    output.channels = 2;
    output.samplesPerSec = SoundMixer::kRate;
    output.bitsPerSample = 16;
    output.blockAlign = 4;
    output.avgBytesPerSec = SoundMixer::kRate * 4;
    created->primary_.reset(new SoundBuffer(*created, true, output, nullptr));

    if (!gForceHeadless.load() && !dummyDriverRequested()) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
            return kSoundErrNoDriver;
        SDL_AudioSpec want{};
        SDL_AudioSpec have{};
        want.freq = static_cast<int>(SoundMixer::kRate);
        want.format = AUDIO_S16SYS;
        want.channels = 2;
        want.samples = 1024;
        want.callback = &SoundDevice::audioCallback;
        want.userdata = created.get();
        // No format changes are allowed (last argument 0), so SDL converts if needed and the
        // callback gets the layout asked for.
        SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (id == 0) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return kSoundErrNoDriver;
        }
        // Set only once opening succeeded: on the error paths it is still 0, so the destructor
        // does not shut the audio subsystem down a second time.
        created->audioDevice_ = id;
        // SDL opens devices paused. From here the callback may run on another thread, so the
        // primary buffer had to exist already; moving the unique_ptr below keeps the address given
        // as userdata.
        SDL_PauseAudioDevice(id, 0);
    }
    gCurrent.store(created.get());
    device = std::move(created);
    return kSoundOk;
}

// Closing comes first, while the buffers and mixer still exist, because the callback uses them
// until the device is closed.
SoundDevice::~SoundDevice() {
    if (audioDevice_ != 0) {
        SDL_CloseAudioDevice(audioDevice_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    SoundDevice* self = this;
    // Clears the pointer only if it still names this device, so destroying an older device leaves
    // a newer one current.
    gCurrent.compare_exchange_strong(self, nullptr);
}

void SoundDevice::audioCallback(void* user, uint8_t* stream, int length) {
    auto* device = static_cast<SoundDevice*>(user);
    // SDL gives the length in bytes: 4096 bytes of 16-bit stereo are 1024 frames.
    uint32_t frames = static_cast<uint32_t>(length) / (SoundMixer::kChannels * sizeof(int16_t));
    device->render(reinterpret_cast<int16_t*>(stream), frames);
}

// Only checks the level. Nothing is stored, so accepted levels behave alike.
int32_t SoundDevice::setCooperativeLevel(void* window, uint32_t level) {
    (void)window;
    return level == kCoopNormal || level == kCoopPriority || level == 3 ? kSoundOk : kSoundErrInvalidParam;
}

int32_t SoundDevice::createSoundBuffer(const BufferDesc& desc, SoundBuffer** buffer) {
    if (!buffer)
        return kSoundErrInvalidParam;
    *buffer = nullptr;
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    if (desc.size != 20)
        return kSoundErrInvalidParam;
    if (desc.flags & kBufferPrimary) {
        // The primary buffer takes neither format nor size here; its format is changed through
        // setFormat. Repeated requests return the same pointer, which the device keeps owning.
        if (desc.format || desc.bufferBytes != 0)
            return kSoundErrInvalidParam;
        *buffer = primary_.get();
        return kSoundOk;
    }
    if (!desc.format || !validSecondaryFormat(*desc.format) || desc.bufferBytes < kBufferSizeMin ||
        desc.bufferBytes > kBufferSizeMax)
        return kSoundErrInvalidParam;
    std::shared_ptr<std::vector<uint8_t>> data;
    try {
        data = std::make_shared<std::vector<uint8_t>>(desc.bufferBytes,
                                                      desc.format->bitsPerSample == 8 ? 0x80 : 0);
    } catch (const std::bad_alloc&) {
        return kSoundErrOutOfMemory;
    }
    WaveFormat format = *desc.format;
    // The incoming tag is not checked, only replaced.
    format.formatTag = kWaveFormatPcm;
    // The list holds pointers, so buffers already handed out stay where they are when it grows.
    buffers_.push_back(std::unique_ptr<SoundBuffer>(new SoundBuffer(*this, false, format, std::move(data))));
    *buffer = buffers_.back().get();
    return kSoundOk;
}

int32_t SoundDevice::duplicateSoundBuffer(SoundBuffer* original, SoundBuffer** duplicate) {
    if (!duplicate)
        return kSoundErrInvalidParam;
    *duplicate = nullptr;
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    if (!original || original->primary_)
        return kSoundErrInvalidParam;
    // Counted only for valid arguments, so a refused call does not use up a pending failure.
    if (takeOne(gFailedDuplicates))
        return kSoundErrGeneric;
    if (original->lost_)
        return kSoundErrBufferLost;
    auto copy =
        std::unique_ptr<SoundBuffer>(new SoundBuffer(*this, false, original->format_, original->data_));
    copy->volume_ = original->volume_;
    copy->pan_ = original->pan_;
    // The constructor computed gains from the default volume and pan, so they must be redone after
    // copying. The copy starts stopped at position 0.
    copy->updateGains();
    buffers_.push_back(std::move(copy));
    *duplicate = buffers_.back().get();
    return kSoundOk;
}

void SoundDevice::destroyBuffer(SoundBuffer* buffer) {
    // Keeps the mixer from walking the list while an entry is erased. The pointer is only
    // compared, never followed, so one that is not in the list is ignored.
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    if (!buffer || buffer == primary_.get())
        return;
    auto it = std::find_if(buffers_.begin(), buffers_.end(),
                           [buffer](const std::unique_ptr<SoundBuffer>& b) { return b.get() == buffer; });
    if (it != buffers_.end())
        buffers_.erase(it);
}

bool SoundDevice::takeLostPlay() {
    return takeOne(gLostPlays);
}

void SoundDevice::render(int16_t* out, uint32_t frames) {
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    mixer_.mix(buffers_, out, frames);
    framesRendered_ += frames;
}

// The lock is taken anew for each block, so other threads' calls can land between blocks. Three
// blocks append 3 * 441 * 2 = 2646 samples in stereo.
void SoundDevice::renderBlocks(uint32_t blocks, std::vector<int16_t>* out) {
    std::vector<int16_t> block(kBlockFrames * SoundMixer::kChannels);
    for (uint32_t i = 0; i < blocks; ++i) {
        render(block.data(), kBlockFrames);
        if (out)
            out->insert(out->end(), block.begin(), block.end());
    }
}

uint64_t SoundDevice::framesRendered() const {
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    return framesRendered_;
}

size_t SoundDevice::liveBufferCount() const {
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    return buffers_.size();
}

SoundDevice* SoundDevice::current() {
    return gCurrent.load();
}

// Stays in force until switched off, unlike the two counts below, which run down by themselves.
void SoundDevice::setCreateFails(bool fails) {
    gCreateFails.store(fails);
}
// Replaces any count left over; it applies across all devices and buffers.
void SoundDevice::loseBuffersOnNextPlays(int count) {
    gLostPlays.store(count);
}
void SoundDevice::failNextDuplicates(int count) {
    gFailedDuplicates.store(count);
}
// Read only in create(), so a device that already exists keeps its output.
void SoundDevice::setForceHeadless(bool headless) {
    gForceHeadless.store(headless);
}

} // namespace Platform
