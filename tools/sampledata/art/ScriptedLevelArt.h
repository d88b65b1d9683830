#pragma once
// The pictures of the levels outside the campaign whose level ids carry a scripted start or
// event of the game: the dry lake (level 11) with its stream bed, spring, dry bed and water,
// the coal mine of the coal seam (level 15), the gold mine, and the cliff and rocks of the rock
// fall (level 38), the neighbour's house (level 20), the sawmill (level 7), and the river, the
// bridge and the bomb (level 24), the gangster's boat (level 25), and the crater, the lava and
// the dam (level 39), and the research point.
#include "sampledata/data/OutputFolder.h"

namespace sampledata {

void DrawScriptedLevelArt(OutputFolder& out);

} // namespace sampledata
