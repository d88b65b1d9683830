#pragma once
// Where a glyph on the whole-pixel grid lands: the pen rounded half up, that is its floor plus
// one when the fraction is a half or more. Every whole-pixel placement of text (single lines,
// carets, callback cells and the lines of the multi-line layout) goes through this one rule.
//
// It is worked from the floor and the fraction, which are exact in float. floor(pen + 0.5)
// would round the sum first: 0.49999997 + 0.5 rounds to 1, and 8388609 + 0.5 to 8388610.
#include <cmath>

class ZPenRounding {
public:
    static float halfUp(float pen) {
        const float whole = std::floor(pen);
        return pen - whole >= 0.5f ? whole + 1.0f : whole;
    }
};
