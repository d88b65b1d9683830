#pragma once
// The front-end screens' pictures: the level map with its level icons, the trophy room's icon,
// stars, flag and tutorial arrow; the trophy room; the credits scene; the back buttons; the
// one-row info panel of hint bubbles; and the town's navigation buttons.
#include "sampledata/data/OutputFolder.h"
#include "sampledata/raster/Canvas.h"

namespace sampledata {

// Where the icons stand on the 1280-wide map (icon k = index k - 1); the map's source file
// places its icons at the same points. The road runs through the six levels of the campaign
// and ends at the trophy room, whose icon is the last. The 1024-wide screen shows the map's
// middle (x 128 to 1152), so the road, its stars and hints keep well inside that band.
struct MapPoint {
    float x, y;
};
inline constexpr MapPoint kLevelIconPoints[] = {{295, 600}, {455, 520}, {425, 375}, {580, 285},
                                                {745, 350}, {825, 520}, {985, 600}};

// The trophy room's display cabinet on the room's picture (1280 x 768, shown as it stands: the
// 1024-wide screen shows x 0 to 1024 of it, the 1280-wide one all of it, each with the back
// button centred at the bottom): centred half way between the two screens' middles, whole on
// the narrower screen and wide enough to stand over the back button on both.
struct ArtBox {
    float left, top, right, bottom;
};
inline constexpr ArtBox kTrophyCabinet = {160, 96, 992, 648};

void DrawFrontEndArt(OutputFolder& out, const Canvas& skyline);

} // namespace sampledata
