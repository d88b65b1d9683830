#pragma once
// A buffer of the sound device stand-in: the primary buffer (the output format) or a
// secondary buffer of PCM sound (8 or 16 bits, mono or stereo, any rate) that the mixer plays.
// Every call is serialised with the mixer through the device's lock. A buffer belongs to its
// device and ends with release().
#include "platform/sound/SoundTypes.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Platform {

class SoundDevice;

class SoundBuffer {
public:
    SoundBuffer(const SoundBuffer&) = delete;
    SoundBuffer& operator=(const SoundBuffer&) = delete;
    ~SoundBuffer();

    // Locks a region for writing: offset and bytes are taken modulo nothing; a region that runs
    // past the end wraps to the start and comes back in two parts. kLockEntireBuffer ignores
    // offset and bytes; kLockFromWriteCursor starts at the write cursor.
    int32_t lock(uint32_t offset, uint32_t bytes, void** part1, uint32_t* bytes1, void** part2,
                 uint32_t* bytes2, uint32_t flags);
    int32_t unlock(void* part1, uint32_t bytes1, void* part2, uint32_t bytes2);

    // Plays from the current position, once or looping (kPlayLooping).
    int32_t play(uint32_t reserved, uint32_t priority, uint32_t flags);
    // Stops; the position is kept.
    int32_t stop();
    int32_t setCurrentPosition(uint32_t playCursor);
    int32_t getCurrentPosition(uint32_t* playCursor, uint32_t* writeCursor);
    int32_t getStatus(uint32_t* status);
    // Hundredths of a decibel, kVolumeMin..kVolumeMax; anything else is refused and the volume kept.
    int32_t setVolume(int32_t volume);
    int32_t getVolume(int32_t* volume);
    int32_t setPan(int32_t pan);
    int32_t getPan(int32_t* pan);
    int32_t setFormat(const WaveFormat* format); // primary buffer only
    int32_t getFormat(WaveFormat* format);
    // Brings a lost buffer back (its sound is gone: it is silent until written again).
    int32_t restore();
    // Destroys the buffer; the pointer is invalid afterwards.
    void release();

    // Inspection for tests.
    bool isPrimary() const { return primary_; }
    uint32_t sizeBytes() const;
    bool sharesDataWith(const SoundBuffer& other) const;

private:
    friend class SoundDevice;
    friend class SoundMixer;

    SoundBuffer(SoundDevice& device, bool primary, const WaveFormat& format,
                std::shared_ptr<std::vector<uint8_t>> data);
    void updateGains();
    uint32_t playCursorLocked() const;

    SoundDevice& device_;
    bool primary_;
    WaveFormat format_;
    std::shared_ptr<std::vector<uint8_t>> data_; // shared by duplicates
    uint32_t frames_ = 0;
    uint64_t position_ = 0; // in frames, 32.32 fixed point
    uint64_t step_ = 0;     // source frames per output frame, 32.32 fixed point
    bool playing_ = false;
    bool looping_ = false;
    bool lost_ = false;
    bool locked_ = false;
    int32_t volume_ = 0;
    int32_t pan_ = 0;
    float gainLeft_ = 1.0f;
    float gainRight_ = 1.0f;
};

} // namespace Platform
