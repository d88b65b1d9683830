#pragma once
// The splash screens shown to a new player (splashes/splash_1 .. splash_3, 1280 x 768, the
// important part inside the middle 1024 pixels): the studio, the framework, the title.
#include "sampledata/data/OutputFolder.h"
#include "sampledata/raster/Canvas.h"

namespace sampledata {

// The dusk skyline of the settlement under the evening sky, without lettering; the title
// splash and the loading screens are made from it.
Canvas DrawSkyline();

// The game's name lettered over the upper middle of a 1280 x 768 picture; false when the
// fonts are missing.
bool DrawGameTitle(Canvas& canvas);

void DrawSplashes(OutputFolder& out, const Canvas& skyline);

} // namespace sampledata
