#pragma once
// The few places where the system services reach the window and the pointer. They live in
// one file so that the system services compile without the renderer headers.
#include <string>

namespace ZSystem {

// Lets the current window process its pending messages (nothing without a window).
void pumpCurrentWindow();
// Makes a full-screen current window windowed so that a message box can show.
void suspendCurrentWindowFullScreen();
// Raises or lowers the system pointer's show count until it is visible or hidden.
void setSystemPointerVisible(bool visible);
// Brings a top-level window of the class (or its last active popup) to the front and
// restores it when minimised; false when there is no such window.
bool bringWindowOfClassToFront(const std::u16string& className);

} // namespace ZSystem
