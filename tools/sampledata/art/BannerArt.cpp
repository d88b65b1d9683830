#include "sampledata/art/BannerArt.h"

#include <cmath>
#include <vector>

#include "sampledata/art/ArtOutput.h"
#include "sampledata/art/Palette.h"
#include "sampledata/raster/Canvas.h"
#include "sampledata/raster/Mask.h"
#include "sampledata/raster/Path.h"

namespace sampledata {

namespace {

using namespace palette;

constexpr int kClothW = 128, kClothH = 80;
constexpr int kPoleW = 16, kPoleH = 200;

// The banner's cloth: the settlement's red with a pale band and a raven's wing in it, the hem
// stitched along the fly. The picture fills its frame to the edges, since the mesh that bends
// it maps the whole picture onto its cells.
Canvas Cloth() {
    Canvas c(kClothW, kClothH);
    c.FillAll([](float x, float y) {
        const float fold = std::sin(x / 9.0f) * 0.08f + (y / kClothH) * 0.12f;
        return Shade(kRoofRed, -fold);
    });
    Path band;
    band.AddRect(0, 30, kClothW, 20);
    c.FillPath(band, kCanvasCloth, 0.9f);
    Path wing;
    wing.AddPolygon({{44, 46}, {70, 24}, {92, 30}, {78, 36}, {96, 40}, {74, 46}, {90, 52}, {62, 54}});
    c.FillPath(wing, kSilhouette);
    Path hem;
    hem.AddStroke({{kClothW - 4.0f, 0}, {kClothW - 4.0f, static_cast<float>(kClothH)}}, 3);
    hem.AddStroke({{0, 2}, {static_cast<float>(kClothW), 2}}, 2);
    hem.AddStroke({{0, kClothH - 2.0f}, {static_cast<float>(kClothW), kClothH - 2.0f}}, 2);
    c.FillPath(hem, Shade(kRoofRed, -0.35f));
    return c;
}

// A turned pole with a brass knob, planted in a heap of stones.
Canvas Pole() {
    Canvas c(kPoleW, kPoleH);
    Path pole;
    pole.AddRect(5, 8, 6, kPoleH - 14.0f);
    c.FillPath(pole, LinearGradient{5, 0, 11, 0, {{0, kWoodLight}, {0.5f, kWood}, {1, kWoodDark}}});
    Path knob;
    knob.AddCircle(8, 7, 5);
    c.FillPath(knob, RadialGradient{7, 5, 6, {{0, kSunGold}, {1, Hex(0xa07a2a)}}});
    Path stones;
    stones.AddEllipse(8, kPoleH - 5.0f, 8, 5);
    c.FillPath(stones, kStone);
    return c;
}

} // namespace

void DrawBannerArt(OutputFolder& out) {
    WritePng(out, "images/levels/level_13/banner.png", Cloth());
    WritePng(out, "images/levels/level_13/banner_pole.png", Pole());
}

} // namespace sampledata
