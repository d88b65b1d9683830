#pragma once
// Test seam: input pushed through SDL's event queue, so that it takes the same road as a real
// device's input and a window procedure sees real messages. Pointer input moves the virtual
// pointer first, since events take their position from the current pointer.
#include <string>
#include <vector>

#include "platform/window/Window.h"

namespace Platform {

enum class MouseButton { Left, Right, Middle };

void injectMouseMove(WindowHandle window, int clientX, int clientY);
// clicks is SDL's click count: 2 on the second press of a double click.
void injectMouseButton(WindowHandle window, MouseButton button, bool down, int clicks = 1);
void injectClick(WindowHandle window, MouseButton button);
void injectDoubleClick(WindowHandle window, MouseButton button); // two full clicks
// Positive notches turn the wheel away from the user.
void injectWheel(WindowHandle window, int notches);
void injectKey(WindowHandle window, int virtualKey, bool down, bool repeat = false);
void injectKeyPress(WindowHandle window, int virtualKey); // down, then up
void injectText(WindowHandle window, const std::string& utf8);
void injectFocus(WindowHandle window, bool gained);
void injectClose(WindowHandle window);
// What a termination signal does: SDL's quit request.
void injectQuitRequest();
void injectResize(WindowHandle window, int clientWidth, int clientHeight);
void injectPointerLeave(WindowHandle window);
// Files dropped at the current pointer (paths in UTF-8).
void injectDropFiles(WindowHandle window, const std::vector<std::string>& paths);
// Text another program put on the clipboard (UTF-8, any characters).
void injectClipboardText(const std::string& utf8);

// While set, pointer, key, focus and enter/leave events that no injection made are dropped,
// so a run driven by injected input takes the same input under a real desktop (whose pointer
// may rest over the window) as under the dummy driver. Text events cannot be told apart and
// always pass; a desktop without a keyboard user sends none.
void ignoreHostInput(bool ignore);

} // namespace Platform
