#pragma once
// The engine's sound object. A sample is decoded whole at load into up to 16 device buffers
// (copies sharing one block of sound data) that are started in turn so that a sound can
// overlap itself. A stream is decoded piece by piece into the two halves of one looping
// buffer that the refill thread tops up as they are played. Every live sound object sits in
// one of two global lists (playing streams, everything else).
#include "engine/sound/ZSoundBase.h"
#include "platform/sound/SoundTypes.h"

#include <cstddef>
#include <cstdint>
#include <memory>

struct OggVorbis_File;
namespace Platform {
class SoundBuffer;
}

class ZSound : public ZSoundBase {
public:
    static constexpr int kMaxCopies = 16;
    static constexpr int kDefaultHalfSize = 32768;
    static constexpr int kKindNone = -1;
    static constexpr int kKindWave = 0;
    static constexpr int kKindOgg = 1;

    // Caller-fed streams: the rewind callback may be absent; the read callback fills up to
    // count bytes and returns how many it wrote, 0 at the end, negative on error.
    using RewindCallback = void (*)(void* user);
    using ReadCallback = int (*)(void* user, void* destination, int count);

    ZSound();
    virtual ~ZSound();

    // Streams.
    virtual void playStream(bool loopAtEnd);
    virtual void stopStream();
    virtual bool createStream(int channels, int bitsPerSample, int samplesPerSec, RewindCallback rewind,
                              ReadCallback read, void* user, int halfSize);
    // True pauses, false resumes (samples and streams).
    virtual void pause(bool pause);

    bool loadStream(const char* name);
    bool loadStreamFromMemory(std::unique_ptr<uint8_t[]> bytes, int size);
    bool createStreamBuffer();

    // Samples. 0 for ".wav", 1 for ".ogg" (any case), -1 otherwise.
    static int getSoundType(const char* name);
    bool loadSample(const char* name, int volume, bool looping, int copies);
    bool loadSampleFromMemory(int kind, std::unique_ptr<uint8_t[]> bytes, int size, int volume, bool looping,
                              int copies);
    void unload();
    void setVolume(int volume);
    void setLoop(bool looping) { looping_ = looping; }
    void playSample();
    void stopSample();
    bool isPlaying();

    // Every sound object.
    static void setGlobalVolumes(int streamVolume, int sampleVolume);
    static void suspendAll();
    static void resumeAll();

    // One pass of the refill thread over the playing streams (under the sound lock).
    static void refillPass();
    // Stops the refill thread, unloads every sound and closes the device; the next sound
    // object starts everything again. Runs by itself at process exit.
    static void shutdown();

    // The decoder's memory callbacks; the data source is the sound object.
    static size_t memoryRead(void* buffer, size_t size, size_t count, void* source);
    static int memorySeek(void* source, int64_t offset, int whence);
    static int memoryClose(void* source);
    static long memoryTell(void* source);

    // State, for the managers and for tests.
    static bool hasDevice();
    static bool allSuspended();
    static int globalStreamVolume();
    static int globalSampleVolume();
    static int playingStreamCount();
    bool isLoaded() const { return loaded_; }
    bool isPaused() const { return paused_; }
    bool isSuspended() const { return suspended_; }
    bool isLooping() const { return looping_; }
    bool isStream() const { return isStream_; }
    bool inPlayingList() const { return inPlayingList_; }
    int volume() const { return volume_; }
    int copyCount() const { return copyCount_; }
    int nextCopy() const { return nextCopy_; }
    int halfSize() const { return halfSize_; }
    int sourceKind() const { return sourceKind_; }
    int savedPosition(int copy) const { return savedPositions_[copy]; }
    const Platform::WaveFormat& format() const { return format_; }
    Platform::SoundBuffer* buffer(int copy) const { return buffers_[copy]; }

private:
    static int volumeEntry(int volume, int globalVolume);
    bool createBuffer(int copy, uint32_t bytes);
    void releaseBuffers();
    void setUpCopy(int copy);
    bool reloadSample();
    bool openOggSource();
    void closeOggSource();
    void clearSource();
    bool refillHalf(int half);
    void pollStream();
    bool recreateStreamBuffer();
    int streamRead(uint8_t* destination, int count);
    void rewindSource();

    int halfSize_ = kDefaultHalfSize;
    std::unique_ptr<OggVorbis_File> decoder_;
    bool decoderOpen_ = false;
    Platform::WaveFormat format_{};
    Platform::SoundBuffer* buffers_[kMaxCopies] = {};
    bool duplicated_[kMaxCopies] = {};
    int savedPositions_[kMaxCopies] = {};
    bool loaded_ = false;
    bool paused_ = false;
    bool suspended_ = false;
    bool looping_ = false;
    int volume_ = 100;
    int pan_ = 0;
    int copyCount_ = 0;
    int nextCopy_ = 0;
    int emptyRefills_ = 0;      // refills in a row that read nothing (a once-only stream ends after two)
    bool refillFailed_ = false; // a read error since the stream started
    bool isStream_ = false;
    bool inPlayingList_ = false;
    bool loopAtEnd_ = false;
    bool loadLoop_ = false;
    int16_t loadCopies_ = 0;
    int sourceKind_ = kKindNone;
    std::unique_ptr<uint8_t[]> source_;
    int sourceSize_ = 0;
    int readPosition_ = 0;
    std::unique_ptr<uint8_t[]> streamBuffer_;
    RewindCallback rewindCallback_ = nullptr;
    ReadCallback readCallback_ = nullptr;
    void* user_ = nullptr;
};
