#pragma once
// The game dialogs' pictures: the level-result, options and difficulty panels, the shared
// wooden OK button (every game dialog's buttons), sliders, check boxes, the difficulty
// choices and the grade words of the level result.
#include "sampledata/data/OutputFolder.h"

namespace sampledata {

void DrawDialogArt(OutputFolder& out);

} // namespace sampledata
