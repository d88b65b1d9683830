/*
 * Exercises the sound device through its own calls: buffers are created, filled through a lock,
 * played and then mixed into 16-bit stereo that the tests read back as numbers. Most tests run on
 * a headless device, where time moves only when a test renders, so cursors and samples can be
 * checked exactly. The fixture makes a fresh device for each test and clears the static failure
 * switches afterwards, since those outlive a device. The last test goes the other way: it lets an
 * SDL callback pull the mixer and then reads what reached the output file.
 */
#include "platform/sound/SoundBuffer.h"
#include "platform/sound/SoundDevice.h"
#include "platform/system/FileSystem.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

using namespace Platform;

namespace {

class SoundDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        SoundDevice::setForceHeadless(true);
        // A fatal failure in SetUp skips the test body, so the tests can use the device without
        // checking it.
        ASSERT_EQ(SoundDevice::create(device), kSoundOk);
        ASSERT_TRUE(device->headless());
    }
    void TearDown() override {
        // These switches are static and would carry over into the next test, for example when a
        // test stops early with a play still marked to lose its buffer.
        SoundDevice::loseBuffersOnNextPlays(0);
        SoundDevice::failNextDuplicates(0);
        SoundDevice::setCreateFails(false);
    }

    // Derives the dependent fields from the three that matter: stereo 16-bit at 44100 gives a
    // block of 4 bytes and 176400 bytes per second. It checks nothing, so the refusal test can
    // also build formats such as 24-bit or zero channels with it.
    static WaveFormat format(uint16_t channels, uint16_t bits, uint32_t rate) {
        WaveFormat f;
        f.channels = channels;
        f.bitsPerSample = bits;
        f.samplesPerSec = rate;
        f.blockAlign = static_cast<uint16_t>(channels * bits / 8);
        f.avgBytesPerSec = rate * f.blockAlign;
        return f;
    }

    // Creates a buffer and fills it in one locked pass. The caller owns the result and must
    // release it. A failed creation is reported and gives null; EXPECT is used because ASSERT
    // cannot return from a function that has a result.
    SoundBuffer* makeBuffer(const WaveFormat& f, const std::vector<uint8_t>& bytes) {
        BufferDesc desc;
        desc.flags = 0x180C8;
        desc.bufferBytes = static_cast<uint32_t>(bytes.size());
        desc.format = &f;
        SoundBuffer* buffer = nullptr;
        EXPECT_EQ(device->createSoundBuffer(desc, &buffer), kSoundOk);
        if (!buffer)
            return nullptr;
        void* p1 = nullptr;
        void* p2 = nullptr;
        uint32_t n1 = 0, n2 = 0;
        // With the entire-buffer flag the offset and length of 0 are accepted and the first region
        // covers everything, so copying n1 bytes fills the buffer and the second region stays
        // empty. Without the flag a length of 0 is refused, as the lock test shows.
        EXPECT_EQ(buffer->lock(0, 0, &p1, &n1, &p2, &n2, kLockEntireBuffer), kSoundOk);
        std::memcpy(p1, bytes.data(), n1);
        buffer->unlock(p1, n1, p2, n2);
        return buffer;
    }

    // 16-bit samples of a mono or interleaved stereo buffer.
    static std::vector<uint8_t> pcm16(const std::vector<int16_t>& samples) {
        // Two bytes per sample, copied in the machine's own byte order.
        std::vector<uint8_t> bytes(samples.size() * 2);
        std::memcpy(bytes.data(), samples.data(), bytes.size());
        return bytes;
    }

    // The count is in samples, not bytes: 1000 samples make a buffer of 2000 bytes.
    static std::vector<uint8_t> constant16(int16_t value, size_t samples) {
        return pcm16(std::vector<int16_t>(samples, value));
    }

    // Each block is 441 output frames of left and right, so one block gives 882 values and frame i
    // sits at out[2 * i] and out[2 * i + 1].
    std::vector<int16_t> render(uint32_t blocks) {
        std::vector<int16_t> out;
        device->renderBlocks(blocks, &out);
        return out;
    }

    // The position is in bytes of the buffer, not in frames: one block of a mono 16-bit buffer at
    // 44100 moves it by 882.
    static uint32_t cursor(SoundBuffer* buffer) {
        uint32_t play = 0;
        buffer->getCurrentPosition(&play, nullptr);
        return play;
    }

    // Gives the status bits; 0 means that the buffer is neither playing nor lost.
    static uint32_t status(SoundBuffer* buffer) {
        uint32_t s = 0;
        buffer->getStatus(&s);
        return s;
    }

    std::unique_ptr<SoundDevice> device;
};

// One looping buffer of a mix. Volume and pan count in hundredths of a decibel, so -602 is about
// half the amplitude and -2000 a tenth.
struct Voice {
    uint16_t channels;
    uint16_t bits;
    uint32_t rate;
    int left;  // sample value (16-bit units; 8-bit buffers store value / 256 + 128)
    int right; // stereo only
    int32_t volume;
    int32_t pan;
};

// The expected values are 16-bit output samples of each side after all voices are added.
struct MixCase {
    const char* name;
    std::vector<Voice> voices;
    int expectLeft;
    int expectRight;
};

// Every voice holds a constant level, so the mix is constant too and can be worked out by hand:
// 10000 plus 8000 at half amplitude is 14000, and 30000 twice is held at 32767 instead of wrapping
// round. A positive pan leaves the right side alone and lowers the left, a negative one the
// reverse.
TEST_F(SoundDeviceTest, MixesPlayingBuffersWithVolumeAndPan) {
    const MixCase cases[] = {
        {"one voice at full volume", {{1, 16, 44100, 12000, 0, 0, 0}}, 12000, 12000},
        {"two voices, one at -6 dB",
         {{1, 16, 44100, 10000, 0, 0, 0}, {1, 16, 22050, 8000, 0, -602, 0}},
         14000,
         14000},
        {"stereo at -20 dB", {{2, 16, 44100, 6000, -6000, -2000, 0}}, 600, -600},
        {"8-bit mono, fully left", {{1, 8, 11025, 16384, 0, 0, -10000}}, 16384, 0},
        {"pan right lowers left by 6 dB", {{1, 16, 48000, 10000, 0, 0, 602}}, 5000, 10000},
        {"sum clips", {{1, 16, 44100, 30000, 0, 0, 0}, {1, 16, 44100, 30000, 0, 0, 0}}, 32767, 32767},
        {"silent volume", {{1, 16, 44100, 30000, 0, -10000, 0}}, 0, 0},
        {"stopped buffers are not heard", {}, 0, 0},
    };
    for (const MixCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<SoundBuffer*> buffers;
        for (const Voice& v : c.voices) {
            std::vector<uint8_t> bytes;
            const size_t frames = 4000;
            if (v.bits == 8) {
                // 8-bit samples are unsigned with silence at 128: a level of 16384 is stored as
                // 16384 / 256 + 128 = 192, which the mixer has to turn back into 16384.
                bytes.assign(frames * v.channels, static_cast<uint8_t>(v.left / 256 + 128));
            } else {
                std::vector<int16_t> samples;
                for (size_t i = 0; i < frames; ++i) {
                    samples.push_back(static_cast<int16_t>(v.left));
                    if (v.channels == 2)
                        samples.push_back(static_cast<int16_t>(v.right));
                }
                bytes = pcm16(samples);
            }
            SoundBuffer* b = makeBuffer(format(v.channels, v.bits, v.rate), bytes);
            ASSERT_NE(b, nullptr);
            EXPECT_EQ(b->setVolume(v.volume), kSoundOk);
            EXPECT_EQ(b->setPan(v.pan), kSoundOk);
            EXPECT_EQ(b->play(0, 0, kPlayLooping), kSoundOk);
            buffers.push_back(b);
        }
        // A buffer that never plays adds nothing.
        SoundBuffer* idle = makeBuffer(format(1, 16, 44100), constant16(20000, 1000));
        std::vector<int16_t> out = render(2);
        // The first frame, one inside the second block and the very last of the 882 frames, so a
        // fault at the seam between blocks would show.
        for (size_t frame : {size_t{0}, size_t{500}, size_t{881}}) {
            // The tolerance of 1 covers gains that are not round: -602 is very slightly more than
            // one half.
            EXPECT_NEAR(out[2 * frame], c.expectLeft, 1) << "frame " << frame;
            EXPECT_NEAR(out[2 * frame + 1], c.expectRight, 1) << "frame " << frame;
        }
        for (SoundBuffer* b : buffers)
            b->release();
        idle->release();
        // Checked within the loop, so that a buffer kept alive by one case is reported under that
        // case's name.
        EXPECT_EQ(device->liveBufferCount(), 0u);
    }
}

// A straight ramp makes interpolation visible: at 22050 output frame 1 falls halfway between the
// samples 0 and 100 and must be 50, while at 88200 every second sample is stepped over and it must
// be 200.
TEST_F(SoundDeviceTest, ConvertsRatesByInterpolating) {
    struct Case {
        uint32_t rate;
        int stepPerOutputFrame; // the ramp climbs 100 per source frame
    } cases[] = {{44100, 100}, {22050, 50}, {11025, 25}, {88200, 200}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        std::vector<int16_t> ramp;
        for (int i = 0; i < 300; ++i)
            ramp.push_back(static_cast<int16_t>(i * 100));
        SoundBuffer* b = makeBuffer(format(1, 16, c.rate), pcm16(ramp));
        b->play(0, 0, kPlayLooping);
        std::vector<int16_t> out;
        // A render of no frames with no output must be harmless and must not move the cursor: the
        // ramp below still has to start at 0.
        device->render(nullptr, 0);
        out.resize(2 * 100);
        device->render(out.data(), 100);
        // The second condition keeps the check below the ramp's last value, 29900, beyond which
        // the looping buffer would head back to its first sample.
        for (int i = 0; i < 100 && i * c.stepPerOutputFrame < 29900; ++i)
            ASSERT_EQ(out[2 * i], i * c.stepPerOutputFrame) << "frame " << i;
        b->release();
    }
}

// The buffer holds 1000 mono samples. Four blocks are 1764 output frames: at 44100 the loop wraps
// to sample 764, byte 1528; at 22050 only 882 samples are used, byte 1764, with no wrap yet. A
// one-shot buffer that runs out goes back to position 0 with no status bits, even when its end
// falls inside a block.
TEST_F(SoundDeviceTest, CursorsOfLoopingAndOneShotBuffers) {
    struct Case {
        const char* name;
        uint32_t rate;
        bool looping;
        uint32_t blocks; // of 441 output frames
        uint32_t expectCursor;
        uint32_t expectStatus;
    } cases[] = {
        {"one shot, mid-way", 44100, false, 1, 441 * 2, kStatusPlaying},
        {"one shot, past the end", 44100, false, 4, 0, 0},
        {"looping wraps", 44100, true, 4, (1764 % 1000) * 2, kStatusPlaying | kStatusLooping},
        {"looping at half rate", 22050, true, 4, 882 * 2, kStatusPlaying | kStatusLooping},
        {"one shot at half rate, past the end", 22050, false, 5, 0, 0},
        {"one shot at double rate, past the end", 88200, false, 2, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SoundBuffer* b = makeBuffer(format(1, 16, c.rate), constant16(1000, 1000));
        ASSERT_EQ(b->play(0, 0, c.looping ? kPlayLooping : 0), kSoundOk);
        std::vector<int16_t> out = render(c.blocks);
        EXPECT_EQ(cursor(b), c.expectCursor);
        EXPECT_EQ(status(b), c.expectStatus);
        if (c.expectStatus == 0) { // after the end of a one-shot buffer there is silence
            EXPECT_EQ(out.back(), 0);
        }
        b->release();
    }
}

TEST_F(SoundDeviceTest, StopKeepsThePositionAndPlayContinuesFromIt) {
    // Each sample holds its own index, so the first value of a render tells where playing began.
    std::vector<int16_t> ramp;
    for (int i = 0; i < 2000; ++i)
        ramp.push_back(static_cast<int16_t>(i));
    SoundBuffer* b = makeBuffer(format(1, 16, 44100), pcm16(ramp));
    b->play(0, 0, 0);
    render(1);
    b->stop();
    EXPECT_EQ(status(b), 0u);
    // Three blocks pass while the buffer is stopped; the cursor must stay at 441 samples, which is
    // 882 bytes.
    render(3);
    EXPECT_EQ(cursor(b), 882u);
    b->play(0, 0, 0);
    std::vector<int16_t> out = render(1);
    EXPECT_EQ(out[0], 441);
    // The position is given in bytes, so sample 100 is byte 200. The buffer is still playing here,
    // and the next render starts from the new place.
    EXPECT_EQ(b->setCurrentPosition(100 * 2), kSoundOk);
    out = render(1);
    EXPECT_EQ(out[0], 100);
    // 4000 bytes is the size of the buffer; the position must lie before the end, so the size
    // itself is already refused.
    EXPECT_EQ(b->setCurrentPosition(2000 * 2), kSoundErrInvalidParam);
    b->release();
}

// Volume runs from -10000 to 0, as nothing is amplified, and pan from -10000 to 10000. The ends of
// each range are accepted.
TEST_F(SoundDeviceTest, VolumeAndPanOutsideTheirRangeAreRefusedAndKept) {
    SoundBuffer* b = makeBuffer(format(1, 16, 44100), constant16(0, 100));
    struct Case {
        int32_t volume;
        int32_t expectResult;
        int32_t expectVolume;
    } volumeCases[] = {{-500, kSoundOk, -500},
                       {1, kSoundErrInvalidParam, -500},
                       {100, kSoundErrInvalidParam, -500},
                       {-10001, kSoundErrInvalidParam, -500},
                       {0, kSoundOk, 0},
                       {-10000, kSoundOk, -10000}};
    // The cases share one buffer and their order matters: after a refused value the expected one
    // is what the last accepted case left, here -500 for three cases running.
    for (const auto& c : volumeCases) {
        EXPECT_EQ(b->setVolume(c.volume), c.expectResult) << c.volume;
        // Starts at 1, which no case expects, so a getter that writes nothing is noticed.
        int32_t v = 1;
        b->getVolume(&v);
        EXPECT_EQ(v, c.expectVolume) << c.volume;
    }
    struct PanCase {
        int32_t pan;
        int32_t expectResult;
        int32_t expectPan;
    } panCases[] = {{-10000, kSoundOk, -10000},
                    {10001, kSoundErrInvalidParam, -10000},
                    {10000, kSoundOk, 10000},
                    {-10001, kSoundErrInvalidParam, 10000}};
    for (const auto& c : panCases) {
        EXPECT_EQ(b->setPan(c.pan), c.expectResult) << c.pan;
        int32_t p = 1;
        b->getPan(&p);
        EXPECT_EQ(p, c.expectPan) << c.pan;
    }
    b->release();
}

// On a buffer of 1000 bytes, 300 bytes from offset 900 come back as 100 up to the end and 200 from
// the start. An offset equal to the size, a length above the size and a length of 0 without the
// flag are all refused.
TEST_F(SoundDeviceTest, LockGivesRegionsThatWrapInTwoParts) {
    SoundBuffer* b = makeBuffer(format(2, 16, 44100), std::vector<uint8_t>(1000, 0));
    uint8_t* base = nullptr;
    struct Case {
        uint32_t offset, bytes, flags;
        int32_t result;
        uint32_t offset1, n1, n2;
    } cases[] = {
        {0, 0, kLockEntireBuffer, kSoundOk, 0, 1000, 0}, {100, 200, 0, kSoundOk, 100, 200, 0},
        {900, 300, 0, kSoundOk, 900, 100, 200},          {500, 500, 0, kSoundOk, 500, 500, 0},
        {1000, 10, 0, kSoundErrInvalidParam, 0, 0, 0},   {0, 1001, 0, kSoundErrInvalidParam, 0, 0, 0},
        {0, 0, 0, kSoundErrInvalidParam, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.offset << "+" << c.bytes);
        void* p1 = nullptr;
        void* p2 = nullptr;
        // Starts at 7 so that a count the lock fails to write, above all a second count of 0,
        // cannot pass by luck.
        uint32_t n1 = 7, n2 = 7;
        ASSERT_EQ(b->lock(c.offset, c.bytes, &p1, &n1, &p2, &n2, c.flags), c.result);
        if (c.result != kSoundOk) {
            // A refused lock hands out no pointer and leaves nothing to unlock, so the case ends
            // here.
            EXPECT_EQ(p1, nullptr);
            continue;
        }
        if (!base)
            base = static_cast<uint8_t*>(p1); // the first case locks from the start
        EXPECT_EQ(static_cast<uint8_t*>(p1), base + c.offset1);
        EXPECT_EQ(n1, c.n1);
        EXPECT_EQ(n2, c.n2);
        // A second region, where there is one, begins at the very start of the buffer; where there
        // is none its pointer is null.
        EXPECT_EQ(p2, c.n2 ? static_cast<void*>(base) : nullptr);
        EXPECT_EQ(b->unlock(p1, n1, p2, n2), kSoundOk);
    }
    b->release();
}

// The samples belong to both buffers, while volume, cursor and playing state belong to each one
// alone.
TEST_F(SoundDeviceTest, DuplicatesShareSoundButNotState) {
    SoundBuffer* original = makeBuffer(format(1, 16, 44100), constant16(1000, 2000));
    SoundBuffer* copy = nullptr;
    ASSERT_EQ(device->duplicateSoundBuffer(original, &copy), kSoundOk);
    EXPECT_TRUE(copy->sharesDataWith(*original));
    // Writing through the original is heard through the copy.
    void* p1 = nullptr;
    uint32_t n1 = 0;
    // A lock of the whole buffer does not wrap, so the second region can be left out with null
    // pointers.
    ASSERT_EQ(original->lock(0, 0, &p1, &n1, nullptr, nullptr, kLockEntireBuffer), kSoundOk);
    std::vector<int16_t> loud(2000, 9000);
    std::memcpy(p1, loud.data(), n1);
    original->unlock(p1, n1, nullptr, 0);
    // Set on the copy only: 9000 at about half amplitude gives the 4500 expected below.
    copy->setVolume(-602);
    copy->play(0, 0, 0);
    std::vector<int16_t> out = render(1);
    EXPECT_NEAR(out[0], 4500, 1);
    EXPECT_EQ(cursor(original), 0u);
    EXPECT_EQ(cursor(copy), 882u);
    // The copy keeps playing its sound after the original is gone.
    original->release();
    // The copy is a one-shot of 2000 samples, and two blocks use 882 of them, so it must still be
    // heard here.
    out = render(1);
    EXPECT_NEAR(out[0], 4500, 1);
    copy->release();
}

TEST_F(SoundDeviceTest, LostBufferRefusesUntilRestored) {
    SoundBuffer* b = makeBuffer(format(1, 16, 44100), constant16(5000, 1000));
    // Makes just the next play lose its buffer.
    SoundDevice::loseBuffersOnNextPlays(1);
    EXPECT_EQ(b->play(0, 0, 0), kSoundErrBufferLost);
    EXPECT_EQ(status(b), kStatusBufferLost);
    void* p1 = nullptr;
    uint32_t n1 = 0;
    EXPECT_EQ(b->lock(0, 0, &p1, &n1, nullptr, nullptr, kLockEntireBuffer), kSoundErrBufferLost);
    // The one injected loss is used up by now; this play is refused because the buffer stays lost
    // until it is restored.
    EXPECT_EQ(b->play(0, 0, 0), kSoundErrBufferLost);
    EXPECT_EQ(b->restore(), kSoundOk);
    EXPECT_EQ(b->play(0, 0, 0), kSoundOk);
    std::vector<int16_t> out = render(1);
    EXPECT_EQ(out[0], 0) << "a restored buffer has lost its sound";
    b->release();
}

// Each case spoils one thing and keeps the rest acceptable, so the refusal can be put down to the
// field named. The 120 bytes of the odd formats are whole frames of 3 and of 12 bytes, so their
// length is not at fault.
TEST_F(SoundDeviceTest, BadDescriptionsAndFormatsAreRefused) {
    struct Case {
        const char* name;
        uint32_t descSize;
        uint32_t bytes;
        WaveFormat f;
    } cases[] = {
        {"wrong record size", 36, 100, format(1, 16, 44100)},
        {"too small", 20, 2, format(1, 16, 44100)},
        {"24-bit", 20, 120, format(1, 24, 44100)},
        {"six channels", 20, 120, format(6, 16, 44100)},
        {"rate too low", 20, 100, format(1, 16, 50)},
        {"no channels", 20, 100, format(0, 16, 44100)},
    };
    for (const auto& c : cases) {
        BufferDesc desc;
        desc.size = c.descSize;
        desc.flags = 0x180C8;
        desc.bufferBytes = c.bytes;
        desc.format = &c.f;
        // A pointer that is not null and is never followed: finding null afterwards proves that a
        // refused creation clears the result.
        SoundBuffer* buffer = reinterpret_cast<SoundBuffer*>(1);
        EXPECT_EQ(device->createSoundBuffer(desc, &buffer), kSoundErrInvalidParam) << c.name;
        EXPECT_EQ(buffer, nullptr) << c.name;
    }
    // The primary buffer is described by its flag alone and cannot be locked.
    BufferDesc primaryDesc;
    primaryDesc.flags = kBufferPrimary;
    SoundBuffer* primary = nullptr;
    ASSERT_EQ(device->createSoundBuffer(primaryDesc, &primary), kSoundOk);
    EXPECT_TRUE(primary->isPrimary());
    void* p1 = nullptr;
    uint32_t n1 = 0;
    // The answer is an invalid call, not an invalid parameter: the kind of buffer is at fault, not
    // the offset or length.
    EXPECT_EQ(primary->lock(0, 4, &p1, &n1, nullptr, nullptr, 0), kSoundErrInvalidCall);
}

TEST(SoundDeviceCreation, InjectedFailureGivesNoDevice) {
    // This test has no fixture to clear the switch, so it turns it off itself before creating a
    // device that must succeed.
    SoundDevice::setCreateFails(true);
    std::unique_ptr<SoundDevice> device;
    EXPECT_EQ(SoundDevice::create(device), kSoundErrNoDriver);
    EXPECT_EQ(device, nullptr);
    SoundDevice::setCreateFails(false);
    SoundDevice::setForceHeadless(true);
    EXPECT_EQ(SoundDevice::create(device), kSoundOk);
    // The current device follows the owner's pointer: it is set by creation and becomes null again
    // when the device is destroyed.
    EXPECT_EQ(SoundDevice::current(), device.get());
    device.reset();
    EXPECT_EQ(SoundDevice::current(), nullptr);
}

} // namespace

namespace {

// The SDL output path: SDL's file-writing audio driver stands in for a sound card, with no
// pacing, so the audio callback pulls the mixer as fast as it can.
TEST(SoundDeviceSdlOutput, PlaysThroughAnSdlAudioDevice) {
    const std::string file = Platform::tempFolder() + "/sdl-output.raw";
    // The environment has to be set before the device is created, because SDL reads the driver
    // name when its audio starts.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "0", 1);
    SoundDevice::setForceHeadless(false);
    std::unique_ptr<SoundDevice> device;
    ASSERT_EQ(SoundDevice::create(device), kSoundOk);
    EXPECT_FALSE(device->headless());

    WaveFormat f;
    f.channels = 1;
    f.bitsPerSample = 16;
    f.samplesPerSec = 22050;
    f.blockAlign = 2;
    f.avgBytesPerSec = 44100;
    BufferDesc desc;
    desc.flags = 0x180C8;
    desc.bufferBytes = 2000;
    desc.format = &f;
    SoundBuffer* buffer = nullptr;
    ASSERT_EQ(device->createSoundBuffer(desc, &buffer), kSoundOk);
    void* p = nullptr;
    uint32_t n = 0;
    buffer->lock(0, 0, &p, &n, nullptr, nullptr, kLockEntireBuffer);
    // A constant level survives the change from 22050 to 44100 and the jump at the loop's end
    // unaltered, so any later sample can be compared for equality.
    std::vector<int16_t> level(n / 2, 1234);
    std::memcpy(p, level.data(), n);
    buffer->unlock(p, n, nullptr, 0);
    // The device may render silence before the buffer starts; a second of the buffer's level
    // is wanted after that.
    const uint64_t before = device->framesRendered();
    buffer->play(0, 0, kPlayLooping);
    // Waits for the callback; the limit only guards against a driver that never calls back.
    for (int i = 0; i < 20000 && device->framesRendered() < before + 2 * 44100; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Two seconds of output are awaited, although one is checked, which leaves room for silence at
    // the front.
    EXPECT_GE(device->framesRendered(), before + 2 * 44100);
    // Ends the output before the file is read, so that the callback no longer writes to it.
    device.reset();
    // Puts later tests in this process back on a silent driver and the headless device.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SoundDevice::setForceHeadless(true);

    std::ifstream in(file, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<int16_t> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    size_t start = 0;
    // The level is not 0, so the first value other than 0 marks where the buffer starts.
    while (start < samples.size() && samples[start] == 0)
        ++start;
    ASSERT_GE(samples.size() - start, size_t{44100 * 2}) << "silence before the level: " << start;
    // The step is odd, so the checks fall on left and right samples in turn.
    for (size_t i = start; i < start + 44100 * 2; i += 331)
        ASSERT_EQ(samples[i], 1234) << i;
}

} // namespace
