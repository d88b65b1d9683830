#include "framework/app/FpsCounter.h"

#include "framework/util/StringUtils.h"

namespace Ruba {

void FpsCounter::Tick(int nowMs) {
    if (mLastTime == 0) {
        mLastTime = nowMs;
        mCount = 0;
        return;
    }
    const unsigned elapsed = static_cast<unsigned>(nowMs - mLastTime);
    if (elapsed > 1000u) {
        // In floating point: with whole numbers 1000 / elapsed is 0 for every window longer
        // than a second, and the rate would never show.
        mRate = static_cast<int>(1000.0 / static_cast<double>(elapsed) * static_cast<double>(mCount));
        mCount = 0;
        mLastTime = nowMs;
    }
    ++mCount;
}

std::string FpsCounter::GetText() const {
    const std::string rate = mRate == 0 ? std::string("-") : FormatString("%3d", mRate);
    return FormatString("%s: %s Hz", ToNarrow(mName).c_str(), rate.c_str());
}

} // namespace Ruba
