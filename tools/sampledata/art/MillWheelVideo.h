#pragma once
// The mill brook's water wheel, a scene object that plays a video: a short looped clip (Ogg
// Theora) of the wheel turning in its wooden race, drawn frame by frame like the pictures.
#include "sampledata/data/OutputFolder.h"

namespace sampledata {

void MakeMillWheelVideo(OutputFolder& out);

} // namespace sampledata
