#pragma once
// How the cels of an image play as an animation. Times are integers in the caller's unit.
#include <vector>

struct ImageAnimation {
    static constexpr int kNone = 0;
    static constexpr int kOnce = 1;
    static constexpr int kPingPong = 2;
    static constexpr int kLoop = 3;

    int kind = kNone;
    float frameDelay = 1.0f;
    int frameCount = 1;
    std::vector<int> frameDelays; // per frame; empty when every frame lasts frameDelay
    std::vector<int> frameMap;    // frame index to cel index; empty for the identity
    int totalTime = 0;

    // Completes the description from the kind and the frame delay already set: the
    // ping-pong frame map, the per-frame delays and the total time.
    void Build(int count, int firstDelay, int lastDelay);
    // The cel shown at a time.
    int CelAt(int time) const;
};
