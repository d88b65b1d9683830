#pragma once
// A 2D transform that keeps simple terms (translation, one rotation or one scale, and a
// translation after them) and builds its matrix only when asked. Operations it cannot keep
// in simple terms switch it to matrix mode for good (until Reset).
#include "framework/math/Matrix3x3.h"

namespace Ruba {

class Transform {
public:
    Transform();
    virtual ~Transform() = default;

    virtual void SwitchToMatrix();
    virtual void RebuildMatrix();
    virtual void Reset();
    virtual void Translate(float x, float y);
    virtual void RotateRadians(float radians);
    virtual void RotateDegrees(float degrees);
    virtual void Scale(float sx, float sy);

    const Matrix3x3& GetMatrix();
    bool IsMatrixMode() const { return matrixMode_; }

private:
    Matrix3x3 matrix_;
    bool dirty_ = true;
    bool matrixMode_ = false;
    bool rotated_ = false;
    bool scaled_ = false;
    float preX_ = 0.0f, preY_ = 0.0f;
    float postX_ = 0.0f, postY_ = 0.0f;
    float scaleX_ = 1.0f, scaleY_ = 1.0f;
    float angle_ = 0.0f;
};

} // namespace Ruba
