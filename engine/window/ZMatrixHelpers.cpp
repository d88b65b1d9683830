/*
 * Fills matrices for scaling, translation, rotation about Z and orthographic projection, and
 * forwards products to ZMatrix. The second set of names delegates to the first and differs in
 * argument order or in how one term is written.
 */
#include "engine/window/ZMatrixHelpers.h"

#include <cmath>

ZMatrix& matrixMultiply(ZMatrix& out, const ZMatrix& a, const ZMatrix& b) {
    return a.multiply(out, b);
}

ZMatrix& matrixScaling(ZMatrix& out, float sx, float sy, float sz) {
    out = ZMatrix{};
    out.at(0, 0) = sx;
    out.at(1, 1) = sy;
    out.at(2, 2) = sz;
    out.at(3, 3) = 1.0f;
    return out;
}

ZMatrix& matrixTranslation(ZMatrix& out, float tx, float ty, float tz) {
    out.setIdentity();
    out.at(3, 0) = tx;
    out.at(3, 1) = ty;
    out.at(3, 2) = tz;
    return out;
}

ZMatrix& matrixRotationZ(ZMatrix& out, float angleRadians) {
    const float c = std::cos(angleRadians);
    const float s = std::sin(angleRadians);
    out.setIdentity();
    // With row vectors a quarter turn (c = 0, s = 1) takes (1, 0) to (0, 1).
    out.at(0, 0) = c;
    out.at(0, 1) = s;
    out.at(1, 0) = -s;
    out.at(1, 1) = c;
    return out;
}

ZMatrix& matrixOrthographic(ZMatrix& out, float w, float h, float zn, float zf) {
    out = ZMatrix{};
    // For w = 800, x = 400 lands on 1. Neither w nor h may be 0, and zf must differ from zn.
    out.at(0, 0) = 2.0f / w;
    out.at(1, 1) = 2.0f / h;
    out.at(2, 2) = 1.0f / (zf - zn);
    out.at(3, 2) = -zn / (zf - zn);
    out.at(3, 3) = 1.0f;
    return out;
}

ZMatrix& makeOrthoMatrix(ZMatrix& out, float w, float h, float zn, float zf) {
    matrixOrthographic(out, w, h, zn, zf);
    // Equal in value to the term it replaces: zn = 1 and zf = 101 give -0.01 either way.
    out.at(3, 2) = zn / (zn - zf);
    return out;
}

ZMatrix& makeRotationZMatrix(ZMatrix& out, float angleRadians) {
    return matrixRotationZ(out, angleRadians);
}

ZMatrix& multiplyMatrix(const ZMatrix& left, const ZMatrix& right, ZMatrix& out) {
    return matrixMultiply(out, left, right);
}
