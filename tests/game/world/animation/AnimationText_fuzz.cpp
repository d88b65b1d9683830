// Any bytes as an .anm file: the parser keeps its limits and the mesh's shape, the binary copy
// reads back to the same animation, and playing it reads only its own frames.
#include "AnimationPlayback.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/world/animation/AnimationFiles.h"
#include "game/world/animation/CAnimationCache.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    CAnimationData parsed;
    ParseAnimationText(text, parsed);
    if (parsed.frames.size() > static_cast<size_t>(kMaxAnimationFrames))
        std::abort();
    const size_t points = 3u * static_cast<size_t>(parsed.triangleCount);
    if (parsed.basePoints.size() != points)
        std::abort();
    for (const CAnimationFrame& frame : parsed.frames)
        if (frame.meshPoints.size() != points || !std::isfinite(frame.angle) || frame.angle < 0.0f ||
            frame.angle > 360.0f)
            std::abort();

    const std::string binary = WriteAnimationBinary(parsed);
    CAnimationData back;
    if (!ReadAnimationBinary(binary, back) || WriteAnimationBinary(back) != binary)
        std::abort();

    GetAnimationCache().Put("fuzz.anm", std::move(parsed));
    PlayAndCheck("fuzz.anm", size ? data[0] : 0);
    DestroyAnimationCache();
    return 0;
}
