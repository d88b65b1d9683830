#pragma once
// The pictures of the mill brook's own scene objects: the settlement's banner, whose cloth the
// level bends in the wind through a triangle mesh, and the pole it flies from.
#include "sampledata/data/OutputFolder.h"

namespace sampledata {

void DrawBannerArt(OutputFolder& out);

} // namespace sampledata
