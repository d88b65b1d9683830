#pragma once
// Interface pictures: the default image, the skip button, loading screens, progress pieces.
#include "sampledata/data/OutputFolder.h"
#include "sampledata/raster/Canvas.h"

namespace sampledata {

// The loading screens are made from the skyline of the title splash.
void DrawInterfaceArt(OutputFolder& out, const Canvas& skyline);

} // namespace sampledata
