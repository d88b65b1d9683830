#pragma once
// The living things of the levels, frame by frame: the settlers (workers), the hero in both
// figures, the robber, the sheriff, the wolf, the bear, the mayor, and the ambient frog, rabbit
// and butterflies. Every frame
// folder the world's persons and animals load for the sample levels is written here, in the
// folder layout they read (kind/set/direction/name_0000 ...).
#include "sampledata/data/OutputFolder.h"

namespace sampledata {

void DrawLevelFigures(OutputFolder& out);

} // namespace sampledata
