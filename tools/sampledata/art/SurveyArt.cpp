/*
 * Paints two buildings and a coal hill as they progress, and one patch of cracked earth. For the
 * buildings, a ground painter, a stakes painter and a structure painter are handed to
 * WriteBuildingStages as callbacks; the hill and the earth build their own canvas and write it
 * directly. The painters of one building share a fixed canvas size, so their coordinates must
 * agree with each other. Random details start from fixed seeds, and no state passes between
 * pictures.
 */
#include "sampledata/art/SurveyArt.h"

#include <algorithm>
#include <string>
#include <vector>

#include "sampledata/art/ArtOutput.h"
#include "sampledata/art/Palette.h"
#include "sampledata/art/Scenery.h"
#include "sampledata/raster/Canvas.h"
#include "sampledata/raster/Mask.h"
#include "sampledata/raster/Noise.h"
#include "sampledata/raster/Path.h"

namespace sampledata {

namespace {

using namespace palette;

const Color kSurveyWaterDeep = Hex(0x2f5a78), kSurveyWaterLight = Hex(0x6f9fc0), kGravel = Hex(0xa8997e);
const Color kSurveyCoal = Hex(0x24232a), kSurveyCoalLight = Hex(0x4a4856), kCrack = Hex(0x2c2119);
const Color kSurveyLeaf = Hex(0x3f7a3a);

// ---- The gold river: a gravel stream with gold in its bed; staked out, then a sluice of planks
// is laid across it, and the finished sluice has its pan and a heap of washed gravel.

constexpr int kRiverW = 200, kRiverH = 150;

void StreamBed(Canvas& c) {
    Path bank;
    bank.AddEllipse(100, 84, 96, 50);
    c.Fill(Mask::FromPath(bank, kRiverW, kRiverH).Blurred(6), kGravel, 0.85f);
    Path water;
    water.AddTaperedStroke({{6, 50}, {60, 70}, {110, 86}, {160, 96}, {196, 120}}, 22, 30);
    c.Shadow(Mask::FromPath(water, kRiverW, kRiverH), 0, 2, 3, WithAlpha(kBlack, 0.25f));
    c.FillPath(water, LinearGradient{0, 50, 0, 120, {{0, kSurveyWaterLight}, {1, kSurveyWaterDeep}}});
    Path ripples;
    ripples.AddStroke({{40, 62}, {56, 66}}, 1.5f);
    ripples.AddStroke({{100, 84}, {118, 88}}, 1.5f);
    ripples.AddStroke({{150, 96}, {166, 101}}, 1.5f);
    c.FillPath(ripples, kWhite, 0.6f);
    Path glints;
    Random random(4101);
    for (int i = 0; i < 10; ++i) {
        // The draws sit in separate statements because C++ leaves the evaluation order of call
        // arguments open; taken inside AddEllipse, x and y could trade draws between compilers and
        // the picture would change.
        const float x = random.Range(30, 180);
        const float y = random.Range(60, 108);
        glints.AddEllipse(x, y, 2.2f, 1.4f);
    }
    c.FillPath(glints, kGold, 0.9f);
}

void RiverStakes(Canvas& c) {
    Path stakes, string;
    for (const Vec2& at : std::vector<Vec2>{{50, 40}, {150, 66}, {150, 128}, {50, 104}})
        stakes.AddRect(at.x - 2, at.y - 14, 4, 16);
    // The string runs 10 pixels above each stake's point, so {50, 40} gives {50, 30}, and repeats
    // its first point to close the loop. Moving a stake means moving its string corner too.
    string.AddStroke({{50, 30}, {150, 56}, {150, 118}, {50, 94}, {50, 30}}, 1.2f);
    c.FillPath(stakes, kWood);
    c.FillPath(string, kCanvasCloth, 0.9f);
}

// The sluice across the stream: its trough and legs; finished, the riffles, the pan and the heap.
void Sluice(Canvas& c, bool finished) {
    Path trough;
    trough.AddPolygon({{46, 58}, {150, 80}, {146, 98}, {42, 76}});
    c.Shadow(Mask::FromPath(trough, kRiverW, kRiverH), 3, 4, 3, WithAlpha(kBlack, 0.3f));
    c.FillPath(trough, finished ? kWood : kWoodLight);
    Path legs;
    for (float x : {56.0f, 100.0f, 140.0f})
        legs.AddRect(x, 80 + (x - 50) * 0.2f, 4, 18);
    c.FillPath(legs, kWoodDark);
    if (!finished) {
        Path planks;
        planks.AddRoundRect(136, 118, 50, 8, 3);
        planks.AddRoundRect(142, 108, 44, 8, 3);
        c.FillPath(planks, kWoodLight);
        return;
    }
    Path riffles;
    for (int i = 0; i < 6; ++i) {
        const float x = 58 + 15 * static_cast<float>(i);
        // The factor 0.21 is the slope of the trough, 22 pixels down over 104 across, so each
        // riffle shifts down with it; x runs from 58 to 133.
        riffles.AddStroke({{x, 62 + (x - 46) * 0.21f}, {x - 3, 80 + (x - 46) * 0.21f}}, 1.6f);
    }
    c.FillPath(riffles, kWoodDark);
    Path pan;
    pan.AddEllipse(170, 126, 16, 6);
    c.FillPath(pan, kSlate);
    Path nuggets;
    nuggets.AddCircle(166, 125, 2.2f);
    nuggets.AddCircle(173, 126, 1.8f);
    c.FillPath(nuggets, kGold);
    Path heap;
    heap.AddEllipse(30, 118, 22, 10);
    c.FillPath(heap, Shade(kGravel, -0.2f));
}

void DrawGoldRiver(OutputFolder& out) {
    WriteBuildingStages(out, "gold_river", kRiverW, kRiverH, StreamBed, RiverStakes, Sluice);
}

// ---- The coal hill: a dark hillside with a seam; `dug` 0..2 stages of digging, 3 worked out.

Canvas CoalHill(int dug) {
    Canvas c(150, 100);
    Path hill;
    hill.AddPolygon({{4, 96}, {20, 60}, {46, 34}, {80, 22}, {110, 36}, {132, 60}, {146, 96}});
    c.Shadow(Mask::FromPath(hill, 150, 100), 6, 4, 5, WithAlpha(kBlack, 0.3f));
    c.FillPath(hill, LinearGradient{0, 22, 0, 96, {{0, Hex(0x857d72)}, {1, Hex(0x4f4840)}}});
    // Only noise above 0.55 leaves a mark: 0.75 gives an alpha of 0.12. The max holds the rest at
    // zero, since the difference goes negative there.
    c.Fill(Mask::FromPath(hill, 150, 100), [](float x, float y) {
        const float n = Fbm(x / 9, y / 9, 77, 3);
        return WithAlpha(kBlack, std::max(0.0f, n - 0.55f) * 0.6f);
    });
    Path grass;
    grass.Append(GrassTufts(8, 36, 95, 8, 5));
    grass.Append(GrassTufts(114, 144, 95, 8, 6));
    c.FillPath(grass, kSurveyLeaf);
    if (dug < 3) {
        Path seam;
        // The seam thins from 12 to 9 to 6 pixels over stages 0 to 2, and stage 3 has none.
        const float thick = 12.0f - 3.0f * static_cast<float>(dug);
        seam.AddTaperedStroke({{30, 70}, {60, 58}, {96, 60}, {124, 72}}, thick, thick * 0.6f);
        c.FillPath(seam, kSurveyCoal);
        Path glints;
        glints.AddCircle(56, 60, 1.6f);
        glints.AddCircle(92, 60, 1.4f);
        glints.AddCircle(112, 66, 1.5f);
        c.FillPath(glints, kSurveyCoalLight);
    }
    if (dug > 0) {
        Path hole;
        // The hole grows with each stage: r is 13, 18, then 23, which gives the last one radii of
        // 29.9 and 16.1 and ends it at y 94.1, just above the hill's foot at 96. The cap at 3
        // keeps a larger dug from pushing it past that.
        const float r = 8 + 5 * static_cast<float>(std::min(dug, 3));
        hole.AddEllipse(74, 78, r * 1.3f, r * 0.7f);
        c.FillPath(hole, Hex(0x1c1a1e));
        Path heap;
        heap.AddEllipse(120, 90, 10 + 3 * static_cast<float>(std::min(dug, 3)), 6);
        c.FillPath(heap, kSurveyCoal);
    }
    return c;
}

void DrawCoalHill(OutputFolder& out) {
    const std::string folder = "images/resource_producers/coal_hill/";
    WritePng(out, folder + "coal_hill.png", CoalHill(0));
    for (int i = 1; i <= 2; ++i)
        WritePng(out, folder + "coal_hill_0" + std::to_string(i) + ".png", CoalHill(i));
    WritePng(out, folder + "coal_hill_empty.png", CoalHill(3));
}

// ---- The drilling rig: a timber derrick over a bore; staked out, half raised, and standing
// with its wheel, its rope and the drill's steam.

constexpr int kRigW = 150, kRigH = 200;

void RigGround(Canvas& c) {
    Path ground;
    ground.AddEllipse(75, 178, 66, 16);
    c.Fill(Mask::FromPath(ground, kRigW, kRigH).Blurred(5), kEarth, 0.8f);
}

void Derrick(Canvas& c, bool finished) {
    Path legs;
    const float top = finished ? 24.0f : 96.0f;
    legs.AddStroke({{40, 180}, {70, top}}, 6);
    legs.AddStroke({{110, 180}, {80, top}}, 6);
    // Rungs climb from y 150 in steps of 34 and stop short of the top: four when finished (150,
    // 116, 82, 48), two at half height (150, 116).
    for (float y = 150; y > top + 10; y -= 34) {
        // Spread is 1 at the feet and 0 at the top, so a rung ends on the centre lines of the
        // legs: at y 150 of the finished derrick it is 0.81, and the rung runs from about 45.8 to
        // 104.2.
        const float spread = (y - top) / (180 - top);
        legs.AddStroke({{70 - 30 * spread, y}, {80 + 30 * spread, y}}, 3.5f);
    }
    c.Shadow(Mask::FromPath(legs, kRigW, kRigH), 4, 4, 3, WithAlpha(kBlack, 0.3f));
    c.FillPath(legs, finished ? kWood : kWoodLight);
    if (!finished) {
        Path beams;
        beams.AddRoundRect(96, 176, 48, 8, 3);
        beams.AddRoundRect(102, 166, 42, 8, 3);
        c.FillPath(beams, kWoodLight);
        return;
    }
    Path crown;
    crown.AddRect(62, 18, 26, 8);
    c.FillPath(crown, kWoodDark);
    Path rope;
    rope.AddStroke({{75, 26}, {75, 168}}, 1.5f);
    c.FillPath(rope, kInk);
    Path bit;
    bit.AddRect(71, 150, 8, 22);
    c.FillPath(bit, kSlate);
    Path wheel, hub;
    wheel.AddCircle(122, 160, 14);
    hub.AddCircle(122, 160, 10);
    Mask ring = Mask::FromPath(wheel, kRigW, kRigH);
    // Cutting the hub out of the wheel leaves a rim 4 pixels wide with the background showing
    // through; the spokes then span exactly the opening of radius 10.
    ring.Subtract(Mask::FromPath(hub, kRigW, kRigH));
    c.Fill(ring, kSlate);
    Path spokes;
    spokes.AddStroke({{112, 160}, {132, 160}}, 2);
    spokes.AddStroke({{122, 150}, {122, 170}}, 2);
    c.FillPath(spokes, kSlate);
    Path steam;
    steam.AddCircle(30, 150, 9);
    steam.AddCircle(22, 136, 7);
    steam.AddCircle(28, 122, 5);
    c.Fill(Mask::FromPath(steam, kRigW, kRigH).Blurred(3), kWhite, 0.55f);
}

void RigStakes(Canvas& c) {
    Path stakes, string;
    for (const Vec2& at : std::vector<Vec2>{{34, 164}, {116, 164}, {124, 192}, {26, 192}})
        stakes.AddRect(at.x - 2, at.y - 14, 4, 16);
    string.AddStroke({{34, 154}, {116, 154}, {124, 182}, {26, 182}, {34, 154}}, 1.2f);
    c.FillPath(stakes, kWood);
    c.FillPath(string, kCanvasCloth, 0.9f);
    Path mark;
    // The cross centres on x 75, where the finished derrick hangs its rope and bit.
    mark.AddStroke({{68, 168}, {82, 176}}, 3);
    mark.AddStroke({{82, 168}, {68, 176}}, 3);
    c.FillPath(mark, kRuby);
}

void DrawDrillingRig(OutputFolder& out) {
    WriteBuildingStages(out, "drilling_rig", kRigW, kRigH, RigGround, RigStakes, Derrick);
}

// The ground the drilling splits: a patch of dry earth with cracks, lying over a building's
// place until the rig's work starts.
void DrawCrackedGround(OutputFolder& out) {
    constexpr int kW = 240, kH = 160;
    Canvas c(kW, kH);
    Path patch;
    patch.AddEllipse(120, 80, 112, 70);
    // One soft mask serves both the earth and its speckles, so the speckles fade out with the
    // patch's edge.
    const Mask area = Mask::FromPath(patch, kW, kH).Blurred(6);
    c.Fill(area, Shade(kEarth, -0.1f));
    c.Fill(area, [](float x, float y) {
        const float n = Fbm(x / 12, y / 12, 913, 3);
        return WithAlpha(kBlack, std::max(0.0f, n - 0.5f) * 0.5f);
    });
    Path cracks;
    Random random(9090);
    for (int i = 0; i < 7; ++i) {
        std::vector<Vec2> line;
        float x = random.Range(40, 200);
        float y = random.Range(40, 120);
        for (int step = 0; step < 5; ++step) {
            line.push_back({x, y});
            const float dx = random.Range(-22, 22);
            const float dy = random.Range(-12, 12);
            // The clamp holds the random walk at the borders, so a crack's points keep at least 20
            // pixels from the sides and 24 from the top and bottom of the 240 x 160 picture.
            x = std::clamp(x + dx, 20.0f, 220.0f);
            y = std::clamp(y + dy, 24.0f, 136.0f);
        }
        cracks.AddTaperedStroke(line, 4, 1);
    }
    c.FillPath(cracks, kCrack);
    Path rubble;
    // The rubble goes on from the same generator as the cracks, so a change to the number of
    // cracks or steps also moves the stones.
    for (int i = 0; i < 10; ++i) {
        const float x = random.Range(30, 210);
        const float y = random.Range(30, 130);
        const float r = random.Range(3, 6);
        rubble.AddEllipse(x, y, r, r * 0.7f);
    }
    c.FillPath(rubble, kStone);
    WritePng(out, "images/levels/level_9/cracked_ground.png", c);
}

} // namespace

void DrawSurveyArt(OutputFolder& out) {
    DrawGoldRiver(out);
    DrawCoalHill(out);
    DrawDrillingRig(out);
    DrawCrackedGround(out);
}

} // namespace sampledata
