#pragma once
// Pieces of the crash report that tests can exercise without crashing.
#include <cstdint>

namespace ZSystem {

constexpr int kMaxCrashFrames = 40;

// Walks a frame-pointer chain from (instruction pointer, frame pointer): records each address
// and the file name of the module holding it ("????" when none), then follows the saved frame
// pointer and return address, stopping at an unreadable frame, a null saved frame pointer or
// maxFrames. Returns the number of frames recorded. Safe on a corrupted chain.
int walkStack(uint64_t instructionPointer, uint64_t framePointer, uint64_t* addresses, char (*modules)[260],
              int maxFrames);

// True when the bytes can be read without faulting.
bool isReadable(const void* address, unsigned size);

} // namespace ZSystem
