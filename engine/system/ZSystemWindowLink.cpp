/*
 * Carries the system services' requests to the current window, the pointer and windows of other
 * instances.
 */
#include "engine/system/ZSystemWindowLink.h"

#include "engine/system/ZSystem.h"
#include "engine/window/ZWindow.h"
#include "platform/window/Pointer.h"
#include "platform/window/Window.h"
#include "platform/window/WindowConstants.h"

namespace ZSystem {

void pumpCurrentWindow() {
    if (gCurrentWindow != nullptr)
        gCurrentWindow->processEvents();
}

void suspendCurrentWindowFullScreen() {
    if (gCurrentWindow != nullptr)
        gCurrentWindow->suspendFullScreen();
}

void setSystemPointerVisible(bool visible) {
    // The display count is driven to its threshold, not stepped.
    if (visible) {
        // From a count of -3, three calls return -2, -1 and 0, which ends the loop. An already
        // visible pointer still gets one call.
        while (Platform::showCursor(true) < 0) {
        }
    } else {
        while (Platform::showCursor(false) >= 0) {
        }
    }
}

bool bringWindowOfClassToFront(const std::u16string& className) {
    const Platform::WindowHandle window = Platform::findWindow(className);
    if (window == nullptr)
        return false;
    Platform::setForegroundWindow(window);
    if (Platform::isIconic(window))
        Platform::showWindow(window, Platform::kSwRestore);
    // True says that a window was found; whether it really came forward is not checked.
    return true;
}

} // namespace ZSystem
