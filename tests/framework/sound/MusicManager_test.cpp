/*
 * Exercises the music manager over real streams in its numbered slots: loading, reserving ids,
 * fading, pausing, releasing and use from two threads. A stream is loaded into a slot first and
 * then played or faded by id, and fades move only when Update is called, so the tests count
 * updates instead of waiting. While a fade runs, the volume the manager reports is the fade's own,
 * and the slot volume returns when it ends. Trace lines are checked for refused calls.
 */
#include "SoundTestData.h"

#include "engine/sound/ZSound.h"
#include "framework/sound/GlobalVolumes.h"
#include "framework/sound/MusicManager.h"
#include "framework/sound/SoundHost.h"
#include "platform/sound/SoundDevice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <thread>

using Ruba::MusicManager;
using namespace SoundTestData;

namespace {

// Reports an application in the background and ignores the volumes.
class InactiveHost : public Ruba::SoundHost {
public:
    bool IsActive() const override { return false; }
    void StoreMusicVolume(int) override {}
    void StoreSfxVolume(int) override {}
};

class MusicManagerTest : public SoundManagerTestBase {
protected:
    void SetUp() override {
        SoundManagerTestBase::SetUp();
        // Static, so the encoding is done once for all tests. Both files hold the same bytes, so
        // tests tell them apart by name, not by sound.
        static const std::vector<uint8_t> tune = ogg(1, 22050, 22050);
        theme_ = write("music/theme.ogg", tune);
        other_ = write("music/other.ogg", tune);
    }
    // A failed ASSERT in a helper leaves only the helper, so the calling test goes on after it.
    void load(MusicManager& manager, int id, const std::u16string& name) {
        ASSERT_TRUE(manager.LoadMusicAt(id, name)) << id;
    }

    std::u16string theme_;
    std::u16string other_;
};

// Each call is made with ids out of range and then with a valid but empty slot. No call may crash
// or occupy a slot.
TEST_F(MusicManagerTest, InvalidIdsAndEmptySlotsAreReportedAndIgnored) {
    struct Case {
        const char* label;
        std::function<void(MusicManager&, int)> call;
        const char* emptyLine; // null: no warning for a free slot
    };
    // The expected line comes with or without the warning prefix depending on the call, so each
    // case names its own.
    const char* kEmpty = "WARNING : No sound instance for specified stream ID.";
    const char* kEmptyShort = "No sound instance for specified stream ID.";
    const Case cases[] = {
        {"SetMusicVolume", [](MusicManager& m, int id) { m.SetMusicVolume(id, 10); }, kEmptyShort},
        {"AdjustMusicVolume", [](MusicManager& m, int id) { m.AdjustMusicVolume(id, 10); }, kEmpty},
        {"GetMusicVolume", [](MusicManager& m, int id) { EXPECT_EQ(m.GetMusicVolume(id), 0); }, kEmpty},
        {"StopMusic", [](MusicManager& m, int id) { m.StopMusic(id); }, kEmpty},
        {"PauseMusic", [](MusicManager& m, int id) { m.PauseMusic(id, true); }, kEmpty},
        {"IsMusicPlaying", [](MusicManager& m, int id) { EXPECT_FALSE(m.IsMusicPlaying(id)); }, kEmpty},
        {"FadeOutMusic", [](MusicManager& m, int id) { m.FadeOutMusic(id, 1.0f); }, kEmpty},
        {"FadeInMusic", [](MusicManager& m, int id) { m.FadeInMusic(id, 1.0, false); }, kEmptyShort},
        {"StartStream", [](MusicManager& m, int id) { m.StartStream(id, true, 0.0f); }, kEmptyShort},
        {"PlayMusic", [](MusicManager& m, int id) { m.PlayMusic(id); }, kEmptyShort},
        {"GetMusicSound", [](MusicManager& m, int id) { EXPECT_EQ(m.GetMusicSound(id), nullptr); }, nullptr},
        {"LoadMusicAt",
         [this](MusicManager& m, int id) {
             // Slot 7 is a valid target where this load would succeed and fill the slot, so the
             // call is left out there.
             if (id != 7) {
                 EXPECT_FALSE(m.LoadMusicAt(id, theme_));
             }
         },
         nullptr},
    };
    MusicManager manager;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Slots run from 0 to 255, so 256 and -1 are the nearest ids outside on either side.
        for (int id : {256, -1, 1000}) {
            clearTrace();
            c.call(manager, id);
            EXPECT_EQ(tracedCount("WARNING : Invalid stream ID."), 1u) << id;
        }
        clearTrace();
        c.call(manager, 7);
        if (c.emptyLine) {
            EXPECT_EQ(tracedCount(c.emptyLine), 1u);
        } else {
            // The trace must not have grown, so these calls accept an empty slot without a word.
            EXPECT_EQ(trace_->lines().size(), traceStart_);
        }
    }
    clearTrace();
    manager.ReleaseMusic(300);
    manager.ReleaseMusic(-1);
    EXPECT_EQ(trace_->lines().size(), traceStart_) << "release ignores bad ids silently";
    // The search for a free id starts at the top, so 255 shows that none of the calls above took
    // that slot.
    EXPECT_EQ(manager.FindFreeStreamId(), 255);
    EXPECT_EQ(ZSound::playingStreamCount(), 0);
}

TEST_F(MusicManagerTest, LoadsOggOnlyAtTheGlobalMusicVolume) {
    MusicManager manager;
    load(manager, 4, theme_);
    EXPECT_EQ(manager.GetMusicName(4), theme_);
    EXPECT_EQ(manager.GetMusicVolume(4), 70);
    ASSERT_NE(manager.GetMusicSound(4), nullptr);
    EXPECT_TRUE(manager.GetMusicSound(4)->isStream());

    // Changes the global volume between the two loads. The second load must pick up 45, not the 70
    // the slot had before.
    SetMusicVolume(45);
    load(manager, 4, other_);
    EXPECT_EQ(manager.GetMusicName(4), other_) << "loading into a loaded slot replaces it";
    EXPECT_EQ(manager.GetMusicVolume(4), 45);

    const std::u16string wave = write("music/plain.wav", SoundTestData::wave(1, 22050, 2000));
    const std::u16string garbage = write("music/bad.ogg", std::vector<uint8_t>(500, 0x4F));
    // A WAVE file, bytes that are no stream, a name without its extension and an absent file must
    // all be refused.
    for (const std::u16string& name : {wave, garbage, path("music/theme"), path("music/none.ogg")}) {
        EXPECT_FALSE(manager.LoadMusicAt(4, name));
        // On the first pass the slot still holds the other tune, so a failed load empties the slot
        // instead of keeping the old stream.
        EXPECT_EQ(manager.GetMusicSound(4), nullptr);
        EXPECT_EQ(manager.GetMusicName(4), u"");
        EXPECT_EQ(manager.FindFreeStreamId(), 255);
    }
}

TEST_F(MusicManagerTest, LoadByNameReusesNamesAndSkipsReservedIds) {
    MusicManager manager;
    EXPECT_EQ(manager.LoadMusicByName(theme_, false), 255);
    EXPECT_EQ(manager.LoadMusicByName(theme_, false), 255) << "already loaded";
    manager.ReserveStreamId(254);
    // 255 is taken and 254 is reserved, which leaves 253.
    EXPECT_EQ(manager.LoadMusicByName(theme_, true), 253) << "forced: highest free, unreserved id";
    // Both 253 and 255 now hold this name. The search by name starts at the lowest id, unlike the
    // search for a free one.
    EXPECT_EQ(manager.LoadMusicByName(theme_, false), 253) << "the lowest id holding the name";
    EXPECT_EQ(manager.LoadMusicByName(path("none.ogg"), false), -1);
    EXPECT_EQ(manager.GetMusicSound(252), nullptr) << "a failed load leaves the id free";
    manager.UnreserveStreamId(254);
    EXPECT_EQ(manager.FindFreeStreamId(), 254);

    // Reserves all ids, including the two in use, so no load that needs a new slot can succeed.
    for (int id = 0; id < MusicManager::kSlotCount; ++id)
        manager.ReserveStreamId(id);
    clearTrace();
    EXPECT_EQ(manager.FindFreeStreamId(), -1);
    // This name is not loaded yet, so it cannot be answered from an existing slot and needs a free
    // id.
    EXPECT_EQ(manager.LoadMusicByName(other_, false), -1);
    EXPECT_TRUE(traced("WARNING : No valid stream ID left."));
    manager.ReserveStreamId(-5); // no id test
    manager.UnreserveStreamId(0);
    EXPECT_EQ(manager.LoadMusicByName(other_, false), 0);
}

TEST_F(MusicManagerTest, FadeInRaisesTheVolumeStepByStep) {
    MusicManager manager;
    load(manager, 3, theme_);
    // The slot volume is the target of the fade-in below.
    manager.SetMusicVolume(3, 30);
    manager.StartStream(3, true, 0.5f);
    ZSound* sound = manager.GetMusicSound(3);
    EXPECT_TRUE(manager.IsMusicPlaying(3));
    EXPECT_EQ(sound->volume(), 0);
    // During a fade the manager reports the fade volume, which starts at 0, and not the slot
    // volume of 30.
    EXPECT_EQ(manager.GetMusicVolume(3), 0);
    for (int update = 1; update <= 61; ++update) {
        manager.Update();
        // The fade adds 0.5 per update and the sound gets the whole part: update 3 makes 1.5 and
        // is heard as 1. Update 61 makes 30.5, still 30, so the fade goes on.
        const int expected = static_cast<int>(update * 0.5);
        ASSERT_EQ(manager.GetMusicVolume(3), expected) << update;
        ASSERT_EQ(sound->volume(), expected) << update;
        ASSERT_TRUE(manager.IsMusicFading(3)) << update << ": 30.5 is still 30";
    }
    // Update 62 makes 31, which is above the target, so the fade ends and the volume is set to
    // exactly 30.
    manager.Update();
    EXPECT_FALSE(manager.IsMusicFading(3)) << "at 31 the fade ends";
    EXPECT_EQ(sound->volume(), 30);
    EXPECT_EQ(manager.GetMusicVolume(3), 30);

    manager.FadeInMusic(3, 1e300, false); // beyond the float range: one step
    // Fading in a stream that already plays starts again from silence.
    EXPECT_EQ(sound->volume(), 0);
    manager.Update();
    EXPECT_FALSE(manager.IsMusicFading(3));
    EXPECT_EQ(sound->volume(), 30);
}

TEST_F(MusicManagerTest, FadeOutLowersTheVolumeAndKeepsPlaying) {
    struct Case {
        const char* label;
        float fadeIn; // 0: play without a fade
        int fadeInUpdates;
        float fadeOut;
        std::vector<int> volumes; // sound volume after each update of the fade-out
    };
    // The fade ends when its volume falls below 0, not when it reaches 0. From 30 at speed 10 it
    // goes 20, 10, 0 and needs a fourth update to end. A fade-in stopped at 10 with speed 4 goes
    // 6, 2 and then -2, which is heard as 0 and ends it.
    const Case cases[] = {
        {"from the slot volume", 0.0f, 0, 10.0f, {20, 10, 0, 0}},
        {"from the running fade-in", 1.0f, 10, 4.0f, {6, 2, 0}},
        {"a huge speed", 0.0f, 0, std::numeric_limits<float>::infinity(), {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        MusicManager manager;
        load(manager, 9, theme_);
        manager.SetMusicVolume(9, 30);
        if (c.fadeIn > 0.0f)
            manager.FadeInMusic(9, c.fadeIn, false);
        else
            manager.PlayMusic(9);
        for (int i = 0; i < c.fadeInUpdates; ++i)
            manager.Update();
        manager.FadeOutMusic(9, c.fadeOut);
        for (size_t i = 0; i < c.volumes.size(); ++i) {
            // Checked before each update, so the length of the list is also the number of updates
            // the fade must last.
            EXPECT_TRUE(manager.IsMusicFading(9)) << i;
            manager.Update();
            EXPECT_EQ(manager.GetMusicSound(9)->volume(), c.volumes[i]) << i;
        }
        EXPECT_FALSE(manager.IsMusicFading(9));
        EXPECT_TRUE(manager.IsMusicPlaying(9)) << "faded out, still playing silently";
        EXPECT_EQ(manager.GetMusicVolume(9), 30) << "the slot volume is kept";
    }
}

TEST_F(MusicManagerTest, RefusedFadesChangeNothing) {
    struct Case {
        const char* label;
        bool playing;
        float speed;
        const char* line;
    };
    // A value that is not a number compares false with everything, so a plain test for less than 0
    // would let it through. The row makes sure it is refused like a negative speed.
    const Case cases[] = {
        {"not playing", false, 1.0f, "SWARNING : Trying to fade out a not playing stream."},
        {"negative", true, -1.0f, "WARNING : Fade out speed is < 0."},
        {"not a number", true, std::nanf(""), "WARNING : Fade out speed is < 0."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        MusicManager manager;
        load(manager, 2, theme_);
        if (c.playing)
            manager.PlayMusic(2);
        const int before = manager.GetMusicSound(2)->volume();
        clearTrace();
        manager.FadeOutMusic(2, c.speed);
        EXPECT_TRUE(traced(c.line));
        EXPECT_FALSE(manager.IsMusicFading(2));
        // A fade started despite the warning would change the volume here.
        manager.Update();
        EXPECT_EQ(manager.GetMusicSound(2)->volume(), before);
        EXPECT_EQ(manager.GetMusicVolume(2), 70);
    }

    MusicManager manager;
    load(manager, 2, theme_);
    for (float speed : {-0.5f, std::nanf("")}) {
        clearTrace();
        manager.StartStream(2, true, speed);
        EXPECT_TRUE(traced("WARNING : Invalid fade speed (must be > 0)."));
        // The speed is checked before playback begins, so a refused start leaves the stream silent
        // and not playing at full volume.
        EXPECT_FALSE(manager.IsMusicPlaying(2));
        EXPECT_FALSE(manager.IsMusicFading(2));
    }
}

TEST_F(MusicManagerTest, AFadeOutAtSpeedZeroNeverEnds) {
    MusicManager manager;
    load(manager, 2, theme_);
    manager.SetMusicVolume(2, 30);
    manager.PlayMusic(2);
    manager.FadeOutMusic(2, 0.0f);
    // Changes the slot and the sound but not the running fade, which keeps the 30 it started from.
    manager.SetMusicVolume(2, 50);
    for (int i = 0; i < 20; ++i)
        manager.Update();
    EXPECT_TRUE(manager.IsMusicFading(2));
    EXPECT_EQ(manager.GetMusicVolume(2), 30) << "the fade volume, not the slot volume";
    // Subtracting 0 leaves the fade volume at 30 for all twenty updates. The sound stays at 50, so
    // an unchanged fade volume is not written to it.
    EXPECT_EQ(manager.GetMusicSound(2)->volume(), 50);
}

TEST_F(MusicManagerTest, OneFadeEndsPerUpdate) {
    MusicManager manager;
    for (int id : {3, 7, 8})
        load(manager, id, theme_);
    // Stream 8 starts first but has the highest id. The results below follow id order and not
    // start order.
    manager.FadeInMusic(8, 1.0, false);
    manager.FadeInMusic(3, 100.0, false);
    manager.FadeInMusic(7, 100.0, true);
    manager.Update();
    // At speed 100 the first step passes the target of 70, so this fade ends at once. Ending a
    // fade also ends the update, and 7 and 8 do not move.
    EXPECT_EQ(manager.GetMusicSound(3)->volume(), 70);
    EXPECT_EQ(manager.GetMusicSound(7)->volume(), 0) << "waits for the next update";
    EXPECT_EQ(manager.GetMusicSound(8)->volume(), 0);
    manager.Update();
    EXPECT_EQ(manager.GetMusicSound(7)->volume(), 70);
    EXPECT_EQ(manager.GetMusicSound(8)->volume(), 0);
    manager.Update();
    // The two faster fades are gone by the third update, so this one takes its first step.
    EXPECT_EQ(manager.GetMusicSound(8)->volume(), 1);
}

TEST_F(MusicManagerTest, VolumesPauseAndStop) {
    MusicManager manager;
    load(manager, 1, theme_);
    // Each row holds the volume to set and the change to add, then the expected volume after each.
    // Results are held within 0 to 100: 20 - 30 stops at 0, and 90 + 25 stops at 100.
    const std::pair<int, int> setThenAdjust[][2] = {
        {{150, 0}, {100, 100}}, {{-3, 0}, {0, 0}}, {{20, -30}, {20, 0}}, {{90, 25}, {90, 100}}};
    for (const auto& row : setThenAdjust) {
        manager.SetMusicVolume(1, row[0].first);
        EXPECT_EQ(manager.GetMusicVolume(1), row[1].first);
        manager.AdjustMusicVolume(1, row[0].second);
        EXPECT_EQ(manager.GetMusicVolume(1), row[1].second);
        EXPECT_EQ(manager.GetMusicSound(1)->volume(), row[1].second);
    }
    manager.PlayMusic(1);
    // The last row of the table left the slot at 100.
    EXPECT_EQ(manager.GetMusicSound(1)->volume(), 100) << "a plain play keeps the volume";
    EXPECT_TRUE(manager.IsMusicPlaying(1));
    manager.PauseMusic(1, true);
    // A paused stream does not count as playing, although it can be resumed.
    EXPECT_FALSE(manager.IsMusicPlaying(1));
    EXPECT_TRUE(manager.GetMusicSound(1)->isPaused());
    manager.PauseMusic(1, false);
    EXPECT_TRUE(manager.IsMusicPlaying(1));
    manager.StopMusic(1);
    EXPECT_FALSE(manager.IsMusicPlaying(1));
    EXPECT_EQ(ZSound::playingStreamCount(), 0);
}

TEST_F(MusicManagerTest, FadeOutAllTouchesOnlyPlayingStreams) {
    MusicManager manager;
    for (int id : {0, 5, 255})
        load(manager, id, theme_);
    manager.PlayMusic(0);
    manager.PlayMusic(255);
    clearTrace();
    manager.FadeOutAllMusic(35.0);
    // Stream 5 is loaded but not playing, so it must be skipped quietly, unlike a direct
    // FadeOutMusic call on it.
    EXPECT_FALSE(traced("SWARNING : Trying to fade out a not playing stream."));
    EXPECT_TRUE(manager.IsMusicFading(0));
    EXPECT_FALSE(manager.IsMusicFading(5));
    EXPECT_TRUE(manager.IsMusicFading(255));
    manager.Update();
    // One update takes 35 from the starting volume of 70. Neither fade ends, so both streams move
    // in the same update.
    EXPECT_EQ(manager.GetMusicSound(0)->volume(), 35);
    EXPECT_EQ(manager.GetMusicSound(255)->volume(), 35);
}

TEST_F(MusicManagerTest, ReleasingAFadingStreamEndsItsFade) {
    MusicManager manager;
    load(manager, 6, theme_);
    load(manager, 7, theme_);
    manager.FadeInMusic(6, 1.0, false);
    manager.FadeInMusic(7, 1.0, false);
    manager.ReleaseMusic(6);
    EXPECT_FALSE(manager.IsMusicFading(6));
    manager.Update();
    // The remaining fade takes its normal first step, so the removed one has not used up the
    // update.
    EXPECT_EQ(manager.GetMusicSound(7)->volume(), 1);
    manager.FadeInMusic(7, 1.0, false);
    load(manager, 7, other_); // loading releases first
    EXPECT_FALSE(manager.IsMusicFading(7));
    manager.Update();
    // The new stream has the global volume, and the update has not changed it, so nothing is left
    // of the fade of the old one.
    EXPECT_EQ(manager.GetMusicVolume(7), 70);
    EXPECT_EQ(manager.GetMusicName(6), u"");
    EXPECT_EQ(manager.GetMusicVolume(6), 0);
}

TEST_F(MusicManagerTest, ShutdownReleasesEveryStream) {
    // The baseline is counted while a manager exists but holds no streams, so buffers that do not
    // belong to a stream are not mistaken for leaks.
    const size_t before = [] {
        MusicManager probe;
        return Platform::SoundDevice::current()->liveBufferCount();
    }();
    {
        MusicManager manager;
        // A reserved slot without a stream must not disturb the release of the others.
        manager.ReserveStreamId(200);
        for (int id : {0, 128, 255})
            load(manager, id, theme_);
        manager.PlayMusic(128);
        manager.FadeInMusic(255, 2.0, false);
        // The plain play and the fade-in count; stream 0 is loaded but was never started.
        EXPECT_EQ(ZSound::playingStreamCount(), 2);
        EXPECT_GT(Platform::SoundDevice::current()->liveBufferCount(), before);
    }
    // The manager's destructor has run at the end of the block and must have stopped and freed the
    // streams.
    EXPECT_EQ(ZSound::playingStreamCount(), 0);
    EXPECT_EQ(Platform::SoundDevice::current()->liveBufferCount(), before);

    MusicManager manager;
    load(manager, 1, theme_);
    manager.PlayMusic(1);
    // The explicit release must do the same while the manager lives on.
    manager.ReleaseAllMusic();
    EXPECT_EQ(manager.GetMusicSound(1), nullptr);
    EXPECT_EQ(ZSound::playingStreamCount(), 0);
}

TEST_F(MusicManagerTest, LoadingWakesTheEngineAndAnInactiveApplicationSleepsAgain) {
    // Declared before the manager so that it is destroyed after it.
    InactiveHost host;
    MusicManager manager;
    ZSound::suspendAll();
    EXPECT_TRUE(manager.LoadMusicAt(1, theme_)) << "loads succeed while suspended";
    // No host is installed yet, which counts as an active application, so the engine stays awake
    // after the load.
    EXPECT_FALSE(ZSound::allSuspended());
    Ruba::SoundHost::Install(&host);
    EXPECT_TRUE(manager.LoadMusicAt(2, theme_));
    // With an inactive host installed, the same load must leave the engine suspended.
    EXPECT_TRUE(ZSound::allSuspended());
}

// Two threads load, fade, pause and release the same slots. The outcome depends on timing, so the
// checks test only that each slot is consistent in itself.
TEST_F(MusicManagerTest, TwoThreadsKeepTheTablesWhole) {
    MusicManager manager;
    // Few ids make the threads meet on the same slot often.
    constexpr int kIds = 4;
    auto loader = [&] {
        for (int round = 0; round < 30; ++round)
            for (int id = 0; id < kIds; ++id) {
                // Results are not checked inside the threads, because the other thread may release
                // or replace the slot between two calls.
                manager.LoadMusicAt(id, round % 2 ? theme_ : other_);
                manager.FadeInMusic(id, 5.0, false);
                manager.Update();
            }
    };
    auto other = [&] {
        for (int round = 0; round < 30; ++round)
            for (int id = 0; id < kIds; ++id) {
                manager.FadeOutMusic(id, 3.0f);
                manager.SetMusicVolume(id, round);
                manager.PauseMusic(id, round % 2 == 0);
                // Also takes ids outside the shared four when the name is not loaded, so the
                // checks below cover all slots.
                manager.LoadMusicByName(theme_, false);
                manager.ReleaseMusic(id);
                manager.Update();
            }
    };
    std::thread a(loader);
    std::thread b(other);
    a.join();
    b.join();
    for (int id = 0; id < MusicManager::kSlotCount; ++id) {
        ZSound* sound = manager.GetMusicSound(id);
        // A stream and its name must appear and vanish together; a mismatch would mean that a load
        // and a release had mixed.
        EXPECT_EQ(sound == nullptr, manager.GetMusicName(id).empty()) << id;
        if (sound) {
            EXPECT_TRUE(sound->isLoaded()) << id;
        }
        if (manager.IsMusicFading(id)) {
            EXPECT_NE(sound, nullptr) << "no fade without its stream: " << id;
        }
    }
    // Fades left over from the threads must still run without trouble on the streams that remain.
    for (int i = 0; i < 100; ++i)
        manager.Update();
}

} // namespace
