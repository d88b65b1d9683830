#pragma once
// Windows of our own on top of SDL: named window classes, windows with styles, client size,
// title, visibility, minimising, position, focus and foreground, and per-window user data.
// Window calls that change a window send the matching messages to its window procedure at
// once, as the engine expects. All of it runs on the main thread.
#include <cstdint>
#include <string>

namespace Platform {

struct WindowTag;
using WindowHandle = WindowTag*; // an id, never dereferenced; null is no window

using WindowProc = intptr_t (*)(WindowHandle window, unsigned message, uintptr_t wParam, intptr_t lParam);

struct Point {
    int x = 0;
    int y = 0;
};

struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// lParam of kWmGetMinMaxInfo points at this record; the procedure may raise the minimum.
struct MinMaxInfo {
    Point reserved;
    Point maxSize;
    Point maxPosition;
    Point minTrackSize;
    Point maxTrackSize;
};

// Packing of the message parameters.
inline intptr_t makeLParam(int low, int high) {
    return static_cast<intptr_t>(static_cast<uint32_t>((low & 0xFFFF) | ((high & 0xFFFF) << 16)));
}
inline int lowWordSigned(intptr_t value) {
    return static_cast<int16_t>(value & 0xFFFF);
}
inline int highWordSigned(intptr_t value) {
    return static_cast<int16_t>((value >> 16) & 0xFFFF);
}

// Special "insert after" handles of setWindowPos.
inline WindowHandle const kHwndTop = nullptr;
inline WindowHandle const kHwndTopMost = reinterpret_cast<WindowHandle>(static_cast<intptr_t>(-1));
inline WindowHandle const kHwndNoTopMost = reinterpret_cast<WindowHandle>(static_cast<intptr_t>(-2));

struct CursorTag;
using CursorHandle = CursorTag*;

struct WindowClass {
    std::u16string name; // compared case-insensitively
    WindowProc procedure = nullptr;
    uint32_t style = 0; // kCsDblClks turns second clicks into double-click messages
    CursorHandle cursor = nullptr;
};

bool registerWindowClass(const WindowClass& windowClass);
bool unregisterWindowClass(const std::u16string& name);
bool isWindowClassRegistered(const std::u16string& name);

// Creates a top-level window of a registered class. x, y, width and height are the outer
// rectangle (frame included, see adjustWindowRect). Sends kWmCreate (a result of -1 fails the
// creation), then kWmSize and kWmMove; kWsVisible shows and activates the window.
WindowHandle createWindow(const std::u16string& className, const std::u16string& title, uint32_t style, int x,
                          int y, int width, int height);
// Sends kWmDestroy and kWmNcDestroy, then forgets the window. False for a window that is gone.
bool destroyWindow(WindowHandle window);
bool isWindow(WindowHandle window);
// The first live window of the class (and of the title, when one is given); null when none.
// Without a title, a window of the class in another of the user's processes is found too; its
// handle only takes setForegroundWindow and showWindow, which bring that window forward.
WindowHandle findWindow(const std::u16string& className, const std::u16string* title = nullptr);

bool setWindowText(WindowHandle window, const std::u16string& title);
std::u16string getWindowText(WindowHandle window);

uint32_t getWindowStyle(WindowHandle window);
// Replaces the style; like the desktop platform, frame changes show after setWindowPos with
// kSwpFrameChanged. Returns the previous style.
uint32_t setWindowStyle(WindowHandle window, uint32_t style);

intptr_t getWindowUserData(WindowHandle window);
intptr_t setWindowUserData(WindowHandle window, intptr_t value); // returns the previous value

// Returns whether the window was visible before.
bool showWindow(WindowHandle window, int command);
bool isWindowVisible(WindowHandle window);
bool isIconic(WindowHandle window);
bool setWindowPos(WindowHandle window, WindowHandle insertAfter, int x, int y, int width, int height,
                  unsigned flags);
bool getWindowRect(WindowHandle window, Rect& rect);
bool getClientRect(WindowHandle window, Rect& rect);
bool clientToScreen(WindowHandle window, Point& point);
bool screenToClient(WindowHandle window, Point& point);
// Grows a client rectangle to the outer rectangle of a window of that style.
void adjustWindowRect(Rect& rect, uint32_t style);

bool setForegroundWindow(WindowHandle window);
WindowHandle getForegroundWindow();
WindowHandle setFocus(WindowHandle window); // returns the window that had the focus
WindowHandle getFocus();

// The window's icon from 0xAARRGGBB pixels, row by row.
bool setWindowIcon(WindowHandle window, const uint32_t* pixels, int width, int height);
// Our windows are painted by their device, so there is nothing to bring up to date; true for
// a live window.
bool updateWindow(WindowHandle window);
// Our windows own no popups: the window itself.
WindowHandle getLastActivePopup(WindowHandle window);
// Starts or stops drawing the user's attention to the window.
bool flashWindow(WindowHandle window, bool start);
// The shape the pointer takes when a window of this window's class is activated; null leaves
// the shape to the application.
bool setClassCursor(WindowHandle window, CursorHandle cursor);

// Calls the window procedure at once; 0 for a window that is gone.
intptr_t sendMessage(WindowHandle window, unsigned message, uintptr_t wParam, intptr_t lParam);
// The default processing of a message (closing destroys the window, system commands act).
intptr_t defWindowProc(WindowHandle window, unsigned message, uintptr_t wParam, intptr_t lParam);

// Test seams: a window made while tests run has no SDL window behind it when SDL's video
// cannot start; this tells whether the SDL side is present.
bool windowVideoAvailable();

} // namespace Platform
