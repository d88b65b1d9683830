// Streams of ZSound: a looping buffer of two halves refilled while it plays.
#include "engine/sound/ZSound.h"

#include "engine/sound/ZSoundFile.h"
#include "engine/sound/ZSoundSystem.h"
#include "engine/sound/ZSoundTables.h"
#include "engine/system/DebugTrace.h"
#include "platform/sound/SoundBuffer.h"

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>
#include <new>

namespace {
ZSoundSystem& sys() {
    return ZSoundSystem::get();
}
} // namespace

// Refuses while the sound layer is suspended. The file is read before anything is unloaded, so a
// name that cannot be read leaves the present sound as it was.
bool ZSound::loadStream(const char* name) {
    if (sys().suspended)
        return false;
    std::unique_ptr<uint8_t[]> bytes;
    int size = 0;
    if (!ZSoundFile::load(name, bytes, size))
        return false;
    return loadStreamFromMemory(std::move(bytes), size);
}

// Takes ownership of the bytes and keeps them in source_, because the decoder reads from them for
// as long as the stream lives. The old sound is unloaded first and is gone even when the new one
// fails. A negative size counts as 0.
bool ZSound::loadStreamFromMemory(std::unique_ptr<uint8_t[]> bytes, int size) {
    unload();
    halfSize_ = kDefaultHalfSize;
    sourceKind_ = kKindOgg;
    source_ = std::move(bytes);
    sourceSize_ = source_ ? std::max(size, 0) : 0;
    readPosition_ = 0;
    if (!source_ || !openOggSource() || !createStreamBuffer()) {
        clearSource();
        return false;
    }
    return true;
}

// Sets up a stream whose data comes from the caller's functions. Whatever was loaded is dropped
// before the arguments are checked, so a refused call still leaves the object empty.
bool ZSound::createStream(int channels, int bitsPerSample, int samplesPerSec, RewindCallback rewind,
                          ReadCallback read, void* user, int halfSize) {
    unload();
    if (!read || halfSize <= 0)
        return false;
    rewindCallback_ = rewind;
    readCallback_ = read;
    user_ = user;
    halfSize_ = halfSize;
    format_ = Platform::WaveFormat{};
    format_.formatTag = Platform::kWaveFormatPcm;
    format_.channels = static_cast<uint16_t>(channels);
    format_.samplesPerSec = static_cast<uint32_t>(samplesPerSec);
    format_.bitsPerSample = static_cast<uint16_t>(bitsPerSample);
    // For 2 channels of 16 bits this gives 2 * 16 / 8 = 4 bytes a frame, and at 44100 frames a
    // second 176400 bytes a second.
    format_.blockAlign = static_cast<uint16_t>(channels * bitsPerSample / 8);
    format_.avgBytesPerSec = format_.samplesPerSec * format_.blockAlign;
    format_.extraSize = 18;
    // streamRead and rewindSource try the callbacks before the decoder, so those of a failed
    // stream must not stay behind.
    if (!createStreamBuffer()) {
        rewindCallback_ = nullptr;
        readCallback_ = nullptr;
        user_ = nullptr;
        return false;
    }
    return true;
}

bool ZSound::createStreamBuffer() {
    // Doubled in 64 bits so that a large half size cannot wrap past the limit check. The default
    // of 32768 gives a device buffer of 65536 bytes, while streamBuffer_ holds one half, as
    // refillHalf prepares one at a time.
    const uint64_t total = static_cast<uint64_t>(halfSize_) * 2;
    if (halfSize_ > 0 && total <= Platform::kBufferSizeMax) {
        if (!streamBuffer_)
            streamBuffer_.reset(new (std::nothrow) uint8_t[static_cast<size_t>(halfSize_)]);
        if (streamBuffer_ && createBuffer(0, static_cast<uint32_t>(total))) {
            loaded_ = true;
            copyCount_ = 1;
            isStream_ = true;
            return true;
        }
    }
    streamBuffer_.reset();
    loaded_ = false;
    return false;
}

bool ZSound::recreateStreamBuffer() {
    if (!createBuffer(0, static_cast<uint32_t>(static_cast<uint64_t>(halfSize_) * 2)))
        return false;
    // The new buffer starts at full volume; give it the stream's volume again.
    buffers_[0]->setVolume(volumeEntry(volume_, sys().streamVolume));
    buffers_[0]->setCurrentPosition(0);
    return true;
}

// Gives the bytes read, 0 at the end or a negative error, whichever source is in use; a negative
// result passes through the min unchanged.
int ZSound::streamRead(uint8_t* destination, int count) {
    if (readCallback_) {
        int got = readCallback_(user_, destination, count);
        return std::min(got, count); // a source never writes more than it was asked for
    }
    if (sourceKind_ != kKindOgg || !decoderOpen_)
        return 0;
    int bitstream = 0;
    // Asks for little-endian, 16-bit, signed samples. ov_read may return far fewer bytes than
    // asked for, which is why refillHalf keeps calling.
    return static_cast<int>(
        ov_read(decoder_.get(), reinterpret_cast<char*>(destination), count, 0, 2, 1, &bitstream));
}

// A caller-fed stream without a rewind callback is left where it is.
void ZSound::rewindSource() {
    if (readCallback_) {
        if (rewindCallback_)
            rewindCallback_(user_);
    } else if (decoderOpen_) {
        ov_time_seek(decoder_.get(), 0.0);
    }
}

// Collects up to one half in streamBuffer_, then copies it to the device in one short lock. True
// means that something was read; both the end of the source and an error give false, and
// refillFailed_ tells them apart. With halves of 32768 bytes, a source that yields 10000 and then
// ends gives 10000 bytes of sound, 22768 zeros and true; the next call writes only zeros and
// returns false.
bool ZSound::refillHalf(int half) {
    if (!streamBuffer_ || !buffers_[0])
        return false;
    const int n = halfSize_;
    int filled = 0;
    while (filled < n) {
        int got = streamRead(streamBuffer_.get() + filled, n - filled);
        // One rewind and one more read for each failed attempt: if that also brings nothing the
        // loop ends, so an empty source cannot keep it spinning.
        if (got <= 0 && loopAtEnd_) {
            rewindSource();
            got = streamRead(streamBuffer_.get() + filled, n - filled);
        }
        if (got > 0) {
            filled += got;
            continue;
        }
        if (got == 0)
            break;
        refillFailed_ = true;
        return false;
    }
    filled = std::min(filled, n);
    void* part1 = nullptr;
    void* part2 = nullptr;
    uint32_t bytes1 = 0;
    uint32_t bytes2 = 0;
    // With the default size, half 0 is bytes 0 to 32767 and half 1 is bytes 32768 to 65535.
    int32_t hr = buffers_[0]->lock(static_cast<uint32_t>(half * n), static_cast<uint32_t>(n), &part1, &bytes1,
                                   &part2, &bytes2, 0);
    if (hr != Platform::kSoundOk) {
        DebugTrace("Sound: Lock (stream) returned 0x%X, FAILED", static_cast<unsigned>(hr));
        return filled > 0;
    }
    if (part1) {
        // Silence after what was read, the read bytes in front.
        const uint8_t* from = streamBuffer_.get();
        uint32_t left = static_cast<uint32_t>(filled);
        uint32_t n1 = std::min(left, bytes1);
        std::memcpy(part1, from, n1);
        std::memset(static_cast<uint8_t*>(part1) + n1, 0, bytes1 - n1);
        if (part2) {
            uint32_t n2 = std::min(left - n1, bytes2);
            std::memcpy(part2, from + n1, n2);
            std::memset(static_cast<uint8_t*>(part2) + n2, 0, bytes2 - n2);
        }
    }
    buffers_[0]->unlock(part1, bytes1, part2, bytes2);
    return filled > 0;
}

void ZSound::playStream(bool loopAtEnd) {
    ZSoundSystem& s = sys();
    // Held throughout so that the refill thread cannot poll the stream while it is being set up.
    // stopStream takes the same lock again on this thread, so the lock has to allow re-entry.
    ZLockGuard guard(s.lock);
    if (paused_ && !s.suspended)
        return;
    // Also rewinds the decoder, so an Ogg stream starts from its beginning; a caller-fed one is
    // rewound further down.
    stopStream();
    if (!loaded_ || !buffers_[0])
        return;
    loopAtEnd_ = false;
    // For a stream this is the half to refill next. Play starts in half 0, so that is the first
    // one to be used up.
    nextCopy_ = 0;
    emptyRefills_ = 0;
    refillFailed_ = false;
    if (readCallback_ && rewindCallback_)
        rewindCallback_(user_);
    if (!refillHalf(0) || !refillHalf(1))
        return;
    buffers_[0]->setVolume(volumeEntry(volume_, s.streamVolume));
    buffers_[0]->setCurrentPosition(0);
    int32_t hr = buffers_[0]->play(0, 0, Platform::kPlayLooping);
    if (hr == Platform::kSoundErrBufferLost) {
        DebugTrace("Sound: buffer lost, re-creating for stream");
        if (recreateStreamBuffer())
            hr = buffers_[0]->play(0, 0, Platform::kPlayLooping);
    }
    if (hr != Platform::kSoundOk)
        DebugTrace("Sound: Play returned 0x%X for stream, WARNING", static_cast<unsigned>(hr));
    // While the layer is suspended stopStream returns without unlinking, so the stream may still
    // be in the playing list. It must be removed from the list it is really in, or head, tail and
    // count go wrong.
    if (inPlayingList_)
        s.playing.remove(this);
    else
        s.idle.remove(this);
    s.playing.append(this);
    inPlayingList_ = true;
    loopAtEnd_ = loopAtEnd;
}

// Moves the stream back to the idle list and rewinds the decoder for the next start. Does nothing
// while the layer is suspended. pollStream also calls this when a stream has run out.
void ZSound::stopStream() {
    ZSoundSystem& s = sys();
    if (s.suspended)
        return;
    ZLockGuard guard(s.lock);
    if (inPlayingList_) {
        s.playing.remove(this);
        s.idle.append(this);
    }
    if (loaded_ && isStream_ && buffers_[0]) {
        buffers_[0]->stop();
        if (decoderOpen_)
            ov_time_seek(decoder_.get(), 0.0);
    }
    savedPositions_[0] = -1;
    paused_ = false;
    inPlayingList_ = false;
    loopAtEnd_ = false;
}

// Refills a half only once the play cursor has left it. With halves of 32768 bytes, a cursor at
// 40000 lets half 0 be refilled; half 1 then waits until the cursor has wrapped, say to 1000.
// After the first branch the second cannot also run, since the cursor is the same, so a pass
// refills at most one half.
void ZSound::pollStream() {
    if (!buffers_[0] || paused_)
        return;
    uint32_t cursor = 0;
    if (buffers_[0]->getCurrentPosition(&cursor, nullptr) != Platform::kSoundOk)
        return;
    const uint32_t n = static_cast<uint32_t>(halfSize_);
    bool refilled = false;
    bool lastRead = false;
    if (nextCopy_ == 0 && cursor >= n) {
        lastRead = refillHalf(0);
        nextCopy_ = 1;
        refilled = true;
    }
    if (nextCopy_ == 1 && cursor < n) {
        lastRead = refillHalf(1);
        nextCopy_ = 0;
        refilled = true;
    }
    // A stream that plays once ends when its source is exhausted, but only after the half that
    // holds the last decoded bytes has played: the first empty refill silences the half just
    // left, the second one comes when the cursor leaves the last filled half.
    // A failed read left the half holding what it played last, so that one stops at once.
    if (!refilled || loopAtEnd_)
        return;
    // If the last bytes went into half 0, the empty refill of half 1 counts 1 while half 0 plays,
    // and the next refill of half 0 makes it 2 and stops the stream.
    emptyRefills_ = lastRead ? 0 : emptyRefills_ + 1;
    if (emptyRefills_ >= 2 || refillFailed_)
        stopStream();
}

void ZSound::refillPass() {
    ZSoundSystem& s = sys();
    // The read and rewind callbacks of caller-fed streams run under this lock, so a slow one holds
    // up other sound calls that need it.
    ZLockGuard guard(s.lock);
    for (ZSoundBase* p = s.playing.head; p;) {
        // Fetched beforehand because a stream that ends is moved to the idle list by stopStream,
        // which sets its listNext to null and would cut the walk short.
        ZSoundBase* next = p->listNext;
        static_cast<ZSound*>(p)->pollStream();
        p = next;
    }
}
