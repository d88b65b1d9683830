/*
 * Checks how ZSystem names exception codes, walks a chain of stack frames and reports a crash to
 * an installed callback. The walk tests build fake frame chains on their own stack, so the
 * expected addresses are known exactly. The death tests crash a child process on purpose and
 * compare its exit status and error output with what the callback printed. Together they fix the
 * rule that a handled crash ends in an exit code of 128 plus the signal number.
 */
#include "engine/system/ZCrashReport.h"
#include "engine/system/ZSystem.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Codes outside the known set must still give a printable name, which the last two rows check with
// UNKNOWN.
TEST(CrashReportNames, Table) {
    struct Case {
        unsigned code;
        const char* name;
    } cases[] = {
        {0xC0000005u, "EXCEPTION_ACCESS_VIOLATION"},
        {0xC000008Cu, "EXCEPTION_ARRAY_BOUNDS_EXCEEDED"},
        {0x80000003u, "EXCEPTION_BREAKPOINT"},
        {0x80000002u, "EXCEPTION_DATATYPE_MISALIGNMENT"},
        {0xC000008Du, "EXCEPTION_FLT_DENORMAL_OPERAND"},
        {0xC000008Eu, "EXCEPTION_FLT_DIVIDE_BY_ZERO"},
        {0xC000008Fu, "EXCEPTION_FLT_INEXACT_RESULT"},
        {0xC0000090u, "EXCEPTION_FLT_INVALID_OPERATION"},
        {0xC0000091u, "EXCEPTION_FLT_OVERFLOW"},
        {0xC0000092u, "EXCEPTION_FLT_STACK_CHECK"},
        {0xC0000093u, "EXCEPTION_FLT_UNDERFLOW"},
        {0xC000001Du, "EXCEPTION_ILLEGAL_INSTRUCTION"},
        {0xC0000006u, "EXCEPTION_IN_PAGE_ERROR"},
        {0xC0000094u, "EXCEPTION_INT_DIVIDE_BY_ZERO"},
        {0xC0000095u, "EXCEPTION_INT_OVERFLOW"},
        {0xC0000026u, "EXCEPTION_INVALID_DISPOSITION"},
        {0xC0000025u, "EXCEPTION_NONCONTINUABLE_EXCEPTION"},
        {0xC0000096u, "EXCEPTION_PRIV_INSTRUCTION"},
        {0x80000004u, "EXCEPTION_SINGLE_STEP"},
        {0xC00000FDu, "EXCEPTION_STACK_OVERFLOW"},
        {0x12345678u, "UNKNOWN"},
        {0xFFFFFFFFu, "UNKNOWN"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(ZSystem::exceptionName(c.code), c.name) << std::hex << c.code;
}

TEST(CrashReportWalk, StopsAtTheFirstUnreadableFrame) {
    // A chain of three frames whose last saved frame pointer points at unmapped memory.
    uint64_t frames[3][2];
    // Each fake frame has the layout the walk reads: the saved frame pointer first, then the
    // return address.
    frames[0][0] = reinterpret_cast<uint64_t>(frames[1]);
    frames[0][1] = 0x2000;
    frames[1][0] = reinterpret_cast<uint64_t>(frames[2]);
    frames[1][1] = 0x3000;
    // This value is only followed after the return address beside it has been taken, so 0x4000
    // still counts.
    frames[2][0] = 0x10; // unreadable
    frames[2][1] = 0x4000;
    uint64_t addresses[ZSystem::kMaxCrashFrames];
    char modules[ZSystem::kMaxCrashFrames][260];
    int count = ZSystem::walkStack(0x1000, reinterpret_cast<uint64_t>(frames[0]), addresses, modules,
                                   ZSystem::kMaxCrashFrames);
    // The starting address plus three return addresses. The assertion stops the test here because
    // entries past count would be uninitialised.
    ASSERT_EQ(count, 4);
    EXPECT_EQ(addresses[0], 0x1000u);
    EXPECT_EQ(addresses[1], 0x2000u);
    EXPECT_EQ(addresses[2], 0x3000u);
    EXPECT_EQ(addresses[3], 0x4000u);
    EXPECT_STREQ(modules[0], "????") << "an address outside every module";
}

// A zero saved pointer ends the walk before that frame's return address is taken, so 0x2000 is not
// counted. This differs from a nonzero but unreadable pointer, where the return address beside it
// is kept.
TEST(CrashReportWalk, NullSavedFramePointerEndsTheWalk) {
    uint64_t frame[2] = {0, 0x2000};
    uint64_t addresses[ZSystem::kMaxCrashFrames];
    char modules[ZSystem::kMaxCrashFrames][260];
    EXPECT_EQ(ZSystem::walkStack(0x1000, reinterpret_cast<uint64_t>(frame), addresses, modules, 40), 1);
    EXPECT_EQ(ZSystem::walkStack(0x1000, 0, addresses, modules, 40), 1) << "null frame pointer";
}

// With a frame that points at itself only the limit can end the walk: the starting address fills
// one entry and the same return address the other 39.
TEST(CrashReportWalk, ALoopingChainIsBoundedTo40Frames) {
    uint64_t frame[2];
    frame[0] = reinterpret_cast<uint64_t>(frame); // points at itself
    // A real code address, so that the module lookup has something to find for entry 1.
    frame[1] = reinterpret_cast<uint64_t>(&ZSystem::walkStack);
    uint64_t addresses[ZSystem::kMaxCrashFrames];
    char modules[ZSystem::kMaxCrashFrames][260];
    EXPECT_EQ(ZSystem::walkStack(0x1000, reinterpret_cast<uint64_t>(frame), addresses, modules, 40), 40);
    EXPECT_STRNE(modules[1], "????") << "code of this program lies in a module";
}

// The callback prints what it was given, so the death test can check it.
void printingCallback(int isAssert, unsigned code, const char* name, bool isAccessViolation,
                      unsigned long long faultAddress, const char* sourceFile, int sourceLine, int frameCount,
                      const unsigned long long*, const char* const* modules) {
    // A null file is replaced by text because passing null to %s is undefined. frameCount is
    // tested before modules[0] is read, so an empty walk prints "no".
    std::fprintf(stderr, "callback: assert=%d code=%08X name=%s av=%d addr=%llx file=%s line=%d frames=%s\n",
                 isAssert, code, name, isAccessViolation ? 1 : 0, faultAddress,
                 sourceFile ? sourceFile : "(null)", sourceLine,
                 frameCount > 0 && modules[0][0] ? "yes" : "no");
}

// The sanitizers are switched off here so that the store really faults and raises the signal,
// instead of being reported by their own checks first.
__attribute__((noinline, no_sanitize("undefined", "address"))) void writeThroughNull() {
    // Hidden from the optimiser, which would otherwise drop or rewrite the store.
    volatile uintptr_t zero = 0;
    *reinterpret_cast<volatile int*>(zero) = 1;
}

__attribute__((noinline, no_sanitize("undefined"))) int divideByZero(int divisor) {
    // The volatile copy keeps the compiler from assuming the divisor is nonzero or working out the
    // quotient in advance.
    volatile int d = divisor;
    return 10 / d;
}

// The report goes to the callback alone: what the callback prints is the whole of the
// process's error output, and the process still fails.
TEST(CrashReportDeathTest, NullWriteIsHandedOnlyToTheCallback) {
    // The threadsafe style starts the test program afresh for the child. GoogleTest restores its
    // flags after each test, so each death test sets this itself.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // MatchesRegex must match the whole of stderr, so one extra line from the reporter would fail
    // the test. The exit code shows that the process ended by exiting, not by being killed by the
    // signal.
    EXPECT_EXIT(
        {
            ZSystem::setCrashHandler(&printingCallback);
            writeThroughNull();
        },
        ::testing::ExitedWithCode(128 + SIGSEGV),
        ::testing::MatchesRegex(
            "callback: assert=0 code=C0000005 name=EXCEPTION_ACCESS_VIOLATION av=1 addr=0 "
            "file=\\(null\\) line=0 frames=yes\n"));
}

void silentCallback(int, unsigned, const char*, bool, unsigned long long, const char*, int, int,
                    const unsigned long long*, const char* const*) {}

// With a callback that writes nothing (the framework's, whose trace writes nothing) a crash
// ends the process without a word.
TEST(CrashReportDeathTest, ACrashWithASilentCallbackWritesNothing) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            ZSystem::setCrashHandler(&silentCallback);
            writeThroughNull();
        },
        ::testing::ExitedWithCode(128 + SIGSEGV), ::testing::IsEmpty());
}

// A plain string pattern may match any part of stderr, so the fields after av=0 are left open.
// Printing the quotient keeps the division from being dropped as unused.
TEST(CrashReportDeathTest, IntegerDivisionByZeroIsNamed) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            ZSystem::setCrashHandler(&printingCallback);
            std::printf("%d", divideByZero(0));
        },
        ::testing::ExitedWithCode(128 + SIGFPE),
        "callback: assert=0 code=C0000094 name=EXCEPTION_INT_DIVIDE_BY_ZERO av=0");
}

// An abort has no exception code of its own in the table, yet the callback still runs and the exit
// code still carries the signal.
TEST(CrashReportDeathTest, AnAbortIsReportedAsUnknown) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            ZSystem::setCrashHandler(&printingCallback);
            std::abort();
        },
        ::testing::ExitedWithCode(128 + SIGABRT), "name=UNKNOWN");
}

// Passing null takes the callback out again, so SIGTERM kills the process directly and no 128 + n
// exit code appears. The empty pattern matches any output, so stderr is not checked here.
TEST(CrashReportDeathTest, WithoutAHandlerTheDefaultActionRuns) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            ZSystem::setCrashHandler(&printingCallback);
            ZSystem::setCrashHandler(nullptr);
            std::raise(SIGTERM);
        },
        ::testing::KilledBySignal(SIGTERM), "");
}

} // namespace
