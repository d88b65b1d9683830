#pragma once
// Errors of the display connection, for the window layer's own files. Under X a window can be
// destroyed from outside the program (by the window manager or a tool); the next request SDL
// makes on it fails, and X's default answer to a failed request ends the process. Instead the
// failure is noted, and a window of ours that is gone gets the close message its window
// procedure already handles.
struct SDL_Window;

namespace Platform::WindowDetail {

// Takes over the display's error handling once SDL's video runs on X (nothing elsewhere, or
// without libX11).
void installDisplayErrorHandling();
// After a failed request: queues kWmClose for each window of ours whose display window is gone
// (once per window). Main thread.
void closeWindowsLostByTheDisplay();
// Destroys an SDL window and, under X, waits for the display's answer while our error handling
// is in place: destroying a window that something outside already destroyed fails, and that
// failure must not arrive later, when SDL has given the default (fatal) handling back.
void destroyDisplayWindow(SDL_Window* window);

} // namespace Platform::WindowDetail
