#pragma once
// Builders of the 4x4 transforms of the renderers. Matrices are row-major, vectors are rows
// multiplied from the left (translation in the fourth row; in A x B, A applies first). Each
// helper writes into its output and returns it.
#include "engine/system/ZMatrix.h"

// out = a x b; correct when out is a, b or both.
ZMatrix& matrixMultiply(ZMatrix& out, const ZMatrix& a, const ZMatrix& b);
ZMatrix& matrixScaling(ZMatrix& out, float sx, float sy, float sz);
ZMatrix& matrixTranslation(ZMatrix& out, float tx, float ty, float tz);
ZMatrix& matrixRotationZ(ZMatrix& out, float angleRadians);
// Orthographic projection of a w x h area centred on the origin, depth zn..zf mapped to 0..1.
ZMatrix& matrixOrthographic(ZMatrix& out, float w, float h, float zn, float zf);

// The second set, used by the older back end; same results.
ZMatrix& makeOrthoMatrix(ZMatrix& out, float w, float h, float zn, float zf);
ZMatrix& makeRotationZMatrix(ZMatrix& out, float angleRadians);
ZMatrix& multiplyMatrix(const ZMatrix& left, const ZMatrix& right, ZMatrix& out);
