// The OpenGL window procedure: window messages become engine input events for the
// application, and the window reacts to activation, closing, the pointer over its frame and
// the screen saver. The window cannot be resized and takes no dropped files; Alt+Enter and F10
// are taken by its accelerator table, and system keys make no event.
#include "engine/window/ZWindowGL.h"
#include "engine/window/ZWindowMessages.h"
#include "platform/window/WindowConstants.h"

using Platform::WindowHandle;

intptr_t ZWindowGL::windowProcedure(WindowHandle window, unsigned message, uintptr_t wParam,
                                    intptr_t lParam) {
    auto* self = reinterpret_cast<ZWindowGL*>(Platform::getWindowUserData(window));
    if (!self)
        return Platform::defWindowProc(window, message, wParam, lParam);
    return self->handleMessage(window, message, wParam, lParam);
}

intptr_t ZWindowGL::handleMessage(WindowHandle window, unsigned message, uintptr_t wParam, intptr_t lParam) {
    const bool buildEvent = !mMessageFilter || mMessageFilter(window, message, wParam, lParam);
    if (buildEvent) {
        if (message == Platform::kWmActivate)
            ZWindowMessages::activate(window, wParam, mFullScreen, mSkipNextWait);
        if (ZWindowMessages::deliverEvents(mEventCallback, mTouchMode, true, message, wParam, lParam))
            return 0;
    }
    intptr_t result = 0;
    if (ZWindowMessages::answer(*this, message, wParam, mFullScreen, mQuitRequested, mSystemPointerShown,
                                result))
        return result;
    return Platform::defWindowProc(window, message, wParam, lParam);
}
