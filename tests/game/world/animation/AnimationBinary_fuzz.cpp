// Any bytes as a .bnm file: the reader accepts only what agrees with its own counts, what it
// accepts writes back to the same bytes, and playing it reads only its own frames. The same bytes
// read as .anm text and written as a binary must read back too, so text seeds reach the
// binary's structure.
#include "AnimationPlayback.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/world/animation/AnimationFiles.h"
#include "game/world/animation/CAnimationCache.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    CAnimationData read;
    if (ReadAnimationBinary(bytes, read)) {
        if (!read.frames.empty() && WriteAnimationBinary(read) != bytes)
            std::abort();
        GetAnimationCache().Put("fuzz.anm", std::move(read));
        PlayAndCheck("fuzz.anm", size > 4 ? data[4] : 0);
        DestroyAnimationCache();
    }

    CAnimationData parsed;
    ParseAnimationText(bytes, parsed);
    CAnimationData back;
    if (!ReadAnimationBinary(WriteAnimationBinary(parsed), back))
        std::abort();
    return 0;
}
