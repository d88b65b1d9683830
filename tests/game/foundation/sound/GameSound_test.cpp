// The game's sound and music services over the framework's managers, with and without a sound
// device: what they play and, above all, that the random numbers they draw and the music
// state the game sees never depend on the device.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "engine/sound/ZSound.h"
#include "framework/sound/GlobalVolumes.h"
#include "framework/sound/MusicManager.h"
#include "framework/sound/SoundManager.h"
#include "framework/util/StringUtils.h"
#include "game/foundation/catalogues/CatalogueTables.h"
#include "game/foundation/sound/CGameSound.h"
#include "game/foundation/texts/PathNames.h"
#include "platform/sound/SoundDevice.h"
#include "platform/system/Clock.h"
#include "support/EncodedFiles.h"
#include "support/SoundFiles.h"
#include "support/TempFolder.h"
#include "support/TraceCapture.h"

namespace {

// A short 16-bit mono PCM WAVE.
std::string Wave(size_t frames) {
    // The mask keeps each sample between 0 and 16383, so none reads as negative in 16 bits; sample
    // 169 gives 16393, which wraps to 9.
    return testsupport::pcmWave(static_cast<uint32_t>(frames), 8000,
                                [](uint32_t i) { return static_cast<uint16_t>((i * 97) & 0x3FFF); });
}

std::string Ogg() {
    // Long enough to be streamed (a stream of at most one buffer half never starts).
    std::vector<int16_t> samples(40000);
    // A sawtooth between 0 and 1999, so the track is not silence: sample 16 gives 2096, which
    // becomes 96.
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<int16_t>((i * 131) % 2000);
    // 40000 mono samples at 8000 a second make five seconds of music.
    const std::vector<uint8_t> bytes = testsupport::encodeOggVorbis(1, 8000, samples);
    return std::string(bytes.begin(), bytes.end());
}

// Each test gets its own folder of sound files and a CGameSound whose services are lambdas over
// the members below. The lambdas read those members on every call, so a test can change device_ or
// musicVolume_ after Make and the next call sees the new value.
class GameSoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before any manager exists, so that the tests need no real audio hardware.
        Platform::SoundDevice::setForceHeadless(true);
        Platform::setVirtualClock(true);
        gMusicVolume = 70;
        gSfxVolume = 70;
        for (const char* name : {"click", "step_0000", "step_0001", "step_0002", "solo_0000"})
            folder_.write(std::string("sounds/") + name + ".wav", Wave(800));
        folder_.write("music/town.ogg", Ogg());
        folder_.write("music/level.ogg", Ogg());
        // The table is keyed by the full path of the group's first member, the same string the
        // tests pass to PlaySoundByName. It is global, which is why TearDown clears it.
        gSoundGroups[Path("sounds/step_0000")] = {Path("sounds/step_0000"), Path("sounds/step_0001"),
                                                  Path("sounds/step_0002")};
        gSoundGroups[Path("sounds/solo_0000")] = {Path("sounds/solo_0000")};
    }
    void TearDown() override {
        // CGameSound goes first because its services hand out raw pointers to the two managers;
        // the managers go before ZSound is shut down beneath them.
        sound_.reset();
        sounds_.reset();
        music_.reset();
        ZSound::shutdown();
        ClearCatalogueTables();
        // This flag is global too, so a test that stops halfway must not leave it set for the next
        // one.
        gReuseSoundOnce = false;
        Platform::setVirtualClock(false);
        Platform::SoundDevice::setForceHeadless(false);
    }

    std::string Path(const std::string& name) const { return folder_.file(name); }

    // The services; with managers or without, with a device or without.
    CGameSound& Make(bool managers, bool device) {
        // Without managers the pointers are left as they are, so a test that calls Make again
        // resets them first; otherwise the old managers would still be handed out.
        if (managers) {
            sounds_ = std::make_unique<Ruba::SoundManager>();
            music_ = std::make_unique<Ruba::MusicManager>();
        }
        device_ = device;
        CGameSound::Services services;
        // The fixture keeps ownership and the service gets a plain pointer, which is null when no
        // manager was made.
        services.sounds = [this] { return sounds_.get(); };
        services.music = [this] { return music_.get(); };
        services.deviceAvailable = [this] { return device_; };
        services.active = [] { return true; };
        services.musicVolume = [this] { return musicVolume_; };
        // Records every bound asked for and gives a fixed answer, so a test can check both how
        // many draws were made and what they chose. The answer is not held to the bound: 1 fits a
        // group of three but would be outside a group of one.
        services.randomInt = [this](int bound) {
            bounds_.push_back(bound);
            return answer_;
        };
        sound_ = std::make_unique<CGameSound>(std::move(services));
        return *sound_;
    }

    testsupport::TempFolder folder_;
    std::unique_ptr<Ruba::SoundManager> sounds_;
    std::unique_ptr<Ruba::MusicManager> music_;
    std::unique_ptr<CGameSound> sound_;
    bool device_ = true;
    int musicVolume_ = 70;
    int answer_ = 1;
    std::vector<int> bounds_;
};

// Runs the same three plays under all four combinations of managers and device. The chosen names
// and the recorded draws must match in each, while a channel is given only when both are present.
TEST_F(GameSoundTest, GroupMembersAreDrawnTheSameWithOrWithoutADevice) {
    struct Case {
        bool managers;
        bool device;
    };
    const Case cases[] = {{true, true}, {true, false}, {false, true}, {false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "managers " << c.managers << ", device " << c.device);
        CGameSound& sound = Make(c.managers, c.device);
        // The bounds pile up across plays, so each combination starts from an empty list.
        bounds_.clear();
        std::string chosen;
        const int groupChannel = sound.PlaySoundByName(Path("sounds/step_0000"), false, 100, 2, &chosen);
        // The fixed answer 1 is an index from zero, so it picks the second of the three members.
        EXPECT_EQ(chosen, Path("sounds/step_0001"));
        sound.PlaySoundByName(Path("sounds/solo_0000"), false, 100, 2, &chosen);
        EXPECT_EQ(chosen, Path("sounds/solo_0000"));
        sound.PlaySoundByName(Path("sounds/click"), false, 100, 2, &chosen);
        EXPECT_EQ(chosen, Path("sounds/click"));
        // Only the group of three draws, whatever the device does.
        EXPECT_EQ(bounds_, std::vector<int>{3});
        if (c.managers && c.device) {
            // An assertion rather than an expectation, since the lines after it use the channel as
            // an index.
            ASSERT_NE(groupChannel, -1);
            EXPECT_EQ(sounds_->GetSampleName(groupChannel), Path("sounds/step_0001"));
            EXPECT_EQ(sound.GetChannelSoundName(groupChannel), Path("sounds/step_0001"));
        } else {
            EXPECT_EQ(groupChannel, -1);
            EXPECT_EQ(sound.GetChannelSoundName(0), "");
        }
        // The next pass may ask for no managers, which Make can only give if these are already
        // empty.
        sound_.reset();
        sounds_.reset();
        music_.reset();
    }
}

TEST_F(GameSoundTest, AMissingSoundIsNamedOnceWithOrWithoutADevice) {
    for (const bool device : {true, false}) {
        SCOPED_TRACE(::testing::Message() << "device " << device);
        CGameSound& sound = Make(true, device);
        // Started after Make, so only lines traced by the plays are counted.
        testsupport::TraceCapture trace;
        // Both requests fail with -1 but only the first is traced. The second pass of the loop
        // expects one line again from new objects, so the memory of named sounds must not outlive
        // them.
        EXPECT_EQ(sound.PlaySoundByName(Path("sounds/ghost"), false, 100, 2), -1);
        EXPECT_EQ(sound.PlaySoundByName(Path("sounds/ghost"), false, 100, 2), -1);
        // Sounds that are there, with or without their extension, are never named.
        sound.PlaySoundByName(Path("sounds/click"), false, 100, 2);
        sound.PlaySoundByName(Path("music/town.ogg"), false, 100, 2);
        ASSERT_EQ(trace.lines().size(), 1u);
        EXPECT_NE(trace.lines()[0].find("ghost is missing"), std::string::npos) << trace.lines()[0];
        sound_.reset();
        sounds_.reset();
        music_.reset();
    }
}

TEST_F(GameSoundTest, InstanceLimitLoopingAndChannelControl) {
    CGameSound& sound = Make(true, true);
    const std::string click = Path("sounds/click");
    const int first = sound.PlaySoundByName(click, false, 100, 2);
    // Loops at volume 60, so that the checks below can tell this channel's settings from those of
    // the first.
    const int second = sound.PlaySoundByName(click, true, 60, 2);
    ASSERT_NE(first, -1);
    ASSERT_NE(second, -1);
    EXPECT_NE(first, second);
    EXPECT_EQ(second, 254); // the highest free channel each time
    EXPECT_TRUE(sounds_->GetSampleSound(second)->isLooping());
    EXPECT_FALSE(sounds_->GetSampleSound(first)->isLooping());
    EXPECT_EQ(sounds_->GetSampleVolume(second), 60);

    // Two copies play (nothing moves the headless device on): a third is refused at 2, but
    // not without a limit.
    std::string upper = click;
    // The whole path is put in capitals to show that copies are counted without regard to case.
    for (char& ch : upper)
        ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    EXPECT_EQ(sound.CountPlayingInstances(upper), 2);
    EXPECT_EQ(sound.PlaySoundByName(click, false, 100, 2), -1);
    // The last argument is the most copies of one name that may play together: with two playing, 2
    // refuses another and 10 lets it in.
    EXPECT_NE(sound.PlaySoundByName(click, false, 100, 10), -1);
    EXPECT_EQ(sound.CountPlayingInstances(click), 3);

    EXPECT_TRUE(sound.IsChannelPlaying(first));
    sound.StopChannel(first);
    EXPECT_FALSE(sound.IsChannelPlaying(first));
    // A refused play returns -1, and callers may pass that straight on, so the channel calls must
    // accept it and do nothing harmful.
    sound.StopChannel(-1);
    sound.SetChannelVolume(-1, 10);
    EXPECT_FALSE(sound.IsChannelPlaying(-1));
    sound.SetChannelVolume(second, 25);
    EXPECT_EQ(sounds_->GetSampleVolume(second), 25);

    sound.StopChannel(second);
    EXPECT_FALSE(sound.IsChannelPlaying(second));

    // Starting at -2 tells an untouched variable from one set to -1: a search that finds nothing
    // must not leave -1 here.
    int channel = -2;
    EXPECT_FALSE(sound.IsSoundPlayingByName(Path("sounds/solo_0000"), &channel));
    EXPECT_NE(channel, -1);
}

TEST_F(GameSoundTest, FullChannelsAreFreedOfIdleSamplesOnce) {
    CGameSound& sound = Make(true, true);
    // Fills every slot with a loaded but silent sample, so a new sound finds no free channel until
    // some are released.
    for (int id = 0; id < Ruba::SoundManager::kSlotCount; ++id)
        ASSERT_TRUE(sounds_->LoadSample(id, ToWide(Path("sounds/click")), 50));
    sounds_->PlaySample(3);
    const int channel = sound.PlaySoundByName(Path("sounds/solo_0000"), false, 100, 10);
    EXPECT_EQ(channel, 255);
    EXPECT_FALSE(sounds_->IsSampleIdFree(3)) << "a playing sample stays";
    // Only one channel was needed, yet 254 is free as well: the idle samples are released
    // together, not one at a time.
    EXPECT_TRUE(sounds_->IsSampleIdFree(254)) << "idle samples were released";

    // Every channel playing: nothing can be freed.
    for (int id = 0; id < Ruba::SoundManager::kSlotCount; ++id) {
        // The playing sample in 3 and the new one in 255 still hold their slots, so only the free
        // ones are loaded again before everything is played.
        if (sounds_->IsSampleIdFree(id))
            sounds_->LoadSample(id, ToWide(Path("sounds/click")), 50);
        sounds_->PlaySample(id);
    }
    EXPECT_EQ(sound.PlaySoundByName(Path("sounds/click"), false, 100, 10), -1);
}

TEST_F(GameSoundTest, ReuseOnceTakesTheLoadedSampleAndIsClearedByAnyPlay) {
    CGameSound& sound = Make(true, true);
    const std::string click = Path("sounds/click");
    const int first = sound.PlaySoundByName(click, false, 100, 10);
    // Stopping leaves the sample loaded in its channel, which is what the flag below lets the next
    // play take up again.
    sound.StopChannel(first);
    gReuseSoundOnce = true;
    EXPECT_EQ(sound.PlaySoundByName(click, false, 100, 10), first);
    EXPECT_FALSE(gReuseSoundOnce);
    // The flag was spent by the play before, so this one gets a channel of its own.
    EXPECT_NE(sound.PlaySoundByName(click, false, 100, 10), first);

    device_ = false;
    // Even a play that fails for want of a device must clear the flag, or a later, unrelated sound
    // would use it.
    gReuseSoundOnce = true;
    EXPECT_EQ(sound.PlaySoundByName(click, false, 100, 10), -1);
    EXPECT_FALSE(gReuseSoundOnce);
}

// Stream numbers go by the order in which tracks are first asked for: town is 0, level 1 and the
// missing file 2. A track asked for again keeps its number.
TEST_F(GameSoundTest, MusicStreamsFollowTheCallsWithOrWithoutADevice) {
    for (bool device : {true, false}) {
        SCOPED_TRACE(device ? "with a device" : "without a device");
        CGameSound& sound = Make(true, device);
        const std::string town = Path("music/town.ogg");
        EXPECT_EQ(sound.PlayMusic(town), 0);
        EXPECT_TRUE(sound.IsMusicStreamPlaying(0));
        // The same file by another spelling is the same stream, left playing.
        std::string other = town;
        for (char& ch : other)
            if (ch == '/')
                ch = '\\';
        // The last eight characters are "town.ogg", so this changes only their case; with the
        // slashes turned above, the spelling differs in both ways.
        other.replace(other.size() - 8, 8, "TOWN.OGG");
        EXPECT_EQ(sound.PlayMusic(other), 0);
        EXPECT_EQ(sound.PlayMusic(Path("music/level.ogg")), 1);
        // The game sees the old stream as stopped at once, although with a device the manager may
        // still be fading it out.
        EXPECT_FALSE(sound.IsMusicStreamPlaying(0));
        EXPECT_TRUE(sound.IsMusicStreamPlaying(1));
        EXPECT_FALSE(sound.IsMusicStreamPlaying(-1));
        EXPECT_EQ(sound.PlayMusic(town), 0);
        EXPECT_EQ(sound.GetCurrentMusicName(), NormalizePath(town));
        // A file that cannot be opened still takes the next number, so the numbering does not
        // depend on what could be loaded.
        EXPECT_EQ(sound.PlayMusic(Path("music/missing.ogg")), 2);
        if (device) {
            EXPECT_FALSE(music_->IsMusicPlaying(2));
            EXPECT_TRUE(music_->IsMusicFading(0)) << "the old track fades out";
        }
        sound_.reset();
        sounds_.reset();
        music_.reset();
    }
}

TEST_F(GameSoundTest, NewMusicFadesInUnlessTheMusicVolumeIsZero) {
    CGameSound& sound = Make(true, true);
    ASSERT_EQ(sound.PlayMusic(Path("music/town.ogg")), 0);
    EXPECT_TRUE(music_->IsMusicPlaying(0));
    EXPECT_TRUE(music_->IsMusicFading(0));

    // The service reads this member on each call, so the next PlayMusic already sees a volume of
    // zero and starts the track without a fade.
    musicVolume_ = 0;
    ASSERT_EQ(sound.PlayMusic(Path("music/level.ogg"), false), 1);
    EXPECT_TRUE(music_->IsMusicPlaying(1));
    EXPECT_FALSE(music_->IsMusicFading(1));
}

} // namespace
