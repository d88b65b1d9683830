#pragma once
// The polyline a person, worker or animal walks: corner points (the start, the way points of
// the found route and the goal) resampled into points about one pixel apart, so that a walker
// is placed anywhere on the route by one fraction from 0 to 1. Each point carries two flags
// chosen by the caller (persons pass "passable" and "ladder").
#include <cstdint>
#include <vector>

#include "game/foundation/geometry/CVector2.h"

namespace Ruba {
class Graphics;
}

class CWalkPath {
public:
    struct Point {
        float x = 0.0f;
        float y = 0.0f;
        uint8_t firstFlag = 0;
        uint8_t secondFlag = 0;
    };

    void AddPoint(float x, float y, bool firstFlag, bool secondFlag);
    // Drops every corner closer than 1 pixel to the next one (never the last corner).
    void RemoveNearDuplicates();
    // Fills the resampled points and the total length from the corners; meant to be called
    // once, after every corner is added.
    void Resample();
    // 0 until resampled, and for a walk that starts at its goal.
    float GetTotalLength() const { return mTotalLength; }
    // The resampled point at the fraction (the first below 0, the last above 1), with its flags
    // written through the pointers given; (0, 0) for an empty path.
    CVector2 GetPointAt(float fraction, bool* firstFlag = nullptr, bool* secondFlag = nullptr) const;
    // The resampled route in the debug colours of its directions, three pixels wide.
    void DrawDebug(Ruba::Graphics& graphics) const;

    const std::vector<Point>& GetCorners() const { return mCorners; }
    const std::vector<Point>& GetPoints() const { return mPoints; }

private:
    // The first step of Resample: merges neighbouring corners that nearly coincide.
    void MergeNearPoints();

    std::vector<Point> mCorners;
    float mTotalLength = 0.0f;
    std::vector<Point> mPoints;
};
