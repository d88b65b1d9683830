/*
 * Builds and applies 3x3 transforms. Translate, Rotate and Scale each fill an identity matrix with
 * their own terms and multiply it on the left of the current one, so call order matters:
 * Translate(10, 0) then Scale(2, 2) sends the origin to (20, 0), the reverse order to (10, 0).
 */
#include "framework/math/Matrix3x3.h"

#include <cmath>

namespace Ruba {

void Matrix3x3::LoadIdentity() {
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c)
            m[r][c] = r == c ? 1.0f : 0.0f;
    }
}

void Matrix3x3::Multiply(const Matrix3x3& left, const Matrix3x3& right, Matrix3x3& out) {
    // Collected separately because out may be left or right, whose elements are still being read.
    Matrix3x3 result;
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            result.m[r][c] =
                left.m[r][0] * right.m[0][c] + left.m[r][1] * right.m[1][c] + left.m[r][2] * right.m[2][c];
        }
    }
    out = result;
}

// Takes the third coordinate as 1 and ignores the bottom row, so there is no perspective divide.
Point2 Matrix3x3::TransformPoint(const Point2& p) const {
    return {m[0][0] * p.x + m[0][1] * p.y + m[0][2], m[1][0] * p.x + m[1][1] * p.y + m[1][2]};
}

Vector3 Matrix3x3::TransformVector(float x, float y, float z) const {
    return {m[0][0] * x + m[0][1] * y + m[0][2] * z, m[1][0] * x + m[1][1] * y + m[1][2] * z,
            m[2][0] * x + m[2][1] * y + m[2][2] * z};
}

void Matrix3x3::Translate(float tx, float ty) {
    Matrix3x3 t;
    t.m[0][2] = tx;
    t.m[1][2] = ty;
    Multiply(t, *this, *this);
}

void Matrix3x3::Rotate(float radians) {
    Matrix3x3 r;
    float c = std::cos(radians);
    float s = std::sin(radians);
    // With these signs a quarter turn sends (1, 0) to (0, -1).
    r.m[0][0] = c;
    r.m[0][1] = s;
    r.m[1][0] = -s;
    r.m[1][1] = c;
    Multiply(r, *this, *this);
}

void Matrix3x3::Scale(float sx, float sy) {
    Matrix3x3 s;
    s.m[0][0] = sx;
    s.m[1][1] = sy;
    Multiply(s, *this, *this);
}

} // namespace Ruba
