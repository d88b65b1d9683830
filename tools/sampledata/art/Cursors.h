#pragma once
// The game's own mouse cursors, each with its pressed look.
#include "sampledata/data/OutputFolder.h"

namespace sampledata {

void DrawCursors(OutputFolder& out);

} // namespace sampledata
