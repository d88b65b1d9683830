#pragma once
// The extended attention request of user32.dll, which programs load at run time (it is found
// through the module registry under "FlashWindowEx"): start or stop flashing a window.
#include <cstdint>

#include "platform/window/Window.h"

namespace Platform {

constexpr uint32_t kFlashwStop = 0;
constexpr uint32_t kFlashwCaption = 1;
constexpr uint32_t kFlashwTray = 2;
constexpr uint32_t kFlashwAll = 3;

struct FlashWindowInfo {
    uint32_t cbSize = sizeof(FlashWindowInfo);
    WindowHandle hwnd = nullptr;
    uint32_t dwFlags = kFlashwStop;
    uint32_t uCount = 0;
    uint32_t dwTimeout = 0;
};

// True when the window was asked to flash before; false for a missing record or window.
int32_t flashWindowEx(const FlashWindowInfo* info);
// Test seam: calls made with each flag set, counted since the last reset.
int flashWindowExCalls(uint32_t flags);
void resetFlashWindowExCalls();

} // namespace Platform
