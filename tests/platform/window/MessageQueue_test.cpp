// The queue: posting, peeking, the quit request and blocking gets.
#include <gtest/gtest.h>

#include "WindowFixture.h"

#include <thread>

#include "platform/window/InputInjection.h"

using namespace Platform;

namespace {

// Follows messages from posting to peeking, getting and dispatch, and checks how the quit request
// and a returning focus end a wait. The queue is shared by the windows, so most tests pump it
// first; what they then take out is what they put in themselves. Peeking reports whether there was
// a message, while a blocking get returns 1 for an ordinary one and 0 for quit.
class MessageQueueTest : public WindowFixture {};

TEST_F(MessageQueueTest, PeekLeavesOrRemovesAndFiltersByWindow) {
    const WindowHandle other = makeWindow(kPlainClassName);
    ASSERT_NE(other, nullptr);
    pump();
    ASSERT_TRUE(postMessage(window_, kWmUser, 1, 2));
    ASSERT_TRUE(postMessage(other, kWmUser + 1, 3, 4));
    Message m;
    ASSERT_TRUE(peekMessage(m, nullptr, kPmNoRemove));
    EXPECT_EQ(m.message, kWmUser);
    ASSERT_TRUE(peekMessage(m, other, kPmRemove)); // the other window's, out of order
    EXPECT_EQ(m.message, kWmUser + 1);
    EXPECT_EQ(m.wParam, 3u);
    // The unfiltered peek left the first message in place and the filtered one passed over it, so
    // it still comes out with its parameters intact.
    ASSERT_TRUE(peekMessage(m, nullptr, kPmRemove));
    EXPECT_EQ(m.message, kWmUser);
    EXPECT_EQ(m.lParam, 2);
    EXPECT_FALSE(peekMessage(m, nullptr, kPmRemove));
    // A handle that belongs to no window makes posting fail instead of queueing a message nobody
    // could receive.
    EXPECT_FALSE(postMessage(reinterpret_cast<WindowHandle>(static_cast<uintptr_t>(999999)), kWmUser, 0, 0));
}

TEST_F(MessageQueueTest, QuitComesAfterWaitingMessagesAndGetReturnsZero) {
    pump();
    postMessage(window_, kWmUser, 0, 0);
    postQuitMessage(7);
    Message m;
    ASSERT_EQ(getMessage(m, nullptr), 1);
    EXPECT_EQ(m.message, kWmUser);
    // The 0 ends the usual loop around getMessage; the exit code 7 travels in wParam.
    ASSERT_EQ(getMessage(m, nullptr), 0);
    EXPECT_EQ(m.message, kWmQuit);
    EXPECT_EQ(m.wParam, 7u);
    EXPECT_FALSE(peekMessage(m, nullptr, kPmRemove)); // the request is taken once
}

TEST_F(MessageQueueTest, PeekSeesQuitWithoutTakingItUnlessAskedTo) {
    pump();
    postQuitMessage(0);
    Message m;
    ASSERT_TRUE(peekMessage(m, nullptr, kPmNoRemove));
    EXPECT_EQ(m.message, kWmQuit);
    ASSERT_TRUE(peekMessage(m, nullptr, kPmRemove));
    EXPECT_EQ(m.message, kWmQuit);
    EXPECT_FALSE(peekMessage(m, nullptr, kPmRemove));
}

TEST_F(MessageQueueTest, BlockingGetWakesForAQuitFromAnotherThread) {
    pump();
    // The request may arrive before the get starts to wait or during the wait. Both must end it; a
    // lost wake-up would hang the test here.
    std::thread poster([] { postQuitMessage(0); });
    Message m;
    EXPECT_EQ(getMessage(m, nullptr), 0);
    // A std::thread destroyed while still joinable ends the program, so the join is needed even
    // though the quit has arrived.
    poster.join();
}

TEST_F(MessageQueueTest, WaitWhileInactiveEndsWhenTheWindowComesBack) {
    injectFocus(window_, false);
    pump();
    ASSERT_EQ(getForegroundWindow(), nullptr);
    // Coming back brings no input with it; the loop below still has to wake up.
    injectFocus(window_, true);
    Message m;
    int messages = 0;
    // The injected focus takes effect only when the queue is worked, so the loop is entered. The
    // first get must both take in the focus and return a message, or it would block for good;
    // hence exactly one pass.
    while (isWindow(window_) && getForegroundWindow() != window_) {
        ASSERT_EQ(getMessage(m, nullptr), 1);
        dispatchMessage(m);
        ++messages;
    }
    EXPECT_EQ(getForegroundWindow(), window_);
    EXPECT_EQ(messages, 1);
}

TEST_F(MessageQueueTest, DispatchReachesTheProcedureAndSendReturnsItsResult) {
    // Only kWmUser is answered, with wParam doubled (21 gives 42, 5 gives 10); the rest goes to
    // the default procedure so that the window can be created normally. Having no captures, the
    // lambda converts to the plain function pointer the class needs.
    static const auto answer = [](WindowHandle w, unsigned m, uintptr_t wp, intptr_t lp) -> intptr_t {
        return m == kWmUser ? static_cast<intptr_t>(wp) * 2 : defWindowProc(w, m, wp, lp);
    };
    ASSERT_TRUE(registerWindowClass({u"__answering__", +answer, 0, nullptr}));
    const WindowHandle w = createWindow(u"__answering__", u"x", 0, 0, 0, 10, 10);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(sendMessage(w, kWmUser, 21, 0), 42);
    Message m;
    m.window = w;
    m.message = kWmUser;
    m.wParam = 5;
    EXPECT_EQ(dispatchMessage(m), 10);
    destroyWindow(w);
    EXPECT_EQ(sendMessage(w, kWmUser, 21, 0), 0); // gone
    EXPECT_TRUE(unregisterWindowClass(u"__answering__"));
}

} // namespace
