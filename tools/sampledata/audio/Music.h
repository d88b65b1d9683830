#pragma once
// The music.
#include "sampledata/data/OutputFolder.h"

namespace sampledata {

void MakeMusic(OutputFolder& out);

} // namespace sampledata
