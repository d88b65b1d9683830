// The crash report: a fatal signal is turned into the report the framework expects (the
// exception's name and code, the faulting address, a walk of the stack with module names),
// handed to the installed callback, written to standard error, and the process ends.
#include "engine/system/ZCrashReport.h"

#include "engine/system/ZSystem.h"

#include <dlfcn.h>
#include <signal.h>
#include <sys/uio.h>
#include <ucontext.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstring>

namespace {

struct ExceptionEntry {
    unsigned code;
    const char* name;
};

const ExceptionEntry kExceptionNames[] = {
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
};

constexpr unsigned kAccessViolation = 0xC0000005u;
constexpr unsigned kStackOverflow = 0xC00000FDu;
constexpr unsigned kFatalAppExit = 0x40000015u; // an abort: not in the table, named "UNKNOWN"

const int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGABRT};

ZSystem::CrashCallback gCallback = nullptr;
std::atomic_flag gCrashReportLock = ATOMIC_FLAG_INIT;

uint64_t gAddresses[ZSystem::kMaxCrashFrames];
char gModuleNames[ZSystem::kMaxCrashFrames][260];
const char* gModulePointers[ZSystem::kMaxCrashFrames];
char gAlternateStack[64 * 1024];

unsigned codeForSignal(int sig, const siginfo_t* info, const ucontext_t* context) {
    switch (sig) {
    case SIGSEGV: {
#if defined(__x86_64__)
        // A fault right next to the stack pointer is the stack running out.
        uint64_t sp = static_cast<uint64_t>(context->uc_mcontext.gregs[REG_RSP]);
        uint64_t addr = reinterpret_cast<uint64_t>(info->si_addr);
        if (addr != 0 && addr + 65536 > sp && addr < sp + 65536)
            return kStackOverflow;
#else
        (void)context;
#endif
        return kAccessViolation;
    }
    case SIGBUS:
        return info->si_code == BUS_ADRALN ? 0x80000002u : kAccessViolation;
    case SIGFPE:
        switch (info->si_code) {
        case FPE_INTDIV:
            return 0xC0000094u;
        case FPE_INTOVF:
            return 0xC0000095u;
        case FPE_FLTDIV:
            return 0xC000008Eu;
        case FPE_FLTOVF:
            return 0xC0000091u;
        case FPE_FLTUND:
            return 0xC0000093u;
        case FPE_FLTRES:
            return 0xC000008Fu;
        case FPE_FLTSUB:
            return 0xC000008Cu;
        default:
            return 0xC0000090u;
        }
    case SIGILL:
        return (info->si_code == ILL_PRVOPC || info->si_code == ILL_PRVREG) ? 0xC0000096u : 0xC000001Du;
    case SIGTRAP:
        return info->si_code == TRAP_TRACE ? 0x80000004u : 0x80000003u;
    default:
        return kFatalAppExit;
    }
}

void writeAll(const char* text) {
    size_t left = std::strlen(text);
    while (left > 0) {
        ssize_t n = ::write(STDERR_FILENO, text, left);
        if (n <= 0)
            return;
        text += n;
        left -= static_cast<size_t>(n);
    }
}

void crashHandler(int sig, siginfo_t* info, void* rawContext) {
    const ucontext_t* context = static_cast<const ucontext_t*>(rawContext);
    const unsigned code = codeForSignal(sig, info, context);
    const char* name = ZSystem::exceptionName(code);
    const bool accessViolation = code == kAccessViolation;
    const uint64_t faultAddress = accessViolation ? reinterpret_cast<uint64_t>(info->si_addr) : 0;

    // Only one report: a second thread that crashes meanwhile waits here for the end.
    while (gCrashReportLock.test_and_set())
        ::pause();

    int frames = 0;
#if defined(__x86_64__)
    frames = ZSystem::walkStack(static_cast<uint64_t>(context->uc_mcontext.gregs[REG_RIP]),
                                static_cast<uint64_t>(context->uc_mcontext.gregs[REG_RBP]), gAddresses,
                                gModuleNames, ZSystem::kMaxCrashFrames);
#endif
    for (int i = 0; i < frames; ++i)
        gModulePointers[i] = gModuleNames[i];

    char line[512];
    std::snprintf(line, sizeof(line), "Crash: %s (code 0x%08X, signal %d)", name, code, sig);
    writeAll(line);
    if (accessViolation) {
        std::snprintf(line, sizeof(line), " reading or writing address 0x%llx",
                      static_cast<unsigned long long>(faultAddress));
        writeAll(line);
    }
    writeAll("\nStack:\n");
    for (int i = 0; i < frames; ++i) {
        std::snprintf(line, sizeof(line), "\t0x%016llx @ ", static_cast<unsigned long long>(gAddresses[i]));
        writeAll(line);
        writeAll(gModuleNames[i]);
        writeAll("\n");
    }

    if (gCallback) {
        gCallback(0, code, name, accessViolation, faultAddress, nullptr, 0, frames,
                  reinterpret_cast<const unsigned long long*>(gAddresses), gModulePointers);
    }
    // A crash must not look like success to whoever started the program.
    ::_exit(128 + sig);
}

void moduleNameOf(uint64_t address, char* out) {
    Dl_info info;
    if (::dladdr(reinterpret_cast<void*>(address), &info) != 0 && info.dli_fname && info.dli_fname[0]) {
        const char* base = std::strrchr(info.dli_fname, '/');
        base = base ? base + 1 : info.dli_fname;
        std::snprintf(out, 260, "%s", base);
    } else {
        std::snprintf(out, 260, "????");
    }
}

} // namespace

namespace ZSystem {

const char* exceptionName(unsigned code) {
    for (const ExceptionEntry& entry : kExceptionNames) {
        if (entry.code == code)
            return entry.name;
    }
    return "UNKNOWN";
}

bool isReadable(const void* address, unsigned size) {
    if (!address)
        return false;
    char buffer[64];
    if (size > sizeof(buffer))
        return false;
    iovec local{buffer, size};
    iovec remote{const_cast<void*>(address), size};
    return ::process_vm_readv(::getpid(), &local, 1, &remote, 1, 0) == static_cast<ssize_t>(size);
}

int walkStack(uint64_t instructionPointer, uint64_t framePointer, uint64_t* addresses, char (*modules)[260],
              int maxFrames) {
    int count = 0;
    uint64_t address = instructionPointer;
    uint64_t frame = framePointer;
    while (count < maxFrames) {
        addresses[count] = address;
        moduleNameOf(address, modules[count]);
        ++count;
        uint64_t saved[2];
        if (!isReadable(reinterpret_cast<const void*>(frame), sizeof(saved)))
            break;
        std::memcpy(saved, reinterpret_cast<const void*>(frame), sizeof(saved));
        if (saved[0] == 0)
            break;
        frame = saved[0];
        address = saved[1];
    }
    return count;
}

void setCrashHandler(CrashCallback callback) {
    gCallback = callback;
    if (callback) {
        stack_t stack{};
        stack.ss_sp = gAlternateStack;
        stack.ss_size = sizeof(gAlternateStack);
        ::sigaltstack(&stack, nullptr);
        struct sigaction action {};
        action.sa_sigaction = crashHandler;
        action.sa_flags = SA_SIGINFO | SA_ONSTACK;
        sigemptyset(&action.sa_mask);
        for (int sig : kSignals)
            ::sigaction(sig, &action, nullptr);
    } else {
        struct sigaction action {};
        action.sa_handler = SIG_DFL;
        sigemptyset(&action.sa_mask);
        for (int sig : kSignals)
            ::sigaction(sig, &action, nullptr);
    }
}

} // namespace ZSystem
