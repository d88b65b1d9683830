#pragma once
// The cut scenes' pictures: backgrounds, drifting clouds, the wagon, people and birds, the text panel.
#include "sampledata/data/OutputFolder.h"

namespace sampledata {

void DrawCutSceneArt(OutputFolder& out);

} // namespace sampledata
