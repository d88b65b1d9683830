// Building an animation description and finding the cel shown at a time.
#include "framework/image/ImageAnimation.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// Checks how an animation description is completed and then queried. The helper here fills in the
// kind and frame delay, then calls Build, which derives the frame count, cel order, per-frame
// delays and total time from them. The first test compares those derived fields with tables of
// expected values; the second asks CelAt for the cel at given times. The kind and delay must be
// set before Build, since its results depend on both.
ImageAnimation built(int kind, float delay, int count, int first = 0, int last = 0) {
    ImageAnimation a;
    a.kind = kind;
    a.frameDelay = delay;
    a.Build(count, first, last);
    return a;
}

TEST(ImageAnimationTest, BuildCompletesTheDescription) {
    struct Case {
        const char* name;
        ImageAnimation animation;
        int frameCount;
        // Empty when the cels play in their own order; only a ping-pong longer than one cel gets a
        // map here.
        std::vector<int> frameMap;
        // Empty when all frames share one delay. A last delay belongs to the last step played, not
        // the highest cel: ping-pong of 3 with 5 and 7 puts the 7 on the returning cel 1.
        std::vector<int> frameDelays;
        // Whole units, with the fraction dropped: 3 frames of 2.5 make 7.5, stored as 7. A delay
        // of 0 counts as 1 per frame, so 3 frames last 3.
        int totalTime;
    } cases[] = {
        {"ping-pong of 4", built(ImageAnimation::kPingPong, 1, 4), 6, {0, 1, 2, 3, 2, 1}, {}, 6},
        {"ping-pong of 1", built(ImageAnimation::kPingPong, 5, 1), 1, {}, {}, 5},
        {"loop", built(ImageAnimation::kLoop, 2.5f, 3), 3, {}, {}, 7},
        {"count below 1", built(ImageAnimation::kLoop, 4, 0), 1, {}, {}, 4},
        {"delay of 0", built(ImageAnimation::kLoop, 0, 3), 3, {}, {}, 3},
        {"first delay", built(ImageAnimation::kLoop, 10, 3, 100), 3, {}, {100, 10, 10}, 120},
        {"last delay", built(ImageAnimation::kOnce, 10, 3, 0, 50), 3, {}, {10, 10, 50}, 70},
        {"both", built(ImageAnimation::kOnce, 10, 2, 30, 40), 2, {}, {30, 40}, 70},
        {"ping-pong with delays",
         built(ImageAnimation::kPingPong, 10, 3, 5, 7),
         4,
         {0, 1, 2, 1},
         {5, 10, 10, 7},
         32},
        // Delays read from files may lie far beyond any sensible time; the frame delay is held
        // at a billion units and the total at the int range.
        {"delay beyond the int range", built(ImageAnimation::kLoop, 3.0e9f, 4), 4, {}, {}, INT32_MAX},
        {"delay beyond the int range with a last delay",
         built(ImageAnimation::kLoop, 3.0e9f, 2, 0, 5),
         2,
         {},
         {1000000000, 5},
         1000000005},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.animation.frameCount, c.frameCount);
        EXPECT_EQ(c.animation.frameMap, c.frameMap);
        EXPECT_EQ(c.animation.frameDelays, c.frameDelays);
        EXPECT_EQ(c.animation.totalTime, c.totalTime);
    }
}

TEST(ImageAnimationTest, CelAtATime) {
    ImageAnimation once = built(ImageAnimation::kOnce, 100, 5); // total 500
    ImageAnimation loop = built(ImageAnimation::kLoop, 10, 4);  // total 40
    ImageAnimation pingPong = built(ImageAnimation::kPingPong, 10, 3);
    ImageAnimation delays = built(ImageAnimation::kLoop, 10, 3, 100); // 100, 10, 10
    ImageAnimation mappedOnce = built(ImageAnimation::kOnce, 10, 3);
    // Set after Build, which leaves the map empty for this kind. At time 30, the full length, the
    // answer must be the mapped 9, not index 2.
    mappedOnce.frameMap = {7, 8, 9};
    ImageAnimation never; // never built: no length
    // Played as a delay of 1: at time 1 the cel is 1, where an unrounded 0.5 would give 2.
    ImageAnimation shortDelay = built(ImageAnimation::kLoop, 0.5f, 4);
    struct Case {
        const char* name;
        const ImageAnimation& animation;
        // Looping times wrap in both directions: with a total of 40, 45 becomes 5 (cel 0) and -5
        // becomes 35 (cel 3).
        int time;
        int cel;
    } cases[] = {
        {"once, running", once, 250, 2},
        {"once, at the end", once, 500, 4},
        {"once, long after", once, 100000, 4},
        {"once mapped, at the end", mappedOnce, 30, 9},
        {"loop, first", loop, 0, 0},
        {"loop, wraps", loop, 45, 0},
        {"loop, last", loop, 39, 3},
        {"loop, before the start", loop, -5, 3},
        {"ping-pong, going", pingPong, 25, 2},
        {"ping-pong, coming back", pingPong, 35, 1},
        {"per-frame, long first", delays, 99, 0},
        {"per-frame, second", delays, 100, 1},
        {"per-frame, third", delays, 115, 2},
        {"per-frame, wraps", delays, 125, 0},
        {"never built", never, 12345, 0},
        {"delay below one", shortDelay, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.animation.CelAt(c.time), c.cel);
    }
}

} // namespace
