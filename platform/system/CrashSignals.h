#pragma once
// The stand-in for the desktop platform's unhandled-exception filter: fatal signals (bad
// memory access, bus and arithmetic errors, illegal instructions, traps and aborts) reach one
// handler, with the exception code the desktop platform would report for them. The handler
// runs on a stack of its own; only one crash is handled, a second thread crashing meanwhile
// waits. When the handler returns the process ends at once with status 128 + the signal
// number, so that a crash never looks like success.
#include <cstdint>

namespace Platform {

struct CrashSignal {
    int signal = 0;
    unsigned code = 0;            // the desktop platform's exception code
    bool accessViolation = false; // code 0xC0000005: faultAddress is the address touched
    uint64_t faultAddress = 0;
    // Where the crash happened, for a walk of the frame-pointer chain; 0 when not known.
    uint64_t instructionPointer = 0;
    uint64_t framePointer = 0;
};

// Called from the signal handler: it must stay with async-signal-safe work.
using CrashHandler = void (*)(const CrashSignal& crash);

// Installs the handler of the fatal signals; null gives the signals back their default action.
void setCrashHandler(CrashHandler handler);

// True when the bytes can be read without faulting (usable inside the handler).
bool isReadable(const void* address, unsigned size);
// The file name (without folder) of the loaded module holding an address, "????" when none;
// out holds 260 characters.
void moduleNameOf(uint64_t address, char* out);

} // namespace Platform
