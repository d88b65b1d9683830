// The sample-data tool's two source readers on arbitrary bytes: keyframe scripts and UTF-8
// texts. Either gives a result or an error, within bounded time and memory.
#include <cstddef>
#include <cstdint>
#include <string>

#include "sampledata/data/SourceFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const std::string anm = sampledata::ExpandKeyframes(text, &error);
    if (anm.empty() == error.empty())
        __builtin_trap(); // exactly one of the two
    error.clear();
    const std::string wide = sampledata::Utf8ToUtf16File(text, &error);
    if (error.empty() && (wide.size() < 2 || wide.size() % 2 != 0))
        __builtin_trap();
    return 0;
}
