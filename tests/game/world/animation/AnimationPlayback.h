#pragma once
// Plays an animation entered in the cache under the given path with settings taken from a few
// bytes, and aborts when a frame leaves what the animation allows. Shared by the
// keyframe fuzz targets.
#include <cmath>
#include <cstdlib>
#include <string>

#include "game/world/animation/CAnimation.h"

inline void PlayAndCheck(const std::string& path, unsigned char settings) {
    CAnimation animation(path, nullptr);
    animation.SetLooped(settings & 1);
    animation.SetDirection(settings & 2 ? -1 : 1);
    animation.SetStopFrame(settings & 4 ? static_cast<int>(settings >> 4) : -1);
    animation.SetLoopFrame(static_cast<int>(settings >> 3));
    animation.SetSpeedFactor(settings & 8 ? -3.5f : 2.5f);
    const int count = animation.GetFrameCount();
    const float rate = animation.GetSpeedFactor() * animation.GetFramesPerSecond();
    for (int i = 0; i < 64; ++i) {
        animation.Update();
        // A negative rate may take the frame anywhere outside the frames (the values are still
        // read inside them, which the sanitizer checks). Any other keeps it from 0 to the frame
        // count (reached only where a backward wrap adds the count to a frame a crumb below 0),
        // and an animation without frames at 0 or below.
        const float frame = animation.GetFrame();
        if (!std::isfinite(frame))
            std::abort();
        if (rate >= 0.0f &&
            (count > 0 ? !(frame >= 0.0f) || frame > static_cast<float>(count) : frame > 0.0f))
            std::abort();
        (void)animation.GetPosition();
        (void)animation.GetScale();
        (void)animation.GetAngle();
        (void)animation.GetAlpha();
        (void)animation.IsFinished();
    }
    animation.RotateMesh(1.0f, 2.0f, 30.0f, true);
    animation.SetTextureOffset(0.5f, 0.5f);
    animation.SetMeshOrigin(3.0f, 4.0f);
    (void)animation.IsStill();
}
