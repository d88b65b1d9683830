#pragma once
// What every game window does the same way with its messages, whichever device draws it: the
// engine events built from a message and handed to the application, the reactions to
// activation, closing, the pointer over the frame and the screen saver, its window class, and
// the wait while it is in the background.
#include <cstdint>
#include <string>

#include "engine/window/ZWindow.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Window.h"

class ZWindowMessages {
public:
    // The platform pointer's display count driven to its threshold; whether the engine keeps
    // the system pointer hidden stays as it is.
    static void hideSystemPointer();
    static void showSystemPointer();

    // Builds the engine events of a message (with the character byte of a key and the press
    // ahead of a double click, and in touch mode the pointer events as touches) and hands them
    // to the callback. True when the application took the message (the callback said false);
    // dropSystemKeys makes no event of a system key.
    static bool deliverEvents(ZEventCallback callback, bool touchMode, bool dropSystemKeys, unsigned message,
                              uintptr_t wParam, intptr_t lParam);

    // Activation: a full-screen window comes back to the front with the focus, a windowed one
    // hides the system pointer again; going to the background frees the pointer and, windowed,
    // shows it and skips the next wait for the front.
    static void activate(Platform::WindowHandle window, uintptr_t wParam, bool fullScreen,
                         bool& skipNextWait);

    // Closing asks to quit, the pointer over the frame shows the system pointer and over the
    // picture hides it again, and neither screen saver nor monitor power-saving starts. True
    // when the message is answered with result; else it goes to the default procedure.
    static bool answer(ZWindow& gameWindow, unsigned message, uintptr_t wParam, bool fullScreen,
                       bool& quitRequested, bool& pointerOverFrame, intptr_t& result);

    // Registers the game window's class afresh (double clicks, the arrow pointer).
    static bool registerClass(const std::u16string& name, Platform::WindowProc procedure);

    // While the window (read again after every message) is in the background: takes its messages, each to
    // dispatch(message), until it comes to the front, is closed or quit is requested. A blocking get that
    // returns the quit message (0) requests quit; an error ends the wait as well.
    template <typename Dispatch>
    static void waitForFront(const Platform::WindowHandle& window, bool& quitRequested, Dispatch dispatch);
};

template <typename Dispatch>
void ZWindowMessages::waitForFront(const Platform::WindowHandle& window, bool& quitRequested,
                                   Dispatch dispatch) {
    while (window != nullptr && Platform::isWindow(window) && !quitRequested &&
           Platform::getForegroundWindow() != window) {
        Platform::Message message;
        const int got = Platform::getMessage(message, nullptr);
        if (got <= 0) {
            if (got == 0)
                quitRequested = true;
            break;
        }
        dispatch(message);
    }
}
