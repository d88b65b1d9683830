/*
 * Accumulates operations as simple terms while they fit, and folds them into matrix_ on demand or
 * when one does not fit. In matrix mode, operations multiply matrix_ directly.
 */
#include "framework/math/Transform.h"

namespace Ruba {

Transform::Transform() {
    Reset();
}

void Transform::Reset() {
    preX_ = preY_ = postX_ = postY_ = 0.0f;
    scaleX_ = scaleY_ = 1.0f;
    angle_ = 0.0f;
    dirty_ = true;
    matrixMode_ = rotated_ = scaled_ = false;
}

void Transform::Translate(float x, float y) {
    if (matrixMode_) {
        matrix_.Translate(x, y);
        return;
    }
    dirty_ = true;
    // Translate(5, 0), a rotation, then Translate(3, 0) keeps 5 in preX_ and 3 in postX_, because
    // only the first shift is to be rotated.
    if (rotated_ || scaled_) {
        postX_ += x;
        postY_ += y;
    } else {
        preX_ += x;
        preY_ += y;
    }
}

void Transform::RotateRadians(float radians) {
    if (matrixMode_) {
        matrix_.Rotate(radians);
    } else if (scaled_) {
        SwitchToMatrix();
        matrix_.Rotate(radians);
    } else {
        angle_ += radians;
        dirty_ = true;
        rotated_ = true;
    }
}

void Transform::RotateDegrees(float degrees) {
    RotateRadians(degrees * 3.1415927f / 180.0f);
}

void Transform::Scale(float sx, float sy) {
    // A negative sx stays simple only if the accumulated x scale becomes exactly -1; from scale 1,
    // -1 is kept but -2 switches to the matrix.
    bool simple = !matrixMode_ && !rotated_ && preX_ == 0.0f && preY_ == 0.0f && sy >= 0.0f &&
                  (sx >= 0.0f || scaleX_ * sx == -1.0f);
    if (simple) {
        scaleX_ *= sx;
        scaleY_ *= sy;
        dirty_ = true;
        scaled_ = true;
    } else {
        SwitchToMatrix();
        matrix_.Scale(sx, sy);
    }
}

void Transform::SwitchToMatrix() {
    if (!matrixMode_) {
        matrixMode_ = true;
        // Folds in the kept terms and clears dirty_, so later GetMatrix calls do not rebuild over
        // direct matrix changes.
        RebuildMatrix();
    }
}

void Transform::RebuildMatrix() {
    if (!dirty_)
        return;
    dirty_ = false;
    matrix_.LoadIdentity();
    matrix_.m[0][2] = preX_;
    matrix_.m[1][2] = preY_;
    if (scaled_) {
        matrix_.m[0][0] = scaleX_;
        matrix_.m[1][1] = scaleY_;
    } else if (rotated_) {
        // Multiplies on the left, so it turns the pre-translation already stored too.
        matrix_.Rotate(angle_);
    }
    if (postX_ != 0.0f || postY_ != 0.0f)
        matrix_.Translate(postX_, postY_);
}

const Matrix3x3& Transform::GetMatrix() {
    RebuildMatrix();
    return matrix_;
}

} // namespace Ruba
