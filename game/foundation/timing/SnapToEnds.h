#pragma once
// Fades step a float by a fixed amount each update, and float steps leave crumbs: fifty steps
// of 0.02 from 0 end a hair below 1. A value that close to 0 or 1 is that end, so every fade
// takes the same whole number of updates on every machine.
inline float SnapToEnds(float value) {
    constexpr float kCrumb = 1e-4f;
    if (value <= kCrumb)
        return 0.0f;
    if (value >= 1.0f - kCrumb)
        return 1.0f;
    return value;
}
