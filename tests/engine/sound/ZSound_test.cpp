/*
 * Checks ZSound as a player of samples held whole in memory, along with the volume and pan tables
 * and the choice of a sound's kind from its file name. The tests build small WAVE, Ogg and tar
 * images, load them from memory, disk or an archive, play them, step the mixer with render and
 * read back cursors, status and volumes. Others make the device lose buffers, refuse a duplicate
 * or fail to start, and check the messages and the state left behind. Sounds share one device:
 * creating a ZSound starts it if there is none, and shutdown also unloads the sounds still alive.
 */
#include "SoundFixtures.h"
#include "engine/resource/ZResource.h"
#include "engine/sound/ZSound.h"
#include "engine/sound/ZSoundTables.h"
#include "platform/sound/SoundBuffer.h"
#include "platform/sound/SoundDevice.h"
#include "platform/system/FileSystem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>

using namespace SoundFixtures;

namespace {

int32_t bufferVolume(Platform::SoundBuffer* buffer) {
    // Volumes run from -10000 to 0, so the start value of 1 makes a comparison fail if getVolume
    // writes nothing.
    int32_t v = 1;
    buffer->getVolume(&v);
    return v;
}

// A 16-bit mono 44100 Hz WAVE of a ramp, loaded into a new sound.
std::unique_ptr<ZSound> loadRamp(int copies, bool looping, int volume = 100, size_t frames = 4410) {
    auto sound = std::make_unique<ZSound>();
    // Frame i holds 5 * i, so the default 4410 frames peak at 22045 and fit 16 bits. They last 10
    // blocks of 441 frames, and one block of this mono sound moves the cursor 882 bytes.
    std::vector<uint8_t> file = wave(1, 44100, 16, samples16(ramp(frames, 0, 5)));
    // EXPECT is used because an ASSERT returns without a value and cannot stand in a function that
    // returns one. A failed load is reported, but the test goes on with an unloaded sound.
    EXPECT_TRUE(sound->loadSampleFromMemory(ZSound::kKindWave, copyBytes(file), static_cast<int>(file.size()),
                                            volume, looping, copies));
    return sound;
}

// Index 0 is the floor of -10000 and index 100 is full volume. In the pan table, index 99 already
// reaches the same 10000 as index 100, and the entry for -50 mirrors the one for 50.
TEST(ZSoundTables, VolumeAndPanEntries) {
    const std::pair<int, int> volumes[] = {{0, -10000}, {1, -5523}, {50, -831}, {99, -12}, {100, 0}};
    for (auto [index, expected] : volumes)
        EXPECT_EQ(ZSoundTables::volume(index), expected) << index;
    const std::pair<int, int> pans[] = {{0, 0},      {50, 1505},   {90, 5000},   {98, 8496},
                                        {99, 10000}, {-50, -1505}, {100, 10000}, {-100, -10000}};
    for (auto [index, expected] : pans)
        EXPECT_EQ(ZSoundTables::pan(index), expected) << index;
}

// The result is 0 for wav, 1 for ogg and -1 for anything else, whatever the case of the letters.
// In "dir.ogg/file" the dot belongs to the folder, so the name has no kind; empty and null names
// also give -1.
TEST(ZSound, SoundTypeFromTheExtension) {
    const std::pair<const char*, int> cases[] = {{"a/b/click.WAV", 0}, {"x.wav", 0},  {"music.ogg", 1},
                                                 {"Music.OgG", 1},     {"noext", -1}, {"song.mp3", -1},
                                                 {"dir.ogg/file", -1}, {"", -1}};
    for (auto [name, kind] : cases)
        EXPECT_EQ(ZSound::getSoundType(name), kind) << name;
    EXPECT_EQ(ZSound::getSoundType(nullptr), -1);
}

using ZSoundSample = SoundLayerTest;

TEST_F(ZSoundSample, StartUpTracesAndPlaysThroughTheMixer) {
    auto sound = loadRamp(1, false);
    // Creating the sound inside loadRamp has brought up the device, so both messages are expected
    // before anything is played.
    EXPECT_TRUE(traced("Sound: DirectSound initialized"));
    EXPECT_TRUE(traced("Sound: primary buffer started"));
    EXPECT_EQ(sound->volume(), 100);
    sound->playSample();
    EXPECT_TRUE(sound->isPlaying());
    std::vector<int16_t> out = render(2);
    const double gain = std::pow(10.0, -12 / 2000.0); // volume 100 is table entry 99
    // The mono sample must be heard equally on both channels. Frame 97 holds 485 and is expected
    // near 478 after the gain.
    for (size_t i = 0; i < 882; i += 97) {
        EXPECT_NEAR(out[2 * i], 5.0 * i * gain, 1.0) << i;
        EXPECT_NEAR(out[2 * i + 1], 5.0 * i * gain, 1.0) << i;
    }
    // Together with the first two blocks this makes 11, one more than the sample has.
    render(9); // past the end of the 4410 frames
    EXPECT_FALSE(sound->isPlaying());
}

TEST_F(ZSoundSample, CopiesArePlayedInTurnAndShareTheirSound) {
    auto sound = loadRamp(2, false);
    ASSERT_EQ(sound->copyCount(), 2);
    ASSERT_NE(sound->buffer(1), nullptr);
    // A duplicate plays the same sound bytes through its own cursor and status, so overlapping
    // plays do not need the data twice.
    EXPECT_TRUE(sound->buffer(1)->sharesDataWith(*sound->buffer(0)));
    EXPECT_EQ(sound->buffer(2), nullptr);

    const int expectedCopy[] = {0, 1, 0};
    for (int play = 0; play < 3; ++play) {
        // nextCopy names the copy that the coming playSample will use, so it has to be read before
        // the call. With two copies the third play returns to copy 0 and restarts it, though it is
        // still sounding.
        EXPECT_EQ(sound->nextCopy(), expectedCopy[play]);
        sound->playSample();
        Platform::SoundBuffer* copy = sound->buffer(expectedCopy[play]);
        EXPECT_EQ(status(copy), Platform::kStatusPlaying) << play;
        EXPECT_EQ(cursor(copy), 0u) << "a play rewinds the copy";
        render(1);
    }
    // Copy 0 was restarted by the third play one block ago; copy 1 has played two blocks.
    EXPECT_EQ(cursor(sound->buffer(0)), 882u);
    EXPECT_EQ(cursor(sound->buffer(1)), 2u * 882u);
}

// Requests are clamped to the range 0 to 16: 20 becomes 16 and -3 becomes 0. A sound with no
// copies still counts as loaded, but it has no buffer to play.
TEST_F(ZSoundSample, CopyCountIsLimitedAndZeroCopiesPlayNothing) {
    const std::pair<int, int> cases[] = {{20, 16}, {16, 16}, {0, 0}, {-3, 0}};
    for (auto [asked, expected] : cases) {
        SCOPED_TRACE(asked);
        auto sound = loadRamp(asked, false);
        EXPECT_TRUE(sound->isLoaded());
        EXPECT_EQ(sound->copyCount(), expected);
        for (int i = 0; i < ZSound::kMaxCopies; ++i)
            EXPECT_EQ(sound->buffer(i) != nullptr, i < expected);
        sound->playSample();
        EXPECT_EQ(sound->isPlaying(), expected > 0);
    }
}

// The sound's own volume and the global sample volume combine into one table index: 50 with 100
// gives entry 50, which is -831, whichever of the two is 50. Full volume on both sides gives entry
// 99, which is -12, and not entry 100. The case with a global stream volume of 0 still expects
// -12, as that volume must not touch samples.
TEST_F(ZSoundSample, VolumesMapThroughTheTableWithTheGlobalSampleVolume) {
    struct Case {
        int volume;
        int globalSample;
        int globalStream;
        int32_t expected;
    } cases[] = {
        {100, 100, 100, -12}, {0, 100, 100, -10000}, {100, 50, 100, -831},
        {50, 100, 100, -831}, {100, 100, 0, -12},    {1, 100, 100, -5523},
    };
    auto sound = loadRamp(1, false, 100);
    EXPECT_EQ(bufferVolume(sound->buffer(0)), -12) << "a load sets the table entry of the volume alone";
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.volume << " " << c.globalSample << " " << c.globalStream);
        // The global volumes are set first so that the setVolume below already combines with them.
        ZSound::setGlobalVolumes(c.globalStream, c.globalSample);
        EXPECT_EQ(ZSound::globalSampleVolume(), c.globalSample);
        sound->setVolume(c.volume);
        EXPECT_EQ(bufferVolume(sound->buffer(0)), c.expected);
        // Going through 0 first keeps the final check from passing on the value left by the
        // earlier setVolume.
        sound->setVolume(0);
        sound->playSample(); // playing applies the same entry again
        sound->setVolume(c.volume);
        sound->playSample();
        EXPECT_EQ(bufferVolume(sound->buffer(0)), c.expected);
    }
}

TEST_F(ZSoundSample, LoadsOggVorbis) {
    std::vector<int16_t> tone(22050 * 2);
    for (size_t i = 0; i < tone.size() / 2; ++i)
        tone[2 * i] = tone[2 * i + 1] = static_cast<int16_t>(8000 * std::sin(i * 0.05));
    std::vector<uint8_t> ogg = encodeOgg(2, 22050, tone);
    ZSound sound;
    ASSERT_TRUE(sound.loadSampleFromMemory(ZSound::kKindOgg, copyBytes(ogg), static_cast<int>(ogg.size()),
                                           100, true, 1));
    EXPECT_EQ(sound.format().channels, 2);
    EXPECT_EQ(sound.format().samplesPerSec, 22050u);
    EXPECT_EQ(sound.format().bitsPerSample, 16);
    EXPECT_EQ(sound.format().blockAlign, 4);
    // 22050 frames of 4 bytes each make 88200 bytes a second. The tone lasts exactly one second,
    // so the buffer size below is 88200 as well.
    EXPECT_EQ(sound.format().avgBytesPerSec, 88200u);
    EXPECT_EQ(sound.buffer(0)->sizeBytes(), tone.size() * 2);
    sound.playSample();
    std::vector<int16_t> out = render(10);
    int peak = 0;
    for (int16_t s : out)
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    // The encoding is lossy and the gain lowers 8000 to about 7890, hence the wide tolerance. Ten
    // blocks are a tenth of a second and hold many periods of the tone, so its peak is reached.
    EXPECT_NEAR(peak, 8000, 800);

    // Garbage and unknown kinds are refused and leave the sound unloaded.
    std::vector<uint8_t> garbage(100, 7);
    // The sound was loaded until here. Data that cannot be decoded costs it the old contents,
    // unlike a file that cannot be read, which leaves them in place.
    EXPECT_FALSE(sound.loadSampleFromMemory(ZSound::kKindOgg, copyBytes(garbage), 100, 100, false, 1));
    EXPECT_FALSE(sound.isLoaded());
    EXPECT_EQ(sound.sourceKind(), ZSound::kKindNone);
    EXPECT_FALSE(sound.loadSampleFromMemory(-1, copyBytes(ogg), static_cast<int>(ogg.size()), 100, false, 1));
    EXPECT_FALSE(sound.loadSampleFromMemory(ZSound::kKindWave, copyBytes(garbage), 100, 100, false, 1));
}

TEST_F(ZSoundSample, LoadsByNameWithoutCaringForCase) {
    std::string folder = Platform::tempFolder();
    std::vector<uint8_t> file = wave(1, 8000, 8, std::vector<uint8_t>(800, 200));
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before loadSample opens it.
    std::ofstream(folder + "/Click.WAV", std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    ZSound sound;
    // The name differs from the file on disk in case and uses a backslash as separator; both must
    // be tolerated.
    EXPECT_TRUE(sound.loadSample((folder + "\\click.wav").c_str(), 80, false, 2));
    EXPECT_EQ(sound.format().samplesPerSec, 8000u);
    EXPECT_EQ(sound.copyCount(), 2);
    EXPECT_FALSE(sound.loadSample((folder + "/missing.wav").c_str(), 80, false, 2));
    EXPECT_TRUE(sound.isLoaded()) << "a file that cannot be read leaves the loaded sound alone";
}

TEST_F(ZSoundSample, SoundsAndMusicAreFoundInAnAddedArchive) {
    const std::string path = Platform::tempFolder() + "/sounds.tar";
    std::vector<uint8_t> click = wave(2, 11025, 8, std::vector<uint8_t>(400, 100));
    std::vector<uint8_t> music = encodeOgg(1, 22050, std::vector<int16_t>(44100, 0));
    std::vector<uint8_t> archive = tar({{"sounds/click.wav", click}, {"music/theme.ogg", music}});
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(archive.data()), static_cast<std::streamsize>(archive.size()));
    // A return value of 0 means that the archive was added. From then on its entries are found by
    // their path inside the archive.
    ASSERT_EQ(ZResource::addArchive(path.c_str(), 0, nullptr), 0);
    ZSound sample;
    // Case and backslash are tolerated for archive entries too: the entry is stored as
    // sounds/click.wav.
    EXPECT_TRUE(sample.loadSample("Sounds\\Click.wav", 100, false, 2));
    EXPECT_EQ(sample.format().channels, 2);
    EXPECT_EQ(sample.format().samplesPerSec, 11025u);
    ZSound stream;
    EXPECT_TRUE(stream.loadStream("music/theme.ogg"));
    EXPECT_EQ(stream.format().samplesPerSec, 22050u);
    EXPECT_FALSE(stream.loadStream("music/other.ogg"));
}

TEST_F(ZSoundSample, PauseKeepsTheCursorOfALoopingSample) {
    auto sound = loadRamp(1, true);
    sound->playSample();
    render(2);
    // Two blocks of 882 bytes put the cursor at 1764. It must stay there through the pause and
    // reach 2646 one block after resuming.
    const uint32_t before = cursor(sound->buffer(0));
    sound->pause(true);
    EXPECT_TRUE(sound->isPaused());
    EXPECT_FALSE(sound->isPlaying());
    EXPECT_EQ(sound->savedPosition(0), static_cast<int>(before));
    render(3);
    EXPECT_EQ(cursor(sound->buffer(0)), before);
    sound->playSample(); // ignored while paused
    EXPECT_EQ(cursor(sound->buffer(0)), before);
    sound->pause(false);
    EXPECT_FALSE(sound->isPaused());
    EXPECT_TRUE(sound->isPlaying());
    EXPECT_EQ(status(sound->buffer(0)), Platform::kStatusPlaying | Platform::kStatusLooping);
    render(1);
    EXPECT_EQ(cursor(sound->buffer(0)), before + 882);
}

// Pausing keeps a position for looping samples; one that plays once is simply stopped. The later
// pause(false) therefore has nothing to resume and must not start it again.
TEST_F(ZSoundSample, PausingASampleThatPlaysOnceStopsIt) {
    auto sound = loadRamp(1, false);
    sound->playSample();
    render(1);
    sound->pause(true);
    EXPECT_FALSE(sound->isPaused());
    EXPECT_FALSE(sound->isPlaying());
    sound->pause(false);
    EXPECT_FALSE(sound->isPlaying());
}

// Suspension applies to the whole sound layer. The looping sample keeps its cursor and goes on
// from there after resumeAll, while the other one stays stopped.
TEST_F(ZSoundSample, SuspendRefusesLoadsAndVolumesUntilResumed) {
    auto looping = loadRamp(1, true);
    auto once = loadRamp(1, false);
    looping->playSample();
    once->playSample();
    render(1);
    const uint32_t before = cursor(looping->buffer(0));
    ZSound::suspendAll();
    EXPECT_TRUE(ZSound::allSuspended());
    EXPECT_TRUE(looping->isSuspended());
    EXPECT_FALSE(once->isSuspended()) << "a sample that plays once is stopped, not suspended";
    EXPECT_EQ(status(looping->buffer(0)), 0u);
    EXPECT_EQ(status(once->buffer(0)), 0u);

    ZSound other;
    EXPECT_FALSE(other.loadSample("anything.wav", 100, false, 1));
    ZSound::setGlobalVolumes(10, 10);
    // The new volumes are ignored while suspended, so the global value is still 100.
    EXPECT_EQ(ZSound::globalSampleVolume(), 100);
    looping->playSample();
    EXPECT_EQ(status(looping->buffer(0)), 0u);
    // Blocks rendered during the suspension must not move the cursor, which is compared with its
    // old value after resuming.
    render(2);

    ZSound::resumeAll();
    EXPECT_FALSE(ZSound::allSuspended());
    EXPECT_FALSE(looping->isSuspended());
    EXPECT_TRUE(looping->isPlaying());
    EXPECT_EQ(cursor(looping->buffer(0)), before);
    EXPECT_FALSE(once->isPlaying());
}

// The first Play reports a lost buffer, the sample is reloaded and Play is tried once more. With
// two losses that retry fails too and leaves a warning, but the sound stays loaded with its
// volume.
TEST_F(ZSoundSample, LostBufferIsRebuiltBeforePlaying) {
    struct Case {
        int losses;
        bool playing;
        const char* warning;
    } cases[] = {
        {1, true, nullptr},
        {2, false, "Sound: Play returned 0x88780096 for sample when playing, WARNING"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.losses);
        // Both cases expect the same reload message, so the one from the first case must not be
        // left in the trace.
        trace_.clear();
        auto sound = loadRamp(2, false);
        sound->setVolume(50);
        Platform::SoundDevice::loseBuffersOnNextPlays(c.losses);
        sound->playSample();
        EXPECT_TRUE(traced("Sound: buffer lost, reloading sample before playing"));
        EXPECT_EQ(sound->isPlaying(), c.playing);
        EXPECT_TRUE(sound->isLoaded());
        EXPECT_EQ(sound->volume(), 50);
        // The turn passes to copy 1 even when the play failed.
        EXPECT_EQ(sound->nextCopy(), 1);
        if (c.warning) {
            EXPECT_TRUE(traced(c.warning));
        }
        if (c.playing) {
            std::vector<int16_t> out = render(1);
            // Index 200 is the left channel of frame 100, which holds 500. At volume 50 the factor
            // is about 0.38, so a value near 192 is expected, well away from 0.
            EXPECT_NE(out[2 * 100], 0) << "the rebuilt copy holds the sound";
            // The reload has to restore the second copy as well, sharing data with the new first
            // one.
            EXPECT_TRUE(sound->buffer(1)->sharesDataWith(*sound->buffer(0)));
        }
    }
}

TEST_F(ZSoundSample, RebuildKeepsTheLoopingFlagSetAfterTheLoad) {
    auto sound = loadRamp(1, false);
    // The sample was loaded as playing once. The rebuild must use the current flag and not the
    // argument of the original load, or the sound would end after one pass.
    sound->setLoop(true);
    Platform::SoundDevice::loseBuffersOnNextPlays(1);
    sound->playSample();
    EXPECT_TRUE(sound->isLooping());
    EXPECT_EQ(status(sound->buffer(0)), Platform::kStatusPlaying | Platform::kStatusLooping);
}

TEST_F(ZSoundSample, AStreamObjectCanBeReloadedAsASample) {
    std::vector<uint8_t> ogg = encodeOgg(1, 8000, std::vector<int16_t>(16000, 0));
    ZSound sound;
    ASSERT_TRUE(sound.loadStreamFromMemory(copyBytes(ogg), static_cast<int>(ogg.size())));
    std::vector<uint8_t> file = wave(1, 44100, 16, samples16(ramp(4410)));
    ASSERT_TRUE(sound.loadSampleFromMemory(ZSound::kKindWave, copyBytes(file), static_cast<int>(file.size()),
                                           100, false, 2));
    EXPECT_FALSE(sound.isStream());
    // Two plays start both copies, which a leftover stream state with its single buffer could not
    // do. Both begin at the same block and last 10, so 11 blocks end them together.
    sound.playSample();
    sound.playSample();
    EXPECT_EQ(status(sound.buffer(1)), Platform::kStatusPlaying);
    render(11);
    EXPECT_FALSE(sound.isPlaying()) << "as a sample it ends with its copies";
}

TEST_F(ZSoundSample, LostBufferIsRebuiltBeforeResuming) {
    auto sound = loadRamp(1, true);
    sound->playSample();
    render(2);
    sound->pause(true);
    const int saved = sound->savedPosition(0);
    // The loss is set up after the pause so that it hits the Play call made by resuming. The
    // reload gives a fresh buffer, so the saved position has to be applied to it again.
    Platform::SoundDevice::loseBuffersOnNextPlays(1);
    sound->pause(false);
    EXPECT_TRUE(traced("Sound: buffer lost, reloading sample before resuming"));
    EXPECT_FALSE(sound->isPaused());
    EXPECT_TRUE(sound->isLooping());
    EXPECT_EQ(cursor(sound->buffer(0)), static_cast<uint32_t>(saved));
    EXPECT_EQ(status(sound->buffer(0)), Platform::kStatusPlaying | Platform::kStatusLooping);
}

TEST_F(ZSoundSample, FailedDuplicationFallsBackToAnIndependentCopy) {
    // The one failure hits the duplicate for copy 1, which then gets its own buffer and data. Copy
    // 2 is duplicated from copy 0 as usual.
    Platform::SoundDevice::failNextDuplicates(1);
    auto sound = loadRamp(3, false);
    ASSERT_EQ(sound->copyCount(), 3);
    EXPECT_FALSE(sound->buffer(1)->sharesDataWith(*sound->buffer(0)));
    EXPECT_TRUE(sound->buffer(2)->sharesDataWith(*sound->buffer(0)));
    sound->playSample();
    sound->playSample();
    std::vector<int16_t> out = render(1);
    // Frame 10 of the ramp holds 50. Two copies started together add up to 100, or about 98.6
    // after the gain; a silent copy 1 would give only half of that.
    EXPECT_NEAR(out[2 * 10], 2 * 50 * std::pow(10.0, -12 / 2000.0), 1) << "both copies hold the sound";
}

TEST_F(ZSoundSample, DestroyingAndUnloadingReleaseTheBuffers) {
    {
        auto a = loadRamp(4, false);
        auto b = loadRamp(2, false);
        // Duplicates count as buffers of their own: 4 copies and 2 copies make 6.
        EXPECT_EQ(Platform::SoundDevice::current()->liveBufferCount(), 6u);
        a->unload();
        EXPECT_FALSE(a->isLoaded());
        EXPECT_EQ(Platform::SoundDevice::current()->liveBufferCount(), 2u);
        // Playing an unloaded sound does nothing.
        a->playSample();
        EXPECT_FALSE(a->isPlaying());
    }
    // The inner block has ended, so both sounds are destroyed before this count.
    EXPECT_EQ(Platform::SoundDevice::current()->liveBufferCount(), 0u);
}

// These callbacks let a decoder read the bytes held by a sound as if they were a file, with the
// ZSound passed as the handle.
TEST_F(ZSoundSample, MemoryCallbacksOverTheSourceBytes) {
    std::vector<int16_t> tone(8000, 0);
    std::vector<uint8_t> ogg = encodeOgg(1, 8000, tone);
    const long size = static_cast<long>(ogg.size());
    ZSound sound;
    ASSERT_TRUE(sound.loadStreamFromMemory(copyBytes(ogg), static_cast<int>(ogg.size())));
    // The steps build on each other: 10 from the start, then 5 more gives 15, then -100 stops at
    // 0. Positions are held between 0 and the size, and a seek returns 0 even when it was cut
    // short. With SEEK_END the offsets 0 and -3 both land on the size.
    struct Step {
        int64_t offset;
        int whence;
        long tell;
    } steps[] = {
        {0, SEEK_END, size}, {10, SEEK_SET, 10},          {5, SEEK_CUR, 15},
        {-100, SEEK_CUR, 0}, {size + 50, SEEK_SET, size}, {-3, SEEK_END, size},
    };
    for (const Step& s : steps) {
        EXPECT_EQ(ZSound::memorySeek(&sound, s.offset, s.whence), 0);
        EXPECT_EQ(ZSound::memoryTell(&sound), s.tell) << s.offset << " " << s.whence;
    }
    // Four bytes are left, so a request for 16 returns 4 and the next one returns 0.
    ZSound::memorySeek(&sound, size - 4, SEEK_SET);
    uint8_t bytes[16] = {};
    EXPECT_EQ(ZSound::memoryRead(bytes, 1, 16, &sound), 4u);
    EXPECT_EQ(bytes[3], ogg.back());
    EXPECT_EQ(ZSound::memoryRead(bytes, 1, 16, &sound), 0u);
    EXPECT_EQ(ZSound::memoryClose(&sound), 0);
    EXPECT_EQ(ZSound::memoryTell(&sound), 0);

    // A sound without source bytes behaves like an empty file.
    ZSound empty;
    EXPECT_EQ(ZSound::memorySeek(&empty, 0, SEEK_END), 0);
    EXPECT_EQ(ZSound::memoryTell(&empty), 0);
    EXPECT_EQ(ZSound::memoryRead(bytes, 1, 16, &empty), 0u);
}

TEST_F(ZSoundSample, WithoutADeviceEveryCallIsHarmless) {
    // This must come before the first ZSound, since its constructor tries to start the device.
    Platform::SoundDevice::setCreateFails(true);
    ZSound sound;
    EXPECT_TRUE(traced("Sound: DirectSoundCreate returned 0x88780078, ERROR"));
    EXPECT_FALSE(ZSound::hasDevice());
    std::vector<uint8_t> file = wave(1, 44100, 16, samples16(ramp(100)));
    EXPECT_FALSE(sound.loadSampleFromMemory(ZSound::kKindWave, copyBytes(file), static_cast<int>(file.size()),
                                            100, true, 2));
    std::vector<uint8_t> ogg = encodeOgg(1, 8000, std::vector<int16_t>(8000, 0));
    EXPECT_FALSE(sound.loadStreamFromMemory(copyBytes(ogg), static_cast<int>(ogg.size())));
    EXPECT_FALSE(sound.createStream(
        2, 16, 44100, nullptr, [](void*, void*, int) { return 0; }, nullptr, 4096));
    EXPECT_FALSE(sound.loadSample("x.wav", 100, false, 1));
    EXPECT_FALSE(sound.isLoaded());
    // Each of these calls meets an unloaded sound and no device, and must return without effect.
    sound.playSample();
    sound.stopSample();
    sound.setVolume(30);
    sound.pause(true);
    sound.pause(false);
    sound.playStream(true);
    sound.stopStream();
    ZSound::setGlobalVolumes(20, 20);
    ZSound::suspendAll();
    ZSound::resumeAll();
    ZSound::refillPass();
    EXPECT_FALSE(sound.isPlaying());
    EXPECT_EQ(ZSound::playingStreamCount(), 0);
}

TEST_F(ZSoundSample, ShutdownUnloadsLiveSoundsAndTheNextSoundStartsAgain) {
    auto sound = loadRamp(2, true);
    sound->playSample();
    // The sound object itself stays alive; it loses its buffers together with the device.
    ZSound::shutdown();
    EXPECT_FALSE(sound->isLoaded());
    EXPECT_FALSE(ZSound::hasDevice());
    EXPECT_EQ(Platform::SoundDevice::current(), nullptr);
    auto next = loadRamp(1, false);
    EXPECT_TRUE(ZSound::hasDevice());
    EXPECT_TRUE(next->isLoaded());
}

} // namespace
