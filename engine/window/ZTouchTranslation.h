#pragma once
// The touch-style translation of pointer input: left presses, moves while pressed and left
// releases become touch press, drag and release events; the mouse events that go with them
// are made up and delivered after each one, and a release reaches the application as a
// button up some frames later. Right and middle buttons and moves without a pressed button
// are swallowed. One process-wide instance serves every window (ZTouchTranslation::shared).
#include <cstdint>

#include "engine/window/ZEvent.h"

class ZTouchTranslation {
public:
    static constexpr int kSecondPressMs = 500;
    static constexpr int kReleaseDelayMs = 20;

    static ZTouchTranslation& shared();

    // Translates one event built by the window procedure: may change its kind, deliver
    // made-up events first, or swallow it (kind 0).
    void translatePointerEvent(ZEvent& event, ZEventCallback callback);
    // After a translated event was delivered: the mouse events that go with it.
    void flushPointerEvents(const ZEvent& event, ZEventCallback callback);
    // Once per frame: delivers a pending release when its countdown runs out.
    void updatePointerTimer(int elapsedMs, ZEventCallback callback);

    bool pressed() const { return mPressed; }
    int releaseCountdown() const { return mReleaseCountdown; }

private:
    static void deliver(ZEventCallback callback, const ZEvent& event);
    void deliverPendingRelease(ZEventCallback callback);

    bool mPressed = false;
    int32_t mLastX = -1;
    int32_t mLastY = -1;
    int32_t mReleaseCountdown = -1;
    int32_t mReleaseX = 0;
    int32_t mReleaseY = 0;
    int32_t mLastPressTime = -1;
    int32_t mPendingDoubleClicks = 0;
};
