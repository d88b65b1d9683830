// The sounds and music through the engine's sound layer on its headless device: every WAVE
// and every Ogg Vorbis file loads as a sample, at a level that can be heard without
// clipping; the interface sounds are short, the caption sounds end before their captions
// may (so they never hold a caption up), the ambience loops are long enough not to nag.
#include <gtest/gtest.h>

#include "SampleDataTestSupport.h"

#include <cmath>
#include <memory>

#include "engine/sound/ZSound.h"
#include "platform/sound/SoundBuffer.h"
#include "platform/sound/SoundDevice.h"

namespace {

using namespace sampledatatest;

struct Loaded {
    bool ok = false;
    double seconds = 0;
    int channels = 0;
    int peak = 0; // of 32767
};

Loaded LoadSample(const std::string& file) {
    Loaded out;
    const std::vector<uint8_t> bytes = ReadBytes(Ref(file));
    auto copy = std::make_unique<uint8_t[]>(bytes.size());
    std::copy(bytes.begin(), bytes.end(), copy.get());
    ZSound sound;
    const int kind = ZSound::getSoundType(file.c_str());
    out.ok = sound.loadSampleFromMemory(kind, std::move(copy), static_cast<int>(bytes.size()), 100, false, 1);
    if (!out.ok)
        return out;
    const Platform::WaveFormat& format = sound.format();
    out.channels = format.channels;
    EXPECT_EQ(format.bitsPerSample, 16) << file;
    const uint32_t size = sound.buffer(0)->sizeBytes();
    out.seconds = static_cast<double>(size) / format.avgBytesPerSec;
    // The peak of the decoded sound, read back from the device buffer.
    void* part1 = nullptr;
    void* part2 = nullptr;
    uint32_t bytes1 = 0, bytes2 = 0;
    if (sound.buffer(0)->lock(0, size, &part1, &bytes1, &part2, &bytes2, 0) == 0) {
        const auto* samples = static_cast<const int16_t*>(part1);
        for (uint32_t i = 0; i < bytes1 / 2; ++i)
            out.peak = std::max(out.peak, std::abs(static_cast<int>(samples[i])));
        sound.buffer(0)->unlock(part1, bytes1, part2, bytes2);
    }
    return out;
}

class SampleDataSounds : public ::testing::Test {
protected:
    void SetUp() override { Platform::SoundDevice::setForceHeadless(true); }
    void TearDown() override { ZSound::shutdown(); }
};

TEST_F(SampleDataSounds, EverySoundLoadsAsASample) {
    std::vector<std::string> files = FilesWithExtension(".wav");
    const std::vector<std::string> oggs = FilesWithExtension(".ogg");
    files.insert(files.end(), oggs.begin(), oggs.end());
    ASSERT_GE(files.size(), 10u);
    for (const std::string& file : files) {
        const Loaded sound = LoadSample(file);
        EXPECT_TRUE(sound.ok) << file;
        EXPECT_GT(sound.seconds, 0.03) << file;
        EXPECT_GT(sound.peak, 32767 / 10) << file << " is too quiet";
        EXPECT_LT(sound.peak, 32767) << file << " clips";
    }
}

TEST_F(SampleDataSounds, SoundsLastAsLongAsTheirUseAllows) {
    struct Case {
        std::string name;
        double shortest, longest;
    };
    const std::vector<Case> cases = {
        {"sounds/button_enter", 0.03, 0.3},
        {"sounds/button_click", 0.05, 0.4},
        {"sounds/dialog_click", 0.03, 0.4},
        // A caption shows for at least 7.5 s and waits for its sound; the sound must not hold it.
        {"sounds/cut_scenes/caption_1", 1.0, 7.0},
        {"sounds/cut_scenes/caption_5", 1.0, 7.0},
        {"sounds/ambience/moor_wind", 10.0, 60.0},
        {"sounds/ambience/campfire", 8.0, 60.0},
        {"sounds/ambience/lark", 1.0, 6.0},
        // Looped while the town's train runs: long enough for its rhythm to be heard.
        {"sounds/town/train_in_motion", 1.0, 4.0},
        {"sounds/plane", 1.0, 6.0},
        {"music/opening", 40.0, 120.0},
    };
    for (const Case& c : cases) {
        const std::string file = SoundFile(c.name);
        ASSERT_FALSE(file.empty()) << c.name;
        const Loaded sound = LoadSample(file);
        ASSERT_TRUE(sound.ok) << c.name;
        EXPECT_GE(sound.seconds, c.shortest) << c.name;
        EXPECT_LE(sound.seconds, c.longest) << c.name;
    }
}

} // namespace
