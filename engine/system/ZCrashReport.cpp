// The crash report: a fatal signal (reported by the platform with the desktop platform's
// exception code) is turned into the report the framework expects (the exception's name and
// code, the faulting address, a walk of the stack with module names) and handed to the
// installed callback, which alone decides where it goes; the report itself writes nothing, so
// a crash ends the game silently. Then the process ends.
#include "engine/system/ZCrashReport.h"

#include "engine/system/ZSystem.h"
#include "platform/system/CrashSignals.h"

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

ZSystem::CrashCallback gCallback = nullptr;

uint64_t gAddresses[ZSystem::kMaxCrashFrames];
char gModuleNames[ZSystem::kMaxCrashFrames][260];
const char* gModulePointers[ZSystem::kMaxCrashFrames];

void report(const Platform::CrashSignal& crash) {
    const char* name = ZSystem::exceptionName(crash.code);
    int frames = 0;
    if (crash.instructionPointer != 0)
        frames = ZSystem::walkStack(crash.instructionPointer, crash.framePointer, gAddresses, gModuleNames,
                                    ZSystem::kMaxCrashFrames);
    for (int i = 0; i < frames; ++i)
        gModulePointers[i] = gModuleNames[i];

    if (gCallback) {
        gCallback(0, crash.code, name, crash.accessViolation, crash.faultAddress, nullptr, 0, frames,
                  reinterpret_cast<const unsigned long long*>(gAddresses), gModulePointers);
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
    return Platform::isReadable(address, size);
}

int walkStack(uint64_t instructionPointer, uint64_t framePointer, uint64_t* addresses, char (*modules)[260],
              int maxFrames) {
    int count = 0;
    uint64_t address = instructionPointer;
    uint64_t frame = framePointer;
    while (count < maxFrames) {
        addresses[count] = address;
        Platform::moduleNameOf(address, modules[count]);
        ++count;
        uint64_t saved[2];
        if (!Platform::isReadable(reinterpret_cast<const void*>(frame), sizeof(saved)))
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
    Platform::setCrashHandler(callback ? report : nullptr);
}

} // namespace ZSystem
