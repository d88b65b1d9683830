/*
 * Exercises SoundManager through its public calls, from loading and playing to release and use
 * from two threads. The fixture writes a mono and a stereo wave file, and every test builds its
 * own manager, so slots, queues and the update counter start empty. Time is the number of Update
 * calls: throttled, delayed and chained plays are measured in it, so the tests step it by hand and
 * look at IsSamplePlaying after a step. Warnings are read back from a captured trace that is
 * cleared before lines are counted. The sound device and the suspend state belong to the whole
 * process, not to one manager.
 */
#include "SoundTestData.h"

#include "engine/resource/ZResource.h"
#include "engine/sound/ZSound.h"
#include "framework/sound/SoundHost.h"
#include "framework/sound/SoundManager.h"
#include "framework/util/StringUtils.h"
#include "platform/sound/SoundDevice.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <thread>

using Ruba::SoundManager;
using namespace SoundTestData;

namespace {

// Stands in for the application, so a test can switch between active and inactive by setting a
// plain field. Stored volumes are kept in memory, and -1 lies outside the 0 to 100 volume range,
// so it can only mean that nothing was stored yet.
class FakeHost : public Ruba::SoundHost {
public:
    bool IsActive() const override { return active; }
    void StoreMusicVolume(int volume) override { music = volume; }
    void StoreSfxVolume(int volume) override { sfx = volume; }
    bool active = true;
    int music = -1;
    int sfx = -1;
};

class SoundManagerTest : public SoundManagerTestBase {
protected:
    void SetUp() override {
        SoundManagerTestBase::SetUp();
        // The two sounds differ in channels and rate on purpose: a test can tell from the format
        // of a slot's sound which file it holds.
        click_ = write("click.wav", wave(1, 8000, 800));
        clickBase_ = path("click");
        beep_ = write("beep.wav", wave(2, 11025, 400));
    }
    // Loads the click into the id and checks it worked.
    void loadClick(SoundManager& manager, int id, int volume = 80) {
        // A failed ASSERT leaves only this helper, not the calling test, so the test goes on with
        // an empty slot. The id in the message tells which load it was when the helper runs in a
        // loop.
        ASSERT_TRUE(manager.LoadSample(id, click_, volume)) << id;
    }

    std::u16string click_;
    std::u16string clickBase_;
    std::u16string beep_;
};

TEST_F(SoundManagerTest, ConstructionStartsTheSoundDevice) {
    // The device outlives a manager, so an earlier test may have left one running. Without this
    // shutdown the later check could pass without the constructor doing anything.
    ZSound::shutdown();
    ASSERT_FALSE(ZSound::hasDevice());
    SoundManager manager;
    EXPECT_TRUE(ZSound::hasDevice());
    // Free slots are searched from the top down, so an empty table of 256 slots gives 255 and not
    // 0.
    EXPECT_EQ(manager.FindFreeSampleId(), 255);
    EXPECT_EQ(manager.GetUpdateCount(), 0);
}

TEST_F(SoundManagerTest, LoadTriesTheNameThenOggThenWave) {
    struct Case {
        const char* label;
        std::vector<std::pair<std::string, std::vector<uint8_t>>> files;
        bool loads;
        // The files within a row have different rates, which makes the rate proof of which
        // candidate was opened.
        uint32_t rate; // of the file that was taken
    };
    const std::vector<uint8_t> garbage(300, 0x5A);
    // The row position gives the base name: the loop asks for s1, s2 and so on. The fifth row
    // writes nothing, so s5 is the missing one. Moving or inserting a row means renaming the files
    // in the rows after it.
    const Case cases[] = {
        {"only the wave", {{"s1.wav", wave(1, 8000, 100)}}, true, 8000},
        {"ogg before wave", {{"s2.ogg", ogg(1, 22050, 2000)}, {"s2.wav", wave(1, 8000, 100)}}, true, 22050},
        {"a broken ogg falls through", {{"s3.ogg", garbage}, {"s3.wav", wave(1, 11025, 100)}}, true, 11025},
        {"a bare file without extension is not a sound", {{"s4", wave(1, 8000, 100)}}, false, 0},
        {"nothing at all", {}, false, 0},
        {"only broken files", {{"s6.ogg", garbage}, {"s6.wav", garbage}}, false, 0},
    };
    // One manager and one slot serve all rows. The fourth row therefore fails on a slot that the
    // third row filled, which also shows that a failed load empties it.
    SoundManager manager;
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        for (const auto& [name, bytes] : c.files)
            write(name, bytes);
        const std::u16string name = path("s" + std::to_string(++n));
        EXPECT_EQ(manager.LoadSample(10, name, 50), c.loads);
        EXPECT_EQ(manager.IsSampleIdFree(10), !c.loads);
        if (c.loads) {
            EXPECT_EQ(manager.GetSampleSound(10)->format().samplesPerSec, c.rate);
            // Two copies per loaded sound is also what the buffer counts in
            // ReleaseAndShutdownFreeEveryBuffer rely on.
            EXPECT_EQ(manager.GetSampleSound(10)->copyCount(), 2);
            EXPECT_FALSE(manager.GetSampleSound(10)->isLooping());
            // The slot keeps the name as it was asked for, without the extension that was tried.
            // FindOrLoadSample compares against this name later.
            EXPECT_EQ(manager.GetSampleName(10), ToNarrow(name));
        } else {
            EXPECT_EQ(manager.GetSampleSound(10), nullptr);
            EXPECT_EQ(manager.GetSampleVolume(10), 0);
        }
    }
}

TEST_F(SoundManagerTest, SoundsAreFoundInAnAddedArchive) {
    const std::vector<uint8_t> archive = tar({{"sounds/ding.wav", wave(1, 16000, 200)}});
    const std::string archivePath = folder_.write("sounds.tar", text(archive));
    // Archives stay for the rest of the program (removing them also drops the plain-folder
    // lookup the other tests use); the name is used by no other test.
    ASSERT_EQ(ZResource::addArchive(archivePath.c_str(), 0, nullptr), 0);
    SoundManager manager;
    // The request differs from the archive entry in case, in the slash and by the missing
    // extension, and must still find it. The slot name below keeps the caller's spelling.
    EXPECT_EQ(manager.FindOrLoadSample(u"Sounds\\Ding", 60), 255);
    ASSERT_NE(manager.GetSampleSound(255), nullptr);
    EXPECT_EQ(manager.GetSampleSound(255)->format().samplesPerSec, 16000u);
    EXPECT_EQ(manager.GetSampleName(255), "Sounds\\Ding");
}

TEST_F(SoundManagerTest, LoadingIntoALoadedSlotReplacesItAndAFailureLeavesItFree) {
    SoundManager manager;
    loadClick(manager, 3, 40);
    // The old sound is playing when it is replaced, so the check after the load shows that the new
    // one does not inherit the running state.
    manager.PlaySample(3);
    EXPECT_TRUE(manager.LoadSample(3, beep_, 90));
    EXPECT_EQ(manager.GetSampleSound(3)->format().channels, 2);
    EXPECT_FALSE(manager.IsSamplePlaying(3));
    EXPECT_EQ(manager.GetSampleBaseVolume(3), 90);

    // The old sound is given up even though nothing replaces it: after a failure the slot is free
    // and its base volume is back to 0.
    EXPECT_FALSE(manager.LoadSample(3, path("missing"), 90));
    EXPECT_TRUE(manager.IsSampleIdFree(3));
    EXPECT_EQ(manager.GetSampleBaseVolume(3), 0);
    EXPECT_EQ(manager.FindFreeSampleId(), 255);
}

TEST_F(SoundManagerTest, InvalidIdsAndEmptySlotsAreReportedAndIgnored) {
    struct Case {
        const char* label;
        // Makes one call with the given id and, where the method returns something, checks the
        // fallback value itself.
        std::function<void(SoundManager&, int)> call;
        // Null means that the call must add no line to the trace for an invalid id. For emptyLine,
        // null only skips the trace check, which LoadSample needs because it fills slot 7 instead
        // of complaining.
        const char* invalidLine;
        const char* emptyLine;
    };
    const char* kInvalid = "WARNING : Invalid sample ID.";
    const char* kEmpty = "WARNING : No sound instance for specified sample ID.";
    const char* kEmptyShort = "No sound instance for specified sample ID.";
    const Case cases[] = {
        {"LoadSample", [this](SoundManager& m, int id) { EXPECT_EQ(m.LoadSample(id, click_, 50), id == 7); },
         "LoadSample: WARNING : Invalid sample ID.", nullptr},
        {"PlaySample", [](SoundManager& m, int id) { m.PlaySample(id); }, "Invalid sample ID.", kEmpty},
        {"PlaySampleThrottled", [](SoundManager& m, int id) { m.PlaySampleThrottled(id, 5); }, kInvalid,
         kEmptyShort},
        {"SetSampleVolume", [](SoundManager& m, int id) { m.SetSampleVolume(id, 5); }, kInvalid, kEmptyShort},
        {"AdjustSampleVolume", [](SoundManager& m, int id) { m.AdjustSampleVolume(id, 5); }, kInvalid,
         kEmpty},
        {"GetSampleBaseVolume", [](SoundManager& m, int id) { EXPECT_EQ(m.GetSampleBaseVolume(id), 0); },
         kInvalid, kEmpty},
        {"GetSampleVolume", [](SoundManager& m, int id) { EXPECT_EQ(m.GetSampleVolume(id), 0); }, kInvalid,
         kEmpty},
        {"StopSample", [](SoundManager& m, int id) { m.StopSample(id); }, kInvalid, kEmpty},
        {"PauseSample", [](SoundManager& m, int id) { m.PauseSample(id, true); }, kInvalid, kEmpty},
        {"IsSamplePlaying", [](SoundManager& m, int id) { EXPECT_FALSE(m.IsSamplePlaying(id)); }, kInvalid,
         kEmpty},
        {"GetSampleName", [](SoundManager& m, int id) { EXPECT_EQ(m.GetSampleName(id), ""); }, kInvalid,
         kEmpty},
        {"PlaySampleChained first", [](SoundManager& m, int id) { m.PlaySampleChained(id, 0, 1); }, kInvalid,
         kEmpty},
        {"PlaySampleChained next", [](SoundManager& m, int id) { m.PlaySampleChained(0, id, 1); }, kInvalid,
         kEmpty},
        {"silent ones",
         [](SoundManager& m, int id) {
             m.ReleaseSample(id);
             m.SetSampleLooping(id, 0);
             EXPECT_TRUE(m.IsSampleIdFree(id));
             EXPECT_FALSE(m.IsFading(id));
         },
         nullptr, nullptr},
    };
    SoundManager manager;
    // Slot 0 holds a sound so that each chained row has one good id and one bad one. The bad id
    // must be noticed before the good sound is started or anything is queued.
    loadClick(manager, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // 256 is the first id past the table and -1 the last one before it; the other two are
        // further out, where an unchecked index would land far outside.
        for (int id : {256, -1, 300, 1 << 30}) {
            clearTrace();
            c.call(manager, id);
            const std::vector<std::string> lines = trace_->lines();
            if (c.invalidLine) {
                EXPECT_EQ(tracedCount(c.invalidLine), 1u) << id;
            } else {
                EXPECT_EQ(lines.size(), traceStart_) << "no warning for " << id;
            }
        }
        clearTrace();
        c.call(manager, 7); // valid, empty
        if (c.emptyLine) {
            EXPECT_EQ(tracedCount(c.emptyLine), 1u);
        }
        // The LoadSample row has just filled slot 7. Releasing it gives the next row an empty slot
        // again.
        manager.ReleaseSample(7);
    }
    EXPECT_EQ(manager.GetChainedPlayCount(), 0u) << "a refused chain queues nothing";
    EXPECT_FALSE(manager.IsSamplePlaying(0)) << "a refused chain plays nothing";
    EXPECT_EQ(manager.FindFreeSampleId(), 255);
}

TEST_F(SoundManagerTest, VolumesAreLimitedToTheRange) {
    SoundManager manager;
    struct Case {
        int load;
        // INT_MIN is the marker for no call, so it can't be used as a tested set value. It is an
        // ordinary input in the adjust column.
        int set;    // INT_MIN: not set
        int adjust; // applied after the set
        int base;
        int current;
    };
    // Only the load sets the base; set and adjust move the current volume. In the row 50, -4, 7
    // the set is cut to 0 at once, so the adjust ends at 7 and not at 3. In the last row 90 +
    // INT_MAX does not fit an int, and the result must still be 100 rather than a wrapped negative
    // cut to 0.
    const Case cases[] = {
        {150, INT_MIN, 0, 100, 100}, {-5, INT_MIN, 0, 0, 0},     {50, 20, -30, 50, 0},
        {50, 20, 200, 50, 100},      {50, 120, 0, 50, 100},      {50, -4, 7, 50, 7},
        {50, 10, INT_MIN, 50, 0},    {50, 90, INT_MAX, 50, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.load << " " << c.set << " " << c.adjust);
        ASSERT_TRUE(manager.LoadSample(1, click_, c.load));
        if (c.set != INT_MIN)
            manager.SetSampleVolume(1, c.set);
        manager.AdjustSampleVolume(1, c.adjust);
        EXPECT_EQ(manager.GetSampleBaseVolume(1), c.base);
        EXPECT_EQ(manager.GetSampleVolume(1), c.current);
        EXPECT_EQ(manager.GetSampleSound(1)->volume(), c.current) << "the sound gets the slot volume";
    }
}

TEST_F(SoundManagerTest, ThrottledPlaysKeepTheMinimumInterval) {
    SoundManager manager;
    loadClick(manager, 4);
    // Stops the sound first, so that a true result can only come from this attempt and not from an
    // earlier play that is still running. An attempt that is held back leaves the recorded start
    // as it was.
    auto playsNow = [&manager](int minimum) {
        manager.StopSample(4);
        manager.PlaySampleThrottled(4, minimum);
        return manager.IsSamplePlaying(4);
    };
    EXPECT_TRUE(playsNow(50)) << "an id never started plays";
    // The first start was recorded at update 0. The interval must be exceeded, not just reached:
    // at update 50 the difference is 50 and the play is held back, at 51 it goes through.
    for (int i = 0; i < 50; ++i)
        manager.Update();
    EXPECT_FALSE(playsNow(50)) << "started 50 updates ago";
    manager.Update();
    EXPECT_TRUE(playsNow(50)) << "started 51 updates ago";
    // The last start was at 51, so at 52 the difference is 1, which is not more than 1. At 53 it
    // is 2 and the sound plays.
    manager.Update();
    EXPECT_FALSE(playsNow(1)) << "the last start moved the recorded value";
    manager.Update();
    EXPECT_TRUE(playsNow(1));
    // The recorded start is now the current update, which makes the difference 0. That is not more
    // than 0, but it is more than -1.
    manager.PlaySample(4); // a plain play records too
    EXPECT_FALSE(playsNow(0));
    EXPECT_TRUE(playsNow(-1)) << "a negative minimum never holds a play back";
}

TEST_F(SoundManagerTest, DelayedPlaysFireAfterTheirWait) {
    struct Case {
        int wait;
        int firesAt; // the Update that plays it, 0 for never
    };
    // A wait of n fires on Update n + 1, so 0 plays on the next Update and not inside the call.
    // The -1 row stays last because its entry is never removed and would be counted in the rows
    // after it.
    const Case cases[] = {{0, 1}, {1, 2}, {2, 3}, {-1, 0}};
    SoundManager manager;
    loadClick(manager, 9);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wait);
        manager.StopSample(9);
        manager.PlaySampleDelayed(9, c.wait);
        EXPECT_FALSE(manager.IsSamplePlaying(9));
        for (int update = 1; update <= 5; ++update) {
            manager.Update();
            EXPECT_EQ(manager.IsSamplePlaying(9), c.firesAt != 0 && update >= c.firesAt) << update;
        }
        EXPECT_EQ(manager.GetDelayedPlayCount(), c.firesAt ? 0u : 1u);
    }
}

TEST_F(SoundManagerTest, DelayedPlaysAreRecordedAndBadOnesWarnWhenTheyFire) {
    SoundManager manager;
    loadClick(manager, 9);
    // An invalid id, an empty slot and a good one are queued in that order. The good play comes
    // last to show that the bad ones before it do not stop the queue from being worked off.
    manager.PlaySampleDelayed(300, 0);
    manager.PlaySampleDelayed(8, 0);
    manager.PlaySampleDelayed(9, 0);
    EXPECT_EQ(manager.GetDelayedPlayCount(), 3u) << "ids are tested when the play fires";
    EXPECT_FALSE(traced("WARNING : Invalid sample ID."));
    manager.Update();
    EXPECT_TRUE(traced("WARNING : Invalid sample ID."));
    EXPECT_TRUE(traced("WARNING : No sound instance for specified sample ID."));
    EXPECT_TRUE(manager.IsSamplePlaying(9));
    EXPECT_EQ(manager.GetDelayedPlayCount(), 0u);
    manager.StopSample(9);
    // No Update has run since the delayed play fired, so the difference is 0 and a minimum of 10
    // must hold this play back.
    manager.PlaySampleThrottled(9, 10);
    EXPECT_FALSE(manager.IsSamplePlaying(9)) << "the delayed start was recorded";
}

TEST_F(SoundManagerTest, ChainedPlaysStartAfterTheFirstSoundFallsSilent) {
    struct Case {
        int wait;
        int silentUpdate; // the silent Update that starts the next sound, 0 for never
    };
    // The wait counts silent Updates and the next sound starts on the last of them: 3 starts it on
    // the third. A wait of 0 does not mean at once; such an entry never fires and stays queued.
    const Case cases[] = {{1, 1}, {3, 3}, {0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wait);
        // A new manager per row keeps the recorded starts and the entry left by a wait of 0 out of
        // the other rows.
        SoundManager manager;
        loadClick(manager, 1);
        ASSERT_TRUE(manager.LoadSample(2, beep_, 80));
        manager.PlaySampleChained(1, 2, c.wait);
        EXPECT_TRUE(manager.IsSamplePlaying(1));
        EXPECT_FALSE(manager.IsSamplePlaying(2));
        for (int i = 0; i < 5; ++i)
            manager.Update();
        EXPECT_FALSE(manager.IsSamplePlaying(2)) << "the wait only runs while the first is silent";
        manager.StopSample(1);
        for (int update = 1; update <= 5; ++update) {
            manager.Update();
            EXPECT_EQ(manager.IsSamplePlaying(2), c.silentUpdate != 0 && update >= c.silentUpdate) << update;
        }
        EXPECT_EQ(manager.GetChainedPlayCount(), c.silentUpdate ? 0u : 1u);
        // The first play is not recorded; the chained one is.
        manager.StopSample(1);
        // Only a few Updates have passed, far fewer than 1000, so this play can get through only
        // if no start was recorded for slot 1. Slot 2 gets the same test below with the opposite
        // result.
        manager.PlaySampleThrottled(1, 1000);
        EXPECT_TRUE(manager.IsSamplePlaying(1));
        if (c.silentUpdate) {
            manager.StopSample(2);
            manager.PlaySampleThrottled(2, 1000);
            EXPECT_FALSE(manager.IsSamplePlaying(2));
        }
    }
}

TEST_F(SoundManagerTest, AChainOutlivesTheReleaseOfItsFirstSound) {
    SoundManager manager;
    loadClick(manager, 1);
    ASSERT_TRUE(manager.LoadSample(2, beep_, 80));
    // The chain follows the sound it started, not the slot number. Otherwise the new sound playing
    // in slot 1 would keep the chain waiting. With the first sound gone, both Updates count as
    // silent and the second one starts slot 2.
    manager.PlaySampleChained(1, 2, 2);
    manager.ReleaseSample(1);
    ASSERT_TRUE(manager.LoadSample(1, beep_, 80)) << "a new sound in the same slot is not the chained one";
    manager.PlaySample(1);
    manager.Update();
    EXPECT_FALSE(manager.IsSamplePlaying(2));
    manager.Update();
    EXPECT_TRUE(manager.IsSamplePlaying(2)) << "a released first sound counts as silent";

    // Now the next sound is the one released. The chain still fires on its first silent Update,
    // finds slot 2 empty, warns and is removed instead of being tried again.
    manager.PlaySampleChained(1, 2, 1);
    manager.ReleaseSample(2);
    manager.StopSample(1);
    manager.Update();
    EXPECT_TRUE(traced("WARNING : No sound instance for specified sample ID."));
    EXPECT_EQ(manager.GetChainedPlayCount(), 0u);
}

TEST_F(SoundManagerTest, FindsIdsByNameAndFreeSlots) {
    SoundManager manager;
    EXPECT_EQ(manager.FindOrLoadSample(click_, 30), 255);
    EXPECT_EQ(manager.FindOrLoadSample(beep_, 30), 254);
    ZSound* first = manager.GetSampleSound(255);
    EXPECT_EQ(manager.FindOrLoadSample(click_, 99), 255) << "a loaded name is not loaded again";
    EXPECT_EQ(manager.GetSampleSound(255), first);
    EXPECT_EQ(manager.GetSampleBaseVolume(255), 30);
    EXPECT_EQ(manager.FindOrLoadSample(path("missing"), 30), -1);
    EXPECT_TRUE(manager.IsSampleIdFree(253));
    // The name search runs before any load and goes from slot 0 upwards, unlike the search for a
    // free slot. An empty name equals the name of an empty slot, so the returned id has no sound
    // behind it.
    EXPECT_EQ(manager.FindOrLoadSample(u"", 30), 0) << "the first slot with an empty name";
    EXPECT_TRUE(manager.IsSampleIdFree(0)) << "without loading";
    EXPECT_EQ(manager.FindFreeSampleId(), 253);

    clearTrace();
    EXPECT_TRUE(manager.IsSampleIdFree(300));
    EXPECT_TRUE(manager.IsSampleIdFree(-1));
    EXPECT_EQ(trace_->lines().size(), traceStart_) << "no warning for a free test";
    EXPECT_FALSE(manager.IsSampleIdFree(254));
}

TEST_F(SoundManagerTest, AFullTableHasNoFreeId) {
    SoundManager manager;
    for (int id = 0; id < SoundManager::kSlotCount; ++id)
        loadClick(manager, id);
    EXPECT_EQ(manager.FindFreeSampleId(), -1);
    EXPECT_EQ(manager.FindOrLoadSample(beep_, 50), -1);
    // All slots carry the same name here, and the lowest match wins. A known name is found even
    // when the table has no room left.
    EXPECT_EQ(manager.FindOrLoadSample(click_, 50), 0);
    manager.ReleaseSample(17);
    EXPECT_EQ(manager.FindOrLoadSample(beep_, 50), 17);
}

TEST_F(SoundManagerTest, PauseAndStop) {
    SoundManager manager;
    loadClick(manager, 5);
    loadClick(manager, 6);
    manager.SetSampleLooping(5, 0);
    EXPECT_TRUE(manager.GetSampleSound(5)->isLooping());
    manager.SetSampleLooping(6, 1);
    EXPECT_TRUE(manager.GetSampleSound(6)->isLooping()) << "the second argument does not matter";
    manager.SetSampleLooping(7, 0); // empty slot: nothing

    manager.PlaySample(5);
    // A looping sound keeps its paused state and goes on when the pause is lifted. The sound in
    // slot 8 below does not loop, so a pause ends it and leaves nothing to resume.
    manager.PauseSample(5, true);
    EXPECT_FALSE(manager.IsSamplePlaying(5));
    EXPECT_TRUE(manager.GetSampleSound(5)->isPaused());
    manager.PauseSample(5, false);
    EXPECT_TRUE(manager.IsSamplePlaying(5));

    loadClick(manager, 8); // not looping: a pause stops it
    manager.PlaySample(8);
    manager.PauseSample(8, true);
    EXPECT_FALSE(manager.IsSamplePlaying(8));
    EXPECT_FALSE(manager.GetSampleSound(8)->isPaused());

    manager.PlaySample(6);
    manager.PlaySample(8);
    manager.StopAllSamples();
    for (int id : {5, 6, 8})
        EXPECT_FALSE(manager.IsSamplePlaying(id)) << id;
}

TEST_F(SoundManagerTest, FadesAndMutingWithoutLoopingEntries) {
    SoundManager manager;
    loadClick(manager, 2);
    manager.PlaySample(2);
    // The loop check comes first, so both directions of the speed are refused with the same
    // warning and no fade is entered.
    for (float speed : {1.0f, -1.0f}) {
        clearTrace();
        manager.FadeOutSample(2, speed);
        EXPECT_TRUE(traced("WARNING : Trying to fade out a not looping sample."));
        EXPECT_FALSE(manager.IsFading(2));
    }
    manager.CancelFade(2);
    manager.SetMuted(false);
    EXPECT_EQ(manager.GetMuteCount(), 0) << "never below 0";
    // Mutes are counted: two on and one off leave 1, so the manager is still muted when the volume
    // is read below.
    manager.SetMuted(true);
    manager.SetMuted(true);
    manager.SetMuted(false);
    EXPECT_EQ(manager.GetMuteCount(), 1);
    EXPECT_EQ(manager.GetSampleSound(2)->volume(), 80) << "muting touches only looping entries";
    manager.Update();
    EXPECT_TRUE(manager.IsSamplePlaying(2));
}

TEST_F(SoundManagerTest, LoadingWakesTheEngineAndAnInactiveApplicationSleepsAgain) {
    FakeHost host;
    Ruba::SoundHost::Install(&host);
    SoundManager manager;
    loadClick(manager, 1);
    manager.SetSampleLooping(1, 0);
    manager.PlaySample(1);
    // Going back to false after true shows that the result depends on the host's state at each
    // load, not on an earlier round.
    for (bool active : {false, true, false}) {
        SCOPED_TRACE(active);
        host.active = active;
        // Each round starts with the engine asleep. The load has to wake it, and it is put back to
        // sleep only if the host says the application is inactive.
        ZSound::suspendAll();
        EXPECT_TRUE(manager.LoadSample(2, beep_, 50)) << "loads succeed while suspended";
        EXPECT_EQ(ZSound::allSuspended(), !active);
        EXPECT_EQ(manager.IsSamplePlaying(1), active) << "the playing loop was woken only when active";
        // Undoes a suspend left by an inactive round, so it doesn't reach the next round or, since
        // it is process-wide, the next test.
        ZSound::resumeAll();
    }
}

TEST_F(SoundManagerTest, ReleaseAndShutdownFreeEveryBuffer) {
    // The device must be running before its buffers can be counted, and building a manager starts
    // it. The probe loads nothing, so the count is a clean baseline.
    const size_t before = [] {
        SoundManager probe; // starts the device
        return Platform::SoundDevice::current()->liveBufferCount();
    }();
    {
        SoundManager manager;
        for (int id : {0, 100, 255})
            loadClick(manager, id);
        manager.PlaySample(100);
        // Three sounds with two copies each give 6 buffers. Releasing one of them, even while it
        // plays, takes away 2 and leaves 4.
        EXPECT_EQ(Platform::SoundDevice::current()->liveBufferCount(), before + 6);
        manager.ReleaseSample(100);
        EXPECT_EQ(Platform::SoundDevice::current()->liveBufferCount(), before + 4);
        EXPECT_EQ(manager.GetSampleName(100), "");
        EXPECT_EQ(manager.GetSampleBaseVolume(100), 0);
        manager.ReleaseAllSamples();
        EXPECT_EQ(Platform::SoundDevice::current()->liveBufferCount(), before);
        for (int id : {0, 100, 255})
            loadClick(manager, id);
    }
    EXPECT_EQ(Platform::SoundDevice::current()->liveBufferCount(), before) << "the destructor releases all";
}

TEST_F(SoundManagerTest, TwoThreadsKeepTheTablesWhole) {
    SoundManager manager;
    constexpr int kIds = 8;
    auto loader = [&] {
        for (int round = 0; round < 40; ++round)
            for (int id = 0; id < kIds; ++id) {
                // Even rounds load the stereo sound and odd ones the mono sound, so a loaded slot
                // keeps changing its contents while the other thread releases and plays it.
                manager.LoadSample(id, round % 2 ? click_ : beep_, 50 + id);
                manager.PlaySampleChained(id, (id + 1) % kIds, 1);
                manager.PlaySampleDelayed(id, round % 3);
                manager.Update();
            }
    };
    auto other = [&] {
        for (int round = 0; round < 40; ++round)
            for (int id = 0; id < kIds; ++id) {
                manager.ReleaseSample(id);
                manager.PlaySampleThrottled(id, 2);
                manager.SetSampleLooping(id, 0);
                manager.SetSampleVolume(id, round);
                manager.StopSample(id);
                // May also fill a slot from the top of the table when no slot holds this name at
                // that moment. The final check therefore covers all slots, not just the first
                // eight.
                manager.FindOrLoadSample(click_, 40);
                manager.Update();
            }
    };
    std::thread a(loader);
    std::thread b(other);
    a.join();
    b.join();
    // Both threads call Update once per id and round: 2 * 40 * 8 = 640. A lost increment would
    // show up here.
    EXPECT_EQ(manager.GetUpdateCount(), 2 * 40 * kIds);
    for (int id = 0; id < SoundManager::kSlotCount; ++id) {
        // Sound pointers are used only after both joins. While the threads run, a release could
        // free the sound behind such a pointer.
        const bool free = manager.IsSampleIdFree(id);
        EXPECT_EQ(free, manager.GetSampleSound(id) == nullptr) << id;
        if (!free) {
            EXPECT_TRUE(manager.GetSampleSound(id)->isLoaded()) << id;
            EXPECT_NE(manager.GetSampleName(id), "") << id;
        }
    }
    manager.StopAllSamples();
    // Works off plays that are still queued. The longest delay is 2, which fires on the third
    // Update, so ten are enough for the delayed ones.
    for (int i = 0; i < 10; ++i)
        manager.Update();
}

} // namespace
