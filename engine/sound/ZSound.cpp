/*
 * Plays sounds through device buffers, either as samples decoded whole at load or as streams
 * running over one looping buffer. Loading a sample decodes the file bytes to PCM and copies the
 * result into several buffers, so that plays can overlap. The encoded bytes stay in source_,
 * because a lost buffer is rebuilt by running the same load again. Objects wait in the idle or the
 * playing list of the shared sound system; global volume changes, suspend and resume walk both
 * lists under its lock.
 */
#include "engine/sound/ZSound.h"

#include "engine/sound/ZSoundFile.h"
#include "engine/sound/ZSoundSystem.h"
#include "engine/sound/ZSoundTables.h"
#include "engine/sound/ZWaveReader.h"
#include "engine/system/DebugTrace.h"
#include "platform/sound/SoundBuffer.h"
#include "platform/sound/SoundDevice.h"

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <strings.h>
#include <vector>

namespace {
constexpr uint32_t kSecondaryFlags = 0x180C8;
constexpr uint32_t kAnyPlayingStatus = 0x1d;

ZSoundSystem& sys() {
    return ZSoundSystem::get();
}
} // namespace

ZSound::ZSound() : decoder_(std::make_unique<OggVorbis_File>()) {
    // ov_clear accepts a zeroed structure, so the failure paths in openOggSource can call it
    // however little was filled in.
    std::memset(decoder_.get(), 0, sizeof(OggVorbis_File));
    std::fill(std::begin(savedPositions_), std::end(savedPositions_), -1);
    ZSoundSystem& s = sys();
    s.start();
    ZLockGuard guard(s.lock);
    // Listed from the start, so that global volume and suspend passes reach the object.
    s.idle.append(this);
}

ZSound::~ZSound() {
    ZSoundSystem& s = sys();
    {
        ZLockGuard guard(s.lock);
        if (inPlayingList_)
            s.playing.remove(this);
        else
            s.idle.remove(this);
        // Keeps the list handling in unload from putting the dying object back on the idle list.
        inPlayingList_ = false;
    }
    unload();
    closeOggSource();
}

// ---------------------------------------------------------------------------------------------
// Shared machinery

int ZSound::volumeEntry(int volume, int globalVolume) {
    return ZSoundTables::volume(std::clamp(volume * globalVolume / 100, 0, 99));
}

bool ZSound::hasDevice() {
    return sys().device != nullptr;
}
bool ZSound::allSuspended() {
    return sys().suspended;
}
int ZSound::globalStreamVolume() {
    return sys().streamVolume;
}
int ZSound::globalSampleVolume() {
    return sys().sampleVolume;
}

// Paused streams count as well, because pausing leaves them in the playing list.
int ZSound::playingStreamCount() {
    ZLockGuard guard(sys().lock);
    return sys().playing.count;
}

void ZSound::shutdown() {
    sys().stop();
}

// Goes by the text after the last dot, ignoring case: "a.b.OGG" is an Ogg file. Without a known
// extension the result is -1.
int ZSound::getSoundType(const char* name) {
    if (!name)
        return -1;
    const char* dot = std::strrchr(name, '.');
    if (!dot)
        return -1;
    if (strcasecmp(dot, ".wav") == 0)
        return kKindWave;
    if (strcasecmp(dot, ".ogg") == 0)
        return kKindOgg;
    return -1;
}

// Replaces the buffer in this slot with a new one in the current format_, which must be set
// beforehand. The old buffer is gone even when creation then fails.
bool ZSound::createBuffer(int copy, uint32_t bytes) {
    Platform::SoundDevice* device = sys().device.get();
    if (buffers_[copy]) {
        buffers_[copy]->stop();
        buffers_[copy]->release();
        buffers_[copy] = nullptr;
    }
    duplicated_[copy] = false;
    if (!device)
        return false;
    Platform::BufferDesc desc;
    desc.flags = kSecondaryFlags;
    desc.bufferBytes = bytes;
    desc.format = &format_;
    int32_t hr = device->createSoundBuffer(desc, &buffers_[copy]);
    if (hr != Platform::kSoundOk || !buffers_[copy]) {
        DebugTrace("Sound: CreateSoundBuffer (secondary) returned 0x%X, ERROR", static_cast<unsigned>(hr));
        buffers_[copy] = nullptr;
        return false;
    }
    void* part1 = nullptr;
    void* part2 = nullptr;
    uint32_t bytes1 = 0;
    uint32_t bytes2 = 0;
    hr = buffers_[copy]->lock(0, 0, &part1, &bytes1, &part2, &bytes2, Platform::kLockEntireBuffer);
    // The buffer exists even though it could not be zeroed, so it still counts as created.
    if (hr != Platform::kSoundOk) {
        DebugTrace("Sound: Lock (create secondary) returned 0x%X, ERROR", static_cast<unsigned>(hr));
        return true;
    }
    if (part1)
        std::memset(part1, 0, bytes1);
    if (part2)
        std::memset(part2, 0, bytes2);
    buffers_[copy]->unlock(part1, bytes1, part2, bytes2);
    return true;
}

void ZSound::releaseBuffers() {
    for (int i = 0; i < kMaxCopies; ++i) {
        if (buffers_[i]) {
            buffers_[i]->stop();
            buffers_[i]->release();
            buffers_[i] = nullptr;
        }
        duplicated_[i] = false;
    }
}

// The decoder goes first, because its callbacks read from source_ through this object.
void ZSound::clearSource() {
    closeOggSource();
    source_.reset();
    sourceSize_ = 0;
    readPosition_ = 0;
    sourceKind_ = kKindNone;
}

// Returns the object to its unloaded state and does no harm to one that was never loaded.
// savedPositions_ is not reset here; resuming a sample after a reload depends on that.
void ZSound::unload() {
    // Under the sound lock: a stream's buffer must not disappear under a refill pass.
    ZLockGuard guard(sys().lock);
    if (isStream_) {
        stopStream();
        if (inPlayingList_) {
            // Stopping was refused while suspended; an unloaded stream still leaves the list.
            sys().playing.remove(this);
            sys().idle.append(this);
            inPlayingList_ = false;
        }
    }
    releaseBuffers();
    loaded_ = false;
    paused_ = false;
    isStream_ = false;
    loopAtEnd_ = false;
    copyCount_ = 0;
    nextCopy_ = 0;
    streamBuffer_.reset();
    clearSource();
    rewindCallback_ = nullptr;
    readCallback_ = nullptr;
    user_ = nullptr;
}

// The value is stored even when no buffer can take it. Playing and resuming set the buffer volume
// again from volume_, so a change made while suspended is heard later.
void ZSound::setVolume(int volume) {
    volume_ = volume;
    if (!loaded_ || sys().suspended)
        return;
    int entry = volumeEntry(volume, isStream_ ? sys().streamVolume : sys().sampleVolume);
    for (int i = 0; i < kMaxCopies; ++i)
        if (buffers_[i])
            buffers_[i]->setVolume(entry);
}

void ZSound::setGlobalVolumes(int streamVolume, int sampleVolume) {
    ZSoundSystem& s = sys();
    if (s.suspended)
        return;
    ZLockGuard guard(s.lock);
    s.streamVolume = streamVolume;
    s.sampleVolume = sampleVolume;
    for (ZSoundList* list : {&s.playing, &s.idle})
        for (ZSoundBase* p = list->head; p; p = p->listNext) {
            auto* sound = static_cast<ZSound*>(p);
            // Setting the sound's own volume again recomputes its table entry from the new global
            // values.
            sound->setVolume(sound->volume_);
        }
}

// Pauses what is playing and marks it, so that resumeAll restarts those sounds and leaves alone
// the ones paused before. For streams pause takes the lock again, so the lock must allow the same
// thread to enter twice.
void ZSound::suspendAll() {
    ZSoundSystem& s = sys();
    if (!s.initialized || s.suspended)
        return;
    ZLockGuard guard(s.lock);
    auto suspendOne = [](ZSound* sound) {
        sound->suspended_ = false;
        sound->pause(true);
        // pause stops a non-looping sample outright and leaves paused_ false; such a sound is not
        // marked and does not come back on resume.
        if (sound->paused_)
            sound->suspended_ = true;
    };
    for (ZSoundBase* p = s.playing.head; p; p = p->listNext) {
        auto* sound = static_cast<ZSound*>(p);
        if (!sound->paused_)
            suspendOne(sound);
    }
    for (ZSoundBase* p = s.idle.head; p; p = p->listNext) {
        auto* sound = static_cast<ZSound*>(p);
        // The idle list also holds silent sounds, so each one is asked first.
        if (!sound->paused_ && sound->isPlaying())
            suspendOne(sound);
    }
    // Set last: pause returns at once when this flag is up, and nothing would have been paused.
    s.suspended = true;
}

void ZSound::resumeAll() {
    ZSoundSystem& s = sys();
    if (!s.initialized || !s.suspended)
        return;
    ZLockGuard guard(s.lock);
    // Cleared first for the same reason: pause(false) does nothing while the flag is up.
    s.suspended = false;
    for (ZSoundList* list : {&s.playing, &s.idle})
        for (ZSoundBase* p = list->head; p; p = p->listNext) {
            auto* sound = static_cast<ZSound*>(p);
            if (sound->suspended_) {
                sound->pause(false);
                sound->suspended_ = false;
            }
        }
}

// A stream counts as playing for as long as it is in the playing list; a sample counts when at
// least one of its copies reports a playing status.
bool ZSound::isPlaying() {
    if (!loaded_ || paused_ || sys().suspended)
        return false;
    if (isStream_ && inPlayingList_)
        return true;
    for (int i = 0; i < kMaxCopies; ++i) {
        uint32_t status = 0;
        if (buffers_[i] && buffers_[i]->getStatus(&status) == Platform::kSoundOk &&
            (status & kAnyPlayingStatus))
            return true;
    }
    return false;
}

// ---------------------------------------------------------------------------------------------
// Memory callbacks of the decoder

size_t ZSound::memoryRead(void* buffer, size_t size, size_t count, void* source) {
    auto* sound = static_cast<ZSound*>(source);
    if (!sound || !sound->source_ || !buffer || size == 0)
        return 0;
    size_t left = static_cast<size_t>(sound->sourceSize_ - sound->readPosition_);
    // Comparing by division avoids computing size * count when the product could overflow.
    size_t wanted = count > left / size ? left : size * count;
    size_t n = std::min(wanted, left);
    std::memcpy(buffer, sound->source_.get() + sound->readPosition_, n);
    sound->readPosition_ += static_cast<int>(n);
    return n / size;
}

int ZSound::memorySeek(void* source, int64_t offset, int whence) {
    auto* sound = static_cast<ZSound*>(source);
    if (!sound || !sound->source_)
        return 0;
    const int64_t size = sound->sourceSize_;
    int64_t position = sound->readPosition_;
    switch (whence) {
    case SEEK_SET:
        position = offset;
        break;
    case SEEK_CUR:
        position += offset;
        break;
    case SEEK_END:
        position = size;
        break;
    default:
        break;
    }
    // Holds the position within the data, so that memoryRead never computes a negative remainder.
    sound->readPosition_ = static_cast<int>(std::clamp<int64_t>(position, 0, size));
    return 0;
}

int ZSound::memoryClose(void* source) {
    auto* sound = static_cast<ZSound*>(source);
    if (sound && sound->source_)
        sound->readPosition_ = 0;
    return 0;
}

long ZSound::memoryTell(void* source) {
    auto* sound = static_cast<ZSound*>(source);
    if (!sound || !sound->source_)
        return 0;
    return sound->readPosition_;
}

// Opens the decoder over source_ and fills format_ for 16-bit PCM output. The decoder keeps a
// pointer to this object, which must therefore stay at its address while the decoder is open.
bool ZSound::openOggSource() {
    closeOggSource();
    readPosition_ = 0;
    ov_callbacks callbacks;
    callbacks.read_func = &ZSound::memoryRead;
    callbacks.seek_func = [](void* source, ogg_int64_t offset, int whence) {
        return ZSound::memorySeek(source, offset, whence);
    };
    callbacks.close_func = &ZSound::memoryClose;
    callbacks.tell_func = &ZSound::memoryTell;
    // Opening takes two steps, and decoderOpen_ is set only after both. Until then closeOggSource
    // would do nothing, so each failure clears the decoder itself.
    if (ov_test_callbacks(this, decoder_.get(), nullptr, 0, callbacks) != 0) {
        ov_clear(decoder_.get());
        return false;
    }
    if (ov_test_open(decoder_.get()) != 0) {
        ov_clear(decoder_.get());
        return false;
    }
    decoderOpen_ = true;
    vorbis_info* info = ov_info(decoder_.get(), -1);
    if (!info || info->channels < 1 || info->channels > 2) {
        closeOggSource();
        return false;
    }
    format_ = Platform::WaveFormat{};
    format_.formatTag = Platform::kWaveFormatPcm;
    format_.channels = static_cast<uint16_t>(info->channels);
    format_.samplesPerSec = static_cast<uint32_t>(info->rate);
    format_.bitsPerSample = 16;
    // Two bytes per channel: stereo at 44100 Hz gives 4 bytes per frame and 176400 bytes per
    // second.
    format_.blockAlign = static_cast<uint16_t>(format_.channels * 2);
    format_.avgBytesPerSec = format_.blockAlign * format_.samplesPerSec;
    format_.extraSize = 18;
    return true;
}

void ZSound::closeOggSource() {
    if (decoderOpen_) {
        ov_clear(decoder_.get());
        decoderOpen_ = false;
    }
}

// ---------------------------------------------------------------------------------------------
// Samples

bool ZSound::loadSample(const char* name, int volume, bool looping, int copies) {
    if (sys().suspended)
        return false;
    std::unique_ptr<uint8_t[]> bytes;
    int size = 0;
    if (!ZSoundFile::load(name, bytes, size))
        return false;
    return loadSampleFromMemory(getSoundType(name), std::move(bytes), size, volume, looping, copies);
}

// Takes ownership of the encoded bytes, decodes them and fills the buffers. Once the old sound has
// been unloaded, a failure leaves the object empty.
bool ZSound::loadSampleFromMemory(int kind, std::unique_ptr<uint8_t[]> bytes, int size, int volume,
                                  bool looping, int copies) {
    if (!sys().device)
        return false;
    // Must come before the new source is stored, since it clears source_, its size and its kind.
    unload();
    source_ = std::move(bytes);
    sourceKind_ = kind;
    sourceSize_ = source_ ? std::max(size, 0) : 0;
    readPosition_ = 0;
    loadLoop_ = looping;
    loadCopies_ = static_cast<int16_t>(std::clamp(copies, -32768, 32767));

    std::vector<uint8_t> pcm;
    bool decoded = false;
    if (kind == kKindWave) {
        decoded = source_ && ZWaveReader::read(source_.get(), static_cast<size_t>(sourceSize_), format_, pcm);
    } else if (kind == kKindOgg && source_ && openOggSource()) {
        decoded = true;
        std::vector<char> piece(static_cast<size_t>(halfSize_ > 0 ? halfSize_ : kDefaultHalfSize));
        for (;;) {
            int bitstream = 0;
            // The arguments ask for little-endian, 16-bit, signed samples. Each call may return
            // less than the piece holds, so the loop runs until 0 marks the end.
            long got =
                ov_read(decoder_.get(), piece.data(), static_cast<int>(piece.size()), 0, 2, 1, &bitstream);
            if (got == 0)
                break;
            // A decoder error or too much PCM fails the whole load; a partly decoded sample is not
            // kept.
            if (got < 0 || pcm.size() + static_cast<size_t>(got) > Platform::kBufferSizeMax) {
                decoded = false;
                break;
            }
            pcm.insert(pcm.end(), piece.begin(), piece.begin() + got);
        }
        // Only the decoder is closed. The encoded bytes stay for reloadSample.
        closeOggSource();
    }
    if (!decoded) {
        clearSource();
        return false;
    }

    // Zero copies is a valid load: no buffer is created, and playing then does nothing.
    copyCount_ = std::clamp(copies, 0, kMaxCopies);
    Platform::SoundDevice* device = sys().device.get();
    bool complete = copyCount_ == 0 || createBuffer(0, static_cast<uint32_t>(pcm.size()));
    for (int i = 1; complete && i < copyCount_; ++i) {
        int32_t hr = device->duplicateSoundBuffer(buffers_[0], &buffers_[i]);
        if (hr == Platform::kSoundOk && buffers_[i]) {
            // Touch the volume of the duplicate once, as the copy would otherwise keep a stale one.
            int32_t read = 0;
            buffers_[i]->getVolume(&read);
            // Picks a value that differs from the current one, so that the volume really changes
            // before it is restored.
            buffers_[i]->setVolume(read == 0 ? 100 : 0);
            buffers_[i]->setVolume(read);
            duplicated_[i] = true;
        } else {
            // Cleared first, because createBuffer would stop and release whatever pointer it finds
            // in the slot.
            buffers_[i] = nullptr;
            complete = createBuffer(i, static_cast<uint32_t>(pcm.size()));
        }
    }
    if (!complete) {
        unload();
        return false;
    }

    loaded_ = true;
    for (int i = 0; i < copyCount_; ++i) {
        void* part1 = nullptr;
        void* part2 = nullptr;
        uint32_t bytes1 = 0;
        uint32_t bytes2 = 0;
        int32_t hr = buffers_[i]->lock(0, 0, &part1, &bytes1, &part2, &bytes2, Platform::kLockEntireBuffer);
        if (hr != Platform::kSoundOk) {
            DebugTrace("Sound: Lock (sample) returned 0x%X, ERROR", static_cast<unsigned>(hr));
            unload();
            return false;
        }
        // The locked region may come in two parts. With 1000 bytes of PCM and parts of 600 and
        // 400, the second copy starts at byte 600.
        size_t n1 = std::min<size_t>(bytes1, pcm.size());
        if (part1)
            std::memcpy(part1, pcm.data(), n1);
        if (part2)
            std::memcpy(part2, pcm.data() + n1, std::min<size_t>(bytes2, pcm.size() - n1));
        buffers_[i]->unlock(part1, bytes1, part2, bytes2);
        // The global volume is not included yet; setUpCopy applies it before the copy is played.
        buffers_[i]->setVolume(ZSoundTables::volume(std::clamp(volume, 0, 99)));
        buffers_[i]->setPan(ZSoundTables::pan(pan_));
    }
    volume_ = volume;
    looping_ = looping;
    nextCopy_ = 0;
    return true;
}

// Rebuilds the buffers from the kept file bytes after the device has lost them, with the volume,
// loop setting and copy count of the load.
bool ZSound::reloadSample() {
    // The looping flag may have been changed since the load; a rebuild keeps it.
    bool looping = looping_;
    int size = sourceSize_;
    // Moving source_ into the argument keeps the bytes alive while the load unloads the object,
    // which resets source_. The size was copied for the same reason.
    bool ok = loadSampleFromMemory(sourceKind_, std::move(source_), size, volume_, loadLoop_, loadCopies_);
    looping_ = looping;
    return ok;
}

void ZSound::setUpCopy(int copy) {
    buffers_[copy]->setVolume(volumeEntry(volume_, sys().sampleVolume));
    buffers_[copy]->setPan(ZSoundTables::pan(pan_));
}

// Starts the next copy in turn. While the sound is paused or suspended the request is dropped, not
// queued.
void ZSound::playSample() {
    if (!loaded_ || paused_ || sys().suspended)
        return;
    const int copy = nextCopy_;
    if (copy < copyCount_ && buffers_[copy]) {
        setUpCopy(copy);
        // The copy may still be playing from an earlier round; it then starts over from the
        // beginning.
        buffers_[copy]->setCurrentPosition(0);
        const uint32_t flags = looping_ ? Platform::kPlayLooping : 0;
        int32_t hr = buffers_[copy]->play(0, 0, flags);
        if (hr == Platform::kSoundErrBufferLost) {
            DebugTrace("Sound: buffer lost, reloading sample before playing");
            // The reload resets the copies, so the slot is checked again before the single retry.
            if (reloadSample() && copy < copyCount_ && buffers_[copy]) {
                setUpCopy(copy);
                buffers_[copy]->setCurrentPosition(0);
                hr = buffers_[copy]->play(0, 0, looping_ ? Platform::kPlayLooping : 0);
            }
        }
        if (hr != Platform::kSoundOk)
            DebugTrace("Sound: Play returned 0x%X for sample when playing, WARNING",
                       static_cast<unsigned>(hr));
    }
    // With three copies the turns run 0, 1, 2, 0. A failed reload may have left no copies, and the
    // test then avoids a division by zero.
    if (copyCount_ > 0)
        nextCopy_ = (copy + 1) % copyCount_;
}

void ZSound::stopSample() {
    if (!loaded_ || sys().suspended)
        return;
    for (int i = 0; i < kMaxCopies; ++i)
        if (buffers_[i])
            buffers_[i]->stop();
    paused_ = false;
}

// Streams and looping samples keep their play cursors and can continue; a sample that does not
// loop is simply stopped. Calls that would not change the state return early.
void ZSound::pause(bool pause) {
    if (!loaded_ || sys().suspended)
        return;
    if (isStream_) {
        ZLockGuard guard(sys().lock);
        if (pause) {
            if (paused_ || !inPlayingList_ || !buffers_[0])
                return;
            uint32_t cursor = 0;
            buffers_[0]->getCurrentPosition(&cursor, nullptr);
            savedPositions_[0] = static_cast<int>(cursor);
            buffers_[0]->stop();
            paused_ = true;
            return;
        }
        if (!paused_ || !inPlayingList_ || !buffers_[0])
            return;
        // Catches up with volume changes made while the sound system was suspended.
        buffers_[0]->setVolume(volumeEntry(volume_, sys().streamVolume));
        buffers_[0]->setCurrentPosition(static_cast<uint32_t>(std::max(savedPositions_[0], 0)));
        int32_t hr = buffers_[0]->play(0, 0, Platform::kPlayLooping);
        if (hr == Platform::kSoundErrBufferLost) {
            DebugTrace("Sound: buffer lost, re-creating for stream");
            if (recreateStreamBuffer()) {
                // The saved cursor belonged to the lost buffer; the new one plays from its start.
                savedPositions_[0] = 0;
                hr = buffers_[0]->play(0, 0, Platform::kPlayLooping);
            }
        }
        // On failure the stream stays paused with its position kept, so resuming can be tried
        // again.
        if (hr != Platform::kSoundOk) {
            DebugTrace("Sound: Play returned 0x%X for stream, WARNING", static_cast<unsigned>(hr));
            return;
        }
        paused_ = false;
        savedPositions_[0] = -1;
        return;
    }

    if (pause) {
        if (paused_)
            return;
        if (!looping_) {
            stopSample();
            return;
        }
        paused_ = true;
        for (int i = 0; i < kMaxCopies; ++i) {
            // Minus one marks a copy that was not playing, so that resuming does not start it.
            savedPositions_[i] = -1;
            uint32_t status = 0;
            if (buffers_[i] && buffers_[i]->getStatus(&status) == Platform::kSoundOk &&
                (status & kAnyPlayingStatus)) {
                uint32_t cursor = 0;
                buffers_[i]->getCurrentPosition(&cursor, nullptr);
                savedPositions_[i] = static_cast<int>(cursor);
                buffers_[i]->stop();
            }
        }
        return;
    }

    if (!paused_ || !looping_)
        return;
    // Restarts only the copies with a saved position. A failure does not end the loop, so the
    // remaining copies still get their chance, and the code is returned afterwards.
    auto resumeCopies = [this]() {
        int32_t result = Platform::kSoundOk;
        for (int i = 0; i < kMaxCopies; ++i) {
            if (savedPositions_[i] < 0 || !buffers_[i])
                continue;
            setUpCopy(i);
            buffers_[i]->setCurrentPosition(static_cast<uint32_t>(savedPositions_[i]));
            int32_t hr = buffers_[i]->play(0, 0, Platform::kPlayLooping);
            if (hr != Platform::kSoundOk)
                result = hr;
        }
        return result;
    };
    int32_t hr = resumeCopies();
    if (hr == Platform::kSoundErrBufferLost) {
        DebugTrace("Sound: buffer lost, reloading sample before resuming");
        // The saved positions outlive the reload, so the second pass continues each rebuilt copy
        // where it had stopped.
        hr = reloadSample() ? resumeCopies() : Platform::kSoundErrBufferLost;
        // The reload went through unload, which cleared the flag. The sound counts as paused until
        // the copies are known to run.
        paused_ = true;
    }
    if (hr != Platform::kSoundOk) {
        DebugTrace("Sound: Play returned 0x%X for sample when resuming, WARNING", static_cast<unsigned>(hr));
        paused_ = true;
        return;
    }
    paused_ = false;
    // Forgotten only after success, since a later attempt to resume still needs them.
    std::fill(std::begin(savedPositions_), std::end(savedPositions_), -1);
}
