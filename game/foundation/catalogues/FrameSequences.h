#pragma once
// Animations made of numbered image files (prefix0000, prefix0001 ..., at most 500) and the
// frame sequences cut from image atlases.
#include <map>
#include <string>
#include <vector>

#include "game/foundation/catalogues/CImageEntry.h"

// Prefix to its frames; filled by LoadFrameSequence and kept for the whole run.
extern std::map<std::string, std::vector<CImageEntry>> gFrameSequenceCache;

// Fills the list with the frames up to the first missing number (cached by prefix; a sequence
// of all 500 frames is read again each time); true when there is at least one frame.
bool LoadFrameSequence(std::vector<CImageEntry>& frames, const std::string& prefix);
// Copies the atlas-cut sequence of that (normalised) name; false, leaving the output alone,
// when there is none.
bool FindFrameSequence(CImageEntry& sequence, const std::string& name);
// The loop frame stored for the file in the game tuning; 0 when none.
int GetSequenceLoopFrame(const std::string& fileName);

constexpr int kMaxSequenceFrames = 500;
