#pragma once
// One animation of a person: its frames, the frame a looped run continues at after the last,
// and whether it loops at all.
#include <string>
#include <vector>

#include "game/foundation/catalogues/CImageEntry.h"

class CFrameAnimation {
public:
    // Loads the numbered frames of the prefix and the loop frame configured for its first
    // frame; a missing folder leaves the animation empty (drawn as nothing, never advancing).
    void Load(const std::string& prefix);
    int Count() const { return static_cast<int>(frames.size()); }
    bool Empty() const { return frames.empty(); }
    // A run that does not loop has reached its last frame.
    bool IsAtLastFrame(float frame) const;

    std::vector<CImageEntry> frames;
    int loopFrame = 0;
    bool looped = true;
};
