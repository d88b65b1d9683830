/*
 * Loads a person's numbered frames and tells when a run that does not loop is over.
 */
#include "game/world/persons/CFrameAnimation.h"

#include "game/foundation/catalogues/FrameSequences.h"

void CFrameAnimation::Load(const std::string& prefix) {
    LoadFrameSequence(frames, prefix);
    loopFrame = GetSequenceLoopFrame(prefix + "0000");
}

bool CFrameAnimation::IsAtLastFrame(float frame) const {
    // With 8 frames the bound is 7, so frame 6.9 has not reached it.
    return !looped && frame >= static_cast<float>(Count() - 1);
}
