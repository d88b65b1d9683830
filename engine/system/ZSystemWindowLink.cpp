#include "engine/system/ZSystemWindowLink.h"

#include "engine/system/ZSystem.h"
#include "engine/window/ZWindow.h"

namespace ZSystem {

void pumpCurrentWindow() {
    if (gCurrentWindow != nullptr)
        gCurrentWindow->processEvents();
}

void suspendCurrentWindowFullScreen() {
    if (gCurrentWindow != nullptr)
        gCurrentWindow->suspendFullScreen();
}

void setSystemPointerVisible(bool) {}

bool bringWindowOfClassToFront(const std::u16string&) {
    return false;
}

} // namespace ZSystem
