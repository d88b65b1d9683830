// The OpenGL window procedure: window messages become engine input events for the
// application, and the window reacts to activation, closing, the pointer over its frame and
// the screen saver. The window cannot be resized and takes no dropped files; Alt+Enter and F10
// are taken by its accelerator table, and system keys make no event.
#include "engine/input/ZInput.h"
#include "engine/system/ZSystem.h"
#include "engine/window/ZMessageTranslation.h"
#include "engine/window/ZTouchTranslation.h"
#include "engine/window/ZWindowGL.h"
#include "platform/window/Pointer.h"
#include "platform/window/WindowConstants.h"

using Platform::WindowHandle;

namespace {

// The platform pointer's display count driven to its threshold; whether the engine keeps the
// system pointer hidden stays as it is.
void hideSystemPointer() {
    while (Platform::showCursor(false) >= 0) {
    }
}

void showSystemPointer() {
    while (Platform::showCursor(true) < 0) {
    }
}

} // namespace

intptr_t ZWindowGL::windowProcedure(WindowHandle window, unsigned message, uintptr_t wParam,
                                    intptr_t lParam) {
    auto* self = reinterpret_cast<ZWindowGL*>(Platform::getWindowUserData(window));
    if (!self)
        return Platform::defWindowProc(window, message, wParam, lParam);
    return self->handleMessage(window, message, wParam, lParam);
}

void ZWindowGL::deliverEvents(unsigned message, uintptr_t wParam, intptr_t lParam, bool& handled) {
    handled = false;
    ZEvent characterByte;
    if (mEventCallback && ZMessageTranslation::characterByteEvent(message, wParam, characterByte))
        mEventCallback(&characterByte);
    ZEvent event = ZMessageTranslation::eventFromMessage(message, wParam, lParam, ZInput::getMouseX(),
                                                         ZInput::getMouseY(), &ZInput::getKeyFromVirtualKey);
    if (message == Platform::kWmSysKeyDown)
        event.kind = kZEventNone;
    if (!mEventCallback)
        return;
    ZTouchTranslation& touch = ZTouchTranslation::shared();
    if (mTouchMode)
        touch.translatePointerEvent(event, mEventCallback);
    if (event.kind == kZEventTouch) {
        if (!mEventCallback(&event)) {
            handled = true;
            return;
        }
        touch.flushPointerEvents(event, mEventCallback);
        return;
    }
    if (event.kind == kZEventDoubleClick) {
        const ZEvent press = ZMessageTranslation::pressAheadOfDoubleClick(event);
        mEventCallback(&press);
    }
    if (event.kind != kZEventNone) {
        if (!mEventCallback(&event)) {
            handled = true;
            return;
        }
        if (mTouchMode)
            touch.flushPointerEvents(event, mEventCallback);
    }
}

intptr_t ZWindowGL::handleMessage(WindowHandle window, unsigned message, uintptr_t wParam, intptr_t lParam) {
    using namespace Platform;
    const bool buildEvent = !mMessageFilter || mMessageFilter(window, message, wParam, lParam);
    if (buildEvent) {
        if (message == kWmActivate) {
            const unsigned activation = static_cast<unsigned>(wParam & 0xFFFF);
            if (activation == kWaActive || activation == kWaClickActive) {
                if (mFullScreen) {
                    showWindow(window, kSwShowNormal);
                    setFocus(window);
                } else if (gSystemCursorHidden) {
                    hideSystemPointer();
                }
            } else if (activation == kWaInactive) {
                clipCursor(nullptr);
                if (!mFullScreen) {
                    if (gSystemCursorHidden)
                        showSystemPointer();
                    mSkipNextWait = true;
                }
            }
        }
        bool handled = false;
        deliverEvents(message, wParam, lParam, handled);
        if (handled)
            return 0;
    }
    switch (message) {
    case kWmClose:
    case kWmDestroy:
        mQuitRequested = true;
        postQuitMessage(0);
        return 1;
    case kWmNcMouseMove:
        if (!mFullScreen && !mSystemPointerShown) {
            if (gSystemCursorHidden)
                showSystemPointer();
            mSystemPointerShown = true;
        }
        break;
    case kWmMouseMove:
        if (!mFullScreen && mSystemPointerShown && hasFocus()) {
            if (gSystemCursorHidden)
                hideSystemPointer();
            mSystemPointerShown = false;
        }
        break;
    case kWmSysCommand:
        // No screen saver and no monitor power-saving while the game runs.
        if (wParam == kScScreenSave || wParam == kScMonitorPower)
            return 0;
        break;
    default:
        break;
    }
    return defWindowProc(window, message, wParam, lParam);
}
