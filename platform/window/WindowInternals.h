#pragma once
// Shared state of the window layer's own files; not for use outside platform/ (the OpenGL
// layer reaches a window's SDL window through it).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/system/Utf.h"
#include "platform/window/Window.h"

struct SDL_Window;

namespace Platform {

// The SDL window behind a window, for a device that presents into it; null when none.
SDL_Window* sdlWindow(WindowHandle window);

} // namespace Platform

namespace Platform::WindowDetail {

struct WindowData {
    uintptr_t id = 0;
    std::u16string className;
    WindowProc procedure = nullptr;
    uint32_t classStyle = 0;
    std::u16string title;
    uint32_t style = 0;
    int x = 0; // outer rectangle's top-left corner, screen pixels
    int y = 0;
    int clientWidth = 0;
    int clientHeight = 0;
    bool visible = false;
    bool minimized = false;
    bool fullScreen = false; // shown by SDL as a full-screen window
    bool acceptsFiles = false;
    intptr_t userData = 0;
    SDL_Window* sdl = nullptr;
    uint32_t sdlId = 0;
    // The window shows the last frame presented into it, all of it: nothing exposed, resized
    // or shown anew since. Only then may a present copy just the parts that changed.
    bool showsLastFrame = false;
};

// Lazily starts SDL's video; false when it cannot start.
bool ensureVideo();
bool videoIsDummy();

WindowData* lookup(WindowHandle window);
WindowData* lookupBySdlId(uint32_t sdlId);
WindowHandle handleOf(const WindowData& data);
std::vector<WindowHandle> allWindows();

// The frame around the client area of a window of that style.
Rect frameOf(uint32_t style);
Point clientOrigin(const WindowData& data);

// The pointer's position in screen pixels as the window layer knows it.
Point pointerPosition();
// Moves the pointer, keeping it in the clip rectangle.
void movePointerTo(Point point);
// Applies the current shape and visibility to SDL (after a window appears).
void applyPointerToSdl();

// Gives the window an SDL window that OpenGL can draw into, made with the OpenGL attributes
// set now (the old SDL window is replaced; place, size, frame and visibility stay). True when
// the window has one afterwards.
bool makeOpenGLWindow(WindowHandle window);

// Called by the event translation when SDL reports a focus change.
void noteFocusFromSdl(WindowHandle window, bool gained);
// Called when the current display mode changes, so full-screen windows follow it.
void refreshFullScreenWindows();

// Brings a window of ours forward when another process asked for it.
void serveInstanceRequests();
// Forgets what is queued for a window that is gone.
void dropQueuedMessages(WindowHandle window);
// Drop handling for the event translation: collects the files of one drop and hands them to
// the window as a kWmDropFiles message when the drop completes.
void noteDroppedFile(uint32_t sdlId, const char* utf8Path);
void completeDrop(uint32_t sdlId);
void forgetDrop(uintptr_t dropId);

// Posts from the event translation; the position is the pointer's.
void queueMessage(WindowHandle window, unsigned message, uintptr_t wParam, intptr_t lParam);

// Translates one SDL event into queued messages.
void translateSdlEvent(const void* sdlEvent);

// True for pointer, key, focus and enter/leave events the desktop sent while host input is
// ignored (see ignoreHostInput); injected events carry a mark and always pass.
bool isIgnoredHostEvent(const void* sdlEvent);

// Mouse-key flags of the held buttons and modifier keys.
unsigned mouseKeyFlags();

// Converts UTF-8 to UTF-16 code units (invalid bytes are dropped).
using ::Platform::utf16ToUtf8;
using ::Platform::utf8ToUtf16;

} // namespace Platform::WindowDetail
