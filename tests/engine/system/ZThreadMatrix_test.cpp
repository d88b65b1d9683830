/*
 * Tests the ZThread wrapper and the ZMatrix product. The thread tests pass a shared atomic counter
 * through the callback's user pointer and wait for the thread before reading results or letting
 * the counter go out of scope. The matrix test uses small numbers to fix the order of
 * multiplication.
 */
#include "engine/system/ZMatrix.h"
#include "engine/system/ZThread.h"
#include "platform/system/Thread.h"

#include <gtest/gtest.h>

#include <atomic>

namespace {

void addParameter(void* user, int parameter) {
    static_cast<std::atomic<int>*>(user)->fetch_add(parameter);
}

TEST(ZThread, RunsCallbackOnceAndSetsDone) {
    std::atomic<int> value{0};
    ZThread thread;
    EXPECT_EQ(thread.start(&addParameter, &value, 7), &thread);
    ASSERT_TRUE(thread.hasHandle());
    thread.wait();
    EXPECT_TRUE(thread.done());
    EXPECT_EQ(value.load(), 7);
}

TEST(ZThread, PriorityMapsToPlatformLevelsAndIgnoresOthers) {
    std::atomic<int> value{0};
    ZThread thread;
    thread.start(&addParameter, &value, 1);
    thread.setPriority(1);
    EXPECT_EQ(thread.platformPriority(), Platform::kThreadPriorityHighest);
    thread.setPriority(5);
    EXPECT_EQ(thread.platformPriority(), Platform::kThreadPriorityHighest);
    thread.setPriority(-1);
    EXPECT_EQ(thread.platformPriority(), Platform::kThreadPriorityLowest);
    thread.wait();
}

// The forced failure applies to the next start only. Priority and wait must accept a thread
// without a handle, and the callback must not have run.
TEST(ZThread, FailedStartHasNoHandleAndWaitDoesNothing) {
    std::atomic<int> value{0};
    ZThread thread;
    Platform::Thread::failNextStarts(1);
    thread.start(&addParameter, &value, 1);
    EXPECT_FALSE(thread.hasHandle());
    thread.setPriority(1);
    thread.wait();
    EXPECT_FALSE(thread.done());
    EXPECT_EQ(value.load(), 0);
}

TEST(ZMatrix, IdentityAndProductRowMajor) {
    ZMatrix a;
    a.setIdentity();
    a.at(3, 0) = 5.0f; // translation in the fourth row
    ZMatrix b;
    b.setIdentity();
    b.at(0, 0) = 2.0f; // scale x
    ZMatrix out;
    // The result is a times b, so the translation is scaled as well: 5 * 2 = 10. In the other
    // order it stays 5.
    a.multiply(out, b); // translate first, then scale
    EXPECT_FLOAT_EQ(out.at(3, 0), 10.0f);
    EXPECT_FLOAT_EQ(out.at(0, 0), 2.0f);
    b.multiply(out, a); // scale first, then translate
    EXPECT_FLOAT_EQ(out.at(3, 0), 5.0f);
    // Row 3 gives 5 * 1 + 1 * 5 = 10; writing results straight into the operand would spoil values
    // still to be read.
    a.multiply(a, a); // aliasing the output is allowed
    EXPECT_FLOAT_EQ(a.at(3, 0), 10.0f);
}

} // namespace
