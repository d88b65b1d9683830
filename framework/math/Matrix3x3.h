#pragma once
// A 3x3 float matrix, row-major. A point (x, y) maps to (m00 x + m01 y + m02,
// m10 x + m11 y + m12). The builders multiply the new operation on the left, so the newest
// operation applies last.

namespace Ruba {

struct Point2 {
    float x = 0.0f;
    float y = 0.0f;
};

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

class Matrix3x3 {
public:
    Matrix3x3() { LoadIdentity(); }

    void LoadIdentity();
    // out = left x right; out may be either argument.
    static void Multiply(const Matrix3x3& left, const Matrix3x3& right, Matrix3x3& out);
    Point2 TransformPoint(const Point2& point) const;
    Vector3 TransformVector(float x, float y, float z) const;

    void Translate(float tx, float ty);
    void Rotate(float radians);
    void Scale(float sx, float sy);

    float m[3][3];
};

} // namespace Ruba
