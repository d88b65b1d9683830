/*
 * Fills and multiplies matrices, returning the one written so that calls can be chained.
 */
#include "engine/system/ZMatrix.h"

ZMatrix& ZMatrix::setIdentity() {
    // Indices 0, 5, 10 and 15 form the diagonal.
    for (int i = 0; i < 16; ++i)
        m[i] = (i % 5 == 0) ? 1.0f : 0.0f;
    return *this;
}

ZMatrix& ZMatrix::multiply(ZMatrix& out, const ZMatrix& other) const {
    ZMatrix result;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
                sum += at(r, k) * other.at(k, c);
            result.at(r, c) = sum;
        }
    }
    out = result;
    return out;
}
