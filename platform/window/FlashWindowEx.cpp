/*
 * Checks a flash request, counts it under its exact flags value and remembers per window whether
 * the last request started flashing, then passes a plain start or stop to flashWindow.
 */
#include "platform/window/FlashWindowEx.h"

#include <map>
#include <mutex>

namespace Platform {

namespace {

std::mutex gFlashMutex;
std::map<uint32_t, int> gCalls;
std::map<WindowHandle, bool> gFlashing;

} // namespace

int32_t flashWindowEx(const FlashWindowInfo* info) {
    if (!info || info->cbSize != sizeof(FlashWindowInfo) || !isWindow(info->hwnd))
        return 0;
    const bool start = info->dwFlags != kFlashwStop;
    bool before = false;
    {
        std::lock_guard<std::mutex> lock(gFlashMutex);
        ++gCalls[info->dwFlags];
        // A window not seen before gets a new entry that reads false.
        before = gFlashing[info->hwnd];
        gFlashing[info->hwnd] = start;
    }
    // Runs after the lock is released, so window code is never entered with gFlashMutex held.
    flashWindow(info->hwnd, start);
    return before ? 1 : 0;
}

int flashWindowExCalls(uint32_t flags) {
    std::lock_guard<std::mutex> lock(gFlashMutex);
    auto found = gCalls.find(flags);
    return found == gCalls.end() ? 0 : found->second;
}

void resetFlashWindowExCalls() {
    std::lock_guard<std::mutex> lock(gFlashMutex);
    gCalls.clear();
    gFlashing.clear();
}

} // namespace Platform
