#pragma once
// A rate counter for the main loop: ticked once per event it counts, it reports how many
// ticks fell in each full second of the application clock. The first tick only starts the
// clock; the rate stays 0 (shown as "-") until a second has passed.
#include <string>

namespace Ruba {

class FpsCounter {
public:
    explicit FpsCounter(std::u16string name) : mName(std::move(name)) {}

    // One tick at the application time nowMs.
    void Tick(int nowMs);
    // "<name>: <rate> Hz", the rate right-aligned in three places or "-" while it is 0.
    std::string GetText() const;

    const std::u16string& GetName() const { return mName; }
    int GetRate() const { return mRate; }
    int GetCount() const { return mCount; }

private:
    std::u16string mName;
    int mCount = 0;
    int mLastTime = 0; // 0: not started
    int mRate = 0;
};

} // namespace Ruba
