// Board sounds read from sounds-file elements: when they play, their waits, fades and stops,
// with an application double that records the sound calls.
#include <gtest/gtest.h>

#include "support/FakeGameServices.h"

#include <memory>
#include <string>

#include "game/foundation/boards/CBoardSound.h"
#include "game/foundation/recording/CDigestHasher.h"
#include "game/foundation/sound/CGameSound.h"
#include "game/foundation/xml/XmlTree.h"

namespace {

class BoardSoundTest : public ::testing::Test {
protected:
    ~BoardSoundTest() override { gReuseSoundOnce = false; }

    std::unique_ptr<CBoardSound> Read(const std::string& attributes, float level = 1.0f) {
        const std::string xml = "<sound " + attributes + "/>";
        std::unique_ptr<CXmlNode> node = ParseXmlTree(xml.data(), xml.size());
        EXPECT_NE(node, nullptr);
        auto sound = std::make_unique<CBoardSound>();
        sound->SetFadeLevel(level);
        sound->ReadXml(*node);
        return sound;
    }
    static void Step(CBoardSound& sound, int updates) {
        for (int i = 0; i < updates; ++i)
            sound.Update();
    }
    static uint32_t Digest(const CBoardSound& sound) {
        CDigestHasher hasher;
        sound.AddToDigest(hasher);
        return hasher.Value();
    }

    testsupport::FakeGameServices app;
};

TEST_F(BoardSoundTest, ReadingStartsALoopedTrackOrGoesOnWithTheOneStillPlaying) {
    auto sound = Read("path=\"Sounds/Ambient/Birds.ogg\" looped=\"1\"", 0.5f);
    EXPECT_EQ(sound->GetPath(), "sounds\\ambient\\birds");
    ASSERT_EQ(app.sounds.size(), 1u);
    EXPECT_EQ(app.sounds[0].name, "sounds\\ambient\\birds");
    EXPECT_TRUE(app.sounds[0].looped);
    EXPECT_EQ(app.sounds[0].volume, 35); // half of the board volume 70
    EXPECT_EQ(app.sounds[0].maxInstances, 2);
    EXPECT_EQ(sound->GetChannel(), 255);

    // The previous board left the track playing: only its volume changes, and the board
    // sound keeps its channel, so that it can stop it later.
    app.sounds.clear();
    app.playingSounds["sounds\\wind"] = 17;
    auto kept = Read("path=\"sounds/wind\" looped=\"1\"");
    EXPECT_TRUE(app.sounds.empty());
    EXPECT_EQ(app.nameVolumes["sounds\\wind"], 70);
    EXPECT_EQ(kept->GetChannel(), 17);
    app.channelNames[17] = "sounds\\wind";
    kept->SetRemoveWhenSilent(true);
    kept->StopNow();
    EXPECT_EQ(app.stoppedChannels, std::vector<int>{17});
    EXPECT_TRUE(kept->IsFinished());
}

TEST_F(BoardSoundTest, SoundsPlayedOnStartWaitTheirDelayAndDoNothingElse) {
    struct Case {
        const char* attributes;
        int playsAt; // -1 never
        bool looped;
    };
    const Case cases[] = {
        // The delay, stepped down by 0.01 in float, first reaches 0 in these updates.
        {"path=\"a\" play_on_start=\"1\" delay_before_play_on_start=\"0.5\"", 51, false},
        {"path=\"a\" play_on_start=\"1\"", 1, false}, // no delay is one update
        {"path=\"a\" looped=\"1\" play_on_start=\"1\" delay_before_play_on_start=\"1.2\"", 121, true},
        // Present but 0: only an explicit start plays it.
        {"path=\"a\" looped=\"1\" play_on_start=\"0\"", -1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attributes);
        app.sounds.clear();
        auto sound = Read(c.attributes);
        EXPECT_TRUE(app.sounds.empty());
        for (int update = 1; update <= 400; ++update) {
            sound->Update();
            if (update == c.playsAt) {
                ASSERT_EQ(app.sounds.size(), 1u) << update;
                EXPECT_EQ(app.sounds[0].looped, c.looped);
                EXPECT_EQ(app.sounds[0].volume, 70);
            } else if (update < c.playsAt || c.playsAt < 0) {
                ASSERT_TRUE(app.sounds.empty()) << update;
            }
        }
        EXPECT_EQ(app.sounds.size(), c.playsAt < 0 ? 0u : 1u);
    }

    // A looped track already playing is not started twice.
    app.sounds.clear();
    app.playingSounds["a"] = 9;
    auto looped = Read("path=\"a\" looped=\"1\" play_on_start=\"1\"");
    looped->Update();
    EXPECT_TRUE(app.sounds.empty());
    EXPECT_TRUE(looped->HasPlayed());
}

TEST_F(BoardSoundTest, OccasionalSoundsReplayAfterRecordedRandomWaits) {
    app.randomFloats = {0.0f, 0.0f, 1.5f};
    auto sound = Read("path=\"sounds/owl\" min_wait=\"5\" max_wait=\"7\"");
    // Read: the wait is drawn (recorded) and the sample loaded silently.
    ASSERT_EQ(app.sounds.size(), 1u);
    EXPECT_EQ(app.sounds[0].volume, 0);
    EXPECT_EQ(app.randomFloatBounds, std::vector<float>{2.0f});
    EXPECT_EQ(sound->GetNextWait(), 5.0f);

    // Every 500 updates from the last play; each replay draws the next wait.
    Step(*sound, 499);
    EXPECT_EQ(app.sounds.size(), 1u);
    sound->Update();
    ASSERT_EQ(app.sounds.size(), 2u);
    EXPECT_FALSE(app.sounds[1].looped);
    EXPECT_EQ(app.sounds[1].volume, 70);
    Step(*sound, 500);
    ASSERT_EQ(app.sounds.size(), 3u);
    EXPECT_EQ(sound->GetNextWait(), 6.5f);
    Step(*sound, 649);
    EXPECT_EQ(app.sounds.size(), 3u);
    sound->Update();
    EXPECT_EQ(app.sounds.size(), 4u);
    EXPECT_EQ(app.randomFloatBounds.size(), 4u);

    // Without wait attributes: 12 to 15 seconds.
    auto plain = Read("path=\"sounds/owl\"");
    EXPECT_EQ(plain->GetMinWait(), 12.0f);
    EXPECT_EQ(plain->GetMaxWait(), 15.0f);
    EXPECT_EQ(app.randomFloatBounds.back(), 3.0f);
}

TEST_F(BoardSoundTest, StartFadesInAndStopFadesALoopedTrackOut) {
    CBoardSound sound;
    sound.Start(1.0f); // no path: nothing
    EXPECT_TRUE(app.sounds.empty());

    sound.SetPath("sounds\\river");
    sound.SetLooped(true);
    sound.Start(0.5f);
    ASSERT_EQ(app.sounds.size(), 1u);
    EXPECT_EQ(app.sounds[0].volume, 0); // 0.01 x 70 truncates to 0
    EXPECT_TRUE(sound.IsFadingIn());
    // 0.5 a second from 0.01: the float sum reaches 1 in the 199th update.
    Step(sound, 198);
    EXPECT_TRUE(sound.IsFadingIn());
    EXPECT_EQ(app.channelVolumes[255], static_cast<int>(sound.GetFadeLevel() * 70.0f));
    Step(sound, 1);
    EXPECT_FALSE(sound.IsFadingIn());
    EXPECT_EQ(sound.GetFadeLevel(), 1.0f);
    EXPECT_EQ(app.channelVolumes[255], 70);

    // Starting again restarts the channel it still has.
    sound.Start(100.0f);
    EXPECT_EQ(app.sounds.size(), 1u);
    EXPECT_EQ(app.restartedChannels, std::vector<int>{255});
    sound.Update();

    sound.SetRemoveWhenSilent(true);
    sound.Stop(1.0f);
    EXPECT_TRUE(sound.IsFadingOut());
    // 1 a second from 1: the float sum reaches 0 in the 101st update.
    Step(sound, 100);
    EXPECT_FALSE(sound.IsFinished());
    EXPECT_TRUE(app.stoppedChannels.empty());
    Step(sound, 1);
    EXPECT_TRUE(sound.IsFinished());
    EXPECT_EQ(app.stoppedChannels, std::vector<int>{255});
}

// A start delay, stepped down by 0.01 in float, holds everything else of the sound back until
// the update in which it first reaches 0; the fade moves from the update after.
TEST_F(BoardSoundTest, AStartDelayHoldsTheFadeInOrOutBack) {
    struct Case {
        float delay;
        bool fadeOut;
        int lastHeld; // the last update in which the fade level has not moved
    };
    const Case cases[] = {{0.5f, false, 51}, {2.5f, false, 251}, {0.3f, true, 31}, {0.0f, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.delay << (c.fadeOut ? " out" : " in"));
        CBoardSound sound;
        sound.SetPath("sounds\\rain");
        sound.SetLooped(true);
        if (c.fadeOut) {
            sound.PlayNow();
            sound.Stop(1.0f);
        } else {
            sound.Start(0.1f);
        }
        sound.SetStartDelay(c.delay);
        const float held = sound.GetFadeLevel();
        Step(sound, c.lastHeld);
        EXPECT_EQ(sound.GetFadeLevel(), held);
        EXPECT_LE(sound.GetStartDelay(), 0.0f);
        sound.Update();
        EXPECT_NE(sound.GetFadeLevel(), held);
    }
}

TEST_F(BoardSoundTest, StopsOfSoundsThatNeverPlayedOrLostTheirChannel) {
    // Never played: stopping does nothing, even when it is to go when silent.
    CBoardSound silent;
    silent.SetPath("sounds\\a");
    silent.SetRemoveWhenSilent(true);
    silent.StopNow();
    silent.Stop(1.0f);
    EXPECT_FALSE(silent.IsFinished());
    EXPECT_FALSE(silent.IsFadingOut());

    // A looped track whose channel now holds another sound fades out without touching that
    // channel, and goes once silent.
    auto looped = Read("path=\"sounds/wind\" looped=\"1\"");
    app.channelNames[255] = "sounds\\other";
    looped->SetRemoveWhenSilent(true);
    looped->Stop(10.0f);
    Step(*looped, 12);
    EXPECT_TRUE(looped->IsFinished());
    EXPECT_TRUE(app.stoppedChannels.empty());
    EXPECT_TRUE(app.channelVolumes.empty());

    // A sound that does not loop stops at once.
    auto once = Read("path=\"sounds/owl\"");
    once->PlayNow();
    once->SetRemoveWhenSilent(true);
    once->Stop(1.0f);
    EXPECT_TRUE(once->IsFinished());
    EXPECT_EQ(app.stoppedChannels, std::vector<int>{app.sounds.back().channel});
}

TEST_F(BoardSoundTest, WhatTheGameSeesIsTheSameWithoutASoundDevice) {
    const char* attributes[] = {
        "path=\"sounds/wind\" looped=\"1\"",
        "path=\"sounds/owl\" min_wait=\"1\" max_wait=\"2\"",
        "path=\"sounds/horn\" play_on_start=\"1\" delay_before_play_on_start=\"0.3\"",
    };
    for (const char* attribute : attributes) {
        SCOPED_TRACE(attribute);
        uint32_t digests[2] = {0, 0};
        for (int run = 0; run < 2; ++run) {
            app.soundsFail = run == 1;
            app.randomFloats = {0.25f, 0.5f, 0.75f};
            auto sound = Read(attribute);
            Step(*sound, 150);
            sound->SetRemoveWhenSilent(true);
            sound->Stop(2.0f);
            Step(*sound, 100);
            digests[run] = Digest(*sound);
        }
        EXPECT_EQ(digests[0], digests[1]);
    }
}

} // namespace
