#pragma once
// The town map's pictures: the ground of the settlement, its town buildings in every look
// (the empty site, built, upgraded once and twice), the pile of rocks that blocks one site,
// trees, the fountain and the birds that cover the scene, the markers of the building scenes,
// and the town HUD's panels.
#include "sampledata/data/OutputFolder.h"
#include "sampledata/raster/Canvas.h"

namespace sampledata {

// Size of the town scene (its file's "bounds").
inline constexpr int kTownWidth = 1600;
inline constexpr int kTownHeight = 1000;

void DrawTownArt(OutputFolder& out, const Canvas& skyline);

} // namespace sampledata
