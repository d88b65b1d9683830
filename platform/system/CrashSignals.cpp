/*
 * Turns a fatal signal into a CrashSignal, hands it to the installed handler and ends the process.
 * setCrashHandler stores the handler before it installs onFatalSignal, so a signal arriving right
 * after finds it. onFatalSignal gets the exception code from codeForSignal, takes gCrashLock and
 * leaves through _exit, which skips exit handlers and stream flushing. isReadable and moduleNameOf
 * let a caller probe an address and name the module it lies in.
 */
#include "platform/system/CrashSignals.h"

#include <dlfcn.h>
#include <signal.h>
#include <sys/uio.h>
#include <ucontext.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstring>

namespace Platform {
namespace {

constexpr unsigned kAccessViolation = 0xC0000005u;
constexpr unsigned kStackOverflow = 0xC00000FDu;
constexpr unsigned kFatalAppExit = 0x40000015u; // an abort

const int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGABRT};

std::atomic<CrashHandler> gHandler{nullptr};
// Not released once taken: the thread that holds it ends the process.
std::atomic_flag gCrashLock = ATOMIC_FLAG_INIT;
// Static storage, so that it is there when the normal stack has run out.
char gAlternateStack[64 * 1024];

unsigned codeForSignal(int sig, const siginfo_t* info, const ucontext_t* context) {
    switch (sig) {
    case SIGSEGV: {
#if defined(__x86_64__)
        // A fault right next to the stack pointer is the stack running out.
        uint64_t sp = static_cast<uint64_t>(context->uc_mcontext.gregs[REG_RSP]);
        uint64_t addr = reinterpret_cast<uint64_t>(info->si_addr);
        // With the stack pointer at 0x7ff000010000, a fault at 0x7ff00000f000 is 4096 bytes below
        // and counts as overflow. Address 0 is excluded, so a null access stays an access
        // violation.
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
        // Other causes end here, FPE_FLTINV among them.
        default:
            return 0xC0000090u;
        }
    case SIGILL:
        return (info->si_code == ILL_PRVOPC || info->si_code == ILL_PRVREG) ? 0xC0000096u : 0xC000001Du;
    case SIGTRAP:
        return info->si_code == TRAP_TRACE ? 0x80000004u : 0x80000003u;
    // SIGABRT is the one entry of kSignals without a case of its own.
    default:
        return kFatalAppExit;
    }
}

void onFatalSignal(int sig, siginfo_t* info, void* rawContext) {
    const ucontext_t* context = static_cast<const ucontext_t*>(rawContext);
    CrashSignal crash;
    crash.signal = sig;
    crash.code = codeForSignal(sig, info, context);
    crash.accessViolation = crash.code == kAccessViolation;
    crash.faultAddress = crash.accessViolation ? reinterpret_cast<uint64_t>(info->si_addr) : 0;
#if defined(__x86_64__)
    // These come from the interrupted context, because the handler's own registers would describe
    // this function and not the crash.
    crash.instructionPointer = static_cast<uint64_t>(context->uc_mcontext.gregs[REG_RIP]);
    crash.framePointer = static_cast<uint64_t>(context->uc_mcontext.gregs[REG_RBP]);
#endif

    // Only one report: a second thread that crashes meanwhile waits here for the end.
    while (gCrashLock.test_and_set())
        ::pause();
    // With or without a handler the process ends below; SIGSEGV, signal 11, gives status 139.
    if (CrashHandler handler = gHandler.load())
        handler(crash);
    ::_exit(128 + sig);
}

} // namespace

void setCrashHandler(CrashHandler handler) {
    gHandler.store(handler);
    struct sigaction action {};
    sigemptyset(&action.sa_mask);
    if (handler) {
        stack_t stack{};
        stack.ss_sp = gAlternateStack;
        stack.ss_size = sizeof(gAlternateStack);
        ::sigaltstack(&stack, nullptr);
        action.sa_sigaction = onFatalSignal;
        action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    } else {
        action.sa_handler = SIG_DFL;
    }
    for (int sig : kSignals)
        ::sigaction(sig, &action, nullptr);
}

bool isReadable(const void* address, unsigned size) {
    if (!address)
        return false;
    char buffer[64];
    if (size > sizeof(buffer))
        return false;
    iovec local{buffer, size};
    iovec remote{const_cast<void*>(address), size};
    // The kernel does the copying, so a bad address comes back as an error and not as a signal. A
    // partial copy counts as unreadable.
    return ::process_vm_readv(::getpid(), &local, 1, &remote, 1, 0) == static_cast<ssize_t>(size);
}

void moduleNameOf(uint64_t address, char* out) {
    Dl_info info;
    if (::dladdr(reinterpret_cast<void*>(address), &info) != 0 && info.dli_fname && info.dli_fname[0]) {
        const char* base = std::strrchr(info.dli_fname, '/');
        base = base ? base + 1 : info.dli_fname;
        // A longer name is cut to 259 characters and the terminating zero.
        std::snprintf(out, 260, "%s", base);
    } else {
        std::snprintf(out, 260, "????");
    }
}

} // namespace Platform
