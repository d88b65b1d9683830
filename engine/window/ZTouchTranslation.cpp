/*
 * Turns left-button mouse events into touch events and afterwards makes up the mouse events that
 * go with them. An event goes through translatePointerEvent, is delivered, and then goes to
 * flushPointerEvents. A touch release does not become a button up at once: the flush stores its
 * position and starts a countdown, and either updatePointerTimer or the next press delivers it.
 * The pressed flag, the last position and the countdown carry this state from call to call.
 */
#include "engine/window/ZTouchTranslation.h"

#include "engine/system/ZSystem.h"

namespace {

// Made-up events carry only the fields named; everything else is zero (engine key 0 too).
ZEvent madeUp(int32_t kind, int32_t x, int32_t y, int32_t button) {
    ZEvent event;
    event.kind = kind;
    event.x = x;
    event.y = y;
    event.button = button;
    return event;
}

// Copies the position into the touch fields before clearing x and y, so the order of these lines
// matters. A press has no earlier position and passes -1, -1.
void makeTouch(ZEvent& event, int32_t phase, int32_t previousX, int32_t previousY) {
    event.touchX = event.x;
    event.touchY = event.y;
    event.kind = kZEventTouch;
    event.touchPhase = phase;
    event.previousTouchX = previousX;
    event.previousTouchY = previousY;
    event.touchConstant[0] = 1;
    event.touchConstant[1] = 0;
    event.touchConstant[2] = 1;
    event.x = 0;
    event.y = 0;
}

} // namespace

ZTouchTranslation& ZTouchTranslation::shared() {
    static ZTouchTranslation instance;
    return instance;
}

void ZTouchTranslation::deliver(ZEventCallback callback, const ZEvent& event) {
    if (callback != nullptr)
        callback(&event);
}

void ZTouchTranslation::deliverPendingRelease(ZEventCallback callback) {
    deliver(callback, madeUp(kZEventButtonUp, mReleaseX, mReleaseY, kZButtonLeft));
    // Moving far off the screen takes the pointer off every widget.
    deliver(callback, madeUp(kZEventMove, -1000, -1000, kZButtonLeft));
}

void ZTouchTranslation::translatePointerEvent(ZEvent& event, ZEventCallback callback) {
    if (event.kind == kZEventButtonDown || event.kind == kZEventDoubleClick) {
        if (event.button != kZButtonLeft) {
            event.kind = kZEventNone;
            return;
        }
        const int now = ZSystem::getMilliseconds();
        // Either condition means that the application has not yet had the button up of the earlier
        // press; it must get it before the new button down.
        if (mPressed || mReleaseCountdown >= 0) {
            // A press while a release is still pending completes that release first.
            mReleaseCountdown = -1;
            mPressed = false;
            mLastX = mLastY = -1;
            deliverPendingRelease(callback);
        }
        // This changes event.kind to a touch, so the switch below leaves a press alone.
        makeTouch(event, kZTouchPress, -1, -1);
        mPressed = true;
        mLastX = event.touchX;
        mLastY = event.touchY;
        // Presses at 1000 and 1300 ms are 300 ms apart, which is below 500, so the second one
        // counts as a second press. The time then goes back to -1, and a third press at 1500 ms
        // starts a new pair.
        if (mLastPressTime != -1 && now - mLastPressTime < kSecondPressMs) {
            ZEvent second;
            second.kind = kZEventSecondPress;
            second.touchX = event.touchX;
            second.touchY = event.touchY;
            deliver(callback, second);
            mLastPressTime = -1;
            // Only counted here; flushPointerEvents delivers the double click after the button
            // down of this press.
            ++mPendingDoubleClicks;
        } else {
            mLastPressTime = now;
        }
    }
    switch (event.kind) {
    case kZEventMove:
        if (mPressed) {
            makeTouch(event, kZTouchDrag, mLastX, mLastY);
            mLastX = event.touchX;
            mLastY = event.touchY;
        } else {
            event.kind = kZEventNone;
        }
        break;
    case kZEventButtonUp:
    case kZEventDeactivated:
        // Losing activation during a press ends the touch like a release. Without a press, a
        // deactivation passes through unchanged, while a button up is swallowed.
        if (mPressed && (event.kind == kZEventDeactivated || event.button == kZButtonLeft)) {
            makeTouch(event, kZTouchRelease, mLastX, mLastY);
            mPressed = false;
            mLastX = mLastY = -1;
        } else if (event.kind == kZEventButtonUp) {
            event.kind = kZEventNone;
        }
        break;
    case kZEventDoubleClick:
        event.kind = kZEventNone;
        break;
    default:
        break;
    }
}

void ZTouchTranslation::flushPointerEvents(const ZEvent& event, ZEventCallback callback) {
    if (callback == nullptr)
        return;
    if (event.kind == kZEventTouch) {
        if (event.touchPhase == kZTouchPress)
            deliver(callback, madeUp(kZEventButtonDown, event.touchX, event.touchY, kZButtonLeft));
        if (event.touchPhase == kZTouchPress || event.touchPhase == kZTouchDrag)
            deliver(callback, madeUp(kZEventMove, event.touchX, event.touchY, kZButtonNone));
        if (event.touchPhase == kZTouchRelease) {
            mReleaseX = event.touchX;
            mReleaseY = event.touchY;
            mReleaseCountdown = kReleaseDelayMs;
        }
    }
    while (mPendingDoubleClicks > 0) {
        deliver(callback, madeUp(kZEventDoubleClick, event.touchX, event.touchY, kZButtonLeft));
        --mPendingDoubleClicks;
    }
}

void ZTouchTranslation::updatePointerTimer(int elapsedMs, ZEventCallback callback) {
    if (mReleaseCountdown < 0)
        return;
    // With 20 ms to go and 16 ms frames, the first call leaves 4 ms and the second one delivers
    // the release.
    if (mReleaseCountdown > elapsedMs) {
        mReleaseCountdown -= elapsedMs;
        return;
    }
    // Cleared before the callback runs, so a press translated inside it does not find the same
    // release pending again.
    mReleaseCountdown = -1;
    if (callback != nullptr)
        deliverPendingRelease(callback);
}
