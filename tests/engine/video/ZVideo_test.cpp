// The video player on videos encoded by the tests: decoding runs one pass at a time on the
// test thread, time is the virtual clock, and the uploaded pictures are read back from the
// software device's textures.
#include <gtest/gtest.h>

#include "support/ZD3D9TestHost.h"

#include "engine/video/ZVideo.h"

#include <chrono>
#include <cmath>
#include <thread>

#include "VideoFixtures.h"
#include "engine/graphic/ZGraphicD3D9.h"
#include "engine/sound/ZSound.h"
#include "engine/system/ZSystem.h"
#include "engine/video/ZVideoPicture.h"
#include "platform/d3d9/Surface9.h"
#include "platform/d3d9/Texture9.h"
#include "platform/sound/SoundDevice.h"
#include "platform/system/Clock.h"
#include "support/TempFolder.h"
#include "support/TraceCapture.h"

using namespace VideoFixtures;

namespace {

constexpr YCbCr kRed{81, 90, 240};
constexpr YCbCr kGreen{145, 54, 34};
constexpr YCbCr kBlue{41, 240, 110};
constexpr YCbCr kWhite{235, 128, 128};
constexpr YCbCr kGrey{126, 128, 128};

class ZVideoTest : public ::testing::Test {
protected:
    ZVideoTest() {
        gRendererType = ZSystem::kRendererD3D9;
        ZVideo::setThreadedDecoding(false);
        Platform::setVirtualClock(true);
    }
    ~ZVideoTest() override {
        Platform::setVirtualClock(false);
        ZVideo::setThreadedDecoding(true);
    }

    std::string write(const std::string& name, const std::vector<uint8_t>& bytes) {
        return folder.write(name, asString(bytes));
    }
    // Enough decoding passes to fill every free slot (or reach the end of the data).
    static void decode(ZVideo& video, int passes = 300) {
        for (int i = 0; i < passes; ++i)
            video.decodePass();
    }
    static void advance(int ms) { Platform::advanceVirtualClockMs(ms); }

    // The uploaded picture at (x, y) in the engine-image layout.
    static uint32_t texel(ZVideo& video, int x, int y) {
        auto* surface = dynamic_cast<ZGraphicD3D9*>(video.surface());
        EXPECT_NE(surface, nullptr);
        if (!surface || !surface->texture(0))
            return 0;
        return ZD3D9TestHost::toEngine(surface->texture(0)->level(0)->pixel(x, y));
    }
    static void expectColour(uint32_t got, YCbCr colour, const std::string& where, int tolerance = 6) {
        const uint32_t want = ZVideoPicture::colourPixel(colour.y, colour.cb, colour.cr);
        for (int shift : {0, 8, 16})
            EXPECT_NEAR(static_cast<int>((got >> shift) & 0xFF), static_cast<int>((want >> shift) & 0xFF),
                        tolerance)
                << where << " channel " << shift << " got " << std::hex << got;
    }
    // Shows due frames while advancing the clock in steps; the frame numbers shown, in order.
    static std::vector<int> playFor(ZVideo& video, int steps, int stepMs) {
        std::vector<int> shown;
        int last = -1;
        bool any = video.hasFrame();
        for (int i = 0; i < steps; ++i) {
            video.showDueFrame();
            if (video.hasFrame() && (!any || video.shownFrameNumber() != last)) {
                shown.push_back(video.shownFrameNumber());
                last = video.shownFrameNumber();
                any = true;
            }
            decode(video, 20);
            advance(stepMs);
        }
        return shown;
    }

    ZD3D9TestHost host{64, 64};
    testsupport::TempFolder folder;
    testsupport::TraceCapture trace;
};

TEST_F(ZVideoTest, OpenChecksTheNameAndTheFile) {
    const std::vector<uint8_t> clip = encode(solidFrames({kRed, kGreen}));
    write("clip.ogv", clip);
    write("clip.avi", clip);
    write("Other.OGV", clip);
    write("music.ogg", clip);
    struct Case {
        std::string name;
        bool result;
        bool open;
    } cases[] = {
        {folder.file("clip.avi"), false, false},    {folder.file("clip"), false, false},
        {folder.file("missing.ogv"), false, false}, {folder.file("clip.ogv"), true, true},
        {folder.file("other.ogv"), true, true}, // name and extension without case
        {folder.file("music.ogg"), true, true},
    };
    for (const Case& c : cases) {
        ZVideo video;
        EXPECT_EQ(video.open(c.name.c_str(), false, nullptr, nullptr, false, false), c.result) << c.name;
        EXPECT_EQ(video.isOpen(), c.open) << c.name;
        EXPECT_EQ(video.getFrameWidth(), c.open ? 32.0f : 0.0f);
        EXPECT_EQ(video.getFrameHeight(), c.open ? 16.0f : 0.0f);
        EXPECT_FALSE(video.hasFrame());
    }
}

TEST_F(ZVideoTest, FramesAreShownWhenTheirTimeComes) {
    // Ten frames per second: frame n is due at n / 10 s after the open (the frame times are
    // sums of floating tenths, so each step looks 1 ms either side of the due time).
    const std::string path = write("steps.ogv", encode(solidFrames({kRed, kGreen, kBlue, kWhite})));
    ZVideo video;
    ASSERT_TRUE(video.open(path.c_str(), true, nullptr, nullptr, false, false));
    decode(video);
    EXPECT_EQ(video.readyFrameCount(), 4);

    struct Step {
        int advanceMs;
        int frame;
        YCbCr colour;
    } steps[] = {{0, 0, kRed},  {99, 0, kRed},  {2, 1, kGreen}, {98, 1, kGreen},
                 {2, 2, kBlue}, {98, 2, kBlue}, {2, 3, kWhite}};
    int elapsed = 0;
    for (const Step& s : steps) {
        advance(s.advanceMs);
        elapsed += s.advanceMs;
        video.showDueFrame();
        const std::string where = "at " + std::to_string(elapsed) + " ms";
        ASSERT_TRUE(video.hasFrame()) << where;
        EXPECT_EQ(video.shownFrameNumber(), s.frame) << where;
        EXPECT_NEAR(video.playTime(), elapsed / 1000.0, 1e-9) << where;
        expectColour(texel(video, 5, 5), s.colour, where);
        EXPECT_FALSE(video.isFinished()) << where;
    }
    video.showDueFrame();
    EXPECT_TRUE(video.isFinished()) << "the end of the data is reached and every frame was shown";
    EXPECT_EQ(video.decodedCount(), 4);
    EXPECT_EQ(video.droppedCount(), 0);
}

TEST_F(ZVideoTest, UploadedPicturesKeepTheirColoursAndPlaces) {
    // Quadrants of different colours: the picture offset, an odd size and the chroma sampling
    // all show up as colours in the wrong place.
    auto quadrants = [](int width, int height) {
        return [width, height](int x, int y) {
            const bool right = x >= width / 2, bottom = y >= height / 2;
            return bottom ? (right ? kWhite : kBlue) : (right ? kGreen : kRed);
        };
    };
    struct Case {
        const char* name;
        int width, height, offsetX, offsetY, pixelFormat;
    } cases[] = {
        {"32x16 4:2:0", 32, 16, 0, 0, 0}, {"34x18 at an offset", 34, 18, 4, 6, 0},
        {"odd 33x17", 33, 17, 0, 0, 0},   {"32x16 4:4:4", 32, 16, 0, 0, 3},
        {"32x16 4:2:2", 32, 16, 0, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VideoPlan plan;
        plan.width = c.width;
        plan.height = c.height;
        plan.offsetX = c.offsetX;
        plan.offsetY = c.offsetY;
        plan.pixelFormat = c.pixelFormat;
        plan.frames = {quadrants(c.width, c.height)};
        const std::string path = write(std::string("q") + std::to_string(&c - cases) + ".ogv", encode(plan));
        ZVideo video;
        ASSERT_TRUE(video.open(path.c_str(), false, nullptr, nullptr, false, false));
        EXPECT_EQ(video.getFrameWidth(), static_cast<float>(c.width));
        decode(video);
        video.showDueFrame();
        ASSERT_TRUE(video.hasFrame());
        // Away from the edges between the quadrants, where the codec blurs.
        const int w = c.width, h = c.height;
        const std::pair<int, int> points[] = {
            {1, 1}, {w / 2 - 3, h / 2 - 3}, {w / 2 + 2, 1}, {w - 1, h / 2 - 3}, {1, h - 1}, {w - 1, h - 1}};
        for (auto [x, y] : points)
            expectColour(texel(video, x, y), quadrants(w, h)(x, y),
                         "pixel " + std::to_string(x) + "," + std::to_string(y), 12);
        if (c.offsetX || c.offsetY) {
            EXPECT_TRUE(trace.contains("ZVideo: " + path + ": frame content is 34x18 with offset (4,6)."));
        }
    }
}

TEST_F(ZVideoTest, CompanionLumaBecomesAlpha) {
    // Companion: left half grey (alpha 128), right half white (alpha 255); the main video
    // keeps its colours and takes the companion's alpha.
    VideoPlan mask = solidFrames({}, 32, 16);
    mask.frames = {[](int x, int) { return x < 16 ? kGrey : kWhite; }, [](int, int) { return kWhite; }};
    const std::string maskPath = write("fire_.ogv", encode(mask));
    const std::string mainPath = write("fire.ogv", encode(solidFrames({kGreen, kBlue})));

    ZVideo companion;
    ASSERT_TRUE(companion.open(maskPath.c_str(), false, nullptr, nullptr, false, false));
    // Opened first, the companion decodes colour frames until the main video names it: those
    // must not reach the picture as alpha.
    decode(companion);
    ZVideo video;
    ASSERT_TRUE(video.open(mainPath.c_str(), false, &companion, nullptr, false, false));
    EXPECT_TRUE(companion.isCompanion());
    decode(companion);
    decode(video);
    video.showDueFrame();
    ASSERT_TRUE(video.hasFrame());
    EXPECT_FALSE(companion.hasFrame()) << "the companion's frames go into the main picture";
    const uint32_t left = texel(video, 4, 8), right = texel(video, 28, 8);
    expectColour(left, kGreen, "left");
    expectColour(right, kGreen, "right");
    EXPECT_NEAR(static_cast<int>(left >> 24), 128, 4);
    EXPECT_NEAR(static_cast<int>(right >> 24), 255, 4);

    advance(100);
    video.showDueFrame();
    EXPECT_EQ(video.shownFrameNumber(), 1);
    expectColour(texel(video, 4, 8), kBlue, "second frame");
    EXPECT_NEAR(static_cast<int>(texel(video, 4, 8) >> 24), 255, 4);

    // Rewinding the main video rewinds its companion: the first pair comes again.
    video.rewind();
    decode(companion);
    decode(video);
    video.showDueFrame();
    EXPECT_EQ(video.shownFrameNumber(), 0);
    EXPECT_NEAR(static_cast<int>(texel(video, 4, 8) >> 24), 128, 4);
}

TEST_F(ZVideoTest, LateFramesAreDroppedAndLowerPostProcessing) {
    const std::string path = write("late.ogv", encode(solidFrames({kRed, kGreen, kBlue, kWhite, kGrey})));
    ZVideo video;
    ASSERT_TRUE(video.open(path.c_str(), true, nullptr, nullptr, false, false));
    const int maximum = video.postProcessingMaximum();
    EXPECT_EQ(video.postProcessingLevel(), maximum);
    advance(250);
    video.showDueFrame(); // nothing decoded yet: only the clock is read
    EXPECT_FALSE(video.hasFrame());
    decode(video);
    // Frames ending at 0.1 and 0.2 s are late at 0.25 s; the third (due at 0.2) is shown.
    EXPECT_EQ(video.droppedCount(), 2);
    EXPECT_EQ(video.postProcessingLevel(), std::max(0, maximum - 2));
    video.showDueFrame();
    EXPECT_EQ(video.shownFrameNumber(), 2);
    expectColour(texel(video, 3, 3), kBlue, "first frame in time");
}

TEST_F(ZVideoTest, LoopingKeepsTheClockContinuous) {
    // Three frames of 0.1 s looped: shown every 40 ms (as the game does), the frames come in
    // order across the loop boundaries, each for about 0.1 s, and the video never finishes.
    const std::string path = write("loop.ogv", encode(solidFrames({kRed, kGreen, kBlue})));
    ZVideo video;
    ASSERT_TRUE(video.open(path.c_str(), false, nullptr, nullptr, true, false));
    decode(video);
    std::vector<int> timeline;
    advance(1);                             // away from the due times, which are sums of floating tenths
    for (int step = 0; step < 25; ++step) { // one second
        video.showDueFrame();
        timeline.push_back(video.shownFrameNumber());
        EXPECT_FALSE(video.isFinished());
        decode(video, 20);
        advance(40);
    }
    // At 40 ms steps: frame n of each loop is due at 0.3 * loop + 0.1 * n.
    std::vector<int> expected;
    for (int step = 0; step < 25; ++step) {
        const int ms = step * 40 + 1;
        expected.push_back((ms % 300) / 100);
    }
    EXPECT_EQ(timeline, expected);
}

TEST_F(ZVideoTest, EndRewindAndFinish) {
    const std::string path = write("once.ogv", encode(solidFrames({kRed, kGreen, kBlue})));
    ZVideo video;
    ASSERT_TRUE(video.open(path.c_str(), false, nullptr, nullptr, false, false));
    EXPECT_EQ(playFor(video, 6, 100), (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(video.isFinished());
    expectColour(texel(video, 2, 2), kBlue, "last frame");

    advance(5000);
    video.rewind();
    EXPECT_FALSE(video.isFinished());
    EXPECT_TRUE(video.hasFrame()) << "the last picture stays until a new frame is shown";
    expectColour(texel(video, 2, 2), kBlue, "kept");
    // Decoding before the next showDueFrame compares with the restarted clock: nothing is
    // dropped as late against the old position.
    decode(video);
    EXPECT_EQ(video.droppedCount(), 0);
    video.showDueFrame();
    EXPECT_EQ(video.shownFrameNumber(), 0);
    expectColour(texel(video, 2, 2), kRed, "after rewind");
    EXPECT_EQ(playFor(video, 6, 100), (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(video.isFinished());
}

TEST_F(ZVideoTest, StreamAndMemoryReadingShowTheSameFrames) {
    // A file shorter than one read piece: read from the stream its whole length must be fed,
    // not only full pieces.
    const std::vector<uint8_t> bytes = encode(solidFrames({kRed, kGreen, kBlue, kWhite}));
    ASSERT_LT(bytes.size(), static_cast<size_t>(ZVideo::kChunkSize));
    const std::string path = write("small.ogv", bytes);
    for (bool memory : {true, false}) {
        SCOPED_TRACE(memory ? "memory" : "stream");
        ZVideo video;
        ASSERT_TRUE(video.open(path.c_str(), memory, nullptr, nullptr, false, true));
        EXPECT_TRUE(video.isOpen());
        EXPECT_EQ(video.indexFrameCount(), 4);
        EXPECT_NEAR(video.indexDuration(), 0.4, 1e-9);
        EXPECT_EQ(playFor(video, 6, 100), (std::vector<int>{0, 1, 2, 3}));
        EXPECT_TRUE(video.isFinished());
    }
}

TEST_F(ZVideoTest, BrokenFilesFailCleanly) {
    const std::vector<uint8_t> good = encode(solidFrames({kRed, kGreen, kBlue, kWhite}));
    // The second page (the remaining headers) with one body byte changed: its checksum fails.
    std::vector<uint8_t> badHeaders = good;
    const std::string text = asString(good);
    const size_t second = text.find("OggS", 4);
    ASSERT_NE(second, std::string::npos);
    badHeaders[second + 40] ^= 0x55;
    // Pages: first header, other headers, then one page per frame.
    const size_t third = text.find("OggS", text.find("OggS", text.find("OggS", second + 4) + 4) + 4);
    ASSERT_NE(third, std::string::npos);
    VideoPlan soundOnly;
    soundOnly.audioOnly = true;
    soundOnly.audioChannels = 1;
    soundOnly.audio.assign(4000, 0);
    std::vector<uint8_t> garbage(6000);
    for (size_t i = 0; i < garbage.size(); ++i)
        garbage[i] = static_cast<uint8_t>(i * 7919 % 251);

    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        bool result;
        bool open;
        const char* traced;
    } cases[] = {
        {"empty", {}, true, false, "no video stream found, WARNING"},
        {"garbage", garbage, true, false, "no video stream found, WARNING"},
        {"sound only, no sound wanted", encode(soundOnly), true, false, "no video stream found, WARNING"},
        {"cut in the headers", std::vector<uint8_t>(good.begin(), good.begin() + 100), false, false,
         "end of file while searching for codec headers, ERROR"},
        {"broken header page", badHeaders, false, false,
         "error parsing Theora stream headers; corrupt stream?"},
        {"cut in the third frame", std::vector<uint8_t>(good.begin(), good.begin() + third + 30), true, true,
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = write(std::string("broken") + std::to_string(&c - cases) + ".ogv", c.bytes);
        for (bool memory : {true, false}) {
            ZVideo video;
            EXPECT_EQ(video.open(path.c_str(), memory, nullptr, nullptr, false, false), c.result);
            EXPECT_EQ(video.isOpen(), c.open);
            if (c.traced) {
                EXPECT_TRUE(trace.contains("ZVideo: " + path + ": " + c.traced));
            }
            // Whatever was opened plays to its end: here the two whole frames.
            const std::vector<int> shown = playFor(video, 8, 100);
            EXPECT_EQ(shown, c.open ? (std::vector<int>{0, 1}) : (std::vector<int>{}));
            EXPECT_EQ(video.isFinished(), c.open);
            EXPECT_EQ(video.getFrameWidth(), c.open ? 32.0f : 0.0f);
        }
    }
}

TEST_F(ZVideoTest, GlobalListFollowsConstructionAndDestruction) {
    const int before = ZVideo::count();
    auto a = std::make_unique<ZVideo>();
    auto b = std::make_unique<ZVideo>();
    auto c = std::make_unique<ZVideo>();
    EXPECT_EQ(ZVideo::count(), before + 3);
    EXPECT_EQ(ZVideo::last(), c.get());
    b.reset();
    EXPECT_EQ(a->next(), c.get());
    c.reset();
    EXPECT_EQ(ZVideo::last(), a.get());
    EXPECT_EQ(a->next(), nullptr);
    a.reset();
    EXPECT_EQ(ZVideo::count(), before);
}

TEST_F(ZVideoTest, DecodingThreadRunsAndIsJoinedOnDestruction) {
    ZVideo::setThreadedDecoding(true);
    const std::string path = write("threaded.ogv", encode(solidFrames({kRed, kGreen, kBlue, kWhite})));
    {
        // Destroyed at once, with the thread just started and looping over the file.
        ZVideo quick;
        ASSERT_TRUE(quick.open(path.c_str(), false, nullptr, nullptr, true, false));
        EXPECT_TRUE(quick.decodingThreadRunning());
    }
    ZVideo video;
    ASSERT_TRUE(video.open(path.c_str(), true, nullptr, nullptr, true, false));
    // The clock stands still, so the first frame is due as soon as the thread has decoded it.
    for (int i = 0; i < 5000 && !video.hasFrame(); ++i) {
        video.showDueFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(video.hasFrame());
    expectColour(texel(video, 1, 1), kRed, "first frame");
    video.rewind(); // while the thread decodes
    video.close();
    EXPECT_FALSE(video.decodingThreadRunning());
    EXPECT_FALSE(video.isOpen());
}

class ZVideoSoundTest : public ZVideoTest {
protected:
    ZVideoSoundTest() { Platform::SoundDevice::setForceHeadless(true); }
    ~ZVideoSoundTest() override { ZSound::shutdown(); }

    static std::vector<int16_t> sine(int channels, int rate, int frames) {
        std::vector<int16_t> out;
        for (int i = 0; i < frames; ++i)
            for (int c = 0; c < channels; ++c)
                out.push_back(static_cast<int16_t>(8000 * std::sin(2 * M_PI * 440 * i / rate)));
        return out;
    }
};

TEST_F(ZVideoSoundTest, AudioSlotsFollowTheFrameRate) {
    struct Case {
        const char* name;
        bool audioOnly;
        int channels, rate, fps, fpsDenominator;
        int slotSize;
    } cases[] = {
        {"25 fps stereo 44100", false, 2, 44100, 25, 1, 44100 * 2 * 4 / 25},
        {"10 fps mono 22050", false, 1, 22050, 10, 1, 22050 * 4 / 10},
        {"29.97 fps counts as 29", false, 2, 8000, 30000, 1001, 8000 * 2 * 4 / 29 / 2 * 2},
        {"6 fps at 8000 Hz mono is 5333", false, 1, 8000, 6, 1, 5333},
        {"at least 512", false, 1, 8000, 120, 1, 512},
        {"a frame every 2 s counts as one per second", false, 1, 8000, 1, 2, 8000 * 4},
        {"sound only", true, 2, 44100, 1, 1, 16384},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VideoPlan plan = solidFrames({kRed, kGreen});
        plan.fpsNumerator = c.fps;
        plan.fpsDenominator = c.fpsDenominator;
        plan.audioOnly = c.audioOnly;
        plan.audioChannels = c.channels;
        plan.audioRate = c.rate;
        plan.audio = sine(c.channels, c.rate, c.rate / 2);
        const std::string path = write(std::string("av") + std::to_string(&c - cases) + ".ogv", encode(plan));
        ZSound sound;
        ZVideo video;
        ASSERT_TRUE(video.open(path.c_str(), false, nullptr, &sound, false, false));
        EXPECT_TRUE(video.isOpen());
        EXPECT_TRUE(video.hasAudio());
        EXPECT_EQ(video.hasVideo(), !c.audioOnly);
        EXPECT_EQ(video.audioSlotSize(), c.slotSize);
        EXPECT_TRUE(sound.isStream());
        EXPECT_EQ(sound.halfSize(), 2 * c.slotSize);
        video.close();

        ZVideo silent;
        ASSERT_TRUE(silent.open(path.c_str(), false, nullptr, nullptr, false, false));
        EXPECT_FALSE(silent.hasAudio()) << "without a sound the audio stream is ignored";
        EXPECT_EQ(silent.isOpen(), !c.audioOnly);
    }
}

TEST_F(ZVideoSoundTest, SoundIsDeliveredAndDrivesTheClock) {
    VideoPlan plan = solidFrames({kRed, kGreen, kBlue, kWhite});
    plan.audioChannels = 2;
    plan.audioRate = 44100;
    plan.audio = sine(2, 44100, 44100);
    const std::string path = write("talk.ogv", encode(plan));
    ZSound sound;
    ZVideo video;
    ASSERT_TRUE(video.open(path.c_str(), true, nullptr, &sound, false, false));

    // Nothing decoded: the sound stream gets silence for the whole request.
    std::vector<int16_t> buffer(2048, 99);
    EXPECT_EQ(ZVideo::readAudio(&video, buffer.data(), 4096), 4096);
    EXPECT_EQ(buffer[0], 0);
    EXPECT_EQ(buffer[2047], 0);

    // With video and sound the clock waits for the sound: the play time stays 0.
    advance(500);
    video.showDueFrame();
    EXPECT_EQ(video.playTime(), 0.0);

    decode(video);
    ASSERT_GE(video.readyAudioCount(), 1);
    const int slot = video.audioSlotSize();
    EXPECT_EQ(slot, 44100 * 2 * 4 / 10);
    std::vector<int16_t> heard(static_cast<size_t>(slot));
    EXPECT_EQ(ZVideo::readAudio(&video, heard.data(), 2 * slot), 2 * slot);
    const std::vector<int16_t> sent = sine(2, 44100, slot / 2);
    double error = 0;
    for (size_t i = 0; i < heard.size(); ++i)
        error = std::max(error, std::abs(static_cast<double>(heard[i]) - sent[i]));
    EXPECT_LT(error, 1200) << "the decoded sound follows the encoded sine";

    // The first data of a slot stands for the position of the sound heard a half buffer
    // (one slot) later: the play time now follows the sound, 0.4 s behind its data.
    video.showDueFrame();
    EXPECT_NEAR(video.playTime(), -0.4, 1e-9);
    EXPECT_FALSE(video.hasFrame()) << "the first frame is due once the sound reaches it";
}

} // namespace

TEST_F(ZVideoSoundTest, DecoderMainAndSoundThreadsShareTheSlots) {
    // All three threads at once: the decoding thread, the sound layer's refill thread reading
    // the audio, and the main thread showing frames and rewinding. Nothing is timed; the test
    // ends when frames have come through, and the sanitizer tree checks the sharing.
    ZVideo::setThreadedDecoding(true);
    Platform::setVirtualClock(false);
    VideoPlan plan = solidFrames({kRed, kGreen, kBlue, kWhite, kGrey, kRed});
    plan.audioChannels = 2;
    plan.audioRate = 22050;
    plan.audio = sine(2, 22050, 22050 / 2);
    const std::string path = write("busy.ogv", encode(plan));
    ZSound sound;
    ZVideo video;
    ASSERT_TRUE(video.open(path.c_str(), false, nullptr, &sound, true, false));
    int frames = 0;
    int last = -1;
    for (int i = 0; i < 20000 && frames < 12; ++i) {
        video.showDueFrame();
        if (video.hasFrame() && video.shownFrameNumber() != last) {
            last = video.shownFrameNumber();
            ++frames;
        }
        if (i == 200)
            video.rewind();
    }
    EXPECT_GE(frames, 12) << "the sound started the clock and frames followed it";
    EXPECT_TRUE(sound.inPlayingList());
    video.close();
    EXPECT_FALSE(sound.inPlayingList()) << "closing stops the sound stream";
}

TEST_F(ZVideoTest, CompanionOfAnotherSizeGivesAlphaWhereBothCover) {
    const std::string maskPath = write("small_.ogv", encode(solidFrames({kWhite}, 16, 8)));
    const std::string mainPath = write("big.ogv", encode(solidFrames({kGreen}, 32, 16)));
    ZVideo companion;
    ASSERT_TRUE(companion.open(maskPath.c_str(), false, nullptr, nullptr, false, false));
    ZVideo video;
    ASSERT_TRUE(video.open(mainPath.c_str(), false, &companion, nullptr, false, false));
    decode(companion);
    decode(video);
    video.showDueFrame();
    ASSERT_TRUE(video.hasFrame());
    EXPECT_NEAR(static_cast<int>(texel(video, 3, 3) >> 24), 255, 4);
    EXPECT_EQ(texel(video, 20, 3) >> 24, 0u) << "outside the companion's picture";
    EXPECT_EQ(texel(video, 3, 12) >> 24, 0u);
    expectColour(texel(video, 20, 12), kGreen, "colour kept");
}

TEST_F(ZVideoTest, SecondFrameIsDueOneFrameTimeAfterTheFirst) {
    struct Case {
        int numerator, denominator;
        int notYetMs, dueMs;
    } cases[] = {{30, 1, 33, 34}, {25, 1, 39, 41}, {30000, 1001, 33, 34}, {1, 2, 1999, 2001}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.numerator) + "/" + std::to_string(c.denominator));
        VideoPlan plan = solidFrames({kRed, kBlue});
        plan.fpsNumerator = c.numerator;
        plan.fpsDenominator = c.denominator;
        const std::string path = write("fps" + std::to_string(c.numerator) + ".ogv", encode(plan));
        ZVideo video;
        ASSERT_TRUE(video.open(path.c_str(), true, nullptr, nullptr, false, false));
        decode(video);
        video.showDueFrame();
        EXPECT_EQ(video.shownFrameNumber(), 0);
        advance(c.notYetMs);
        video.showDueFrame();
        EXPECT_EQ(video.shownFrameNumber(), 0);
        advance(c.dueMs - c.notYetMs);
        video.showDueFrame();
        EXPECT_EQ(video.shownFrameNumber(), 1);
        expectColour(texel(video, 1, 1), kBlue, "second frame");
    }
}
