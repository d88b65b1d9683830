#include "engine/window/ZFrameTimer.h"

#include <algorithm>

#include "engine/system/ZSystem.h"
#include "platform/system/Clock.h"

void ZFrameTimer::reset() {
    mLastFrameTime = -1;
    mAverage = 0.0;
    mHistoryCount = 0;
    std::fill(std::begin(mHistory), std::end(mHistory), 0.0);
}

int ZFrameTimer::endFrame(int now) {
    mLastTarget = 0;
    if (mMaxFrameRate > 0 && mLastFrameTime != -1) {
        const float period = 1000.0f / static_cast<float>(mMaxFrameRate);
        const int target = static_cast<int>(period + mCarry);
        mLastTarget = target;
        int elapsed = 0;
        for (;;) {
            elapsed = std::max(now - mLastFrameTime, 1);
            if (elapsed >= target)
                break;
            Platform::sleepMs(1);
            now = ZSystem::getMilliseconds();
        }
        // One slow frame would otherwise leave a large negative carry that switches the
        // limiter off for many frames; bounded to one period it shortens one frame at most.
        mCarry = std::clamp(mCarry + period - static_cast<float>(elapsed), -period, period);
    }
    const int frameTime = mLastFrameTime == -1 ? 0 : std::clamp(now - mLastFrameTime, 0, kMaxFrameTimeMs);
    mLastFrameTime = now;
    std::copy(std::begin(mHistory) + 1, std::end(mHistory), std::begin(mHistory));
    mHistory[kHistorySize - 1] = static_cast<double>(frameTime);
    mHistoryCount = std::min(mHistoryCount + 1, kHistorySize);
    double sum = 0.0;
    for (int i = kHistorySize - mHistoryCount; i < kHistorySize; ++i)
        sum += mHistory[i];
    mAverage = sum / mHistoryCount;
    return now;
}
