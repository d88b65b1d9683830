#pragma once
// The thread's message queue: SDL events are turned into window messages here (on the main
// thread), posted messages and the quit request wait their turn, and dispatching hands a
// message to its window's procedure.
#include <cstdint>

#include "platform/window/Window.h"

namespace Platform {

struct Message {
    WindowHandle window = nullptr;
    unsigned message = 0;
    uintptr_t wParam = 0;
    intptr_t lParam = 0;
    uint32_t time = 0;
    Point point; // pointer position in screen pixels when the message was queued
};

// Looks for a message for the window (any window when null); with kPmRemove it is taken off.
// A pending quit request is returned as kWmQuit once no other message waits.
bool peekMessage(Message& message, WindowHandle window, unsigned removeFlag);
// Waits for a message; returns 0 for kWmQuit, else 1.
int getMessage(Message& message, WindowHandle window);
// Posts for the window; any thread may post.
bool postMessage(WindowHandle window, unsigned message, uintptr_t wParam, intptr_t lParam);
void postQuitMessage(int exitCode);
// Queues kWmChar after a key-down that stands for a control character (backspace, tab,
// return, escape, Ctrl+letter); printable characters arrive from text input. True when queued.
bool translateMessage(const Message& message);
intptr_t dispatchMessage(const Message& message);

// Takes the pending SDL events into the queue (main thread only; other threads skip it).
void pumpWindowEvents();

// Test seam: forget every queued message and the quit request.
void clearMessageQueue();

} // namespace Platform
