/*
 * Paints the still pictures of the rock pass from simple shapes and hands each one to WritePng.
 * Every drawing function builds its own canvases and paints from back to front, as a rule shadow,
 * body, then details, so the order of calls inside a picture decides what covers what. Scattered
 * details come from a Random with a fixed seed, which keeps the result the same on every run. The
 * drawing functions pass nothing to each other, and no picture depends on another having been
 * drawn.
 */
#include "sampledata/art/BorderPassArt.h"

#include <cmath>
#include <cstdio>

#include "sampledata/art/ArtOutput.h"
#include "sampledata/art/Palette.h"
#include "sampledata/raster/Canvas.h"
#include "sampledata/raster/Mask.h"
#include "sampledata/raster/Noise.h"
#include "sampledata/raster/Path.h"

namespace sampledata {

namespace {

using namespace palette;

const Color kRock = Hex(0x7d776b), kRockDark = Hex(0x4f4a42), kRockLight = Hex(0xa8a192);
const Color kHide = Hex(0xd9c29a), kHideDark = Hex(0xa88a5e), kPaint = Hex(0x9a3a2a);
const Color kDynamite = Hex(0xc8322a), kFuse = Hex(0xe8d6a0);

// The rock's outline: a heap of boulders standing on the track's end.
Path RockHeap() {
    // The four overlapping ellipses reach from x 10 to 166 and from y 18 to 160, so the heap's
    // foot lies on the lower edge of the 180 by 160 picture in DrawRock. Growing or moving a
    // boulder needs a check against that frame, as whatever goes beyond it is lost.
    Path p;
    p.AddEllipse(86, 108, 76, 52);
    p.AddEllipse(54, 84, 44, 40);
    p.AddEllipse(118, 74, 48, 44);
    p.AddEllipse(92, 48, 36, 30);
    return p;
}

void DrawRock(OutputFolder& out) {
    // Both pictures use this one size, so a coordinate means the same spot in the whole rock and
    // in the cutting.
    const int w = 180, h = 160;
    const Path heap = RockHeap();
    {
        Canvas c(w, h);
        c.Shadow(Mask::FromPath(heap, w, h), 6, 8, 6, WithAlpha(kBlack, 0.4f));
        c.FillPath(heap, LinearGradient{0, 10, 0, 160, {{0, kRockLight}, {0.5f, kRock}, {1, kRockDark}}});
        // Cracks and lichen.
        Path cracks;
        cracks.AddStroke({{40, 70}, {58, 92}, {52, 118}}, 2);
        cracks.AddStroke({{112, 50}, {104, 80}, {122, 104}}, 2);
        cracks.AddStroke({{80, 130}, {96, 116}, {118, 140}}, 2);
        c.FillPath(cracks, kRockDark, 0.8f);
        Path lichen;
        Random random(1001);
        for (int i = 0; i < 40; ++i) {
            // The position gets a declaration of its own because declarators are evaluated from
            // left to right, while the order of a call's arguments is left to the compiler. With
            // two random draws among the arguments, another compiler could make another picture
            // from the same seed.
            const float x = random.Range(30, 150), y = random.Range(30, 140);
            lichen.AddCircle(x, y, random.Range(1.5f, 3.5f));
        }
        c.Fill(Mask::FromPath(lichen, w, h), Hex(0x8a9a5a), 0.5f);
        WritePng(out, "images/levels/level_10/rock.png", c);
    }
    {
        // The cutting: a split through the middle of the rock down to the track, the halves
        // pushed apart and the broken stone lying in the gap.
        Canvas c(w, h);
        // The gap widens towards the viewer, from 34 pixels at the top (70 to 104) to 72 at the
        // bottom (52 to 124). The walls painted later start and end on these same corners, so the
        // points must move together.
        Path gap;
        gap.AddPolygon({{70, 16}, {104, 16}, {124, 160}, {52, 160}});
        c.FillPath(gap, LinearGradient{0, 16, 0, 160, {{0, Hex(0x5b6e4a)}, {1, kRoad}}});
        Path floor;
        floor.AddPolygon({{74, 90}, {100, 90}, {118, 160}, {58, 160}});
        c.FillPath(floor, kRoad);
        Path walls;
        walls.AddPolygon({{70, 16}, {60, 60}, {64, 110}, {52, 160}, {46, 160}, {56, 100}, {52, 52}});
        walls.AddPolygon({{104, 16}, {116, 60}, {110, 112}, {124, 160}, {130, 160}, {120, 104}, {124, 52}});
        c.FillPath(walls, kRockDark);
        Path rubble;
        Random random(1010);
        for (int i = 0; i < 22; ++i) {
            const float x = random.Range(50, 128), y = random.Range(120, 156);
            const float rx = random.Range(3, 8), ry = random.Range(2, 5);
            rubble.AddEllipse(x, y, rx, ry);
        }
        c.Shadow(Mask::FromPath(rubble, w, h), 1, 2, 2, WithAlpha(kBlack, 0.35f));
        c.FillPath(rubble, kRockLight);
        WritePng(out, "images/levels/level_10/cutting_01.png", c);
    }
}

// A striped post with a lantern box on top: one of a pair that marks the border at the gate.
void DrawBorderPost(OutputFolder& out) {
    Canvas c(30, 90);
    Path post;
    post.AddRect(11, 16, 8, 70);
    c.Shadow(Mask::FromPath(post, 30, 90), 4, 3, 2, WithAlpha(kBlack, 0.35f));
    c.FillPath(post, kCanvasCloth);
    Path stripes;
    // Stripes start every 16 pixels and are 8 high: y 22, 38, 54 and 70, with equal pale spaces
    // between them. They repeat the post's x and width, so they must change with it.
    for (int i = 0; i < 4; ++i)
        stripes.AddRect(11, 22 + static_cast<float>(i) * 16, 8, 8);
    c.FillPath(stripes, kRuby);
    Path cap;
    cap.AddRoundRect(6, 4, 18, 14, 3);
    c.FillPath(cap, kWoodDark);
    Path lamp;
    lamp.AddRect(10, 8, 10, 6);
    c.FillPath(lamp, kLamp);
    Path foot;
    foot.AddEllipse(15, 86, 10, 3);
    c.FillPath(foot, kEarth, 0.8f);
    WritePng(out, "images/levels/level_10/border_post_sort.png", c);
}

// Red sticks tied in threes with a fuse: a crate of them lies by the booth, a bundle is set at
// the rock's foot.
void Sticks(Canvas& c, float x, float y, float angle) {
    // Here x and y are the upper left corner of the bundle before it is turned. Three sticks 6
    // wide at steps of 7 make it 20 by 22, so (x + 10, y + 11) is its centre. The band and the
    // fuse turn about that same point, which keeps them on the sticks whatever the angle.
    Path sticks;
    for (int i = 0; i < 3; ++i)
        sticks.AddRoundRect(x + static_cast<float>(i) * 7, y, 6, 22, 2);
    const Path turned = sticks.Transformed(Affine::Rotate(angle, x + 10, y + 11));
    c.FillPath(turned, kDynamite);
    Path band;
    band.AddRect(x - 1, y + 9, 22, 3);
    c.FillPath(band.Transformed(Affine::Rotate(angle, x + 10, y + 11)), kInk);
    Path fuse;
    fuse.AddStroke(Path::Quadratic({x + 10, y}, {x + 18, y - 10}, {x + 26, y - 4}, 8), 1.5f);
    c.FillPath(fuse.Transformed(Affine::Rotate(angle, x + 10, y + 11)), kFuse);
}

void DrawDynamite(OutputFolder& out) {
    {
        Canvas c(56, 44);
        Path crate;
        crate.AddRect(4, 18, 48, 24);
        c.Shadow(Mask::FromPath(crate, 56, 44), 3, 3, 2, WithAlpha(kBlack, 0.35f));
        c.FillPath(crate, kWoodLight);
        Path slats;
        slats.AddRect(4, 28, 48, 2);
        slats.AddRect(4, 18, 48, 2);
        c.FillPath(slats, kWoodDark);
        Sticks(c, 10, 4, -8);
        Sticks(c, 30, 6, 10);
        WritePng(out, "images/levels/level_10/dinamit_sort.png", c);
    }
    {
        Canvas c(40, 40);
        Sticks(c, 8, 12, 0);
        // For the bundle at (8, 12) with no turn, the fuse ends at (8 + 26, 12 - 4) = (34, 8),
        // which is where the sparkle is centred. Moving or turning the bundle means moving the
        // sparkle too.
        Path sparkle;
        sparkle.AddCircle(34, 8, 3);
        c.FillPath(sparkle, kLamp, 0.9f, Blend::Add);
        WritePng(out, "images/levels/level_10/dinamit_02.png", c);
    }
}

// The neighbour's booth: a small plank hut under a striped roof with a hatch.
void DrawBooth(OutputFolder& out) {
    const int w = 110, h = 100;
    Canvas c(w, h);
    Path walls;
    walls.AddRect(18, 38, 74, 56);
    c.Shadow(Mask::FromPath(walls, w, h), 6, 4, 4, WithAlpha(kBlack, 0.35f));
    c.FillPath(walls, LinearGradient{18, 0, 92, 0, {{0, kWoodLight}, {1, kWood}}});
    Path planks;
    // Starts at 1, since the seam for 0 would fall on the wall's left edge. Steps of 12.3 put five
    // seams at x 30.3 to 79.5 and divide the 74 pixels into six boards. The hatch and the sill are
    // painted later and hide the seams behind them.
    for (int i = 1; i < 6; ++i)
        planks.AddRect(18 + static_cast<float>(i) * 12.3f, 38, 1.5f, 56);
    c.FillPath(planks, kWoodDark, 0.7f);
    Path hatch;
    hatch.AddRect(34, 52, 42, 20);
    c.FillPath(hatch, Hex(0x2a1d14));
    Path sill;
    sill.AddRect(30, 72, 50, 4);
    c.FillPath(sill, kWoodDark);
    Path roof;
    roof.AddPolygon({{8, 42}, {55, 10}, {102, 42}});
    c.FillPath(roof, kRoofRed);
    // At y 31 the roof's slopes pass x 24 and x 86 (8 + 47 * 11 / 32 is about 24), so the outer
    // corners of both stripes sit on the slopes. A change to the roof's points must be carried
    // over to them.
    Path stripes;
    stripes.AddPolygon({{24, 31}, {55, 10}, {40, 31}});
    stripes.AddPolygon({{70, 31}, {55, 10}, {86, 31}});
    c.FillPath(stripes, kCanvasCloth, 0.9f);
    WritePng(out, "images/buildings/neighbor/building_place/neighbor.png", c);
}

// The trading post: a painted tent of hides; emptied, its flap hangs open on nothing.
Canvas TradingPost(bool empty) {
    // The tent is painted the same way for both states, and only the last step looks at the flag,
    // so the full and the emptied picture fit over each other in the same frame.
    const int w = 140, h = 120;
    Canvas c(w, h);
    Path tent;
    tent.AddPolygon({{14, 112}, {70, 8}, {126, 112}});
    c.Shadow(Mask::FromPath(tent, w, h), 8, 4, 4, WithAlpha(kBlack, 0.35f));
    c.FillPath(tent, LinearGradient{14, 0, 126, 0, {{0, kHide}, {0.55f, kHide}, {1, kHideDark}}});
    Path poles;
    poles.AddStroke({{62, 0}, {72, 18}}, 3);
    poles.AddStroke({{80, 0}, {70, 18}}, 3);
    c.FillPath(poles, kWoodDark);
    Path band;
    band.AddPolygon({{36, 72}, {104, 72}, {108, 80}, {32, 80}});
    c.FillPath(band, kPaint);
    Path marks;
    for (int i = 0; i < 5; ++i) {
        const float x = 44 + static_cast<float>(i) * 13;
        marks.AddPolygon({{x, 90}, {x + 5, 82}, {x + 10, 90}});
    }
    c.FillPath(marks, Hex(0x2f5a78));
    Path door;
    door.AddPolygon({{56, 112}, {70, 62}, {84, 112}});
    c.FillPath(door, Hex(0x3a2a1c));
    if (!empty) {
        // Baskets of maize and a pile of skins for sale before it.
        Path baskets;
        baskets.AddEllipse(22, 108, 12, 8);
        baskets.AddEllipse(118, 108, 12, 8);
        c.FillPath(baskets, kWoodLight);
        Path maize;
        maize.AddEllipse(22, 102, 9, 5);
        maize.AddEllipse(118, 102, 9, 5);
        c.FillPath(maize, kGold);
    } else {
        Path flap;
        flap.AddPolygon({{70, 62}, {90, 112}, {98, 104}});
        c.FillPath(flap, kHideDark);
        Path baskets;
        baskets.AddEllipse(22, 110, 12, 5);
        c.FillPath(baskets, kWoodDark, 0.8f);
    }
    return c;
}

void DrawTradingPost(OutputFolder& out) {
    WritePng(out, "images/buildings/indian_hut/stay/indian_hut.png", TradingPost(false));
    WritePng(out, "images/buildings/indian_hut/empty/indian_hut_empty.png", TradingPost(true));
    Canvas f(40, 48);
    Path stones;
    for (int i = 0; i < 7; ++i) {
        // Seven steps of 0.9 radians make 6.3, almost a full circle (6.28), so the stones close
        // the ring. Radii of 14 across and 4 down flatten it into a ring lying on the ground.
        const float a = static_cast<float>(i) * 0.9f;
        stones.AddEllipse(20 + std::cos(a) * 14, 40 + std::sin(a) * 4, 4, 3);
    }
    f.FillPath(stones, kStone);
    Path logs;
    logs.AddStroke({{10, 40}, {30, 36}}, 4);
    logs.AddStroke({{12, 35}, {29, 41}}, 4);
    f.FillPath(logs, kWoodDark);
    Path flame;
    flame.AddPolygon({{12, 38}, {16, 24}, {20, 30}, {22, 12}, {25, 28}, {28, 20}, {29, 38}});
    f.FillPath(flame, LinearGradient{0, 12, 0, 38, {{0, kFire}, {0.6f, kLamp}, {1, kSunGold}}});
    Path glow;
    glow.AddCircle(20, 32, 15);
    f.FillPath(glow, kLamp, 0.2f, Blend::Add);
    WritePng(out, "images/buildings/indian_hut/stay/indian_fireplace.png", f);
}

// The gold lift: a timber head frame with its wheel over the shaft and an engine shed; the bag
// hangs in the frame, steam rises from the shed's pipe and dust from the shaft.
void DrawGoldLift(OutputFolder& out) {
    const int w = 120, h = 150;
    {
        Canvas c(w, h);
        Path shaft;
        shaft.AddEllipse(60, 134, 34, 10);
        c.Fill(Mask::FromPath(shaft, w, h).Blurred(2), Hex(0x2a1d14));
        Path legs;
        legs.AddStroke({{30, 136}, {52, 24}}, 6);
        legs.AddStroke({{90, 136}, {68, 24}}, 6);
        // The beams end on the legs: the left leg runs from (30, 136) to (52, 24) and passes about
        // x 38 at y 96 and x 44 at y 64. New heights for the beams need new ends.
        legs.AddStroke({{38, 96}, {82, 96}}, 4);
        legs.AddStroke({{44, 64}, {76, 64}}, 4);
        legs.AddStroke({{38, 96}, {76, 64}}, 3);
        c.Shadow(Mask::FromPath(legs, w, h), 5, 4, 3, WithAlpha(kBlack, 0.3f));
        c.FillPath(legs, kWood);
        Path wheel;
        wheel.AddCircle(60, 22, 14);
        c.FillPath(wheel, kWoodDark);
        Path hub;
        hub.AddCircle(60, 22, 9);
        c.FillPath(hub, kWoodLight);
        Path rope;
        rope.AddStroke({{60, 22}, {60, 56}}, 1.5f);
        c.FillPath(rope, kCanvasCloth);
        Path shed;
        shed.AddRect(92, 96, 26, 34);
        c.FillPath(shed, kSlate);
        Path pipe;
        pipe.AddRect(104, 70, 5, 26);
        c.FillPath(pipe, kInk);
        WritePng(out, "images/buildings/elevator/stay/elevator_stay.png", c);
    }
    {
        Canvas c(26, 26);
        Path bag;
        bag.AddRoundRect(3, 6, 20, 18, 6);
        c.FillPath(bag, kHideDark);
        Path tie;
        tie.AddRect(9, 2, 8, 6);
        c.FillPath(tie, kWoodDark);
        Path glint;
        glint.AddCircle(13, 15, 4);
        c.FillPath(glint, kGold, 0.9f);
        WritePng(out, "images/buildings/elevator/stay/elevator_bag.png", c);
    }
    {
        Canvas c(44, 40);
        Path puffs;
        puffs.AddCircle(14, 30, 9);
        puffs.AddCircle(24, 20, 11);
        puffs.AddCircle(32, 10, 8);
        // All puffs go into one mask that is blurred and filled once, so the smoke is no denser
        // where they overlap. Filling them one by one at 0.8 would make the overlaps show.
        c.Fill(Mask::FromPath(puffs, 44, 40).Blurred(2), kMist, 0.8f);
        WritePng(out, "images/buildings/elevator/stay/elevator_smoke.png", c);
    }
    {
        Canvas c(80, 24);
        Path dust;
        Random random(77);
        for (int i = 0; i < 16; ++i) {
            const float x = random.Range(10, 70), y = random.Range(8, 18);
            dust.AddCircle(x, y, random.Range(3, 7));
        }
        c.Fill(Mask::FromPath(dust, 80, 24).Blurred(2), kRoad, 0.7f);
        WritePng(out, "images/buildings/elevator/stay/elevator_dust.png", c);
    }
}

} // namespace

void DrawBorderPassArt(OutputFolder& out) {
    DrawRock(out);
    DrawBorderPost(out);
    DrawDynamite(out);
    DrawBooth(out);
    DrawTradingPost(out);
    DrawGoldLift(out);
}

} // namespace sampledata
