#pragma once

// 4x4 float matrix, row-major (element (row, column) at row * 4 + column). Vectors are rows
// multiplied from the left: in A x B, A applies first.
struct ZMatrix {
    float m[16] = {};

    ZMatrix& setIdentity();
    // out = this x other; out may alias either operand.
    ZMatrix& multiply(ZMatrix& out, const ZMatrix& other) const;

    float& at(int row, int column) { return m[row * 4 + column]; }
    float at(int row, int column) const { return m[row * 4 + column]; }
};
