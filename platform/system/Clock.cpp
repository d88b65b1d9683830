#include "platform/system/Clock.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace Platform {
namespace {

std::atomic<bool> gVirtual{false};
std::atomic<int64_t> gVirtualNs{0};
std::atomic<bool> gCounterAvailable{true};

// Both clocks tick in nanoseconds, and the virtual clock starts where the real one stood,
// so code that read the clock before a test switched it keeps seeing a continuous time.
constexpr int64_t kFrequency = 1000000000;

int64_t steadyNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

bool queryPerformanceFrequency(int64_t& frequency) {
    if (!gCounterAvailable.load()) {
        frequency = 0;
        return false;
    }
    frequency = kFrequency;
    return true;
}

int64_t queryPerformanceCounter() {
    if (gVirtual.load())
        return gVirtualNs.load();
    return steadyNs();
}

uint32_t multimediaTimeMs() {
    if (gVirtual.load())
        return static_cast<uint32_t>(gVirtualNs.load() / 1000000);
    return static_cast<uint32_t>(steadyNs() / 1000000);
}

void sleepMs(uint32_t milliseconds) {
    if (gVirtual.load()) {
        advanceVirtualClockUs(static_cast<int64_t>(milliseconds) * 1000);
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void sleepWallMs(uint32_t milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void setVirtualClock(bool enabled) {
    if (enabled && !gVirtual.load())
        gVirtualNs.store(steadyNs());
    gVirtual.store(enabled);
}
bool virtualClockEnabled() {
    return gVirtual.load();
}
void advanceVirtualClockUs(int64_t microseconds) {
    gVirtualNs.fetch_add(microseconds * 1000);
}
void setPerformanceCounterAvailable(bool available) {
    gCounterAvailable.store(available);
}

} // namespace Platform
