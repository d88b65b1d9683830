/*
 * Compares, measures and scales vectors to unit length; Normalized relies on Length and keeps a
 * zero vector to avoid dividing by 0.
 */
#include "game/foundation/geometry/CVector2.h"

#include <cmath>

bool CVector2::IsDifferent(const CVector2& other) const {
    return !(x == other.x) || !(y == other.y);
}

float CVector2::Length() const {
    const float sum = x * x + y * y;
    return std::sqrt(sum);
}

CVector2 CVector2::Normalized() const {
    const float length = Length();
    if (length == 0.0f)
        return *this;
    return CVector2(x / length, y / length);
}
