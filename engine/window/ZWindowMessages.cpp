/*
 * Turns a window message into input events for the application and into reactions of the window
 * itself. In the OpenGL window procedure, activate runs first on activation messages,
 * deliverEvents then offers the events to the callback, and answer sees the message only if the
 * application did not take it. The quit, skip-wait and pointer-over-frame flags belong to the
 * caller and are changed through references, while gSystemCursorHidden is only read here.
 */
#include "engine/window/ZWindowMessages.h"

#include "engine/input/ZInput.h"
#include "engine/system/ZSystem.h"
#include "engine/window/ZMessageTranslation.h"
#include "engine/window/ZTouchTranslation.h"
#include "platform/window/Pointer.h"
#include "platform/window/WindowConstants.h"

void ZWindowMessages::hideSystemPointer() {
    // Each call moves the display count by one, so a count of 2 takes three calls (1, 0, -1) to
    // hide the pointer.
    while (Platform::showCursor(false) >= 0) {
    }
}

void ZWindowMessages::showSystemPointer() {
    while (Platform::showCursor(true) < 0) {
    }
}

bool ZWindowMessages::deliverEvents(ZEventCallback callback, bool touchMode, bool dropSystemKeys,
                                    unsigned message, uintptr_t wParam, intptr_t lParam) {
    ZEvent characterByte;
    // This event goes out ahead of the main one, and its answer is ignored.
    if (callback != nullptr && ZMessageTranslation::characterByteEvent(message, wParam, characterByte))
        callback(&characterByte);
    ZEvent event = ZMessageTranslation::eventFromMessage(message, wParam, lParam, ZInput::getMouseX(),
                                                         ZInput::getMouseY(), &ZInput::getKeyFromVirtualKey);
    if (message == Platform::kWmSysKeyDown && dropSystemKeys)
        event.kind = kZEventNone;
    if (callback == nullptr)
        return false;
    ZTouchTranslation& touch = ZTouchTranslation::shared();
    if (touchMode)
        touch.translatePointerEvent(event, callback);
    if (event.kind == kZEventTouch) {
        // A refusal returns before the flush, so the pointer events are flushed only after an
        // accepted touch.
        if (!callback(&event))
            return true;
        touch.flushPointerEvents(event, callback);
        return false;
    }
    if (event.kind == kZEventDoubleClick) {
        // The press's answer is ignored; the double click sent below decides whether the message
        // was taken.
        const ZEvent press = ZMessageTranslation::pressAheadOfDoubleClick(event);
        callback(&press);
    }
    if (event.kind != kZEventNone) {
        if (!callback(&event))
            return true;
        if (touchMode)
            touch.flushPointerEvents(event, callback);
    }
    return false;
}

void ZWindowMessages::activate(Platform::WindowHandle window, uintptr_t wParam, bool fullScreen,
                               bool& skipNextWait) {
    using namespace Platform;
    // The low word holds the activation state; the high word tells whether the window is minimized
    // and must be masked off before comparing.
    const unsigned activation = static_cast<unsigned>(wParam & 0xFFFF);
    if (activation == kWaActive || activation == kWaClickActive) {
        if (fullScreen) {
            showWindow(window, kSwShowNormal);
            setFocus(window);
        } else if (gSystemCursorHidden) {
            hideSystemPointer();
        }
    } else if (activation == kWaInactive) {
        clipCursor(nullptr);
        if (!fullScreen) {
            if (gSystemCursorHidden)
                showSystemPointer();
            skipNextWait = true;
        }
    }
}

bool ZWindowMessages::answer(ZWindow& gameWindow, unsigned message, uintptr_t wParam, bool fullScreen,
                             bool& quitRequested, bool& pointerOverFrame, intptr_t& result) {
    using namespace Platform;
    switch (message) {
    case kWmClose:
    case kWmDestroy:
        // Answering here keeps a close message from the default procedure, which would destroy the
        // window at once.
        quitRequested = true;
        postQuitMessage(0);
        result = 1;
        return true;
    case kWmNcMouseMove:
        // The flag lets the pointer be shown once per crossing. Without it every move over the
        // frame would raise the display count again, and hiding would need as many calls back.
        if (!fullScreen && !pointerOverFrame) {
            if (gSystemCursorHidden)
                showSystemPointer();
            pointerOverFrame = true;
        }
        return false;
    case kWmMouseMove:
        if (!fullScreen && pointerOverFrame && gameWindow.hasFocus()) {
            if (gSystemCursorHidden)
                hideSystemPointer();
            pointerOverFrame = false;
        }
        return false;
    case kWmSysCommand:
        // No screen saver and no monitor power-saving while the game runs.
        if (wParam == kScScreenSave || wParam == kScMonitorPower) {
            result = 0;
            return true;
        }
        return false;
    default:
        return false;
    }
}

bool ZWindowMessages::registerClass(const std::u16string& name, Platform::WindowProc procedure) {
    if (Platform::isWindowClassRegistered(name))
        Platform::unregisterWindowClass(name);
    Platform::WindowClass windowClass;
    windowClass.name = name;
    windowClass.procedure = procedure;
    // Without this style the system sends no double-click messages to the window.
    windowClass.style = Platform::kCsDblClks;
    windowClass.cursor = Platform::loadSystemCursor(Platform::kIdcArrow);
    return Platform::registerWindowClass(windowClass);
}
