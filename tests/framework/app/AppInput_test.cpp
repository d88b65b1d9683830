// The input queue: real input injected through the window stand-in, the drain's handling of
// every kind, debug keys, recording and playback.
#include <gtest/gtest.h>

#include "AppTestSupport.h"

#include "engine/input/ZInput.h"
#include "framework/app/AppWidgetManager.h"
#include "framework/app/CMouseDownRecorEvent.h"
#include "framework/app/CMouseUpRecorEvent.h"
#include "framework/system/Profiler.h"
#include "platform/window/InputInjection.h"
#include "platform/window/WindowConstants.h"

using namespace apptest;

namespace {

// These are engine key codes, not virtual keys. KeyEvent takes them as they are, while anything
// injected into the window must first go through ZInput::getVirtualKey.
constexpr int kKeyControlLeft = 8;
constexpr int kKeyF1 = 10;
constexpr int kKeyF2 = 11;
constexpr int kKeyF3 = 12;
constexpr int kKeyF11 = 20;
constexpr int kKeyD = 28;

// Fills only the pointer fields. Wheel and character events need wheelDelta or character set by
// the caller afterwards, because the fields left out here keep the defaults of ZEvent.
ZEvent Event(int kind, int x = 0, int y = 0, int button = 0) {
    ZEvent e;
    e.kind = kind;
    e.x = x;
    e.y = y;
    e.button = button;
    return e;
}

ZEvent KeyEvent(int kind, int engineKey) {
    ZEvent e;
    e.kind = kind;
    e.engineKey = engineKey;
    return e;
}

class AppInputTest : public AppTest {
protected:
    // Starting the application already leaves entries in the hook list, such as those for the
    // window and the widget manager. One pump flushes pending start-up events and both lists are
    // then emptied, so that a test can compare them exactly with what its own input caused.
    void SetUp() override {
        AppTest::SetUp();
        TestApp& a = Start();
        window = a.GetWindow()->getWindowHandle();
        Pump();
        a.input.clear();
        a.hooks.clear();
    }
    // What one events pass of the loop does.
    void Pump() {
        // The order matters: the window first turns its messages into queued events, then the
        // drain hands them out. Swapped, injected input would stay in the queue until the next
        // pump.
        app->GetWindow()->processEvents();
        app->ProcessInputMessages(0);
    }
    // Bypasses the window, so a test can queue kinds and field values that no injection helper
    // produces.
    void Queue(const ZEvent& event) { app->QueueInputMessage(&event); }
    // Pumps after the press and again after the release, so each is drained by itself and a held
    // modifier is in force for both.
    void PressKey(int engineKey) {
        Platform::injectKey(window, ZInput::getVirtualKey(engineKey), true);
        Pump();
        Platform::injectKey(window, ZInput::getVirtualKey(engineKey), false);
        Pump();
    }
    // Builds the text TestApp records for a key call: Key("keydown", 28) gives "keydown 28".
    std::string Key(const char* what, int engineKey) {
        return std::string(what) + " " + std::to_string(engineKey);
    }

    Platform::WindowHandle window = nullptr;
};

} // namespace

TEST_F(AppInputTest, InjectedInputReachesTheWidgetsInOrder) {
    // The window reads the pointer when it takes the messages, so each position is taken
    // before the pointer moves on; everything waits in the queue until the events pass drains it.
    Platform::injectMouseMove(window, 10, 20);
    Platform::injectClick(window, Platform::MouseButton::Left);
    app->GetWindow()->processEvents();
    Platform::injectMouseMove(window, 30, 40);
    Platform::injectClick(window, Platform::MouseButton::Right);
    Platform::injectWheel(window, -1);
    Platform::injectKeyPress(window, 'A');
    Platform::injectText(window, "a");
    app->GetWindow()->processEvents();
    EXPECT_TRUE(app->input.empty());
    EXPECT_FALSE(app->GetInputQueue().empty());
    // The result tells whether there was anything to drain: true for the filled queue here, false
    // for the second call, which finds it empty.
    EXPECT_TRUE(app->ProcessInputMessages(0));
    EXPECT_TRUE(app->GetInputQueue().empty());
    EXPECT_FALSE(app->ProcessInputMessages(0)); // an empty queue
    // Injection takes virtual keys but the widgets are given engine codes, so the expected value
    // has to be translated.
    const int keyA = ZInput::getKeyFromVirtualKey('A');
    // Button codes are signed: 1 for left, -1 for right. The key press yields no character by
    // itself; "char 97" comes from the separately injected text "a".
    EXPECT_EQ(app->input, (std::vector<std::string>{"move 10 20", "down 10 20 1", "up 10 20 1", "move 30 40",
                                                    "down 30 40 -1", "up 30 40 -1", "wheel -1",
                                                    Key("keydown", keyA), Key("keyup", keyA), "char 97"}));
    // The hook runs for presses only; the two releases leave no entry.
    EXPECT_EQ(app->hooks, (std::vector<std::string>{"mouse down hook 1", "mouse down hook -1"}));
    EXPECT_EQ(app->Manager()->GetLastPointerX(), 30);
}

TEST_F(AppInputTest, DoubleClicksGiveTheirOwnCodes) {
    Platform::injectMouseMove(window, 5, 6);
    Platform::injectDoubleClick(window, Platform::MouseButton::Left);
    Platform::injectDoubleClick(window, Platform::MouseButton::Middle);
    Pump();
    // The window sends the second press as a press and then as a double click, which comes as
    // code 2; a middle double click only delivers the press.
    EXPECT_EQ(app->input,
              (std::vector<std::string>{"move 5 6", "down 5 6 1", "up 5 6 1", "down 5 6 1", "down 5 6 2",
                                        "up 5 6 1", "down 5 6 3", "up 5 6 3", "down 5 6 3", "up 5 6 3"}));
}

// Each row queues engine events as the window would and names what reaches the widgets.
TEST_F(AppInputTest, DrainHandlesEachKind) {
    struct Row {
        const char* name;
        std::vector<ZEvent> events;
        std::vector<std::string> expected;
    };
    // A notch is 120 units and the division drops the remainder: 119 / 120 gives 0 steps, -240 /
    // 120 gives -2. The call with 0 steps is still made.
    ZEvent wheel119 = Event(kZEventWheel);
    wheel119.wheelDelta = 119;
    ZEvent wheelDown = Event(kZEventWheel);
    wheelDown.wheelDelta = -240;
    ZEvent character = Event(kZEventCharacter);
    // 0x0416 is 4 * 256 + 22 = 1046, the number expected in the row below.
    character.character = 0x0416;
    const Row rows[] = {
        {"a wheel short of a notch gives 0 steps", {wheel119}, {"wheel 0"}},
        {"two notches towards the user", {wheelDown}, {"wheel -2"}},
        {"a UTF-16 character", {character}, {"char 1046"}},
        {"buttons other than 1 to 3 do nothing",
         {Event(kZEventButtonDown, 1, 1, 4), Event(kZEventButtonUp, 1, 1, 5)},
         {}},
        {"a right double click", {Event(kZEventDoubleClick, 2, 3, kZButtonRight)}, {"down 2 3 -2"}},
        {"a middle double click is dropped", {Event(kZEventDoubleClick, 2, 3, kZButtonMiddle)}, {}},
        {"context menu and touch events are dropped",
         {Event(kZEventContextMenu), Event(100), Event(103)},
         {}},
        {"kinds that are not kept are not even queued",
         {Event(kZEventCharacterByte), Event(106), Event(9)},
         {}},
        {"activation redraws everything in full screen", {Event(kZEventActivated)}, {"dirty all"}},
    };
    // Sets the flag directly, without switching the real window. The activation row depends on it.
    app->mWindowed = false;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The record grows across drains, so without this a row would also see the calls of the
        // rows before it.
        app->input.clear();
        for (const ZEvent& event : row.events)
            Queue(event);
        app->ProcessInputMessages(0);
        EXPECT_EQ(app->input, row.expected);
    }
    // A windowed application's activation needs no full redraw.
    app->mWindowed = true;
    app->input.clear();
    Queue(Event(kZEventActivated));
    Queue(Event(kZEventDeactivated));
    app->ProcessInputMessages(0);
    EXPECT_TRUE(app->input.empty());
}

TEST_F(AppInputTest, EventsQueuedDuringTheDrainAreDrainedAfterTheOthers) {
    // Runs in the middle of the drain, while the button release is still waiting. The new event
    // joins the end of the queue, so the move to (2, 2) is delivered after the release, yet within
    // the same ProcessInputMessages call.
    app->onMouseDown = [](TestApp& a, int x, int y, int) {
        // A handler that pumps messages (a modal box) lets more input in.
        ZEvent more = Event(kZEventMove, x + 1, y + 1);
        a.QueueInputMessage(&more);
    };
    Queue(Event(kZEventButtonDown, 1, 1, kZButtonLeft));
    Queue(Event(kZEventButtonUp, 1, 1, kZButtonLeft));
    app->ProcessInputMessages(0);
    EXPECT_EQ(app->input, (std::vector<std::string>{"down 1 1 1", "up 1 1 1", "move 2 2"}));
}

TEST_F(AppInputTest, AltEnterTogglesFullScreenUnlessForced) {
    ASSERT_TRUE(app->IsWindowed());
    Queue(Event(kZEventAltEnter));
    app->ProcessInputMessages(0);
    EXPECT_FALSE(app->IsWindowed());
    Queue(Event(kZEventAltEnter));
    app->ProcessInputMessages(0);
    EXPECT_TRUE(app->IsWindowed());
}

TEST_F(AppInputTest, DebugKeysOnlyWhenEnabled) {
    // Off: every key reaches the widgets and F11 takes no screenshot.
    for (int key : {kKeyF1, kKeyF3, kKeyF11}) {
        Queue(KeyEvent(kZEventKeyDown, key));
        app->ProcessInputMessages(0);
    }
    EXPECT_EQ(app->input, (std::vector<std::string>{Key("keydown", kKeyF1), Key("keydown", kKeyF3),
                                                    Key("keydown", kKeyF11)}));
    EXPECT_EQ(app->GetDebugInfoMode(), 0);
    EXPECT_FALSE(app->IsFpsOverlayShown());
    EXPECT_FALSE(std::filesystem::exists(UserFile("_screenshots")));

    // On: F1 cycles the panel, F3 the overlay, neither reaches the widgets; F11 takes a
    // screenshot and still reaches them.
    app->EnableDebugKeys(true);
    app->input.clear();
    // The panel has three modes, so four presses of F1 go 0, 1, 2, 0, 1 and end at 1. F3 is
    // pressed once, which leaves the overlay on.
    for (int key : {kKeyF1, kKeyF1, kKeyF1, kKeyF1, kKeyF3, kKeyF11}) {
        Queue(KeyEvent(kZEventKeyDown, key));
        app->ProcessInputMessages(0);
    }
    EXPECT_EQ(app->GetDebugInfoMode(), 1);
    EXPECT_TRUE(app->IsFpsOverlayShown());
    EXPECT_EQ(app->input, (std::vector<std::string>{Key("keydown", kKeyF11)}));
    EXPECT_TRUE(std::filesystem::exists(UserFile("_screenshots/image0.png")));

    // F2 starts the profiler, the second F2 stops it and shows its results.
    Queue(KeyEvent(kZEventKeyDown, kKeyF2));
    app->ProcessInputMessages(0);
    EXPECT_TRUE(ProfilerIsRunning());
    Queue(KeyEvent(kZEventKeyDown, kKeyF2));
    app->ProcessInputMessages(0);
    EXPECT_FALSE(ProfilerIsRunning());
    // Stops the test here if no box was recorded, since the next line reads element 0.
    ASSERT_EQ(Platform::recordedMessageBoxes().size(), 1u);
    EXPECT_EQ(Platform::recordedMessageBoxes()[0].caption, "Perf Results");
}

TEST_F(AppInputTest, ControlDNeverReachesTheWidgets) {
    // The baseline: without Control both the press and the release of D arrive.
    PressKey(kKeyD);
    EXPECT_EQ(app->input, (std::vector<std::string>{Key("keydown", kKeyD), Key("keyup", kKeyD)}));
    app->input.clear();
    Platform::injectKey(window, ZInput::getVirtualKey(kKeyControlLeft), true);
    Pump();
    // If Control did not register as held, the checks below would say nothing about the
    // combination.
    ASSERT_TRUE(ZInput::isKeyDown(kKeyControlLeft));
    // Drops the record of Control's own press.
    app->input.clear();
    PressKey(kKeyD);
    Platform::injectKey(window, ZInput::getVirtualKey(kKeyControlLeft), false);
    Pump();
    // The release still goes through; the press does not.
    ASSERT_FALSE(app->input.empty());
    for (const std::string& call : app->input)
        EXPECT_NE(call, Key("keydown", kKeyD));
}

TEST_F(AppInputTest, RecordingKeepsPointerEventsWithTheirUpdate) {
    app->SetRecording(true);
    Queue(Event(kZEventMove, 1, 2));
    app->ProcessInputMessages(0);
    // Two ticks move the update count from 0 to 2, which is the stamp expected on the events
    // queued next.
    app->UpdateTick();
    app->UpdateTick();
    Queue(Event(kZEventButtonDown, 3, 4, kZButtonLeft));
    Queue(Event(kZEventDoubleClick, 3, 4, kZButtonLeft));
    Queue(KeyEvent(kZEventKeyDown, kKeyD)); // keys are not recorded
    // Like the key, the wheel leaves no recorded event: of the six events queued in this test,
    // four are kept.
    Queue(Event(kZEventWheel));
    Queue(Event(kZEventButtonUp, 5, 6, kZButtonRight));
    app->ProcessInputMessages(0);
    const auto& recorded = app->GetRecordedEvents();
    ASSERT_EQ(recorded.size(), 4u);
    struct Expected {
        int kind, update, x, y, button;
    };
    // Columns are kind, update, x, y and button. A double click is stored as an ordinary press,
    // kind 0, and only its button code 2 tells it apart. The 0 in the move's button column is a
    // filler that is not compared.
    const Expected expected[] = {{2, 0, 1, 2, 0}, {0, 2, 3, 4, 1}, {0, 2, 3, 4, 2}, {3, 2, 5, 6, -1}};
    for (size_t i = 0; i < recorded.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(recorded[i]->GetKind(), expected[i].kind);
        EXPECT_EQ(recorded[i]->GetUpdateCount(), expected[i].update);
        EXPECT_EQ(recorded[i]->GetX(), expected[i].x);
        EXPECT_EQ(recorded[i]->GetY(), expected[i].y);
        // Only the press and release types carry a button. For other events the cast gives null
        // and the check is skipped.
        if (auto* down = dynamic_cast<const CMouseDownRecorEvent*>(recorded[i].get())) {
            EXPECT_EQ(down->GetButton(), expected[i].button);
        }
        if (auto* up = dynamic_cast<const CMouseUpRecorEvent*>(recorded[i].get())) {
            EXPECT_EQ(up->GetButton(), expected[i].button);
        }
    }
}

TEST_F(AppInputTest, PlaybackHidesRealPointerInputFromTheWidgets) {
    // From here the move, press and release are still drained but leave no widget call, while the
    // key injected with them does.
    app->SetPlayingBack(true);
    Platform::injectMouseMove(window, 7, 8);
    Platform::injectClick(window, Platform::MouseButton::Left);
    Platform::injectKeyPress(window, 'A');
    Pump();
    const int keyA = ZInput::getKeyFromVirtualKey('A');
    // Keys pass as usual; the press still reaches the game's own hook.
    EXPECT_EQ(app->input, (std::vector<std::string>{Key("keydown", keyA), Key("keyup", keyA)}));
    EXPECT_EQ(app->hooks, (std::vector<std::string>{"mouse down hook 1"}));
}
