#pragma once
// Angle helpers of the particle simulation. Sine and cosine are our own polynomials over
// exactly rounded operations, so that the same effect gives the same vertices on every
// machine whatever its maths library does.
#include <cmath>

namespace Platform::Particles {

// Angles are in degrees, counter-clockwise on the screen (0 points right, 90 up).
inline void sinCosDegrees(float degrees, float& sine, float& cosine) {
    if (!std::isfinite(degrees))
        degrees = 0.0f;
    float reduced = std::fmod(degrees, 360.0f); // exact
    if (reduced < 0.0f)
        reduced += 360.0f;
    // The nearest multiple of 90 degrees, and the rest in [-45, 45] degrees as radians.
    const float quarter = std::floor(reduced * (1.0f / 90.0f) + 0.5f);
    const float r = (reduced - quarter * 90.0f) * 0.017453292519943295f;
    const float r2 = r * r;
    const float s =
        r * (1.0f +
             r2 * (-1.0f / 6.0f + r2 * (1.0f / 120.0f + r2 * (-1.0f / 5040.0f + r2 * (1.0f / 362880.0f)))));
    const float c =
        1.0f + r2 * (-0.5f + r2 * (1.0f / 24.0f + r2 * (-1.0f / 720.0f + r2 * (1.0f / 40320.0f))));
    switch (static_cast<int>(quarter) & 3) {
    case 0:
        sine = s;
        cosine = c;
        break;
    case 1:
        sine = c;
        cosine = -s;
        break;
    case 2:
        sine = -s;
        cosine = -c;
        break;
    default:
        sine = -c;
        cosine = s;
        break;
    }
}

} // namespace Platform::Particles
