/*
 * Completes an animation description and turns a time into the cel to show. Build settles the
 * frame count, the frame map, the delays and their sum; CelAt reads these without changing them,
 * so Build has to run first, after kind and frameDelay are set. A frame is a step in time and a
 * cel a part of the image: the map, when there is one, leads from the first to the second.
 */
#include "framework/image/ImageAnimation.h"

#include <cstddef>
#include <cstdint>

namespace {

// Delays come from files: they are held well inside the int range, so that truncating a
// delay, or the frame count times a delay, stays defined.
constexpr float kMaxFrameDelay = 1.0e9f;

int WholeDelay(float delay) {
    // Written as a negation so that NaN gives 1 as well; CelAt divides by the result, which must
    // not be 0.
    if (!(delay >= 1.0f))
        return 1;
    return static_cast<int>(delay < kMaxFrameDelay ? delay : kMaxFrameDelay);
}

} // namespace

void ImageAnimation::Build(int count, int firstDelay, int lastDelay) {
    frameCount = count < 1 ? 1 : count;
    if (frameDelay <= 0)
        frameDelay = 1.0f;
    if (!(frameDelay <= kMaxFrameDelay))
        frameDelay = kMaxFrameDelay;
    // Walks up and back without repeating either end: 4 cels give 0 1 2 3 2 1, and frameCount then
    // becomes 6.
    if (kind == kPingPong && frameCount > 1) {
        frameMap.clear();
        for (int i = 0; i < frameCount; ++i)
            frameMap.push_back(i);
        for (int i = frameCount - 2; i >= 1; --i)
            frameMap.push_back(i);
    }
    if (!frameMap.empty())
        frameCount = static_cast<int>(frameMap.size());
    if (firstDelay > 0) {
        if (frameDelays.empty())
            frameDelays.resize(1);
        frameDelays[0] = firstDelay;
    }
    if (lastDelay > 0) {
        if (frameDelays.size() < static_cast<size_t>(frameCount))
            frameDelays.resize(static_cast<size_t>(frameCount));
        frameDelays[static_cast<size_t>(frameCount - 1)] = lastDelay;
    }
    if (frameDelays.empty()) {
        const double total = static_cast<double>(frameCount) * static_cast<double>(frameDelay);
        totalTime = total > INT32_MAX ? INT32_MAX : static_cast<int>(total);
    } else {
        frameDelays.resize(static_cast<size_t>(frameCount));
        int64_t sum = 0;
        // Frames the resize added have delay 0 and take the common delay here.
        for (int& delay : frameDelays) {
            if (delay < 1)
                delay = static_cast<int>(frameDelay);
            sum += delay;
        }
        totalTime = sum > INT32_MAX ? INT32_MAX : static_cast<int>(sum);
    }
    if (!frameMap.empty())
        frameMap.resize(static_cast<size_t>(frameCount));
}

int ImageAnimation::CelAt(int time) const {
    const int count = frameCount < 1 ? 1 : frameCount;
    int frame = 0;
    if (kind == kOnce && time >= totalTime) {
        if (!frameMap.empty())
            return frameMap.back();
        frame = count - 1;
    } else {
        // An animation that was never built has no length: it stays on its first frame.
        int t = 0;
        if (totalTime > 0) {
            // The remainder of a negative time is negative: with a total of 10, time -3 becomes 7.
            t = time % totalTime;
            if (t < 0)
                t += totalTime;
        }
        if (!frameDelays.empty()) {
            frame = count - 1;
            for (int i = 0; i < count && i < static_cast<int>(frameDelays.size()); ++i) {
                // With delays 3 and 2, time 4 leaves 1 after the first frame and -1 after the
                // second, so frame 1 shows.
                t -= frameDelays[static_cast<size_t>(i)];
                if (t < 0) {
                    frame = i;
                    break;
                }
            }
        } else {
            const int step = WholeDelay(frameDelay);
            frame = (t / step) % count;
        }
    }
    if (!frameMap.empty()) {
        if (frame >= static_cast<int>(frameMap.size()))
            frame = static_cast<int>(frameMap.size()) - 1;
        return frameMap[static_cast<size_t>(frame)];
    }
    return frame;
}
