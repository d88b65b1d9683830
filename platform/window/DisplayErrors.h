#pragma once
// Errors of the display connection, for the window layer's own files. Under X a window can be
// destroyed from outside the program (by the window manager or a tool); the next request SDL
// makes on it fails, and X's default answer to a failed request ends the process. Instead the
// failure is noted, and a window of ours that is gone gets the close message its window
// procedure already handles. SDL may replace the display window behind a window of ours, even
// more than once within one call (to draw into it with OpenGL, falling back when a try fails);
// a failure naming a display window the window has had counts, so a window destroyed from
// outside while SDL was replacing it is still seen as lost.
#include <cstdint>
#include <vector>

#include "platform/window/Window.h"

struct SDL_Window;

namespace Platform::WindowDetail {

// Takes over the display's error handling once SDL's video runs on X (nothing elsewhere, or
// without libX11).
void installDisplayErrorHandling();
// True when one of `failed` (windows or drawables a failed request named) is a display window a
// window has had: one of `had` (oldest first, as seen), or one made for it between two of them.
// The display connection numbers what the program makes in increasing order, so a display
// window SDL made and replaced again between two looks lies between the two seen around it.
bool namesDisplayWindowOf(const std::vector<uint64_t>& had, const std::vector<uint64_t>& failed);
// Notes the display window now behind a window of ours (after it got a new SDL window).
// Main thread.
void rememberDisplayWindow(WindowHandle window);
// Notes the display windows of all windows of ours and, after a failed request, queues kWmClose
// for each window whose display window is gone or whose earlier display window was named by the
// failure (once per window). Main thread.
void closeWindowsLostByTheDisplay();
// Destroys an SDL window and, under X, waits for the display's answer while our error handling
// is in place: destroying a window that something outside already destroyed fails, and that
// failure must not arrive later, when SDL has given the default (fatal) handling back.
void destroyDisplayWindow(SDL_Window* window);

} // namespace Platform::WindowDetail
