#pragma once
// The sounds of level play: what the world objects play (berries picked from a bush, a
// building that has run out, the refusal when an order cannot be paid for) and the level
// board's own (items popping out and picked up, new and finished tasks, orders acknowledged,
// a worker hired, a blocked way, a medal lost, the win with its stars and fireworks).
// Also the engines' loops: the supply plane's and the town train's.
#include "sampledata/data/OutputFolder.h"

namespace sampledata {

void MakeLevelSounds(OutputFolder& out);

} // namespace sampledata
