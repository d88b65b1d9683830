#pragma once
// Interface sounds, caption sounds and ambience.
#include "sampledata/data/OutputFolder.h"

namespace sampledata {

void MakeSoundEffects(OutputFolder& out);

} // namespace sampledata
