#pragma once
// A 2D float vector in board or screen pixels; y grows downwards.

class CVector2 {
public:
    CVector2() = default;
    CVector2(float px, float py) : x(px), y(py) {}

    // True when x or y differs (a NaN component counts as different).
    bool IsDifferent(const CVector2& other) const;
    // sqrt(x*x + y*y), the sum rounded to float before the root.
    float Length() const;
    // The vector divided by its length; a vector of length exactly 0 comes back unchanged.
    CVector2 Normalized() const;

    CVector2 operator+(const CVector2& o) const { return CVector2(x + o.x, y + o.y); }
    CVector2 operator-(const CVector2& o) const { return CVector2(x - o.x, y - o.y); }
    CVector2 operator*(float s) const { return CVector2(x * s, y * s); }
    bool operator==(const CVector2& o) const { return x == o.x && y == o.y; }
    bool operator!=(const CVector2& o) const { return !(*this == o); }

    float x = 0.0f;
    float y = 0.0f;
};
