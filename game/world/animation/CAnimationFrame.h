#pragma once
// One frame of a keyframe animation: an offset in fractions of the 1024 x 768 scene, a scale,
// an angle in degrees (0 to 360, the file's angle negated), an opacity factor and, for a mesh
// animation, the frame's mesh points (three per triangle, in fractions of the scene).
#include <vector>

#include "game/foundation/geometry/CVector2.h"

struct CAnimationFrame {
    float x = 0.0f;
    float y = 0.0f;
    float sx = 1.0f;
    float sy = 1.0f;
    float angle = 0.0f;
    float alpha = 1.0f;
    std::vector<CVector2> meshPoints;
};
