#pragma once
// A delay or life time of a scene object in seconds, kept as the float the update steps: while
// it is above 0, each update lowers it by the update step, and it has run out on the update
// that brings it to 0 or below. Float steps of 0.01 land a crumb off round sums, so a delay of
// 0.5 s takes 51 updates and one of 1.2 s takes 121; a value that is not a number never runs.
#include "game/foundation/globals/GameGlobals.h"

class CFloatDelay {
public:
    CFloatDelay() = default;
    explicit CFloatDelay(float seconds) : seconds_(seconds) {}

    void Set(float seconds) { seconds_ = seconds; }
    void Clear() { seconds_ = 0.0f; }
    bool IsRunning() const { return seconds_ > 0.0f; }
    // Lowers a running delay by one update step; true when this step ran it out.
    bool Tick() {
        if (!IsRunning())
            return false;
        seconds_ -= gUpdateStep;
        return !IsRunning();
    }
    float GetSeconds() const { return seconds_; }

private:
    float seconds_ = 0.0f;
};
