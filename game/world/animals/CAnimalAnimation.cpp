/*
 * Loads a numbered run of frames and turns a fractional frame position, which the caller keeps and
 * advances, into a picture or back into the loop.
 */
#include "game/world/animals/CAnimalAnimation.h"

#include "game/foundation/catalogues/FrameSequences.h"

void CAnimalAnimation::Load(const std::string& prefix) {
    LoadFrameSequence(frames, prefix);
    loopFrame = GetSequenceLoopFrame(prefix + "0000");
}

const CImageEntry* CAnimalAnimation::FrameAt(float frame) const {
    // Written so that a frame that is not a number is outside too.
    if (!(frame >= 0.0f && frame < static_cast<float>(Count())))
        return nullptr;
    return &frames[static_cast<size_t>(frame)];
}

bool CAnimalAnimation::Wrap(float& frame) const {
    const float count = static_cast<float>(Count());
    if (frame < count)
        return false;
    // With 10 frames, 10.25 goes on at 0.25 without a loop frame, but at exactly 4 with loop frame
    // 4.
    if (loopFrame > 0)
        frame = loopFrame < Count() ? static_cast<float>(loopFrame) : 0.0f;
    else
        frame -= count;
    return true;
}
