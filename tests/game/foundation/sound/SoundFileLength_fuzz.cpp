// Any bytes as a sound file: the length reader never reads outside them and never gives a
// negative or non-finite length.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/foundation/sound/SoundFileLength.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const double seconds = SoundFileSeconds(bytes);
    if (!std::isfinite(seconds) || seconds < 0.0)
        std::abort();
    return 0;
}
