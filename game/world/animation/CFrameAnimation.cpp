/*
 * Works on a fractional frame number that the caller keeps: picks the image it shows, tells
 * whether a single pass has reached its end, and moves a frame past the end back into the loop.
 */
#include "game/world/animation/CFrameAnimation.h"

#include "game/foundation/catalogues/FrameSequences.h"

void CFrameAnimation::Load(const std::string& prefix) {
    LoadFrameSequence(frames, prefix);
    loopFrame = GetSequenceLoopFrame(prefix + "0000");
}

bool CFrameAnimation::IsAtLastFrame(float frame) const {
    return !looped && frame >= static_cast<float>(Count() - 1);
}

const CImageEntry* CFrameAnimation::FrameAt(float frame) const {
    // Written so that a frame that is not a number is outside too.
    if (!(frame >= 0.0f && frame < static_cast<float>(Count())))
        return nullptr;
    return &frames[static_cast<size_t>(frame)];
}

bool CFrameAnimation::Wrap(float& frame) const {
    const float count = static_cast<float>(Count());
    if (frame < count)
        return false;
    // With 10 frames, 10.5 becomes exactly 4 when loopFrame is 4, but 0.5 when loopFrame is 0,
    // which keeps the fraction.
    if (loopFrame > 0)
        frame = loopFrame < Count() ? static_cast<float>(loopFrame) : 0.0f;
    else
        frame -= count;
    return true;
}
