// Input recording and playback: the files a recording writes, what a playback refuses, how
// recorded input and random numbers come back, and whole recorded play-throughs replayed with
// and without a sound device.
#include "GameAppTestSupport.h"

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>

#include "engine/window/ZWindow.h"
#include "framework/app/AppWidgetManager.h"
#include "framework/math/RandomGenerator.h"
#include "framework/particles/ParticleGlobals.h"
#include "game/foundation/app/GameEntry.h"
#include "game/foundation/profiles/ProfileNames.h"
#include "game/foundation/recording/CDigestTrail.h"
#include "game/foundation/recording/RecordingFiles.h"
#include "platform/d3d9/Seams9.h"
#include "platform/system/FileLock.h"
#include "platform/window/InputInjection.h"

using namespace gameapptest;

namespace {

// Builds a minimal profiles file holding one user who is also the active one. The encoded name
// goes into both places, so active_user always refers to the entry that follows. ActiveName() then
// gives back the plain name, which is how the tests tell "Ann" from "Bob".
std::string Profiles(const std::string& name) {
    const std::string codes = EncodeProfileName(ToWide(name));
    return "<root active_user=\"" + codes + "\"><user name=\"" + codes +
           "\"><flags/><level_results/></user></root>";
}

// Fixture for tests that drive a game step by step through UpdateTick(). Both helpers go through
// app, so Start() has to come first.
class PlaybackTest : public GameAppTest {
protected:
    // Gives null when the current board is not a TestBoard, since the dynamic_cast then fails.
    // Callers use the result unchecked, so switch to a test board before asking, and ask again
    // after another switch.
    TestBoard* Board() {
        return dynamic_cast<TestBoard*>(static_cast<CBoardSwitcher&>(*app).GetCurrentBoard());
    }
    std::string ActiveName() { return ToNarrow(app->GetProfileManager()->GetActiveProfileName()); }
};

// With 00 and 01 taken, the next number is 02. The files are checked without a single update or a
// shutdown in between, so BeginRecording() itself must have created them.
TEST_F(PlaybackTest, ARecordingTakesTheNextFreeNumberAndIsOnDiskAtOnce) {
    data.write("record_00.xml", "<root/>");
    data.write("record_01.xml", "<root/>");
    Ruba::CGameApp& game = Start();
    game.SetRecording(true);
    game.BeginRecording();
    EXPECT_EQ(game.GetRecordingName(), "record_02");
    EXPECT_TRUE(std::filesystem::exists(DataFile("record_02.xml")));
    EXPECT_TRUE(std::filesystem::exists(DataFile("record_02_profiles.xml")));
    // The randoms file starts with a four-byte count, followed by four bytes per number. With
    // nothing drawn yet, only the zero count is there.
    EXPECT_EQ(ReadFile(DataFile("record_02_randoms.rnd")), std::string(4, '\0')) << "no draws yet";
    EXPECT_EQ(ReadFile(DataFile("record_02_digest.txt")), "ravenmoor-digest 1 every 10\n");
}

// Occupying record_NN.xml alone is enough to make a number count as taken. The shutdown before the
// last checks matters because a recording is also saved there, and a refused one must not reach
// record_99 by that way either.
TEST_F(PlaybackTest, WhenEveryNumberIsTakenNothingIsRecordedOrOverwritten) {
    for (int n = 0; n < 100; ++n)
        data.write(RecordingName(n) + ".xml", "<root keep=\"yes\"/>");
    Ruba::CGameApp& game = Start();
    game.SetRecording(true);
    game.BeginRecording();
    EXPECT_FALSE(game.IsRecording());
    EXPECT_TRUE(BoxShown("Every recording number from 00 to 99 is taken"));
    game.OnShutdown();
    EXPECT_EQ(ReadFile(DataFile("record_99.xml")), "<root keep=\"yes\"/>");
    EXPECT_FALSE(std::filesystem::exists(DataFile("record_99_randoms.rnd")));
}

// Two refusals: number 7 has no files and fails without a message, number 1 has a randoms file
// that is too short. Number 1 also brings profiles with Bob active, so finding Ann afterwards
// shows that a failed load does not leave the recording's profiles in use.
TEST_F(PlaybackTest, ARecordingThatCannotBePlayedLeavesThePlayersProfiles) {
    user.write("profiles.xml", Profiles("Ann"));
    data.write("record_01.xml", "<root><mouse_move cnt=\"1\" x=\"2\" y=\"3\"/></root>");
    data.write("record_01_profiles.xml", Profiles("Bob"));
    // The count bytes need the explicit length 4, because a string made from the bare literal
    // would stop at its first zero byte. They announce 5 numbers, low byte first, while the 8
    // bytes after them hold only 8 / 4 = 2.
    data.write("record_01_randoms.rnd", std::string("\x05\x00\x00\x00", 4) + std::string(8, '\0'));
    struct Case {
        int number;
        const char* box; // null: no message
    };
    for (const Case& c : {Case{7, nullptr}, Case{1, "announces 5 values but holds 2"}}) {
        Start();
        // Messages from the start or from the previous case would spoil the check below, which
        // takes an empty list to mean that LoadRecording() showed nothing.
        Platform::clearRecordedMessageBoxes();
        app->SetPlayingBack(true);
        EXPECT_FALSE(app->LoadRecording(c.number));
        EXPECT_FALSE(app->IsPlayingBack());
        EXPECT_EQ(ActiveName(), "Ann");
        EXPECT_EQ(app->GetPlaybackVerdict(), Ruba::CGameApp::PlaybackVerdict::kEndedEarly);
        EXPECT_EQ(c.box != nullptr, !Platform::recordedMessageBoxes().empty());
        if (c.box != nullptr) {
            EXPECT_TRUE(BoxShown(c.box));
        }
        // Each case starts a game of its own. The global pointer is cleared together with the
        // owner, so the next Start() does not find it pointing at a destroyed game.
        app.reset();
        gApp = nullptr;
    }
}

// An event's cnt is the number of updates already made when it came, so cnt 0 is replayed by the
// first UpdateTick() and cnt 2 by the third. The last press carries no click attribute and must
// still reach the board.
TEST_F(PlaybackTest, RecordedInputIsReplayedBeforeTheUpdateItCameBefore) {
    data.write("record_00.xml", "<root>"
                                "<mouse_move cnt=\"0\" x=\"700\" y=\"40\"/>"
                                "<mouse_down cnt=\"0\" x=\"701\" y=\"41\" click=\"1\"/>"
                                "<mouse_up cnt=\"0\" x=\"701\" y=\"41\" click=\"1\"/>"
                                "<key_char cnt=\"2\" char=\"120\"/>"
                                "<active cnt=\"3\" value=\"0\"/>"
                                "<active cnt=\"5\" value=\"1\"/>"
                                "<mouse_down cnt=\"6\" x=\"5\" y=\"6\"/>"
                                "</root>");
    Ruba::CGameApp& game = Start();
    // Counts the updates that moved the fader. It serves further down as the sign of whether an
    // update did its work or was made in the background.
    int faderSteps = 0;
    game.SetFaderHooks([&] { ++faderSteps; }, nullptr);
    game.SetPlayingBack(true);
    ASSERT_TRUE(game.LoadRecording(0));
    static_cast<CBoardSwitcher&>(game).SwitchToBoard("data/town/town.xml");
    TestBoard* board = Board();

    // Events of one update all come back before that update, in their order.
    game.UpdateTick();
    // The position counts events consumed, not updates: the move, the press and the release with
    // cnt 0 make 3 of the 7 recorded.
    EXPECT_EQ(game.GetReplayPosition(), 3u);
    ASSERT_EQ(board->mDowns.size(), 1u);
    EXPECT_EQ(game.GetWidgetManager()->GetLastPointerX(), 701);
    EXPECT_EQ(gMouseX, 701);
    // A replayed press reaches the widgets only; the pressed look of the pointer is the real
    // mouse's.
    EXPECT_TRUE(gCursorPressTimers.empty());
    // The second update has no event of its own, so nothing may be typed yet. The third one takes
    // the event with cnt 2, whose character 120 is "x".
    game.UpdateTick();
    EXPECT_EQ(board->mTyped, "");
    game.UpdateTick();
    EXPECT_EQ(board->mTyped, "x");

    // Real pointer input reaches nothing during a playback; real keys still do.
    const Platform::WindowHandle window = game.GetWindow()->getWindowHandle();
    // Move, click and text are injected together. The "y" arriving on the board proves that the
    // injected input was processed, so the unchanged number of presses means the click was held
    // back, not merely still waiting.
    Platform::injectMouseMove(window, 100, 100);
    Platform::injectClick(window, Platform::MouseButton::Left);
    Platform::injectText(window, "y");
    game.GetWindow()->processEvents();
    game.ProcessInputMessages(0);
    EXPECT_EQ(board->mDowns.size(), 1u);
    EXPECT_EQ(board->mTyped, "xy");
    EXPECT_FLOAT_EQ(gCursorPressTimers[game.GetCursorMode()], 0.1f) << "the real press shows on the pointer";

    // The recorded focus, not the window's: updates 4 and 5 were made in the background.
    const int before = faderSteps;
    // The fourth update takes the event with cnt 3 and loses the focus before it runs; the fifth
    // has no event and stays in the background. The sixth takes cnt 5 first, so it already runs in
    // the foreground and the fader moves exactly one step.
    game.UpdateTick();
    EXPECT_FALSE(game.IsActive());
    game.UpdateTick();
    EXPECT_EQ(faderSteps, before);
    game.UpdateTick();
    EXPECT_TRUE(game.IsActive());
    EXPECT_EQ(faderSteps, before + 1);
    game.UpdateTick();
    ASSERT_EQ(board->mDowns.size(), 2u);
    EXPECT_EQ(board->mDowns[1], std::make_pair(5, 6));
}

TEST_F(PlaybackTest, RecordedRandomNumbersAreKeptInsideWhatTheCallerAskedForAndRunningOutEndsThePlayback) {
    data.write("record_00.xml", "<root/>");
    // Seven numbers for the seven calls below, in order. For RecordedRandomInt(10), 2.7 is cut to
    // 2, the not-a-number and -5 give 0, and 1e9 gives 9, as the limit itself is excluded. For
    // RecordedRandomFloat(4), 1e9 gives 4, as there the limit is included, -3 gives 0, and
    // infinity gives 0 rather than the limit.
    const std::vector<float> values = {2.7f, std::nanf(""), -5.0f, 1e9f, 1e9f, -3.0f, INFINITY};
    data.write("record_00_randoms.rnd", EncodeRandoms(values));
    Ruba::CGameApp& game = Start();
    game.SetPlayingBack(true);
    ASSERT_TRUE(game.LoadRecording(0));
    // A copy of the generator's state, taken before the draws. Both yield the same next value only
    // if none of the calls in between advanced gRandom.
    RandomGenerator framework = gRandom;
    EXPECT_EQ(static_cast<CRandomSource&>(game).RecordedRandomInt(10), 2);
    EXPECT_EQ(static_cast<CRandomSource&>(game).RecordedRandomInt(10), 0);
    EXPECT_EQ(static_cast<CRandomSource&>(game).RecordedRandomInt(10), 0);
    EXPECT_EQ(static_cast<CRandomSource&>(game).RecordedRandomInt(10), 9);
    EXPECT_FLOAT_EQ(static_cast<CRandomSource&>(game).RecordedRandomFloat(4.0f), 4.0f);
    EXPECT_FLOAT_EQ(static_cast<CRandomSource&>(game).RecordedRandomFloat(4.0f), 0.0f);
    EXPECT_FLOAT_EQ(static_cast<CRandomSource&>(game).RecordedRandomFloat(4.0f), 0.0f);
    // Using up the last recorded number does not end the playback; only asking for an eighth one
    // does.
    EXPECT_TRUE(game.IsPlayingBack());
    // Read from the recording, the numbers leave the framework generator where it was: a
    // value taken from it directly is not the one the recording took there.
    EXPECT_EQ(gRandom.Next(), framework.Next());

    // One more than recorded: the playback ends, said so, and the game draws for itself.
    const int live = static_cast<CRandomSource&>(game).RecordedRandomInt(1000);
    EXPECT_FALSE(game.IsPlayingBack());
    EXPECT_EQ(game.GetPlaybackVerdict(), Ruba::CGameApp::PlaybackVerdict::kEndedEarly);
    EXPECT_TRUE(BoxShown("has no more random numbers"));
    EXPECT_GE(live, 0);
    EXPECT_LT(live, 1000);
}

// The player's file has Ann active and the recording's has Bob, so the active name tells which one
// is loaded. A flag change, an update and a shutdown then give the game its occasions to save.
TEST_F(PlaybackTest, APlaybackNeverWritesThePlayersProfiles) {
    user.write("profiles.xml", Profiles("Ann"));
    const std::string before = ReadFile(UserFile("profiles.xml"));
    data.write("record_00.xml", "<root/>");
    data.write("record_00_profiles.xml", Profiles("Bob"));
    Ruba::CGameApp& game = Start();
    game.SetPlayingBack(true);
    ASSERT_TRUE(game.LoadRecording(0));
    EXPECT_EQ(ActiveName(), "Bob");
    // During a playback the profile manager works on another file, which must lie outside the
    // player's folder.
    const std::u16string scratch = game.GetProfileManager()->GetProfilesFile();
    EXPECT_EQ(ToNarrow(scratch).find(user.path()), std::string::npos);
    static_cast<CProfileSource&>(game).GetActiveProfile()->SetFlag("stars_count", "5", true);
    game.UpdateTick();
    game.OnShutdown();
    EXPECT_EQ(ReadFile(UserFile("profiles.xml")), before);
    // Finding the flag in the other file shows that the profiles really were saved. Without it,
    // the unchanged player's file could just mean that nothing was written at all.
    EXPECT_NE(ReadFile(ToNarrow(scratch)).find("stars_count"), std::string::npos);
}

// An empty or blank text is valid and means no holds. Errors about a single entry name its
// position, counted from 1: in "10,,20" the empty entry is update 2, and in "10,20," the end after
// the comma is update 3. Errors about the order name the values instead, and equal neighbours are
// refused too. The largest accepted number is 2147483647, the top of a 32-bit int.
TEST(HoldListTest, AscendingPositiveUpdatesAreReadAndAnythingElseIsRefused) {
    struct Case {
        const char* text;
        std::vector<int> updates; // empty with an error text: refused
        const char* error;
    };
    const Case cases[] = {
        {"", {}, nullptr},
        {"  ", {}, nullptr},
        {"150", {150}, nullptr},
        {"1,2,3", {1, 2, 3}, nullptr},
        {" 40 , 900,1200 ", {40, 900, 1200}, nullptr},
        {"2147483647", {2147483647}, nullptr},
        {"abc", {}, "update 1 is not a whole number"},
        {"12x", {}, "update 1 is not a whole number"},
        {"-5", {}, "update 1 is not a whole number"},
        {"1.5", {}, "update 1 is not a whole number"},
        {"10,,20", {}, "update 2 is not a whole number"},
        {"10,20,", {}, "update 3 is not a whole number"},
        {",10", {}, "update 1 is not a whole number"},
        {"10 20", {}, "update 1 is not a whole number"},
        {"0", {}, "update 1 is 0"},
        {"5,0", {}, "update 2 is 0"},
        {"20,10", {}, "update 10 does not come after 20"},
        {"10,10", {}, "update 10 does not come after 10"},
        {"2147483648", {}, "update 1 is too large"},
        {"1,99999999999999999999", {}, "update 2 is too large"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.text);
        // The starting 7 must vanish in refused cases as well, since these expect an empty list: a
        // caller never keeps old or half-read holds.
        std::vector<int> updates = {7}; // whatever was there goes
        std::string error;
        EXPECT_EQ(CGameTestHooks::ParseHoldList(test.text, &updates, &error), test.error == nullptr);
        EXPECT_EQ(updates, test.updates);
        if (test.error != nullptr) {
            EXPECT_NE(error.find(test.error), std::string::npos) << error;
            EXPECT_NE(error.find(test.text), std::string::npos) << "the value is quoted: " << error;
        }
    }
}

// Each hold goes through the same steps: the update counter stops at the given number, the marker
// appears once the held frame has been presented three times, and removing the marker lets the
// updates go on to the next hold.
TEST_F(PlaybackTest, HoldsComeInTurnEachReleasedByRemovingTheMarkerOfItsPresentedFrame) {
    hooks.holdAt = {5, 8};
    hooks.holdMarker = user.file("held");
    Ruba::CGameApp& game = Start();
    // Drawing the widgets and rendering the frame together make one presented frame. No update is
    // made here, so frames can go on while the counter is held.
    const auto present = [&](int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            game.DrawWidgets(nullptr);
            game.RenderFrame(nullptr, nullptr);
        }
    };
    const auto tick = [&](int updates) {
        for (int update = 0; update < updates; ++update)
            game.UpdateTick();
    };

    // Far more updates are asked for than the first hold allows, so a counter of 5 shows that
    // UpdateTick() returns without advancing it.
    tick(20);
    EXPECT_EQ(game.GetWidgetManager()->GetUpdateCounter(), 5);
    present(2);
    EXPECT_FALSE(std::filesystem::exists(hooks.holdMarker))
        << "not before the held frame has been presented a few times";
    present(1);
    ASSERT_TRUE(std::filesystem::exists(hooks.holdMarker));
    // The marker's content is the held update number, which lets a reader tell one hold from the
    // next.
    EXPECT_EQ(ReadFile(hooks.holdMarker), "5\n");
    tick(5);
    EXPECT_EQ(game.GetWidgetManager()->GetUpdateCounter(), 5) << "held while the marker is there";

    std::filesystem::remove(hooks.holdMarker);
    // Releasing the first hold does not release the second: of these 20 calls only as many count
    // as lead from 5 to 8.
    tick(20);
    EXPECT_EQ(game.GetWidgetManager()->GetUpdateCounter(), 8);
    EXPECT_FALSE(std::filesystem::exists(hooks.holdMarker))
        << "a marker only once this hold's frame is presented";
    present(3);
    EXPECT_EQ(ReadFile(hooks.holdMarker), "8\n");

    // The last hold stays whatever becomes of its marker: the shooting tool ends the run.
    std::filesystem::remove(hooks.holdMarker);
    tick(20);
    EXPECT_EQ(game.GetWidgetManager()->GetUpdateCounter(), 8);
}

// Whole runs through the program entry, as `ravenmoor record` and `ravenmoor play N` make them.
class PlayThroughTest : public GameAppTest {
protected:
    // Prepares runs that can be repeated exactly: the clock is virtual, input comes from a script,
    // and a digest is taken after every update so that a difference shows at the update where it
    // arises. The script mixes presses, typing and a loss of focus so that the recording holds
    // each of these kinds of event.
    void SetUp() override {
        GameAppTest::SetUp();
        hooks.noDrawing = true;
        hooks.virtualClock = true;
        hooks.digestEvery = 1;
        hooks.inputScript = data.write("script.txt", "20 move 900 300\n"
                                                     "30 click 900 300\n"
                                                     "31 click 910 310\n"
                                                     "60 click 1000 200 right\n"
                                                     "80 text ab\n"
                                                     "120 click 50 50\n"
                                                     "300 click 700 100\n"
                                                     "301 move 20 20\n"
                                                     "400 text c\n"
                                                     "450 focus 0\n"
                                                     "470 focus 1\n"
                                                     "500 click 1200 700\n");
    }

    // Plays one run from start to end and returns its exit code. The test boards write into the
    // caller's list while the game runs, so the list has to outlive the call.
    int Run(const std::string& command, CGameTestHooks runHooks, std::vector<std::string>* boards) {
        const int code = RunGame(command, runHooks, [&](Ruba::CGameApp& game) {
            UseTestBoards(game, boards, PlayThroughBehaviour);
        });
        // The virtual clock is switched on again after each run, so whatever the test does before
        // the next one, such as moving the clock on, still works on it.
        Platform::setVirtualClock(true);
        return code;
    }
    // Keeps the lines about boards made and deleted, in their order, and drops the rest of the
    // log. rfind with position 0 can match only at the start of the line, which makes it a prefix
    // test.
    static std::vector<std::string> Made(const std::vector<std::string>& log) {
        std::vector<std::string> made;
        for (const std::string& line : log)
            if (line.rfind("made ", 0) == 0 || line.rfind("deleted ", 0) == 0)
                made.push_back(line);
        return made;
    }
    // Reads the trail of record_00 whichever recording was made last. A failed decode is reported
    // but does not stop the test, as a fatal assertion cannot be used in a function that returns a
    // value; callers therefore check GetEnd() before using it.
    CDigestTrail Trail() {
        CDigestTrail trail;
        std::string error;
        EXPECT_TRUE(CDigestTrail::Decode(ReadFile(DataFile("record_00_digest.txt")), trail, &error)) << error;
        return trail;
    }
    // Records the play-through and returns its trail.
    CDigestTrail Record(std::vector<std::string>& recordLog) {
        // The limit is set on a copy, so it does not carry over into PlayHooks(). The data folder
        // must hold no record_00 at this point: the recording would take the next free number and
        // Trail() would read the old one.
        CGameTestHooks recording = hooks;
        recording.maxUpdates = 600;
        EXPECT_EQ(Run("record", recording, &recordLog), GameExit::kNormal);
        return Trail();
    }
    // The script is cleared so that all input comes from the recording. The run is to end with its
    // playback, and the limit of 5000, far above the 600 recorded updates, only stops a run that
    // fails to do so.
    CGameTestHooks PlayHooks() const {
        CGameTestHooks play = hooks;
        play.inputScript.clear();
        play.endPlayback = true;
        play.maxUpdates = 5000;
        return play;
    }
};

TEST_F(PlayThroughTest, AReplayEndsInTheRecordedStateWithOrWithoutASoundDevice) {
    std::vector<std::string> recordLog;
    const CDigestTrail trail = Record(recordLog);
    ASSERT_TRUE(trail.GetEnd());
    // Record() stops after 600 updates and a digest is taken at each of them, hence 600 digests
    // and an end at update 600.
    EXPECT_EQ(trail.GetEnd()->update, 600);
    EXPECT_EQ(trail.GetDigests().size(), 600u);
    const std::vector<std::string> boards = Made(recordLog);
    EXPECT_EQ(boards.front(), "made data/splashes/splashes.xml");
    EXPECT_NE(std::find(boards.begin(), boards.end(), "made data/town/town.xml"), boards.end());
    const std::string userProfiles = ReadFile(UserFile("profiles.xml"));
    EXPECT_NE(userProfiles.find("typed"), std::string::npos) << "the typing reached the profile";
    // Guards against a play-through that hardly uses random numbers and would prove little. After
    // the four-byte count each number takes four bytes, so the smallest size above 40 is 44, which
    // is ten numbers.
    EXPECT_GT(ReadFile(DataFile("record_00_randoms.rnd")).size(), 40u);
    EXPECT_NE(ReadFile(DataFile("record_00.xml")).find("<key_char cnt="), std::string::npos);
    EXPECT_NE(ReadFile(DataFile("record_00.xml")).find("<active cnt="), std::string::npos);

    for (bool device : {true, false}) {
        SCOPED_TRACE(device ? "with a sound device" : "without a sound device");
        // The sound is shut down before the device's behaviour is switched, so the next run has to
        // open it anew and meets the setting of its own round.
        ZSound::shutdown();
        Platform::SoundDevice::setCreateFails(!device);
        testing::internal::CaptureStdout();
        std::vector<std::string> playLog;
        const int code = Run("play 0", PlayHooks(), &playLog);
        const std::string printed = testing::internal::GetCapturedStdout();
        EXPECT_EQ(code, GameExit::kNormal) << printed;
        EXPECT_NE(printed.find("playback of record_00 matched through update 600"), std::string::npos)
            << printed;
        EXPECT_NE(printed.find("final digest: " + trail.GetEnd()->Format()), std::string::npos) << printed;
        EXPECT_EQ(Made(playLog), boards);
        EXPECT_EQ(ReadFile(UserFile("profiles.xml")), userProfiles) << "the player's profiles are left alone";
    }
}

TEST_F(PlayThroughTest, AReplayThatGoesApartNamesWhereAndWhichPart) {
    std::vector<std::string> recordLog;
    Record(recordLog);
    // The untouched contents are kept because the cases write over these files. Both are restored
    // before each case, so a replay differs from its recording in one respect only.
    const std::string randoms = ReadFile(DataFile("record_00_randoms.rnd"));
    const std::string events = ReadFile(DataFile("record_00.xml"));

    struct Case {
        const char* label;
        std::function<void()> tamper;
        const char* part;
    };
    const Case cases[] = {
        {"a random number changed",
         [&] {
             // Offset 8 skips the four-byte count and the first number, so the second number is
             // the one that changes. The count stays right, and the file still loads; only the
             // replay itself can notice.
             std::string changed = randoms;
             float value = 0.0f;
             std::memcpy(&value, changed.data() + 8, 4);
             value += 1.0f;
             std::memcpy(changed.data() + 8, &value, 4);
             data.write("record_00_randoms.rnd", changed);
         },
         "the random numbers part"},
        {"a click moved",
         [&] {
             // The press at (1000, 200) lands one pixel to the right: the board does the same,
             // but the pointer is elsewhere.
             std::string changed = events;
             // Every event at x 1000 is moved, so press and release stay together. The search
             // begins from the front each time and still ends, because the replaced text no longer
             // matches. The count makes sure that something was changed; otherwise the replay
             // would match and the case would test nothing.
             size_t replaced = 0;
             for (size_t at = changed.find("x=\"1000\""); at != std::string::npos;
                  at = changed.find("x=\"1000\"")) {
                 changed.replace(at, 8, "x=\"1001\"");
                 ++replaced;
             }
             ASSERT_GT(replaced, 0u);
             data.write("record_00.xml", changed);
         },
         "the widgets part"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        data.write("record_00_randoms.rnd", randoms);
        data.write("record_00.xml", events);
        c.tamper();
        testing::internal::CaptureStdout();
        std::vector<std::string> playLog;
        const int code = Run("play 0", PlayHooks(), &playLog);
        const std::string printed = testing::internal::GetCapturedStdout();
        EXPECT_EQ(code, GameExit::kPlaybackDiverged) << printed;
        EXPECT_NE(printed.find(std::string("diverged in ") + c.part), std::string::npos) << printed;
        EXPECT_NE(printed.find("expected: "), std::string::npos) << printed;
    }
}

TEST_F(PlayThroughTest, AScriptedRunEndsTheSameHoweverLongTheStartTook) {
    // A busy machine stretches the real time from the program's start to its switch to the
    // virtual clock, and the clock goes on from there; here the clock stands further on at each
    // start instead. Every run starts from the same profiles and records as record_00.
    namespace fs = std::filesystem;
    // Holds the user folder as it was before the first run. Recording changes the profiles, so
    // later runs would otherwise begin from a different state and end differently for that reason
    // alone.
    testsupport::TempFolder saved;
    std::filesystem::copy(user.path(), saved.path(),
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing);

    std::vector<std::string> ends;
    for (int lateMs : {0, 1, 37, 5000}) {
        SCOPED_TRACE(lateMs);
        // Removes the folder itself along with leftovers of the previous run; the recursive copy
        // creates it again.
        std::filesystem::remove_all(user.path());
        std::filesystem::copy(saved.path(), user.path(), std::filesystem::copy_options::recursive);
        // All four files of the previous recording must go, or the next one would be numbered
        // record_01 and Trail() would decode the old digest. In the first round there is nothing
        // to remove, which is no error.
        for (const char* suffix : {".xml", "_randoms.rnd", "_profiles.xml", "_digest.txt"})
            std::filesystem::remove(DataFile(std::string("record_00") + suffix));
        // The first round adds nothing and gives the end state that the later ones are compared
        // with.
        Platform::advanceVirtualClockMs(lateMs);
        std::vector<std::string> recordLog;
        const CDigestTrail trail = Record(recordLog);
        ASSERT_TRUE(trail.GetEnd());
        ends.push_back(trail.GetEnd()->Format());
    }
    for (size_t run = 1; run < ends.size(); ++run)
        EXPECT_EQ(ends[run], ends.front()) << "run " << run;
}

// Another instance holds the lock: a plain start brings it forward and ends normally, but a
// playback that never ran must not report a match; it says why and ends with its own code.
TEST_F(PlayThroughTest, APlaybackThatFindsAnotherInstanceRunningSaysSoAndFails) {
    std::vector<std::string> recordLog;
    Record(recordLog);
    // Taken only after the recording was made, and kept in a local so that the lock stays held
    // through all the cases.
    const Platform::FileLockAttempt other = Platform::FileLock::acquire(UserFile("instance.lock"));
    ASSERT_NE(other.lock, nullptr);
    struct Case {
        const char* command;
        bool endPlayback;
        int code;
        const char* said; // on standard error; null: nothing
    };
    // The playback fails with the same code and message with and without the end-playback hook, so
    // the result does not depend on how the run was meant to end.
    const Case cases[] = {
        {"", false, GameExit::kNormal, nullptr},
        {"play 0", true, GameExit::kPlaybackNotRun, "record_00 was not played: another instance"},
        {"play 0", false, GameExit::kPlaybackNotRun, "record_00 was not played: another instance"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.command) + (c.endPlayback ? " with the end-playback hook" : ""));
        CGameTestHooks runHooks = PlayHooks();
        runHooks.endPlayback = c.endPlayback;
        std::vector<std::string> boards;
        testing::internal::CaptureStderr();
        testing::internal::CaptureStdout();
        // Calls RunGame directly instead of Run() because the guard against a second instance has
        // to be switched on while the game is composed. The clock is then switched back on by hand
        // below, as Run() would do.
        const int code = RunGame(c.command, runHooks, [&](Ruba::CGameApp& game) {
            UseTestBoards(game, &boards, PlayThroughBehaviour);
            game.SetSingleInstanceGuard(true);
        });
        const std::string printed = testing::internal::GetCapturedStdout();
        const std::string said = testing::internal::GetCapturedStderr();
        Platform::setVirtualClock(true);
        EXPECT_EQ(code, c.code);
        EXPECT_TRUE(boards.empty()) << "nothing ran";
        EXPECT_EQ(printed.find("matched"), std::string::npos) << printed;
        if (c.said == nullptr)
            EXPECT_EQ(said, "");
        else
            EXPECT_NE(said.find(c.said), std::string::npos) << said;
        EXPECT_EQ(gApp, nullptr);
    }
}

// Goes through the ways a start can fail, one run each, and checks the exit code together with the
// message. Each faulty setting is made on a copy of the hooks, so the runs that follow are not
// affected by it.
TEST_F(PlayThroughTest, TheEntryEndsWithAMessageAndItsCodeWithoutDataOrGraphics) {
    testsupport::TempFolder empty;
    CGameTestHooks noData = hooks;
    noData.dataFolder = empty.path();
    std::vector<std::string> unused;
    EXPECT_EQ(Run("", noData, &unused), GameExit::kNoData);
    EXPECT_TRUE(BoxShown("The game data was not found"));

    CGameTestHooks badHold = hooks;
    badHold.holdAtError = "RAVENMOOR_HOLD_AT: update 2 is 0";
    EXPECT_EQ(Run("", badHold, &unused), GameExit::kNoData);
    EXPECT_TRUE(BoxShown("RAVENMOOR_HOLD_AT: update 2 is 0"));

    CGameTestHooks badScript = hooks;
    badScript.inputScript = data.write("bad.txt", "5 hover 1 2\n");
    EXPECT_EQ(Run("", badScript, &unused), GameExit::kNoData);
    EXPECT_TRUE(BoxShown("line 1: unknown action hover"));

    // Neither renderer starts (each window tries its device twice).
    Platform::D3D9::Seams9::reset();
    // Two windows with two tries each make 4 failures; with 3, the last try would succeed and the
    // game would start. The reset afterwards lets the later runs open a device again.
    Platform::D3D9::Seams9::instance().failCreateDevice = 4;
    EXPECT_EQ(Run("", hooks, &unused), GameExit::kNoGraphics);
    Platform::D3D9::Seams9::reset();
    EXPECT_TRUE(BoxShown("no graphics device could be opened"));
    EXPECT_EQ(gApp, nullptr);

    // "play" of a recording that is not there: the run ends at once with the playback hook.
    testing::internal::CaptureStdout();
    EXPECT_EQ(Run("play 42", PlayHooks(), &unused), GameExit::kPlaybackEndedEarly);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("there is no recording record_42"),
              std::string::npos);

    // The first board's file is damaged: the player is told and the game ends without a
    // board in its place, but through its whole shutdown: the recording is saved for the last
    // time (after the profiles it had at the start), the settings are written and the particle
    // manager goes.
    data.write("data/splashes/splashes.xml", "<root level_type=\"splash_screen\">");
    // Removed first, so that finding the file afterwards proves that this run's shutdown wrote it
    // and not one of the runs before.
    std::filesystem::remove(UserFile("settings.xml"));
    EXPECT_EQ(Run("record", hooks, &unused), GameExit::kNoData);
    EXPECT_TRUE(BoxShown("data/splashes/splashes.xml is damaged and cannot be read"));
    EXPECT_EQ(gParticleManager, nullptr);
    EXPECT_TRUE(std::filesystem::exists(UserFile("settings.xml")));
    EXPECT_TRUE(std::filesystem::exists(DataFile("record_00.xml")));
    EXPECT_EQ(gApp, nullptr);
}

} // namespace
