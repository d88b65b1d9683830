#pragma once
// The level result's grade sounds: a short plucked fanfare per grade, brighter and longer
// the more stars were won.
#include "sampledata/data/OutputFolder.h"

namespace sampledata {

void MakeDialogSounds(OutputFolder& out);

} // namespace sampledata
