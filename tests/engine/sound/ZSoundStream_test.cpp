/*
 * Checks the streaming side of ZSound by stepping the mixer by hand, one block of 441 frames at a
 * time. A FedSource supplies numbered frames through the read and rewind callbacks; the fixture's
 * create hands it to a sound, and play alternates rendering with a refill pass, so a half of the
 * stream buffer is refilled at a known block. The tests then compare rendered samples, raw buffer
 * bytes, cursors and rewind counts with values worked out from the source. An encoded Ogg tone
 * takes the place of the source in one test.
 */
#include "SoundFixtures.h"
#include "engine/sound/ZSound.h"
#include "platform/sound/SoundBuffer.h"
#include "platform/sound/SoundDevice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

using namespace SoundFixtures;

namespace {

// 16-bit stereo at 44100 Hz: one output block of 441 frames moves the cursor 1764 bytes.
constexpr int kBlockBytes = 441 * 4;
// One half of the stream buffer in bytes: 4 * 1764 = 7056, which is 1764 frames. Because it is a
// whole number of blocks, the cursor changes halves right after each fourth block, and the play(4)
// calls below depend on that.
constexpr int kHalf = 4 * kBlockBytes;

// A caller-fed source: frame i holds (i, -i), so a byte offset names its frame.
struct FedSource {
    std::vector<uint8_t> bytes;
    // Byte offset of the next read. It stays at or below bytes.size(), so the subtraction in read
    // cannot wrap around.
    size_t position = 0;
    int rewinds = 0;
    int failAfterReads = -1; // a read returns -1 once this many reads have been served

    explicit FedSource(size_t frames) {
        std::vector<int16_t> samples;
        for (size_t i = 0; i < frames; ++i) {
            // Values wrap past 32767, so a source of 10 * kHalf = 70560 frames repeats some
            // numbers. The test that compares samples by value stays below frame 8820.
            samples.push_back(static_cast<int16_t>(i));
            samples.push_back(static_cast<int16_t>(-static_cast<int>(i)));
        }
        bytes = samples16(samples);
    }

    // Returns the number of bytes delivered: a short count near the end, 0 at the end, and -1 for
    // the simulated failure, which leaves both position and destination untouched.
    static int read(void* user, void* destination, int count) {
        auto* self = static_cast<FedSource*>(user);
        if (self->failAfterReads == 0)
            return -1;
        // With a start value of 2, two reads are served, then the third finds 0 and fails, as do
        // later ones. The default of -1 passes both checks and is not counted down.
        if (self->failAfterReads > 0)
            --self->failAfterReads;
        size_t n = std::min(static_cast<size_t>(count), self->bytes.size() - self->position);
        // An empty vector may have a null data pointer, which memcpy must not be given even for a
        // length of zero.
        if (n > 0)
            std::memcpy(destination, self->bytes.data() + self->position, n);
        self->position += n;
        return static_cast<int>(n);
    }
    static void rewind(void* user) {
        auto* self = static_cast<FedSource*>(user);
        self->position = 0;
        ++self->rewinds;
    }
    // The source bytes from offset on, repeated from the start, count bytes.
    std::vector<uint8_t> looped(size_t offset, size_t count) const {
        // The offset must lie inside a non-empty source. For a source of 17640 bytes,
        // looped(14112, 7056) gives bytes 14112 to 17639 and then 0 to 3527.
        std::vector<uint8_t> out;
        while (out.size() < count) {
            out.push_back(bytes[offset]);
            offset = (offset + 1) % bytes.size();
        }
        return out;
    }
};

// Copies part of the buffer out under a lock. The entire-buffer flag overrides the size of 0, and
// a lock from offset 0 never wraps, so no second region is asked for. offset + count must stay
// within the buffer size.
std::vector<uint8_t> bufferBytes(Platform::SoundBuffer* buffer, size_t offset, size_t count) {
    void* p1 = nullptr;
    uint32_t n1 = 0;
    EXPECT_EQ(buffer->lock(0, 0, &p1, &n1, nullptr, nullptr, Platform::kLockEntireBuffer),
              Platform::kSoundOk);
    const uint8_t* base = static_cast<const uint8_t*>(p1);
    std::vector<uint8_t> out(base + offset, base + offset + count);
    buffer->unlock(p1, n1, nullptr, 0);
    return out;
}

class ZSoundStream : public SoundLayerTest {
protected:
    // The sound calls back into source for as long as it plays, so the source must outlive it. The
    // tests declare the source first, which destroys it last.
    bool create(ZSound& sound, FedSource& source, int half = kHalf, bool withRewind = true) {
        return sound.createStream(2, 16, 44100, withRewind ? &FedSource::rewind : nullptr, &FedSource::read,
                                  &source, half);
    }
    // Renders block by block with one refill pass after each, as the refill thread would.
    std::vector<int16_t> play(uint32_t blocks) {
        std::vector<int16_t> out;
        for (uint32_t i = 0; i < blocks; ++i) {
            // The refill pass has to run between blocks, because rendering several halves in one
            // go would replay old bytes.
            std::vector<int16_t> block = render(1);
            out.insert(out.end(), block.begin(), block.end());
            ZSound::refillPass();
        }
        return out;
    }
};

// The same object goes through each refused call and then the valid one, so a refusal must leave
// nothing behind that blocks a later create.
TEST_F(ZSoundStream, CreateRefusesMissingReaderOrHalfSize) {
    FedSource source(100);
    ZSound sound;
    struct Case {
        ZSound::ReadCallback read;
        int half;
    } cases[] = {{nullptr, kHalf}, {&FedSource::read, 0}, {&FedSource::read, -4}};
    for (const Case& c : cases) {
        EXPECT_FALSE(sound.createStream(2, 16, 44100, &FedSource::rewind, c.read, &source, c.half));
        EXPECT_FALSE(sound.isLoaded());
    }
    EXPECT_FALSE(sound.createStream(6, 16, 44100, nullptr, &FedSource::read, &source, kHalf)) << "bad format";
    ASSERT_TRUE(create(sound, source));
    EXPECT_TRUE(sound.isStream());
    EXPECT_EQ(sound.copyCount(), 1);
    // The buffer has two halves, 14112 bytes, so that one can be refilled while the other is
    // heard.
    EXPECT_EQ(sound.buffer(0)->sizeBytes(), 2u * kHalf);
}

TEST_F(ZSoundStream, PlayedOutputFollowsTheSourceAcrossRefills) {
    // Five halves of source (20 blocks) played through the mixer with a refill pass after
    // every block: what is heard is the whole source, frame by frame, to its last block.
    FedSource source(5 * kHalf / 4);
    ZSound sound;
    ASSERT_TRUE(create(sound, source));
    sound.playStream(false);
    EXPECT_EQ(source.rewinds, 1) << "a caller-fed stream is rewound before it starts";
    ASSERT_TRUE(sound.isPlaying());
    // The first two halves are read at the start and later ones alternate between the buffer's
    // halves. The fifth lands in the first half again and covers blocks 17 to 20, so one block is
    // still to come here.
    std::vector<int16_t> out = play(19);
    EXPECT_TRUE(sound.isPlaying()) << "the half read last is still playing";
    std::vector<int16_t> last = play(1);
    out.insert(out.end(), last.begin(), last.end());
    // Volumes are in hundredths of a decibel, so -12 is an amplitude factor of 10^(-12 / 2000),
    // about 0.986. Frame 7000 is expected near 6904.
    const double gain = std::pow(10.0, -12 / 2000.0);
    for (size_t frame = 0; frame < 20 * 441; frame += 7) {
        ASSERT_NEAR(out[2 * frame], frame * gain, 1.0) << frame;
        ASSERT_NEAR(out[2 * frame + 1], -(frame * gain), 1.0) << frame;
    }
    EXPECT_FALSE(sound.isPlaying());
    EXPECT_FALSE(sound.inPlayingList());
    EXPECT_EQ(status(sound.buffer(0)), 0u);
}

// The source has 10584 bytes: 7056 fill the first half and 3528 go into the second. A refill that
// reads nothing does not end the stream at once; it runs for 8 blocks, trailing silence included.
TEST_F(ZSoundStream, SourceBetweenOneAndTwoHalvesPlaysThenStops) {
    FedSource source(3 * kHalf / 8); // one and a half halves
    ZSound sound;
    ASSERT_TRUE(create(sound, source));
    sound.playStream(false);
    ASSERT_TRUE(sound.inPlayingList());
    EXPECT_EQ(bufferBytes(sound.buffer(0), 0, kHalf), source.looped(0, kHalf));
    std::vector<uint8_t> second = bufferBytes(sound.buffer(0), kHalf, kHalf);
    EXPECT_TRUE(std::equal(second.begin(), second.begin() + kHalf / 2, source.bytes.begin() + kHalf));
    EXPECT_TRUE(std::all_of(second.begin() + kHalf / 2, second.end(), [](uint8_t b) { return b == 0; }))
        << "the rest of the second half is silence";
    play(3);
    EXPECT_TRUE(sound.isPlaying());
    play(1); // the cursor enters the second half and the refill of the first reads nothing
    EXPECT_TRUE(sound.isPlaying()) << "the second half still holds what was read";
    play(3);
    EXPECT_TRUE(sound.isPlaying());
    play(1); // the cursor leaves the second half: everything read has been heard
    EXPECT_FALSE(sound.isPlaying());
    EXPECT_EQ(ZSound::playingStreamCount(), 0);
}

// A stream needs more than one half to start: 1764 frames fill the first half exactly and leave
// nothing for the second. Looping makes no difference, although the source could be rewound.
TEST_F(ZSoundStream, SourceOfAtMostOneHalfIsNotStarted) {
    for (bool loop : {false, true}) {
        for (size_t frames : {size_t{kHalf / 4}, size_t{10}, size_t{0}}) {
            SCOPED_TRACE(testing::Message() << loop << " " << frames);
            FedSource source(frames);
            ZSound sound;
            ASSERT_TRUE(create(sound, source));
            sound.playStream(loop);
            EXPECT_FALSE(sound.inPlayingList());
            EXPECT_FALSE(sound.isPlaying());
            EXPECT_EQ(status(sound.buffer(0)), 0u);
        }
    }
}

TEST_F(ZSoundStream, LoopingStreamRewindsWithinOneRefill) {
    FedSource source(5 * kHalf / 8); // two and a half halves
    ZSound sound;
    ASSERT_TRUE(create(sound, source));
    sound.playStream(true);
    play(4); // into the second half: the first is refilled with the last half-half and the start
    // One rewind comes from playStream and one from the refill, which got the last 3528 bytes of
    // the source and took 3528 more from its beginning.
    EXPECT_EQ(source.rewinds, 2);
    EXPECT_EQ(bufferBytes(sound.buffer(0), 0, kHalf), source.looped(2 * kHalf, kHalf));
    play(4); // back into the first half: the second continues seamlessly
    // The refill before this one stopped at byte 3528, so the second half continues with bytes
    // 3528 to 10583.
    EXPECT_EQ(bufferBytes(sound.buffer(0), kHalf, kHalf), source.looped(kHalf / 2, kHalf));
    play(40);
    EXPECT_TRUE(sound.isPlaying()) << "a looping stream never stops by itself";
}

TEST_F(ZSoundStream, LoopingStreamWithoutRewindPlaysSilence) {
    FedSource source(3 * kHalf / 8);
    ZSound sound;
    ASSERT_TRUE(create(sound, source, kHalf, false));
    sound.playStream(true);
    // At the fourth block the source is used up and cannot be restarted, so the first half is
    // filled with zeros. The loop flag still keeps the stream running.
    play(4);
    EXPECT_TRUE(sound.isPlaying());
    std::vector<uint8_t> first = bufferBytes(sound.buffer(0), 0, kHalf);
    EXPECT_TRUE(std::all_of(first.begin(), first.end(), [](uint8_t b) { return b == 0; }));
}

TEST_F(ZSoundStream, ReadErrorStopsAStreamThatPlaysOnce) {
    FedSource source(10 * kHalf);
    source.failAfterReads = 2; // both halves at the start, then an error
    ZSound sound;
    ASSERT_TRUE(create(sound, source));
    sound.playStream(false);
    ASSERT_TRUE(sound.isPlaying());
    const std::vector<uint8_t> before = bufferBytes(sound.buffer(0), 0, kHalf);
    // The cursor enters the second half and the refill of the first one fails. Unlike the end of
    // the source, an error stops the stream at once, with the second half still unheard.
    play(4);
    EXPECT_FALSE(sound.isPlaying());
    EXPECT_EQ(bufferBytes(sound.buffer(0), 0, kHalf), before) << "a failed read copies nothing";
}

TEST_F(ZSoundStream, PauseKeepsTheCursorAndPlayIsIgnoredWhilePaused) {
    FedSource source(10 * kHalf);
    ZSound sound;
    ASSERT_TRUE(create(sound, source));

    sound.pause(true); // never started: not paused
    EXPECT_FALSE(sound.isPaused());
    sound.pause(false);
    EXPECT_EQ(status(sound.buffer(0)), 0u);

    sound.playStream(true);
    play(2);
    // Two blocks in, so the cursor stands at 3528, and one block after resuming it must be at
    // 5292.
    const uint32_t at = cursor(sound.buffer(0));
    sound.pause(true);
    EXPECT_TRUE(sound.isPaused());
    EXPECT_FALSE(sound.isPlaying());
    EXPECT_EQ(sound.savedPosition(0), static_cast<int>(at));
    play(5);
    EXPECT_EQ(cursor(sound.buffer(0)), at);
    sound.playStream(true);
    EXPECT_EQ(source.rewinds, 1) << "playStream on a paused stream does nothing";
    EXPECT_TRUE(sound.isPaused());
    sound.pause(false);
    EXPECT_FALSE(sound.isPaused());
    // -1 means that no position is saved.
    EXPECT_EQ(sound.savedPosition(0), -1);
    play(1);
    EXPECT_EQ(cursor(sound.buffer(0)), at + kBlockBytes);
    sound.stopStream();
    EXPECT_FALSE(sound.isPlaying());
    EXPECT_EQ(ZSound::playingStreamCount(), 0);
}

TEST_F(ZSoundStream, OggStreamRestartsFromTheBeginningAfterStop) {
    std::vector<int16_t> tone(44100 * 2);
    // A tone instead of silence makes the buffer contents change from one refill to the next,
    // which the comparisons below need.
    for (size_t i = 0; i < tone.size() / 2; ++i)
        tone[2 * i] = tone[2 * i + 1] = static_cast<int16_t>(6000 * std::sin(i * 0.03));
    std::vector<uint8_t> ogg = encodeOgg(2, 44100, tone);
    ZSound sound;
    ASSERT_TRUE(sound.loadStream("no such music.ogg") == false);
    ASSERT_TRUE(sound.loadStreamFromMemory(copyBytes(ogg), static_cast<int>(ogg.size())));
    EXPECT_EQ(sound.halfSize(), ZSound::kDefaultHalfSize);
    EXPECT_EQ(sound.format().channels, 2);
    sound.playStream(false);
    ASSERT_TRUE(sound.isPlaying());
    const std::vector<uint8_t> start = bufferBytes(sound.buffer(0), 0, ZSound::kDefaultHalfSize);
    play(30); // several refills move the decoder on
    EXPECT_NE(bufferBytes(sound.buffer(0), 0, ZSound::kDefaultHalfSize), start);
    sound.stopStream();
    sound.playStream(false);
    EXPECT_EQ(bufferBytes(sound.buffer(0), 0, ZSound::kDefaultHalfSize), start);
    // The whole second of sound is about 5.4 halves: the stream ends by itself.
    play(120);
    // The stream plays six halves, the last one padded, which is roughly 111 blocks; 120 leaves
    // some margin.
    EXPECT_FALSE(sound.isPlaying());
}

TEST_F(ZSoundStream, StreamVolumeUsesTheGlobalStreamVolume) {
    FedSource source(10 * kHalf);
    ZSound sound;
    ASSERT_TRUE(create(sound, source));
    // The first argument is the stream volume, the second the sample volume.
    ZSound::setGlobalVolumes(50, 100);
    sound.playStream(true);
    int32_t volume = 0;
    sound.buffer(0)->getVolume(&volume);
    EXPECT_EQ(volume, -831);
    ZSound::setGlobalVolumes(100, 50);
    sound.buffer(0)->getVolume(&volume);
    // The change reaches the playing buffer without another playStream. The sample volume of 50
    // has no effect on a stream, which is back at -12.
    EXPECT_EQ(volume, -12);
}

TEST_F(ZSoundStream, LostBufferIsRecreatedAndStartedFromItsStart) {
    struct Case {
        // Number of Play calls that report a lost buffer. With 1 the retry on the new buffer
        // works; with 2 the retry is lost as well.
        int losses;
        uint32_t expectStatus;
        bool warned;
    } cases[] = {{1, Platform::kStatusPlaying | Platform::kStatusLooping, false},
                 {2, Platform::kStatusBufferLost, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.losses);
        // Messages of the previous case would otherwise satisfy the trace checks.
        trace_.clear();
        FedSource source(10 * kHalf);
        ZSound sound;
        ASSERT_TRUE(create(sound, source));
        sound.setVolume(50);
        Platform::SoundDevice::loseBuffersOnNextPlays(c.losses);
        sound.playStream(true);
        EXPECT_TRUE(traced("Sound: buffer lost, re-creating for stream"));
        EXPECT_EQ(traced("Sound: Play returned 0x88780096 for stream, WARNING"), c.warned);
        EXPECT_EQ(status(sound.buffer(0)), c.expectStatus);
        EXPECT_EQ(cursor(sound.buffer(0)), 0u);
        int32_t volume = 0;
        sound.buffer(0)->getVolume(&volume);
        EXPECT_EQ(volume, -831) << "the new buffer gets the stream's volume";
        if (c.losses == 1) {
            play(4); // the thread refills each half as the cursor leaves it
            // The third half of the source arrives here, which shows that re-creating the buffer
            // did not use up further source bytes.
            EXPECT_EQ(bufferBytes(sound.buffer(0), 0, kHalf), source.looped(2 * kHalf, kHalf));
        }
    }
}

TEST_F(ZSoundStream, SuspendPausesStreamsAndResumeRestartsThem) {
    FedSource source(10 * kHalf);
    ZSound sound;
    ASSERT_TRUE(create(sound, source));
    sound.playStream(true);
    play(3);
    const uint32_t at = cursor(sound.buffer(0));
    ZSound::suspendAll();
    EXPECT_TRUE(sound.isPaused());
    EXPECT_TRUE(sound.isSuspended());
    sound.stopStream(); // ignored while suspended
    // The stream has to stay listed, since resumeAll is expected to restart it.
    EXPECT_TRUE(sound.inPlayingList());
    play(3);
    EXPECT_EQ(cursor(sound.buffer(0)), at);
    ZSound::resumeAll();
    EXPECT_FALSE(sound.isPaused());
    EXPECT_TRUE(sound.isPlaying());
    play(1);
    EXPECT_EQ(cursor(sound.buffer(0)), at + kBlockBytes);
}

TEST_F(ZSoundStream, UnloadAndDestroyLeaveThePlayingList) {
    // Both streams advance the one shared position, which does not matter here because the test
    // counts streams and buffers and compares no data.
    FedSource source(10 * kHalf);
    auto a = std::make_unique<ZSound>();
    auto b = std::make_unique<ZSound>();
    ASSERT_TRUE(create(*a, source));
    ASSERT_TRUE(create(*b, source));
    a->playStream(true);
    b->playStream(true);
    EXPECT_EQ(ZSound::playingStreamCount(), 2);
    ZSound::suspendAll();
    a->unload(); // even while suspended, an unloaded stream is no longer refilled
    EXPECT_EQ(ZSound::playingStreamCount(), 1);
    ZSound::resumeAll();
    b.reset();
    EXPECT_EQ(ZSound::playingStreamCount(), 0);
    // These passes run with one stream unloaded and the other destroyed, so neither may be reached
    // through the list any more.
    play(10);
    EXPECT_EQ(Platform::SoundDevice::current()->liveBufferCount(), 0u);
}

} // namespace
