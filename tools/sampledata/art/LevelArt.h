#pragma once
// The still pictures of the levels: the ground of each sample level (its track drawn through
// the way points of the level's own scene file, so the two never part), the buildings in
// every state the levels show, the resource producers with their worked stages, and the
// markers of way points and layout anchors.
#include <string>

#include "sampledata/data/OutputFolder.h"

namespace sampledata {

// sources: the folder of the hand-written sources (the level scenes are read from there).
void DrawLevelArt(OutputFolder& out, const std::string& sources);

} // namespace sampledata
