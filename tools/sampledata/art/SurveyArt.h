#pragma once
// The pictures of the survey levels, where the hero's look at a marked spot finds what a level
// builds next: the gold river (a panning sluice on a gravel stream), the coal hill (a dark
// hillside dug in stages) and the drilling rig (a timber derrick) with the cracked ground that
// its drilling splits open.
#include "sampledata/data/OutputFolder.h"

namespace sampledata {

void DrawSurveyArt(OutputFolder& out);

} // namespace sampledata
