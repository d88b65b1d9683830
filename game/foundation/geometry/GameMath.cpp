#include "game/foundation/geometry/GameMath.h"

#include <algorithm>
#include <cmath>
#include <limits>

int TruncateToInt(float value) {
    if (!(value == value))
        return 0;
    if (value >= 2147483648.0f)
        return std::numeric_limits<int>::max();
    if (value <= -2147483648.0f)
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

bool RectContainsPoint(const IntRect& rect, int x, int y) {
    const long long right = static_cast<long long>(rect.x) + rect.width;
    const long long bottom = static_cast<long long>(rect.y) + rect.height;
    return x >= rect.x && x < right && y >= rect.y && y < bottom;
}

namespace {

// The corner's coordinate as an int, and the size along it such that corner + size is one too.
void SaturateSpan(long long corner, long long size, int& outCorner, int& outSize) {
    constexpr long long kLow = std::numeric_limits<int>::min();
    constexpr long long kHigh = std::numeric_limits<int>::max();
    const long long start = std::clamp(corner, kLow, kHigh);
    outCorner = static_cast<int>(start);
    outSize = static_cast<int>(std::clamp(size, kLow - start, kHigh - start));
}

} // namespace

IntRect SaturatedRect(long long x, long long y, long long width, long long height) {
    IntRect rect;
    SaturateSpan(x, width, rect.x, rect.width);
    SaturateSpan(y, height, rect.y, rect.height);
    return rect;
}

float ClampToRange(float value, float lower, float upper) {
    if (value > upper)
        return upper;
    if (value < lower)
        return lower;
    return value;
}

float MinFloat(float a, float b) {
    return b < a ? b : a;
}

float MaxFloat(float a, float b) {
    return b > a ? b : a;
}

float NormalizeAngle(float angle) {
    // An endless angle would step for ever; a NaN passes both loops untouched.
    if (std::isinf(angle))
        return 0.0f;
    // Far-off values are brought near first, so the stepping below ends. Up to 2^27 every step of
    // 360 is exact, so the remainder is what the stepping would reach, but for a positive whole
    // number of turns, where the stepping stops at 360, and a negative one, where it reaches +0.
    // Beyond that the steps round and, from 2^33, no longer change the angle at all.
    if (angle > 360.0f * 64.0f || angle < -360.0f * 64.0f) {
        const bool positive = angle > 0.0f;
        angle = std::fmod(angle, 360.0f);
        if (angle == 0.0f)
            angle = positive ? 360.0f : 0.0f;
    }
    while (angle < 0.0f)
        angle = angle + 360.0f;
    while (angle > 360.0f)
        angle = angle - 360.0f;
    return angle;
}

float GetPositiveAngleDelta(float from, float to) {
    return NormalizeAngle(to - from);
}

float GetNegativeAngleDelta(float from, float to) {
    return 360.0f - GetPositiveAngleDelta(from, to);
}

float GetShortestAngleDelta(float from, float to) {
    const float positive = GetPositiveAngleDelta(from, to);
    const float negative = GetNegativeAngleDelta(from, to);
    if (std::fabs(negative) < std::fabs(positive))
        return -negative;
    return positive;
}

bool TurnTowardsAngle(float& angle, float target, float step) {
    const float delta = GetShortestAngleDelta(NormalizeAngle(angle), NormalizeAngle(target));
    if (step < std::fabs(delta)) {
        angle = delta > 0.0f ? angle + step : angle - step;
        return false;
    }
    angle = target;
    return true;
}

bool MoveTowards(float& value, float target, float step) {
    const float diff = target - value;
    if (step < std::fabs(diff)) {
        value = diff > 0.0f ? value + step : value - step;
        return false;
    }
    value = target;
    return true;
}

bool MoveTowardsPoint(CVector2& point, float targetX, float targetY, float distance) {
    const CVector2 toTarget(targetX - point.x, targetY - point.y);
    if (distance < toTarget.Length()) {
        const CVector2 direction = toTarget.Normalized();
        const float dx = direction.x * distance;
        const float dy = direction.y * distance;
        point.x = point.x + dx;
        point.y = point.y + dy;
        return false;
    }
    point = CVector2(targetX, targetY);
    return true;
}
