#pragma once
// The parsed content of one keyframe animation file, shared read-only by every animation made
// from that file during the run.
#include <string>
#include <vector>

#include "game/world/animation/CAnimationFrame.h"

struct CAnimationData {
    std::string path; // the normalised .anm path
    float framesPerSecond = 15.0f;
    std::vector<CAnimationFrame> frames;
    // Mesh triangles; every frame then holds 3 x triangleCount mesh points and basePoints the
    // same number of texture positions.
    int triangleCount = 0;
    std::vector<CVector2> basePoints;
};
