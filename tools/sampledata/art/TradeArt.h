#pragma once
// The pictures of the trading post (the level building that sells food for gold) and of the
// attention badge a building with something to tell shows over its roof.
#include "sampledata/data/OutputFolder.h"

namespace sampledata {

void DrawTradeArt(OutputFolder& out);

} // namespace sampledata
