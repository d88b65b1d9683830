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
        const float taken = static_cast<float>(elapsed);
        const float carried =
            mCarrySum == CarrySum::kCarryFirst ? mCarry + period - taken : period - taken + mCarry;
        // A target below 1 ms means the carry is in debt by about a whole period or more and the
        // limiter holds nothing: the frame only pays the debt back. When such a frame is slow
        // too, its lateness is not added to the debt, or a long run of slow frames would
        // switch the limiter off for about as long as the run lasted. Late frames that the
        // limiter was holding keep the whole sum, so the next frame is shortened by it.
        mCarry = target < 1 ? std::max(carried, mCarry) : carried;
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
