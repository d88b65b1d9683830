#pragma once
// The level HUD: the bottom bar and the resource panel, the hard-mode clock, the medal, the
// "click to start" hint, the task panel's boxes and lines, the markers and work icons over
// the map, the cost and person icons of the buildings' panels, the producers' yield bar, and
// the HUD's worker and menu buttons in their looks, and the in-game dialogs' text box.
#include "sampledata/data/OutputFolder.h"

namespace sampledata {

void DrawLevelHud(OutputFolder& out);

} // namespace sampledata
