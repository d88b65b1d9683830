#pragma once
// What the process has held in memory, for measurements (benchmarks, tools).
#include <cstdint>

namespace Platform {

// The largest resident set the process has had so far, in bytes; 0 where it cannot be read.
uint64_t peakResidentBytes();

} // namespace Platform
