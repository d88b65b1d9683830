#pragma once
// One animation of an animal or a butterfly: its numbered frames and the frame a run goes on
// at after the last one. Missing pictures leave it empty: it draws nothing.
#include <string>
#include <vector>

#include "game/foundation/catalogues/CImageEntry.h"

class CAnimalAnimation {
public:
    // The frames prefix0000, prefix0001 ... and the loop frame configured for the first.
    void Load(const std::string& prefix);
    int Count() const { return static_cast<int>(frames.size()); }
    bool Empty() const { return frames.empty(); }
    // The frame under the index, or null when the index lies outside the animation.
    const CImageEntry* FrameAt(float frame) const;
    // When the frame has run past the last one: one cycle is done and the frame goes on at the
    // loop frame (when it is above 0; at 0 when the loop frame is not below the count) or, with
    // no loop frame, at what lies beyond the end. True when it wrapped.
    bool Wrap(float& frame) const;

    std::vector<CImageEntry> frames;
    int loopFrame = 0;
};
