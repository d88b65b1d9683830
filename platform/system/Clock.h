#pragma once
// Monotonic clocks of the platform stand-in: a high-resolution counter (QueryPerformance-
// style ticks), a millisecond multimedia timer, and sleep. Tests can switch to a virtual
// clock that only moves when advanced by hand (or by sleeping).
#include <cstdint>

namespace Platform {

// Frequency of the high-resolution counter in ticks per second; false when the counter is
// unavailable (a test seam can take it away to exercise the millisecond-timer fallback).
bool queryPerformanceFrequency(int64_t& frequency);
int64_t queryPerformanceCounter();

// Milliseconds since an arbitrary start, wrapping like a 32-bit multimedia timer.
uint32_t multimediaTimeMs();

// Sleeps; with the virtual clock on it advances the virtual clock instead.
void sleepMs(uint32_t milliseconds);
// Sleeps on the wall clock even with the virtual clock on: a program that waits for another
// process (a test tool taking a screenshot) must give it the processor, not spin.
void sleepWallMs(uint32_t milliseconds);

// Test seams.
void setVirtualClock(bool enabled);
bool virtualClockEnabled();
void advanceVirtualClockUs(int64_t microseconds);
inline void advanceVirtualClockMs(int64_t milliseconds) {
    advanceVirtualClockUs(milliseconds * 1000);
}
void setPerformanceCounterAvailable(bool available);

} // namespace Platform
