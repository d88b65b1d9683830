/*
 * Holds the state of one sound buffer and answers callers' requests about it; the mixing happens
 * in SoundMixer. Calls that read or change playback state first take the device's mutex, which
 * SoundDevice::render also holds while mixing, so a change falls between two mixes. Positions go
 * in and out as byte offsets but are held as 32.32 fixed-point frames. Duplicates share the sound
 * bytes, while cursor, gains and flags belong to each buffer. A lost buffer refuses lock, play and
 * cursor calls until restore() is called.
 */
#include "platform/sound/SoundBuffer.h"

#include "platform/sound/SoundDevice.h"
#include "platform/sound/SoundMixer.h"

#include <algorithm>
#include <cmath>

namespace Platform {

namespace {
// Amplitude factor for a level in hundredths of a decibel: 0 gives 1.0, -600 about 0.5, -2000 (20
// dB down) gives 0.1.
float decibelGain(int32_t hundredths) {
    return static_cast<float>(std::pow(10.0, hundredths / 2000.0));
}
} // namespace

SoundBuffer::SoundBuffer(SoundDevice& device, bool primary, const WaveFormat& format,
                         std::shared_ptr<std::vector<uint8_t>> data)
    : device_(device), primary_(primary), format_(format), data_(std::move(data)) {
    // Rounds down, so a trailing partial frame is not counted. The primary buffer has no data and
    // stays at 0 frames.
    if (format_.blockAlign > 0 && data_)
        frames_ = static_cast<uint32_t>(data_->size() / format_.blockAlign);
    // Widened to 64 bits before the shift, or the rate's bits would be lost. With 44100 Hz output,
    // a 22050 Hz sound gets 0x80000000: half a source frame per output frame.
    if (format_.samplesPerSec > 0)
        step_ = (static_cast<uint64_t>(format_.samplesPerSec) << 32) / SoundMixer::kRate;
    updateGains();
}

SoundBuffer::~SoundBuffer() = default;

// Must run after every change of volume_ or pan_, since the gains are cached. The lowest volume
// and the pan ends give exactly 0 rather than a tiny gain. Volume 0 with pan 1000 gives about
// 0.316 on the left and 1.0 on the right.
void SoundBuffer::updateGains() {
    float gain = volume_ <= kVolumeMin ? 0.0f : decibelGain(volume_);
    // A pan toward one side attenuates the other side.
    gainLeft_ = gain * (pan_ > 0 ? (pan_ >= kPanRight ? 0.0f : decibelGain(-pan_)) : 1.0f);
    gainRight_ = gain * (pan_ < 0 ? (pan_ <= kPanLeft ? 0.0f : decibelGain(pan_)) : 1.0f);
}

uint32_t SoundBuffer::sizeBytes() const {
    return data_ ? static_cast<uint32_t>(data_->size()) : 0;
}

// Compares the pointers, not the bytes; buffers without data never count as sharing.
bool SoundBuffer::sharesDataWith(const SoundBuffer& other) const {
    return data_ && data_ == other.data_;
}

// The caller must hold the device lock. The upper 32 bits are whole frames, so the result lies on
// a frame boundary: position 10.5 with 4-byte frames gives 40.
uint32_t SoundBuffer::playCursorLocked() const {
    return static_cast<uint32_t>(position_ >> 32) * format_.blockAlign;
}

int32_t SoundBuffer::lock(uint32_t offset, uint32_t bytes, void** part1, uint32_t* bytes1, void** part2,
                          uint32_t* bytes2, uint32_t flags) {
    std::lock_guard<std::recursive_mutex> guard(device_.mutex_);
    if (!part1 || !bytes1)
        return kSoundErrInvalidParam;
    *part1 = nullptr;
    *bytes1 = 0;
    if (part2)
        *part2 = nullptr;
    if (bytes2)
        *bytes2 = 0;
    if (primary_)
        return kSoundErrInvalidCall;
    if (lost_)
        return kSoundErrBufferLost;
    uint32_t size = sizeBytes();
    if (flags & kLockEntireBuffer) {
        offset = 0;
        bytes = size;
    } else if (flags & kLockFromWriteCursor) {
        uint32_t write = 0;
        uint32_t play = playCursorLocked();
        // While playing, the write cursor runs one block ahead of the play cursor. With 4-byte
        // frames, size 4000 and play at 3000: (3000 + 1764) % 4000 = 764.
        write = playing_ ? (play + SoundDevice::kBlockFrames * format_.blockAlign) % size : play;
        offset = write;
    }
    if (size == 0 || offset >= size || bytes == 0 || bytes > size)
        return kSoundErrInvalidParam;
    uint8_t* base = data_->data();
    uint32_t first = size - offset;
    if (bytes <= first) {
        *part1 = base + offset;
        *bytes1 = bytes;
    } else {
        // The region wraps, so the caller must be able to take a second part. Size 1000, offset
        // 900 and 300 bytes give 100 bytes at 900, then 200 bytes at 0.
        if (!part2 || !bytes2)
            return kSoundErrInvalidParam;
        *part1 = base + offset;
        *bytes1 = first;
        *part2 = base;
        *bytes2 = bytes - first;
    }
    locked_ = true;
    return kSoundOk;
}

int32_t SoundBuffer::unlock(void* part1, uint32_t bytes1, void* part2, uint32_t bytes2) {
    std::lock_guard<std::recursive_mutex> guard(device_.mutex_);
    (void)bytes1;
    (void)bytes2;
    if (primary_)
        return kSoundErrInvalidCall;
    uint8_t* base = data_ ? data_->data() : nullptr;
    uint8_t* end = base ? base + data_->size() : nullptr;
    // The caller wrote straight into the sound data, so there is nothing to copy back, only
    // pointers to check. Null passes because an unwrapped lock returns a null second part.
    auto inside = [&](void* p) { return !p || (p >= base && p < end); };
    if (!inside(part1) || !inside(part2))
        return kSoundErrInvalidParam;
    locked_ = false;
    return kSoundOk;
}

int32_t SoundBuffer::play(uint32_t reserved, uint32_t priority, uint32_t flags) {
    (void)priority;
    std::lock_guard<std::recursive_mutex> guard(device_.mutex_);
    if (reserved != 0)
        return kSoundErrInvalidParam;
    if (primary_) {
        playing_ = true;
        looping_ = true;
        return kSoundOk;
    }
    // Consumed before lost_ is tested, so playing an already lost buffer also uses up one pending
    // loss; the primary buffer returned earlier and uses none.
    if (device_.takeLostPlay())
        lost_ = true;
    if (lost_) {
        playing_ = false;
        return kSoundErrBufferLost;
    }
    if (frames_ == 0)
        return kSoundErrInvalidCall;
    // position_ is left alone, so a stopped buffer resumes where it was and a playing one only has
    // its looping changed.
    playing_ = true;
    looping_ = (flags & kPlayLooping) != 0;
    return kSoundOk;
}

int32_t SoundBuffer::stop() {
    std::lock_guard<std::recursive_mutex> guard(device_.mutex_);
    playing_ = false;
    return kSoundOk;
}

int32_t SoundBuffer::setCurrentPosition(uint32_t playCursor) {
    std::lock_guard<std::recursive_mutex> guard(device_.mutex_);
    if (primary_)
        return kSoundErrInvalidCall;
    if (lost_)
        return kSoundErrBufferLost;
    if (playCursor >= sizeBytes())
        return kSoundErrInvalidParam;
    uint32_t frame = format_.blockAlign ? playCursor / format_.blockAlign : 0;
    // Reached when the cursor points into a trailing partial frame: 10 bytes of 4-byte frames hold
    // 2 frames, and cursor 9 gives frame 2, which becomes 0.
    if (frame >= frames_)
        frame = 0;
    position_ = static_cast<uint64_t>(frame) << 32;
    return kSoundOk;
}

int32_t SoundBuffer::getCurrentPosition(uint32_t* playCursor, uint32_t* writeCursor) {
    std::lock_guard<std::recursive_mutex> guard(device_.mutex_);
    if (lost_)
        return kSoundErrBufferLost;
    uint32_t play = primary_ ? 0 : playCursorLocked();
    uint32_t size = sizeBytes();
    uint32_t write = play;
    if (playing_ && size > 0)
        write = (play + SoundDevice::kBlockFrames * format_.blockAlign) % size;
    if (playCursor)
        *playCursor = play;
    if (writeCursor)
        *writeCursor = write;
    return kSoundOk;
}

int32_t SoundBuffer::getStatus(uint32_t* status) {
    std::lock_guard<std::recursive_mutex> guard(device_.mutex_);
    if (!status)
        return kSoundErrInvalidParam;
    uint32_t bits = 0;
    // Loss hides the playing and looping bits.
    if (lost_)
        bits |= kStatusBufferLost;
    else if (playing_)
        bits |= kStatusPlaying | (looping_ ? kStatusLooping : 0);
    *status = bits;
    return kSoundOk;
}

int32_t SoundBuffer::setVolume(int32_t volume) {
    std::lock_guard<std::recursive_mutex> guard(device_.mutex_);
    if (volume < kVolumeMin || volume > kVolumeMax)
        return kSoundErrInvalidParam;
    volume_ = volume;
    updateGains();
    return kSoundOk;
}

int32_t SoundBuffer::getVolume(int32_t* volume) {
    std::lock_guard<std::recursive_mutex> guard(device_.mutex_);
    if (!volume)
        return kSoundErrInvalidParam;
    *volume = volume_;
    return kSoundOk;
}

int32_t SoundBuffer::setPan(int32_t pan) {
    std::lock_guard<std::recursive_mutex> guard(device_.mutex_);
    if (pan < kPanLeft || pan > kPanRight)
        return kSoundErrInvalidParam;
    pan_ = pan;
    updateGains();
    return kSoundOk;
}

int32_t SoundBuffer::getPan(int32_t* pan) {
    std::lock_guard<std::recursive_mutex> guard(device_.mutex_);
    if (!pan)
        return kSoundErrInvalidParam;
    *pan = pan_;
    return kSoundOk;
}

int32_t SoundBuffer::setFormat(const WaveFormat* format) {
    std::lock_guard<std::recursive_mutex> guard(device_.mutex_);
    // Secondary formats are fixed at creation, because frames_ and step_ were derived from them.
    if (!primary_)
        return kSoundErrInvalidCall;
    if (!format || format->channels < 1 || format->channels > 2 ||
        (format->bitsPerSample != 8 && format->bitsPerSample != 16) ||
        format->samplesPerSec < kFrequencyMin || format->samplesPerSec > kFrequencyMax)
        return kSoundErrInvalidParam;
    // The mixer always produces 44100 Hz 16-bit stereo; the format is recorded.
    format_ = *format;
    return kSoundOk;
}

int32_t SoundBuffer::getFormat(WaveFormat* format) {
    std::lock_guard<std::recursive_mutex> guard(device_.mutex_);
    if (!format)
        return kSoundErrInvalidParam;
    *format = format_;
    return kSoundOk;
}

int32_t SoundBuffer::restore() {
    std::lock_guard<std::recursive_mutex> guard(device_.mutex_);
    // A buffer that is not lost keeps its sound and position. Otherwise the fill writes silence,
    // which is 0x80 for unsigned 8-bit samples and 0 for signed 16-bit ones; duplicates sharing
    // the data fall silent too.
    if (lost_) {
        lost_ = false;
        if (data_)
            std::fill(data_->begin(), data_->end(),
                      static_cast<uint8_t>(format_.bitsPerSample == 8 ? 0x80 : 0));
        position_ = 0;
    }
    return kSoundOk;
}

// For a secondary buffer this object is deleted inside the call, so nothing may touch a member
// afterwards. The primary buffer is left in place.
void SoundBuffer::release() {
    device_.destroyBuffer(this);
}

} // namespace Platform
