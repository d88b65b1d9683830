#pragma once
// The pictures of the rock pass (the level with the neighbour's toll gate): the rock and the
// cutting the blast opens in it, the border posts, the dynamite lying ready and set at the
// rock, the neighbour's booth, the indian trading post full and emptied with its fire, and the
// gold lift with the bag, steam and dust it shows while it works.
#include "sampledata/data/OutputFolder.h"

namespace sampledata {

void DrawBorderPassArt(OutputFolder& out);

} // namespace sampledata
