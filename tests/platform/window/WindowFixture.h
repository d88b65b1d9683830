/*
 * Gives each window test a visible window with a 640 by 480 client area and a log of the messages
 * its procedure got. Window calls reach the procedure directly, while injected input waits in the
 * queue until the pump dispatches it; both end up in one log shared by the whole process. Setup
 * empties the queue, the input state and the log after creating the window, so a test starts
 * without the creation messages. Teardown destroys windows before unregistering their classes,
 * because a class with a living window cannot be unregistered.
 */
#pragma once
// A window whose procedure records every message, and the pump that the game's own loop
// runs: accelerators first, then translation and dispatch.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/window/Accelerator.h"
#include "platform/window/Keyboard.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Pointer.h"
#include "platform/window/Window.h"
#include "platform/window/WindowConstants.h"

struct SeenMessage {
    unsigned message = 0;
    uintptr_t wParam = 0;
    intptr_t lParam = 0;
    bool operator==(const SeenMessage&) const = default;
};

// GoogleTest finds this overload through the argument's namespace. The stream is set back to
// decimal so that later numbers in the same failure text are not printed in hex.
inline void PrintTo(const SeenMessage& m, std::ostream* os) {
    *os << "{0x" << std::hex << m.message << ", 0x" << m.wParam << ", 0x" << m.lParam << std::dec << "}";
}

class WindowFixture : public ::testing::Test {
public:
    static std::vector<SeenMessage>& seen() {
        static std::vector<SeenMessage> messages;
        return messages;
    }

    // Static, so that it converts to the plain function pointer a window class takes. It records
    // before default processing, so a close is logged ahead of the destroy messages that it
    // causes.
    static intptr_t recordingProc(Platform::WindowHandle window, unsigned message, uintptr_t wParam,
                                  intptr_t lParam) {
        seen().push_back({message, wParam, lParam});
        return Platform::defWindowProc(window, message, wParam, lParam);
    }

protected:
    // Class names of this process only: windows of a class are found across processes, and
    // test programs run side by side.
    static std::u16string uniqueName(const char* base) {
        std::u16string name;
        for (const char* p = base; *p; ++p) {
            name.push_back(static_cast<char16_t>(*p));
        }
        for (char c : std::to_string(::getpid())) {
            name.push_back(static_cast<char16_t>(c));
        }
        return name;
    }
    const std::u16string kClassName = uniqueName("__test_window_class__");
    const std::u16string kPlainClassName = uniqueName("__test_plain_class__"); // no double clicks

    void SetUp() override {
        ASSERT_TRUE(Platform::windowVideoAvailable());
        Platform::registerWindowClass({kClassName, &recordingProc, Platform::kCsDblClks, nullptr});
        Platform::registerWindowClass({kPlainClassName, &recordingProc, 0, nullptr});
        window_ = makeWindow(kClassName);
        Platform::clearMessageQueue();
        Platform::releaseAllKeys();
        Platform::resetPointerState();
        seen().clear();
    }

    void TearDown() override {
        // A test may already have destroyed some of these windows; destroyWindow then just returns
        // false.
        for (Platform::WindowHandle w : made_) {
            Platform::destroyWindow(w);
        }
        Platform::unregisterWindowClass(kClassName);
        Platform::unregisterWindowClass(kPlainClassName);
        Platform::clearMessageQueue();
        Platform::releaseAllKeys();
        Platform::resetPointerState();
    }

    // Takes the client size and grows it by the frame: 640 by 480 becomes 646 by 509 outside. The
    // size is passed as differences because the adjusted rectangle need not start at zero.
    Platform::WindowHandle makeWindow(const std::u16string& className) {
        Platform::Rect r{0, 0, 640, 480};
        const uint32_t style = Platform::kWsCaption | Platform::kWsSysMenu | Platform::kWsMinimizeBox;
        Platform::adjustWindowRect(r, style);
        Platform::WindowHandle w = Platform::createWindow(className, u"test", style | Platform::kWsVisible,
                                                          100, 50, r.right - r.left, r.bottom - r.top);
        if (w) {
            made_.push_back(w);
        }
        return w;
    }

    // Runs the game's message loop until the queue is empty.
    void pump(const Platform::AcceleratorTable* accelerators = nullptr) {
        Platform::Message m;
        while (Platform::peekMessage(m, nullptr, Platform::kPmRemove)) {
            // A quit message is dropped instead of ending the loop, so messages queued behind it
            // are still delivered.
            if (m.message == Platform::kWmQuit) {
                continue;
            }
            // A key taken by an accelerator goes no further: it types no character, and its key
            // message is not recorded.
            if (accelerators && accelerators->translate(m.window, m)) {
                continue;
            }
            Platform::translateMessage(m);
            Platform::dispatchMessage(m);
        }
    }

    // The recorded messages of the kinds that input produces (not focus or paint chatter).
    static std::vector<SeenMessage> inputMessages() {
        std::vector<SeenMessage> out;
        for (const SeenMessage& m : seen()) {
            // The two ranges rely on the numeric order of the message constants. Characters and
            // double clicks fall inside them, so an unexpected one makes a comparison fail.
            if ((m.message >= Platform::kWmKeyDown && m.message <= Platform::kWmSysChar) ||
                (m.message >= Platform::kWmMouseMove && m.message <= Platform::kWmMouseWheel) ||
                m.message == Platform::kWmCommand || m.message == Platform::kWmNcMouseMove ||
                m.message == Platform::kWmContextMenu) {
                out.push_back(m);
            }
        }
        return out;
    }

    Platform::WindowHandle window_ = nullptr;
    std::vector<Platform::WindowHandle> made_;
};
