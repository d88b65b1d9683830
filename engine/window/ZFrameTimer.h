#pragma once
// Frame pacing and the frame-time average of the window, driven by the engine clock
// (ZSystem::getMilliseconds). With a maximum frame rate above 0 each frame is held until its
// target has passed, sleeping in 1 ms steps; the carry takes up what the period leaves after
// each frame (carry + period - elapsed), so that a rate whose period is not a whole number of
// milliseconds is kept on average and a late frame makes the next one shorter. The first
// frame after a reset is neither limited nor measured.
#include <cstdint>

class ZFrameTimer {
public:
    static constexpr int kHistorySize = 8;
    static constexpr int kMaxFrameTimeMs = 2000;
    static constexpr double kDefaultFrameTimeMs = 16.666666666666668;

    // The order in which a back end adds up the new carry. The float sums differ in their last
    // bits after a late frame, and each back end keeps its own.
    enum class CarrySum {
        kCarryFirst, // (carry + period) - elapsed: the Direct3D windows
        kCarryLast,  // (period - elapsed) + carry: the OpenGL window
    };

    explicit ZFrameTimer(CarrySum sum = CarrySum::kCarryFirst) : mCarrySum(sum) {}

    // Last frame time -1, average 0, empty history. The limiter's carried remainder stays: the
    // next limited frame takes it up again.
    void reset();

    void setMaxFrameRate(int framesPerSecond) { mMaxFrameRate = framesPerSecond; }
    int maxFrameRate() const { return mMaxFrameRate; }

    // Ends a frame whose clock reading is now: waits for the limiter, then records the frame
    // time. Returns the clock after the wait (the new last frame time).
    int endFrame(int now);

    // The mean of the recorded frame times, or 1/60 s when nothing was measured yet.
    double averageFrameTime() const { return mAverage > 0.0 ? mAverage : kDefaultFrameTimeMs; }
    int lastFrameTime() const { return mLastFrameTime; }
    int historyCount() const { return mHistoryCount; }
    float carry() const { return mCarry; }
    // The target of the most recent limited frame in milliseconds (0 when it was not limited).
    int lastTarget() const { return mLastTarget; }

private:
    CarrySum mCarrySum;
    int mMaxFrameRate = 0;
    int mLastFrameTime = -1;
    float mCarry = 0.0f;
    double mHistory[kHistorySize] = {};
    int mHistoryCount = 0;
    double mAverage = 0.0;
    int mLastTarget = 0;
};
