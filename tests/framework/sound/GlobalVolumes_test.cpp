/*
 * Checks that the global volume setters accept 0 to 100 and pass an accepted value to the global
 * variable, the sound engine and the installed host. A refused value leaves all three alone and
 * traces a warning. Without a host the setters still work and the application counts as active.
 */
#include "SoundTestData.h"

#include "engine/sound/ZSound.h"
#include "framework/sound/GlobalVolumes.h"
#include "framework/sound/SoundHost.h"

#include <gtest/gtest.h>

namespace {

class RecordingHost : public Ruba::SoundHost {
public:
    bool IsActive() const override { return true; }
    void StoreMusicVolume(int volume) override { music = volume; }
    void StoreSfxVolume(int volume) override { sfx = volume; }
    // Volumes are never negative, so -1 means the host was not called.
    int music = -1;
    int sfx = -1;
};

using GlobalVolumesTest = SoundManagerTestBase;

TEST_F(GlobalVolumesTest, StartAtSeventy) {
    EXPECT_EQ(gMusicVolume, 70);
    EXPECT_EQ(gSfxVolume, 70);
}

TEST_F(GlobalVolumesTest, SettersPassBothVolumesToTheEngineAndTheApplication) {
    ZSound device; // starts the sound layer
    RecordingHost host;
    Ruba::SoundHost::Install(&host);
    struct Case {
        bool music; // else the sound-effect volume
        int value;
        bool accepted;
    };
    const Case cases[] = {{true, 30, true},    {false, 50, true},      {true, 101, false}, {false, -1, false},
                          {true, 100, true},   {false, 0, true},       {true, 0, true},    {false, 100, true},
                          {true, -200, false}, {false, 1 << 30, false}};
    // These track the expected volumes across the cases, since each case starts from the state the
    // previous one left.
    int music = 70;
    int sfx = 70;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.music ? "music " : "sfx ") << c.value);
        clearTrace();
        // Cleared for each case, so a value stored earlier cannot pass for a new call.
        host.music = host.sfx = -1;
        if (c.music)
            SetMusicVolume(c.value);
        else
            SetSfxVolume(c.value);
        if (c.accepted)
            (c.music ? music : sfx) = c.value;
        const char* refusal = c.music ? "WARNING : Invalid music volume." : "WARNING : Invalid sound volume.";
        EXPECT_EQ(traced(refusal), !c.accepted);
        EXPECT_EQ(gMusicVolume, music);
        EXPECT_EQ(gSfxVolume, sfx);
        // Both engine volumes are compared each time, so a setter that changed the wrong one would
        // show.
        EXPECT_EQ(ZSound::globalStreamVolume(), music);
        EXPECT_EQ(ZSound::globalSampleVolume(), sfx);
        EXPECT_EQ(host.music, c.accepted && c.music ? c.value : -1);
        EXPECT_EQ(host.sfx, c.accepted && !c.music ? c.value : -1);
    }
}

TEST_F(GlobalVolumesTest, WithoutAHostTheApplicationCountsAsActive) {
    EXPECT_TRUE(Ruba::SoundHost::IsApplicationActive());
    SetMusicVolume(40); // nothing to copy into
    EXPECT_EQ(gMusicVolume, 40);
}

} // namespace
