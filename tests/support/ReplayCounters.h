#pragma once
// The figures a replay benchmark prints: the updates played, seconds of play per second of wall
// time (x_realtime, the game updating a hundred times a second) and the process's peak resident
// memory so far (peak_mb).
#include <benchmark/benchmark.h>

#include "platform/system/ProcessMemory.h"

namespace testsupport {

inline void SetReplayCounters(benchmark::State& state, int updates, double wallSeconds) {
    constexpr double kUpdatesPerSecond = 100.0;
    state.SetIterationTime(wallSeconds);
    state.counters["updates"] = updates;
    state.counters["x_realtime"] = updates / kUpdatesPerSecond / wallSeconds;
    state.counters["peak_mb"] = static_cast<double>(Platform::peakResidentBytes()) / (1024.0 * 1024.0);
}

} // namespace testsupport
