#include "sampledata/art/GliderArt.h"

#include "sampledata/art/ArtOutput.h"
#include "sampledata/art/Palette.h"
#include "sampledata/raster/Canvas.h"
#include "sampledata/raster/Mask.h"
#include "sampledata/raster/Path.h"

namespace sampledata {

namespace {

using namespace palette;

constexpr int kGliderW = 200, kGliderH = 150;
const Color kSail = Hex(0xd8453a), kSailDark = Hex(0x8a2a24);

void Ground(Canvas& c) {
    Path ground;
    ground.AddEllipse(100, 128, 92, 18);
    c.Fill(Mask::FromPath(ground, kGliderW, kGliderH).Blurred(6), kEarth, 0.7f);
}

// The two trestles the glider rests on.
void Trestles(Canvas& c) {
    Path trestles;
    for (float x : {84.0f, 128.0f}) {
        trestles.AddStroke({{x - 8, 126}, {x, 84}}, 3);
        trestles.AddStroke({{x + 8, 126}, {x, 84}}, 3);
    }
    c.Shadow(Mask::FromPath(trestles, kGliderW, kGliderH), 3, 2, 2, WithAlpha(kBlack, 0.3f));
    c.FillPath(trestles, kWoodDark);
}

// The glider: a red wing in the shape of an arrowhead over its frame, seen from the side and
// above, its nose to the right.
void Glider(Canvas& c) {
    Path wing;
    wing.AddPolygon({{62, 46}, {168, 30}, {96, 70}});
    c.Shadow(Mask::FromPath(wing, kGliderW, kGliderH), 4, 10, 5, WithAlpha(kBlack, 0.3f));
    c.FillPath(wing,
               LinearGradient{62, 40, 168, 40, {{0, kSailDark}, {0.5f, kSail}, {1, Shade(kSail, 0.2f)}}});
    Path ribs;
    ribs.AddStroke({{96, 70}, {168, 30}}, 2);
    ribs.AddStroke({{80, 58}, {150, 36}}, 1.2f);
    c.FillPath(ribs, kCanvasCloth, 0.8f);
    Path frame;
    frame.AddStroke({{110, 52}, {104, 82}}, 2);
    frame.AddStroke({{104, 82}, {124, 80}}, 2);
    frame.AddStroke({{124, 80}, {118, 50}}, 2);
    c.FillPath(frame, kStone);
}

} // namespace

void DrawGliderArt(OutputFolder& out) {
    {
        Canvas c(kGliderW, kGliderH);
        Ground(c);
        Path stakes;
        for (float x : {28.0f, 100.0f, 172.0f}) {
            stakes.AddRect(x, 104, 4, 20);
            stakes.AddRect(x, 128, 4, 6);
        }
        c.FillPath(stakes, kWoodLight);
        Path cord;
        cord.AddStroke({{30, 108}, {174, 108}}, 1.2f);
        c.FillPath(cord, kCanvasCloth);
        Path timber;
        timber.AddRect(60, 118, 70, 6);
        timber.AddRect(66, 112, 60, 6);
        c.FillPath(timber, kWood);
        WritePng(out, "images/buildings/deltaplan/building_place/building_place.png", c);
    }
    {
        // Going up: the trestles stand and the bare frame of the wing lies on them.
        Canvas c(kGliderW, kGliderH);
        Ground(c);
        Trestles(c);
        Path ribs;
        ribs.AddStroke({{62, 46}, {168, 30}}, 2);
        ribs.AddStroke({{168, 30}, {96, 70}}, 2);
        ribs.AddStroke({{96, 70}, {62, 46}}, 2);
        ribs.AddStroke({{80, 58}, {150, 36}}, 1.5f);
        c.FillPath(ribs, kWoodLight);
        WritePng(out, "images/buildings/deltaplan/building_process/deltaplan_process.png", c);
    }
    {
        // Ready: the glider rests on its trestles; the sheriff takes it, trestles and all.
        Canvas c(kGliderW, kGliderH);
        Ground(c);
        Trestles(c);
        Glider(c);
        WritePng(out, "images/buildings/deltaplan/stay/deltaplan.png", c);
    }
}

} // namespace sampledata
