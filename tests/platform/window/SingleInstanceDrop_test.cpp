// Finding a window of another process, dropped files, and procedures that destroy their own
// window in the middle of a window call.
#include <gtest/gtest.h>

#include "WindowFixture.h"

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>

#include "platform/window/DropFiles.h"
#include "platform/window/InputInjection.h"
#include "platform/window/InstanceBeacon.h"

using namespace Platform;

namespace {

// Covers what reaches a window from outside its own code: requests from a second process, dropped
// files, and its destruction in the middle of a call. A beacon named after the window class stands
// for a window towards other processes; contact leaves a request there, and the owner's polling,
// by hand or from the message loop, carries it out. Injected drops pass through the queue to the
// window procedure. The fixtures share the base fixture's window and its list of seen messages.
class SingleInstanceTest : public WindowFixture {
protected:
    // The message loop asks for waiting requests a few times a second, not on every pass: a
    // request is served within that time.
    void pumpUntilForward() {
        // The steady clock keeps the limit of two seconds true when the system time changes.
        // Running out of time is not reported here, so the caller has to check the window
        // afterwards.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        pump();
        while (getForegroundWindow() != window_ && std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            pump();
        }
    }
};

TEST_F(SingleInstanceTest, BeaconAnswersForItsClassOnly) {
    const std::u16string name = uniqueName("__beacon_class__");
    {
        // The inner block ends the beacon's life before the last contact, which must then find
        // nobody.
        InstanceBeacon beacon(name);
        ASSERT_TRUE(beacon.listening());
        InstanceBeacon second(name);
        EXPECT_FALSE(second.listening()); // one owner per class
        EXPECT_TRUE(InstanceBeacon::contact(name, false));
        EXPECT_FALSE(InstanceBeacon::contact(uniqueName("__beacon_other__"), false));

        int activations = 0;
        beacon.poll([&] { ++activations; });
        EXPECT_EQ(activations, 0); // a probe is no request
        // Contact succeeds before the owner has polled, so requests wait at the beacon. Two of
        // them are handed out by a single poll, one call each, which takes the count from 0 to 2.
        ASSERT_TRUE(InstanceBeacon::contact(name, true));
        ASSERT_TRUE(InstanceBeacon::contact(name, true));
        beacon.poll([&] { ++activations; });
        EXPECT_EQ(activations, 2);
    }
    EXPECT_FALSE(InstanceBeacon::contact(name, false)); // gone with its owner
}

TEST_F(SingleInstanceTest, WindowOfAnotherProcessIsFoundAndBroughtForward) {
    // The other process's side, as it looks from here: a beacon for a class with no window
    // in this process.
    const std::u16string name = uniqueName("__quarn_wclass_elsewhere__");
    // Held by pointer so that the other process can be made to end in mid-test with reset().
    auto other = std::make_unique<InstanceBeacon>(name);
    ASSERT_TRUE(other->listening());

    // With no window of that class here, the search falls back to the beacon and returns a handle
    // standing for it. Repeated searches give the same handle, so callers can compare them.
    const WindowHandle found = findWindow(name);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(findWindow(name), found);
    EXPECT_TRUE(isWindow(found));
    EXPECT_EQ(getLastActivePopup(found), found);
    EXPECT_TRUE(setForegroundWindow(found));
    EXPECT_FALSE(isIconic(found));
    EXPECT_TRUE(showWindow(found, kSwRestore));
    int requests = 0;
    other->poll([&] { ++requests; });
    // One request comes from setForegroundWindow and one from showWindow; finding the window and
    // asking about its state add none.
    EXPECT_EQ(requests, 2);
    const std::u16string title = u"any";
    EXPECT_EQ(findWindow(name, &title), nullptr); // titles are known only for our own windows

    other.reset();
    // The handle goes dead with the beacon it stands for, without any destroyWindow on this side.
    EXPECT_FALSE(isWindow(found));
    EXPECT_EQ(findWindow(name), nullptr);
    EXPECT_FALSE(setForegroundWindow(found));
}

TEST_F(SingleInstanceTest, OurWindowComesForwardWhenAnotherProcessAsks) {
    showWindow(window_, kSwMinimize);
    ASSERT_TRUE(isIconic(window_));
    ASSERT_EQ(getForegroundWindow(), nullptr);
    // No beacon is made in this test: the one for kClassName came with the fixture's window and is
    // served by the message loop.
    ASSERT_TRUE(InstanceBeacon::contact(kClassName, true)); // what the second start does
    pumpUntilForward();
    EXPECT_FALSE(isIconic(window_));
    EXPECT_EQ(getForegroundWindow(), window_);

    destroyWindow(window_);
    EXPECT_FALSE(InstanceBeacon::contact(kClassName, false)); // the last window took it along
}

// The second start of the program, run as a separate process by the test below.
TEST(SingleInstanceChild, FindsTheOtherProcessWindowAndBringsItForward) {
    // The variable is both switch and argument: an ordinary run of all tests does not set it and
    // skips this one.
    const char* name = std::getenv("RAVEN_TEST_INSTANCE_CLASS");
    if (name == nullptr) {
        GTEST_SKIP() << "runs only as the second process of the cross-process test";
    }
    std::u16string className;
    for (const char* p = name; *p; ++p) {
        // Widening byte by byte is right only for ASCII class names; the parent narrows the name
        // in the same way.
        className.push_back(static_cast<char16_t>(*p));
    }
    const WindowHandle found = findWindow(className);
    ASSERT_NE(found, nullptr);
    ASSERT_TRUE(setForegroundWindow(getLastActivePopup(found)));
}

TEST_F(SingleInstanceTest, SecondProcessBringsTheFirstWindowForward) {
    showWindow(window_, kSwMinimize);
    ASSERT_EQ(getForegroundWindow(), nullptr);
    std::string name;
    for (char16_t c : kClassName) {
        name.push_back(static_cast<char>(c));
    }
    // Without the filter the new process would run the whole program, this test included, and
    // start further processes.
    const std::string filter = "--gtest_filter=SingleInstanceChild.*";
    char self[4096] = {};
    // readlink writes no terminating zero, so one byte of the zeroed buffer is held back for it.
    ASSERT_GT(::readlink("/proc/self/exe", self, sizeof(self) - 1), 0);
    // The child sets the variable after the fork, so the parent's environment stays as it was. If
    // execl fails, _exit leaves with 127 without running the exit handlers inherited from the
    // parent.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::setenv("RAVEN_TEST_INSTANCE_CLASS", name.c_str(), 1);
        ::execl(self, self, filter.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    // The parent does not pump while it waits, so the child has to finish without an answer from
    // it; its request stays until pumpUntilForward. Exit status 0 tells that the child's own
    // checks passed.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    pumpUntilForward();
    EXPECT_FALSE(isIconic(window_));
    EXPECT_EQ(getForegroundWindow(), window_);
}

class DropFilesTest : public WindowFixture {};

TEST_F(DropFilesTest, DroppedFilesReachAnAcceptingWindow) {
    pump();
    // Not accepting: nothing arrives, and the paths are not leaked.
    injectDropFiles(window_, {"/tmp/ignored.png"});
    pump();
    for (const SeenMessage& m : seen()) {
        EXPECT_NE(m.message, kWmDropFiles);
    }

    dragAcceptFiles(window_, true);
    EXPECT_TRUE(acceptsDroppedFiles(window_));
    // The drop carries the pointer's position, so this move decides the point (10, 20) that is
    // asked for later.
    injectMouseMove(window_, 10, 20);
    injectDropFiles(window_, {"/tmp/level_1.xml", "/tmp/caf\xC3\xA9.png"});
    seen().clear();
    pump();
    // Points into the list of seen messages, so nothing may be pumped or cleared until wParam has
    // been read.
    const SeenMessage* drop = nullptr;
    for (const SeenMessage& m : seen()) {
        if (m.message == kWmDropFiles) {
            drop = &m;
        }
    }
    ASSERT_NE(drop, nullptr);
    // The handle travels in wParam and stays valid after the message was handled, until
    // dragFinish. The paths go in as UTF-8 and come out as UTF-16: C3 A9 becomes 00E9.
    const auto handle = reinterpret_cast<DropHandle>(drop->wParam);
    const std::vector<std::u16string> expected = {u"/tmp/level_1.xml", u"/tmp/caf\u00e9.png"};
    EXPECT_EQ(dragQueryFiles(handle), expected);
    Point p;
    EXPECT_TRUE(dragQueryPoint(handle, p));
    EXPECT_EQ(p.x, 10);
    EXPECT_EQ(p.y, 20);
    dragFinish(handle);
    // A finished handle can still be asked about: it gives an empty list and no point.
    EXPECT_TRUE(dragQueryFiles(handle).empty());
    EXPECT_FALSE(dragQueryPoint(handle, p));

    // A drop that nobody took is freed with the queue.
    injectDropFiles(window_, {"/tmp/unread.png"});
    clearMessageQueue();
}

class SelfDestroyTest : public WindowFixture {};

// A global, because a window procedure is a plain function pointer and cannot carry the case's
// message with it.
unsigned gDestroyOn = 0;
intptr_t destroyingProc(WindowHandle w, unsigned m, uintptr_t wp, intptr_t lp) {
    if (m == gDestroyOn) {
        // The window is gone after this, so the message must not go on to the default procedure
        // with the dead handle.
        destroyWindow(w);
        return 0;
    }
    return defWindowProc(w, m, wp, lp);
}

TEST_F(SelfDestroyTest, WindowCallsSurviveAProcedureThatDestroysItsWindow) {
    const std::u16string name = uniqueName("__self_destroying__");
    ASSERT_TRUE(registerWindowClass({name, &destroyingProc, 0, nullptr}));
    // A case without a call destroys the window on a message that createWindow itself sends; the
    // others make the window first and then provoke the message.
    struct Case {
        unsigned message;
        std::function<void(WindowHandle)> call; // a call that sends the message
    };
    const std::vector<Case> cases = {
        {kWmCreate, nullptr},
        {kWmSize, nullptr},
        {kWmMove, nullptr},
        {kWmShowWindow, nullptr},
        {kWmActivate, nullptr},
        {kWmSetFocus, nullptr},
        {kWmKillFocus, [](WindowHandle w) { showWindow(w, kSwHide); }},
        {kWmSize, [](WindowHandle w) { showWindow(w, kSwMinimize); }},
        {kWmSize, [](WindowHandle w) { setWindowPos(w, nullptr, 5, 5, 300, 300, 0); }},
        {kWmMove, [](WindowHandle w) { setWindowPos(w, nullptr, 7, 7, 0, 0, kSwpNoSize); }},
        {kWmClose, [](WindowHandle w) { sendMessage(w, kWmSysCommand, kScClose, 0); }},
    };
    for (const Case& c : cases) {
        // Creation sends some of the same messages, kWmSize for one. With a call to test, the
        // trigger therefore stays at 0 until the window exists.
        gDestroyOn = c.call ? 0 : c.message;
        WindowHandle w = createWindow(name, u"x", kWsCaption | kWsVisible, 0, 0, 200, 200);
        if (!c.call) {
            EXPECT_EQ(w, nullptr) << c.message; // destroyed while being made
        } else {
            ASSERT_NE(w, nullptr);
            // Posted so that the queue holds something for the window when it dies; the peek below
            // must no longer find it.
            postMessage(w, kWmUser, 0, 0);
            gDestroyOn = c.message;
            c.call(w);
            EXPECT_FALSE(isWindow(w)) << c.message;
            Message m;
            EXPECT_FALSE(peekMessage(m, w, kPmRemove)) << "messages of a destroyed window are dropped";
        }
        EXPECT_EQ(findWindow(name), nullptr) << c.message;
        // No dead handle is left as the active or focused window.
        EXPECT_TRUE(getForegroundWindow() == nullptr || isWindow(getForegroundWindow())) << c.message;
        EXPECT_TRUE(getFocus() == nullptr || isWindow(getFocus())) << c.message;
    }
    gDestroyOn = 0;
    EXPECT_TRUE(unregisterWindowClass(name));
}

class WindowExtrasTest : public WindowFixture {};

TEST_F(WindowExtrasTest, ClassCursorIsShownOnActivationAndIconsAreChecked) {
    const CursorHandle hand = loadSystemCursor(kIdcHand);
    ASSERT_TRUE(setClassCursor(window_, hand));
    const WindowHandle other = makeWindow(kPlainClassName);
    ASSERT_NE(other, nullptr);
    // Clearing the shape before each activation makes sure that whatever getCursor then reports
    // was set by the activation.
    setCursor(nullptr);
    setForegroundWindow(window_);
    EXPECT_EQ(getCursor(), hand);
    setCursor(nullptr);
    setForegroundWindow(other); // its class has no cursor: the shape stays the application's
    EXPECT_EQ(getCursor(), nullptr);
    EXPECT_FALSE(setClassCursor(nullptr, hand));

    std::vector<uint32_t> icon(32 * 32, 0xFF336699u);
    EXPECT_TRUE(setWindowIcon(window_, icon.data(), 32, 32));
    // A zero width, missing pixels and a null window are each refused by themselves; the other
    // arguments stay those of the accepted call.
    EXPECT_FALSE(setWindowIcon(window_, icon.data(), 0, 32));
    EXPECT_FALSE(setWindowIcon(window_, nullptr, 32, 32));
    EXPECT_FALSE(setWindowIcon(nullptr, icon.data(), 32, 32));
    EXPECT_TRUE(updateWindow(window_));
    EXPECT_TRUE(flashWindow(window_, false));
    EXPECT_FALSE(flashWindow(nullptr, true));
}

} // namespace
