/*
 * Paints the artwork that belongs to particular scripted levels and writes it as PNG files to the
 * output folder, with small XML descriptions beside the mine wheel's sequences.
 * DrawScriptedLevelArt at the end calls the painters one after another; most fill a canvas of
 * their own and hand it to WritePng under a fixed path. The two mines work differently: their
 * site, stakes and structure are functions that paint on a canvas they are given, so
 * WriteBuildingStages can take them as arguments. Within a painter the fills run from back to
 * front, so moving a fill changes what covers what. Scattered details come from generators created
 * with fixed numbers inside the painter that uses them, so no painter's draws shift another's.
 */
#include "sampledata/art/ScriptedLevelArt.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "sampledata/art/ArtOutput.h"
#include "sampledata/art/Palette.h"
#include "sampledata/raster/Canvas.h"
#include "sampledata/raster/Mask.h"
#include "sampledata/raster/Noise.h"
#include "sampledata/raster/Path.h"

namespace sampledata {

namespace {

using namespace palette;

const Color kWaterDeep = Hex(0x2f5a78), kWaterLight = Hex(0x6f9fc0), kMud = Hex(0x9a7a52);
const Color kMudDark = Hex(0x6e5436), kReed = Hex(0x5f7a3a), kScriptedBark = Hex(0x5a3b22);

// ---- Level 11, the dry lake.

// The stream's bed from the spring down along the track and south to the lake, in the
// picture's own coordinates (the picture's top-left lies at 560, 230 of the scene).
const std::vector<Vec2> kStreamCourse = {{550, 40}, {440, 62}, {340, 100}, {240, 150}, {140, 170},
                                         {70, 175}, {62, 230}, {85, 300},  {95, 325}};

// Builds one mask from the course and uses it twice: widened and softened as an earth-coloured
// rim, then as it is for the mud. The rim has to be filled first, because it also covers the
// middle of the bed. The stroke widens from 26 at the spring to 40 at the lake.
void DrawStreamBed(OutputFolder& out) {
    constexpr int kW = 620, kH = 330;
    Canvas c(kW, kH);
    Path bed;
    bed.AddTaperedStroke(kStreamCourse, 26, 40);
    const Mask mask = Mask::FromPath(bed, kW, kH).Blurred(3);
    c.Fill(mask.Dilated(4).Blurred(4), kEarth, 0.6f);
    // The noise picks a shade between dark and plain mud at each point. Dividing the coordinates
    // by 16 stretches the noise, so a larger divisor gives broader patches.
    c.Fill(mask, [](float x, float y) { return Mix(kMudDark, kMud, Fbm(x / 16, y / 16, 1101, 3)); });
    Path pebbles;
    Random random(1102);
    // Compares i + 1 with the size because size() is unsigned and size() - 1 would wrap round for
    // an empty list. The nine points of the course give eight segments, so 48 pebbles are laid.
    for (size_t i = 0; i + 1 < kStreamCourse.size(); ++i)
        for (int k = 0; k < 6; ++k) {
            // The four numbers are drawn in separate statements to fix their order. C++ leaves the
            // order in which a call's arguments are evaluated open, so drawing them inside
            // AddCircle could move the pebbles from one compiler to another.
            const float t = random.Range(0, 1);
            const float dx = random.Range(-9, 9);
            const float dy = random.Range(-7, 7);
            const float r = random.Range(1.5f, 3.2f);
            const Vec2 a = kStreamCourse[i], b = kStreamCourse[i + 1];
            // A point at fraction t of the segment, then pushed aside. On the first segment, (550,
            // 40) to (440, 62), t = 0.5 gives (495, 51), and dx = 4, dy = -3 moves it to (499,
            // 48).
            pebbles.AddCircle(a.x + (b.x - a.x) * t + dx, a.y + (b.y - a.y) * t + dy, r);
        }
    c.FillPath(pebbles, kStone, 0.9f);
    WritePng(out, "images/levels/level_11/stream_bed.png", c);
}

// The spring's pool in the rocks, where the stream starts.
void DrawSpring(OutputFolder& out) {
    constexpr int kW = 160, kH = 110;
    Canvas c(kW, kH);
    Path rocks;
    rocks.AddEllipse(30, 50, 26, 20);
    rocks.AddEllipse(120, 40, 30, 22);
    rocks.AddEllipse(80, 26, 24, 16);
    // The shadow goes down before the rocks are filled; laid afterwards it would darken the rocks
    // themselves.
    c.Shadow(Mask::FromPath(rocks, kW, kH), 3, 5, 4, WithAlpha(kBlack, 0.35f));
    c.FillPath(rocks, LinearGradient{0, 10, 0, 72, {{0, Shade(kStone, 0.25f)}, {1, Shade(kStone, -0.3f)}}});
    Path pool;
    // The pool is filled after the rocks and overlaps their lower parts: the middle rock reaches
    // down to y = 42 and the left one to 70, while the pool spans 46 to 94. That overlap is what
    // makes the water seem to lie among them.
    pool.AddEllipse(78, 70, 52, 24);
    c.FillPath(pool, RadialGradient{70, 64, 56, {{0, kWaterLight}, {1, kWaterDeep}}});
    Path glint;
    glint.AddEllipse(64, 64, 18, 3);
    c.FillPath(glint, kWhite, 0.4f);
    WritePng(out, "images/levels/level_11/spring.png", c);
}

// The lake's outline, the same for the dry bed, the water and the filled lake.
Path LakeShape(float grow) {
    // Growing adds the same amount to the radii of both ellipses, so the outline widens roughly
    // evenly. The coordinates suit a 440 by 200 picture: at grow = 20 the large ellipse just
    // touches all four edges, and beyond that it is cut off. The smallest radius is 50, so grow
    // has to stay above -50.
    Path lake;
    lake.AddEllipse(220, 100, 200 + grow, 80 + grow);
    lake.AddEllipse(330, 70, 80 + grow, 50 + grow);
    return lake;
}

// Fills the same outline as LakeWater on a picture of the same size, so bed and water line up when
// one is laid over the other. Change the size or the outline in both or in neither.
void DrawDryBed(OutputFolder& out) {
    constexpr int kW = 440, kH = 200;
    Canvas c(kW, kH);
    const Mask bed = Mask::FromPath(LakeShape(0), kW, kH).Blurred(4);
    c.Fill(bed.Dilated(6).Blurred(4), kEarth, 0.7f);
    c.Fill(bed, [](float x, float y) { return Mix(kMud, Shade(kMud, 0.2f), Fbm(x / 30, y / 20, 1103, 3)); });
    // The mud has cracked into plates as it dried.
    Path cracks;
    Random random(1104);
    for (int i = 0; i < 40; ++i) {
        const float x = random.Range(50, 390);
        const float y = random.Range(40, 160);
        const float dx = random.Range(-18, 18);
        const float dy = random.Range(-10, 10);
        // Each crack is a bent line: the third point goes on sideways but turns back vertically.
        // With dx = 10 and dy = 5 it runs from (x, y) to (x + 10, y + 5) and on to (x + 16, y -
        // 2).
        cracks.AddStroke({{x, y}, {x + dx, y + dy}, {x + dx * 1.6f, y - dy * 0.4f}}, 1.6f);
    }
    Mask crackMask = Mask::FromPath(cracks, kW, kH);
    // The cracks start anywhere in a rectangle whose corners lie outside the lake, (50, 40) for
    // one. Intersecting with the bed's mask cuts those off, and the mask's soft edge makes the
    // cracks fade out towards the rim.
    crackMask.Intersect(bed);
    c.Fill(crackMask, kMudDark, 0.8f);
    WritePng(out, "images/levels/level_11/cutting_03.png", c);
}

// Paints the water alone, or with a shore round it when shore is set. The shore is added in two
// parts: the ground and reeds before the water, the white edge after it. Both variants have the
// same size and the same water, so one can replace the other without a jump.
Canvas LakeWater(bool shore) {
    constexpr int kW = 440, kH = 200;
    Canvas c(kW, kH);
    if (shore) {
        // The outline grown by 6 leaves a strip showing round the water, which is filled later
        // with grow = 0.
        c.Fill(Mask::FromPath(LakeShape(6), kW, kH).Blurred(3), kRoad, 0.85f);
        Path reeds;
        Random random(1105);
        for (int i = 0; i < 14; ++i) {
            const float x = random.Range(30, 120);
            const float h = random.Range(14, 26);
            const float y = random.Range(120, 150);
            // The reeds go in before the water, which hides whatever falls inside the outline. A
            // reed with its foot at (30, 150) stands on the shore, while one rooted at (120, 120)
            // is covered.
            reeds.AddTaperedStroke({{x, y}, {x + 3, y - h}}, 3, 1);
        }
        c.FillPath(reeds, kReed);
    }
    const Path water = LakeShape(0);
    c.FillPath(water, RadialGradient{240, 90, 220, {{0, kWaterLight}, {1, kWaterDeep}}});
    Path glints;
    glints.AddEllipse(200, 80, 60, 4);
    glints.AddEllipse(300, 110, 40, 3);
    glints.AddEllipse(330, 60, 30, 3);
    c.FillPath(glints, kWhite, 0.35f);
    if (shore) {
        // The white edge where the water laps the shore.
        Mask edge = Mask::FromPath(LakeShape(0), kW, kH).Dilated(2);
        // Taking the outline shrunk by 4 from the one widened by 2 leaves a ring about 6 pixels
        // wide that straddles the water's edge. It has to be filled after the water, or its inner
        // part would be hidden.
        edge.Subtract(Mask::FromPath(LakeShape(-4), kW, kH));
        c.Fill(edge.Blurred(1), kWhite, 0.7f);
    }
    return c;
}

// ---- Level 15, the coal seam: the coal mine in its three states.

constexpr int kMineW = 200, kMineH = 150;
const Color kScriptedCoal = Hex(0x24232a), kScriptedCoalLight = Hex(0x4a4856);

// The seam in the hillside behind every state of the mine, and the trodden ground before it.
void MineSite(Canvas& c) {
    // Coordinates here and in Stakes, HeadFrame, MineKnoll, Adit and CavedAdit are all in the one
    // 200 by 150 picture. Moving something in one of them means checking what the others place
    // against it.
    Path ground;
    ground.AddEllipse(100, 128, 92, 20);
    c.Fill(Mask::FromPath(ground, kMineW, kMineH).Blurred(6), kEarth, 0.75f);
    Path hill;
    hill.AddPolygon({{10, 120}, {40, 60}, {90, 40}, {150, 48}, {192, 118}});
    c.Shadow(Mask::FromPath(hill, kMineW, kMineH), 4, 4, 5, WithAlpha(kBlack, 0.3f));
    c.FillPath(hill, LinearGradient{0, 40, 0, 120, {{0, Shade(kStone, 0.1f)}, {1, Shade(kStone, -0.35f)}}});
    Path seam;
    seam.AddTaperedStroke({{36, 92}, {80, 80}, {130, 84}, {172, 100}}, 12, 6);
    c.FillPath(seam, kScriptedCoal);
    Path glints;
    // The glints sit on the seam by their coordinates alone. At x = 70 the seam's centre line,
    // running from (36, 92) to (80, 80), is at about y = 82.7, and the first glint is at 82. If
    // the seam moves, they have to move with it.
    glints.AddCircle(70, 82, 1.6f);
    glints.AddCircle(118, 82, 1.4f);
    glints.AddCircle(150, 90, 1.5f);
    c.FillPath(glints, kScriptedCoalLight);
}

// Marks out a plot with four stakes and a string. Both mines hand it to WriteBuildingStages and
// SawmillPicture calls it directly, so a change here shows in all three buildings.
void Stakes(Canvas& c) {
    Path stakes, string;
    const std::vector<Vec2> corners = {{44, 104}, {156, 104}, {166, 136}, {34, 136}};
    for (const Vec2& at : corners)
        stakes.AddRect(at.x - 2, at.y - 14, 4, 16);
    // The string runs 10 pixels above each corner point, which is 4 below the stake's top: the
    // corner (44, 104) has its stake from y = 90 to 106 and its string at 94. The first point is
    // repeated at the end to close the loop.
    string.AddStroke({{44, 94}, {156, 94}, {166, 126}, {34, 126}, {44, 94}}, 1.2f);
    c.FillPath(stakes, kWood);
    c.FillPath(string, kCanvasCloth, 0.9f);
}

// The head frame over the shaft: two legs, a cross beam and, once finished, the wheel.
void HeadFrame(Canvas& c, bool finished) {
    // The legs meet at (100, 30), close to the wheel's hub at (100, 32), and the beams are cut to
    // the slope of the legs. At y = 92 the left leg's centre is at x = 80.6, where the lower beam
    // starts at 80. Moving the top means refitting the beams and the separate wheel picture.
    Path frame;
    frame.AddStroke({{70, 126}, {100, 30}}, 6);
    frame.AddStroke({{130, 126}, {100, 30}}, 6);
    frame.AddStroke({{80, 92}, {120, 92}}, 5);
    frame.AddStroke({{86, 66}, {114, 66}}, 4);
    c.Shadow(Mask::FromPath(frame, kMineW, kMineH), 3, 4, 3, WithAlpha(kBlack, 0.3f));
    c.FillPath(frame, finished ? kWood : kWoodLight);
    // The unfinished frame gets a stack of beams beside it and ends here, so the shed, its roof
    // and the coal heap belong to the finished mine only. The beams lie where the shed will stand.
    if (!finished) {
        Path beams;
        beams.AddRoundRect(120, 118, 56, 8, 3);
        beams.AddRoundRect(126, 108, 50, 8, 3);
        c.FillPath(beams, kWoodLight);
        return;
    }
    // The wheel over the frame is the mechanism, an object of its own that turns while the mine
    // is worked (DrawCoalMineMechanism).
    Path shed;
    shed.AddRect(130, 96, 54, 34);
    c.FillPath(shed, LinearGradient{130, 0, 184, 0, {{0, kWoodLight}, {1, kWoodDark}}});
    Path roof;
    roof.AddPolygon({{126, 98}, {157, 80}, {188, 98}});
    c.FillPath(roof, kRoofRed);
    Path heap;
    heap.AddEllipse(40, 126, 26, 12);
    heap.AddEllipse(34, 118, 14, 8);
    c.FillPath(heap, kScriptedCoal);
}

constexpr float kScriptedPi = 3.14159265358979f;

// The head frame's wheel turned by `angle` degrees, on a picture of its own centred on the
// wheel's hub (100, 32 of the mine's picture).
constexpr int kWheelSize = 40;

// Paints and writes a single frame. The wheel is a ring, radius 16 less radius 12, with two
// full-width spokes at right angles. Those make four equal arms, so the picture repeats after 90
// degrees, and the working loop relies on that.
void WriteWheelFrame(OutputFolder& out, const std::string& folder, int index, float angle) {
    Canvas c(kWheelSize, kWheelSize);
    const float centre = kWheelSize / 2.0f;
    Path wheel;
    wheel.AddCircle(centre, centre, 16);
    Path hole;
    hole.AddCircle(centre, centre, 12);
    Mask ring = Mask::FromPath(wheel, kWheelSize, kWheelSize);
    // The hole is cut out of the mask rather than painted over, so the gaps between the spokes
    // stay unpainted and whatever lies behind the wheel can show through.
    ring.Subtract(Mask::FromPath(hole, kWheelSize, kWheelSize));
    c.Fill(ring, kSlate);
    Path spokes;
    const float radians = angle * kScriptedPi / 180.0f;
    for (int k = 0; k < 2; ++k) {
        const float a = radians + static_cast<float>(k) * kScriptedPi / 2.0f;
        // Half a spoke's length, equal to the hole's radius, so the spokes end at the inner side
        // of the ring. Because y grows downwards, a larger angle turns the wheel clockwise on the
        // picture.
        const float dx = 12.0f * std::cos(a);
        const float dy = 12.0f * std::sin(a);
        spokes.AddStroke({{centre - dx, centre - dy}, {centre + dx, centre + dy}}, 2);
    }
    spokes.AddCircle(centre, centre, 3);
    c.FillPath(spokes, kSlate);
    // The longest folder passed in has 50 characters and the file name adds 18, so 68 of the 119
    // usable places are taken. snprintf would cut a longer path short instead of writing past the
    // buffer, and the frame would then get a wrong name.
    char name[120];
    std::snprintf(name, sizeof name, "%s/mehanizm_%04d.png", folder.c_str(), index);
    WritePng(out, name, c);
}

// The mechanism's three sequences: the wheel winding up (its first frame is the wheel at rest,
// how the mine stands idle), turning at full speed (a loop of a quarter turn, the spokes'
// period) and running down to a stop with the last tub of coal tipped onto the heap.
void DrawCoalMineMechanism(OutputFolder& out) {
    const std::string folder = "images/buildings/coal_mine/work/mehanizm/";
    constexpr int kStartFrames = 16, kWorkFrames = 8, kStopFrames = 26;
    // Each sequence's pace: the description beside its first frame.
    for (const char* sequence : {"start", "work", "work_stop"})
        out.Write(folder + sequence + "/mehanizm_0000.xml",
                  std::string(
                      "<?xml version=\"1.0\" encoding=\"windows-1251\" ?>\n<root frame_delay=\"0.08\" />\n"));
    // Degrees per frame: 90 / 8 = 11.25. The 90 is the angle after which the wheel looks the same
    // again, so a different number of spokes would need a different figure here.
    constexpr float kFullSpeed = 90.0f / kWorkFrames;
    float angle = 0.0f;
    // The angle grows after the frame is written, so frame 0 shows the wheel at rest. The steps
    // lengthen steadily, from 0.70 degrees to 1.41 and so on, which puts frame 1 at 0.70, frame 2
    // at 2.11 and frame 15 at 84.4.
    for (int i = 0; i < kStartFrames; ++i) {
        WriteWheelFrame(out, folder + "start", i, angle);
        angle += kFullSpeed * static_cast<float>(i + 1) / kStartFrames;
    }
    // The frames stand at 0, 11.25 and so on up to 78.75 degrees. A ninth at 90 would look the
    // same as the first and make the loop hesitate, so it is left out.
    for (int i = 0; i < kWorkFrames; ++i)
        WriteWheelFrame(out, folder + "work", i, kFullSpeed * static_cast<float>(i));
    // Starting again from 0 continues the loop, since the frame after its last one would be at 90
    // degrees, which looks like 0. The steps then shrink from 10.8 degrees to 0.43 before the last
    // frame, number 25.
    angle = 0.0f;
    for (int i = 0; i < kStopFrames; ++i) {
        WriteWheelFrame(out, folder + "work_stop", i, angle);
        angle += kFullSpeed * static_cast<float>(kStopFrames - 1 - i) / kStopFrames;
    }
}

void DrawCoalMine(OutputFolder& out) {
    WriteBuildingStages(out, "coal_mine", kMineW, kMineH, MineSite, Stakes, HeadFrame);
    DrawCoalMineMechanism(out);
}

// ---- The gold mine (levels 16 and 38): an adit into a rocky knoll, shored with timber, with
// rails running out of it and a cart.

void MineKnoll(Canvas& c) {
    Path ground;
    ground.AddEllipse(100, 130, 92, 18);
    c.Fill(Mask::FromPath(ground, kMineW, kMineH).Blurred(6), kEarth, 0.75f);
    Path knoll;
    knoll.AddPolygon({{8, 124}, {30, 70}, {70, 36}, {120, 30}, {166, 56}, {194, 122}});
    c.Shadow(Mask::FromPath(knoll, kMineW, kMineH), 4, 4, 5, WithAlpha(kBlack, 0.3f));
    c.FillPath(knoll, LinearGradient{0, 30, 0, 124, {{0, Shade(kStone, 0.2f)}, {1, Shade(kStone, -0.4f)}}});
    Path veins;
    // The veins lie within the knoll's outline by their coordinates only; nothing clips them to
    // it.
    veins.AddStroke({{40, 80}, {60, 74}, {72, 80}}, 2);
    veins.AddStroke({{136, 66}, {150, 72}, {164, 70}}, 2);
    c.FillPath(veins, kGold, 0.9f);
}

// Takes the same arguments as HeadFrame because both go to WriteBuildingStages in the same place.
// The mouth is filled first and the timbers overlap its edges: the left post covers x = 70 to 78
// while the mouth begins at 76, so no rock shows between them.
void Adit(Canvas& c, bool finished) {
    Path mouth;
    mouth.AddRoundRect(76, 66, 48, 60, 20);
    c.FillPath(mouth, Hex(0x18161c));
    Path timber;
    timber.AddRect(70, 64, 8, 62);
    timber.AddRect(122, 64, 8, 62);
    timber.AddRect(66, 58, 68, 9);
    c.FillPath(timber, finished ? kWood : kWoodLight);
    if (!finished) {
        Path planks;
        planks.AddRoundRect(134, 116, 50, 8, 3);
        planks.AddRoundRect(140, 106, 44, 8, 3);
        c.FillPath(planks, kWoodLight);
        return;
    }
    Path rails;
    rails.AddStroke({{90, 126}, {74, 146}}, 2.5f);
    rails.AddStroke({{110, 126}, {126, 146}}, 2.5f);
    c.FillPath(rails, kSlate);
    // The cart and the lamp's light are objects of their own that move and light up while the
    // mine is worked (DrawGoldMineWork).
    Path lamp;
    // Filled last so that it shows against the dark mouth. It spans y = 68 to 76, just under the
    // lintel, which ends at 67.
    lamp.AddCircle(100, 72, 4);
    c.FillPath(lamp, kLamp);
}

// The adit caved in: its timbers down, rubble across the mouth; while mended, fresh props.
void CavedAdit(Canvas& c, bool mending) {
    // The mouth has the same measurements as in Adit, so the opening stays in place when the
    // caved-in picture gives way to the repaired one. Keep the two in step.
    Path mouth;
    mouth.AddRoundRect(76, 66, 48, 60, 20);
    c.FillPath(mouth, Hex(0x18161c));
    Path rubble;
    // The generator is created anew on each call, so the broken and the mending picture show the
    // same twelve pieces of rubble. Sharing one between the calls would make the heap jump when
    // mending starts.
    Random random(702);
    for (int i = 0; i < 12; ++i) {
        const float x = random.Range(72, 130);
        const float y = random.Range(96, 128);
        const float r = random.Range(6, 12);
        rubble.AddEllipse(x, y, r, r * 0.7f);
    }
    c.FillPath(rubble, Shade(kStone, -0.1f));
    Path fallen;
    fallen.AddStroke({{60, 120}, {84, 70}}, 7);
    fallen.AddStroke({{118, 112}, {150, 88}}, 7);
    c.FillPath(fallen, kWoodDark);
    if (mending) {
        Path props;
        // The new props repeat Adit's left post exactly and the first 40 of its lintel's 68
        // pixels, so the finished timbers later appear in the same place.
        props.AddRect(70, 64, 8, 62);
        props.AddRect(66, 58, 40, 9);
        c.FillPath(props, kWoodLight);
    }
}

// The objects of the worked gold mine: the cart, empty ("barrow") and loaded with ore
// ("barrow_gold"), which rolls into the adit and out again along its keyframe paths, and the
// lamp's light ("mine_light"), lit while the mine is worked.
void DrawGoldMineWork(OutputFolder& out) {
    const std::string folder = "images/buildings/gold_mine/stay/";
    // Both carts are painted by the same code on pictures of the same size, so the loaded one can
    // replace the empty one without shifting. The wheels reach down to y = 36, the picture's lower
    // edge.
    for (const bool loaded : {false, true}) {
        Canvas c(48, 36);
        Path cart;
        cart.AddPolygon({{4, 15}, {44, 15}, {38, 33}, {10, 33}});
        c.FillPath(cart, kSlate);
        Path wheels;
        wheels.AddCircle(14, 33, 3);
        wheels.AddCircle(34, 33, 3);
        c.FillPath(wheels, kWoodDark);
        if (loaded) {
            Path load;
            // The ore is centred on the cart's rim at y = 15 and spans 8 to 22. It is filled after
            // the cart, so it heaps above the rim and also covers the top of the side.
            load.AddEllipse(24, 15, 18, 7);
            c.FillPath(load, kGold);
        }
        WritePng(out, folder + (loaded ? "barrow_gold.png" : "barrow.png"), c);
    }
    Canvas light(40, 40);
    // The light fades to nothing at radius 20, half the picture's width, so no square edge shows.
    // Both ends of the gradient keep the lamp's colour and differ only in alpha, which keeps the
    // fading part from changing hue.
    light.FillAll(RadialGradient{20, 20, 20, {{0, WithAlpha(kLamp, 0.8f)}, {1, WithAlpha(kLamp, 0.0f)}}});
    WritePng(out, folder + "mine_light.png", light);
}

// Writes two groups of pictures: the caved-in mine, broken and being mended, and the stages of
// building a sound one, followed by the moving pieces. The knoll is painted first in the caved-in
// pictures because the adit lies on top of it.
void DrawGoldMine(OutputFolder& out) {
    {
        Canvas c(kMineW, kMineH);
        MineKnoll(c);
        CavedAdit(c, false);
        WritePng(out, "images/buildings/gold_mine/broken/gold_mine_broken.png", c);
    }
    {
        Canvas c(kMineW, kMineH);
        MineKnoll(c);
        CavedAdit(c, true);
        WritePng(out, "images/buildings/gold_mine/repair_process/gold_mine_repair.png", c);
    }
    WriteBuildingStages(out, "gold_mine", kMineW, kMineH, MineKnoll, Stakes, Adit);
    DrawGoldMineWork(out);
}

// ---- Level 38, the rock fall: the cliff over the north pass and its four loose rocks.

void DrawCliff(OutputFolder& out) {
    constexpr int kW = 360, kH = 220;
    Canvas c(kW, kH);
    Path cliff;
    // The outline climbs over the crest to the right edge and comes back along the foot. The foot
    // rises to y = 150 in the middle, at x = 200, which leaves an unpainted bay under the cliff.
    cliff.AddPolygon({{0, 220},
                      {20, 120},
                      {70, 60},
                      {150, 20},
                      {250, 10},
                      {330, 50},
                      {360, 140},
                      {360, 220},
                      {260, 200},
                      {200, 150},
                      {150, 160},
                      {110, 210}});
    c.Shadow(Mask::FromPath(cliff, kW, kH), 5, 6, 6, WithAlpha(kBlack, 0.35f));
    c.FillPath(cliff, [](float x, float y) {
        // The x divisor is larger than the y one, so the light and dark patches come out wider
        // than they are tall, like layers in the rock.
        return Mix(Shade(kStone, -0.35f), Shade(kStone, 0.15f), Fbm(x / 40, y / 30, 3801, 4));
    });
    Path ledges;
    ledges.AddStroke({{60, 80}, {140, 60}, {220, 70}}, 3);
    ledges.AddStroke({{40, 140}, {120, 120}}, 3);
    ledges.AddStroke({{250, 110}, {320, 100}}, 3);
    c.FillPath(ledges, Shade(kStone, -0.5f), 0.8f);
    WritePng(out, "images/levels/level_38/cliff.png", c);
}

void DrawRocks(OutputFolder& out) {
    const float sizes[4] = {22, 17, 26, 14};
    for (int i = 0; i < 4; ++i) {
        // Twice the rock's radius plus 12 leaves 6 pixels on each side for the shadow. For the
        // first rock, radius 22, the picture is 56 wide, its centre is at 28 and the rock spans 6
        // to 50.
        const int size = static_cast<int>(sizes[i] * 2 + 12);
        Canvas c(size, size);
        const float r = sizes[i], m = static_cast<float>(size) / 2;
        Path rock;
        rock.AddPolygon({{m - r, m + r * 0.3f},
                         {m - r * 0.6f, m - r * 0.8f},
                         {m + r * 0.3f, m - r},
                         {m + r, m - r * 0.2f},
                         {m + r * 0.7f, m + r * 0.8f},
                         {m - r * 0.4f, m + r}});
        c.Shadow(Mask::FromPath(rock, size, size), 2, 3, 2, WithAlpha(kBlack, 0.35f));
        // The gradient's centre is moved up and to the left of the rock's, so the light seems to
        // come from there. Its radius of 1.6 r keeps the far corner within the gradient.
        c.FillPath(rock, RadialGradient{m - r * 0.3f,
                                        m - r * 0.4f,
                                        r * 1.6f,
                                        {{0, Shade(kStone, 0.25f)}, {1, Shade(kStone, -0.4f)}}});
        // The files are numbered from 1: 01.png to 04.png. The leading zero is fixed text, so this
        // naming holds for up to nine rocks.
        WritePng(out, "images/levels/level_38/0" + std::to_string(i + 1) + ".png", c);
    }
}

// ---- Level 20: the neighbour's house, its fence broken, being mended and mended.

void DrawNeighbourHouse(OutputFolder& out) {
    constexpr int kW = 200, kH = 150;
    for (int state = 0; state < 3; ++state) {
        Canvas c(kW, kH);
        Path ground;
        ground.AddEllipse(100, 130, 92, 18);
        c.Fill(Mask::FromPath(ground, kW, kH).Blurred(6), kEarth, 0.7f);
        Path walls;
        walls.AddRect(60, 62, 96, 58);
        c.Shadow(Mask::FromPath(walls, kW, kH), 6, 4, 4, WithAlpha(kBlack, 0.35f));
        c.FillPath(walls, LinearGradient{60, 0, 156, 0, {{0, kWoodLight}, {1, kWoodDark}}});
        Path roof;
        roof.AddPolygon({{50, 66}, {108, 26}, {166, 66}});
        c.FillPath(roof, LinearGradient{0, 26, 0, 66, {{0, kRoofRed}, {1, Shade(kRoofRed, -0.3f)}}});
        Path door, window;
        door.AddRect(98, 86, 20, 34);
        window.AddRect(70, 80, 18, 14);
        window.AddRect(130, 80, 18, 14);
        c.FillPath(door, Hex(0x3a2a1c));
        c.FillPath(window, kLamp, state == 2 ? 0.95f : 0.5f);
        // The fence before the house: broken and leaning, mended half way, or whole.
        Path posts, rails;
        // The six posts stand 36 apart, at x = 12, 48, 84, 120, 156 and 192. In the broken fence
        // the two middle ones, at 84 and 120, are drawn as slanting strokes near the ground.
        for (int i = 0; i < 6; ++i) {
            const float x = 12 + static_cast<float>(i) * 36;
            const bool down = state == 0 && (i == 2 || i == 3);
            if (down)
                posts.AddStroke({{x, 140}, {x + 14, 132}}, 4);
            else
                posts.AddRect(x - 2, 118, 4, 24);
        }
        // The share of the 180 pixel rails that is in place. The right end comes to x = 73 when
        // broken, just short of the first fallen post, to 136 while being mended and to 190 when
        // whole.
        const float mended = state == 0 ? 0.35f : state == 1 ? 0.7f : 1.0f;
        rails.AddStroke({{10, 124}, {10 + 180 * mended, 124}}, 3);
        rails.AddStroke({{10, 134}, {10 + 180 * mended, 134}}, 3);
        c.FillPath(posts, kWood);
        c.FillPath(rails, state == 1 ? kWoodLight : kWood);
        if (state == 1) {
            Path planks;
            planks.AddRoundRect(150, 136, 44, 6, 2);
            planks.AddRoundRect(154, 128, 40, 6, 2);
            c.FillPath(planks, kWoodLight);
        }
        if (state == 2) {
            Path smoke;
            smoke.AddCircle(140, 22, 6);
            smoke.AddCircle(146, 12, 8);
            c.FillPath(smoke, kMist, 0.6f);
        }
        // Indexed by state, so the order has to match: 0 broken, 1 being mended, 2 mended.
        const char* const names[] = {"images/buildings/neighbor/building_place/neighbor.png",
                                     "images/buildings/neighbor/building_process/neighbor_process.png",
                                     "images/buildings/neighbor/stay/neighbor_stay.png"};
        // The standing gate before any work is the border pass's picture.
        if (state != 0)
            WritePng(out, names[state], c);
    }
}

// ---- Level 7: the sawmill, a shed with a round saw over a log bench.

void SawmillPicture(Canvas& c, int built) {
    // Paints the stages on top of one another and returns early: 0 stops at the stakes and logs, 1
    // at the posts and the bare roof frame, anything else goes on to the full shed. These
    // measurements have to match the canvas the caller creates, since the ground's mask is made
    // from them.
    constexpr int kW = 200, kH = 150;
    Path ground;
    ground.AddEllipse(100, 130, 92, 18);
    c.Fill(Mask::FromPath(ground, kW, kH).Blurred(6), kEarth, 0.75f);
    if (built == 0) {
        Stakes(c);
        Path logs;
        logs.AddRoundRect(120, 110, 60, 12, 6);
        logs.AddRoundRect(126, 98, 52, 12, 6);
        c.FillPath(logs, kScriptedBark);
        return;
    }
    Path posts;
    for (float x : {40.0f, 100.0f, 160.0f})
        posts.AddRect(x - 4, 60, 8, 66);
    c.FillPath(posts, kWood);
    Path roof;
    roof.AddPolygon({{24, 66}, {100, 28}, {176, 66}});
    if (built == 1) {
        Path frame;
        frame.AddStroke({{24, 66}, {100, 28}, {176, 66}}, 5);
        c.FillPath(frame, kWoodLight);
        return;
    }
    c.FillPath(roof, LinearGradient{0, 28, 0, 66, {{0, kSlate}, {1, Shade(kSlate, -0.3f)}}});
    Path bench;
    bench.AddRect(50, 100, 100, 12);
    c.FillPath(bench, kWoodDark);
    Path log;
    log.AddRoundRect(56, 88, 88, 14, 7);
    c.FillPath(log, kScriptedBark);
    Path blade;
    blade.AddCircle(100, 92, 16);
    c.FillPath(blade, Shade(kStone, 0.3f));
    Path teeth;
    // Twelve teeth, 0.5236 radians (30 degrees) apart, close the circle. Their centres lie on the
    // blade's edge at radius 16, so half of each sticks out; tooth 3, at 90 degrees, is at about
    // (100, 108), the lowest point.
    for (int i = 0; i < 12; ++i)
        teeth.AddCircle(100 + 16 * std::cos(static_cast<float>(i) * 0.5236f),
                        92 + 16 * std::sin(static_cast<float>(i) * 0.5236f), 2);
    c.FillPath(teeth, kSlate);
}

void DrawScriptedSawmill(OutputFolder& out) {
    const char* const names[] = {"images/buildings/sawmill_work/building_place/building_place.png",
                                 "images/buildings/sawmill_work/building_process/sawmill_process.png",
                                 "images/buildings/sawmill_work/stay/sawmill_work.png"};
    // The finished sawmill is the saw camp's picture: only its place and its building here.
    for (int built = 0; built < 2; ++built) {
        Canvas c(200, 150);
        SawmillPicture(c, built);
        WritePng(out, names[built], c);
    }
}

// ---- Level 24: the river, the bridge over it and the gangster's bomb.

void DrawRiver(OutputFolder& out) {
    constexpr int kW = 160, kH = 768;
    Canvas c(kW, kH);
    Path banks, water;
    std::vector<Vec2> left, right;
    // The last step has to land exactly on the lower edge, or the water would stop short of it.
    // 768 is 24 times 32, so there are 25 points on each bank and the final one is at y = 768.
    for (int y = 0; y <= kH; y += 32) {
        // Both banks shift by the same amount, so the river stays 100 wide while it winds. Near y
        // = 192 the bend is almost its full 10, which puts the banks at 40 and 140.
        const float bend = 10 * std::sin(static_cast<float>(y) / 120.0f);
        left.push_back({30 + bend, static_cast<float>(y)});
        right.push_back({130 + bend, static_cast<float>(y)});
    }
    std::vector<Vec2> outline = left;
    // The right bank is added in reverse, so the outline runs down one side and up the other. In
    // its original order the two banks would be joined by crossing lines and the shape would fold
    // over itself.
    outline.insert(outline.end(), right.rbegin(), right.rend());
    water.AddPolygon(outline);
    c.Fill(Mask::FromPath(water, kW, kH).Dilated(8).Blurred(4), kEarth, 0.8f);
    c.FillPath(water, LinearGradient{30, 0, 130, 0, {{0, kWaterDeep}, {0.5f, kWaterLight}, {1, kWaterDeep}}});
    Path ripples;
    Random random(2401);
    for (int i = 0; i < 30; ++i) {
        const float y = random.Range(10, 758);
        // The banks stay within 20 to 40 and 120 to 140, so a ripple centred between 50 and 110
        // has its middle in the water at any bend.
        const float x = random.Range(50, 110);
        ripples.AddEllipse(x, y, random.Range(6, 14), 1.2f);
    }
    c.FillPath(ripples, kWhite, 0.3f);
    WritePng(out, "images/levels/level_24/river.png", c);
}

// stage 0: the piles only; 1: half the deck laid; 2: the whole bridge with its rails.
void DrawBridgeStage(OutputFolder& out, int stage, const std::string& name) {
    constexpr int kW = 200, kH = 120;
    Canvas c(kW, kH);
    Path piles;
    for (float x : {40.0f, 100.0f, 160.0f})
        piles.AddRect(x - 5, 62, 10, 40);
    c.FillPath(piles, kWoodDark);
    if (stage > 0) {
        Path deck, planks;
        // Half the deck ends at x = 100, over the middle pile, so the unfinished end still has
        // support. The deck spans y = 52 to 70 and hides the tops of the piles, which begin at 62.
        const float end = stage == 1 ? 100.0f : 196.0f;
        deck.AddRect(4, 52, end - 4, 18);
        c.Shadow(Mask::FromPath(deck, kW, kH), 3, 5, 3, WithAlpha(kBlack, 0.35f));
        c.FillPath(deck, LinearGradient{0, 52, 0, 70, {{0, kWoodLight}, {1, kWood}}});
        // Seams between the planks at x = 12, 24 and so on, stopping before the deck's end: the
        // last is at 96 on the half deck and at 192 on the whole one.
        for (float x = 12; x < end; x += 12)
            planks.AddRect(x, 52, 1.5f, 18);
        c.FillPath(planks, kWoodDark, 0.7f);
    }
    if (stage == 2) {
        Path rails;
        rails.AddStroke({{4, 40}, {196, 40}}, 3);
        // Six posts, at x = 8 to 168. They reach down to y = 54, two pixels into the deck, so no
        // gap shows between them and the planks.
        for (float x = 8; x < 196; x += 32)
            rails.AddStroke({{x, 40}, {x, 54}}, 3);
        c.FillPath(rails, kWood);
    }
    WritePng(out, name, c);
}

void DrawBomb(OutputFolder& out) {
    Canvas c(40, 40);
    Path bomb;
    bomb.AddCircle(18, 24, 12);
    c.FillPath(bomb, RadialGradient{14, 20, 14, {{0, kSlate}, {1, kSilhouette}}});
    Path fuse;
    fuse.AddStroke({{26, 14}, {30, 8}, {34, 6}}, 2);
    c.FillPath(fuse, kCanvasCloth);
    Path spark;
    // Centred on the last point of the fuse, (34, 6); if the fuse changes, this has to follow it.
    spark.AddCircle(34, 6, 3);
    c.FillPath(spark, kFire);
    WritePng(out, "images/levels/level_24/bomb_over_object.png", c);
}

// ---- Level 25: the gangster's rowing boat, empty and with him aboard (oars out).

void DrawBoats(OutputFolder& out) {
    // Wake, hull and bench are the same in both pictures, and only the second adds the oars. With
    // the same size and position the boats can be exchanged without a jump.
    for (int full = 0; full < 2; ++full) {
        constexpr int kW = 140, kH = 70;
        Canvas c(kW, kH);
        Path wake;
        wake.AddEllipse(70, 52, 66, 12);
        c.FillPath(wake, kWhite, 0.25f);
        Path hull;
        hull.AddPolygon({{10, 30}, {130, 30}, {116, 56}, {24, 56}});
        c.Shadow(Mask::FromPath(hull, kW, kH), 2, 4, 3, WithAlpha(kBlack, 0.35f));
        c.FillPath(hull, LinearGradient{0, 30, 0, 56, {{0, kWoodLight}, {1, kWoodDark}}});
        Path gunwale, thwart;
        gunwale.AddRect(8, 28, 124, 4);
        thwart.AddRect(60, 32, 20, 6);
        c.FillPath(gunwale, kWoodDark);
        c.FillPath(thwart, kWood);
        if (full == 1) {
            Path oars;
            oars.AddStroke({{50, 34}, {18, 62}}, 3);
            oars.AddStroke({{90, 34}, {122, 62}}, 3);
            oars.AddEllipse(16, 64, 6, 3);
            oars.AddEllipse(124, 64, 6, 3);
            c.FillPath(oars, kWood);
        }
        WritePng(out,
                 full == 1 ? "images/levels/level_25/boat_level_25_full.png"
                           : "images/levels/level_25/boat_level_25.png",
                 c);
    }
}

// ---- Level 39: the smoking crater, the lava's three stretches (each also as a glow drawn
// additively over it) and the stone dam that is to hold the lava back.

const Color kLava = Hex(0xff6a1a), kLavaDark = Hex(0x8c2a10), kLavaLight = Hex(0xffd27a);

void DrawCrater(OutputFolder& out) {
    constexpr int kW = 300, kH = 200;
    Canvas c(kW, kH);
    Path cone;
    cone.AddPolygon({{0, 200}, {100, 50}, {200, 46}, {300, 200}});
    c.Shadow(Mask::FromPath(cone, kW, kH), 5, 6, 6, WithAlpha(kBlack, 0.35f));
    c.FillPath(cone, [](float x, float y) {
        return Mix(Hex(0x3a3230), Hex(0x6a5a50), Fbm(x / 30, y / 24, 3901, 4));
    });
    Path mouth;
    mouth.AddEllipse(150, 50, 52, 12);
    // The gradient is round with radius 52 while the mouth is only 12 high above and below its
    // centre. The dark lava therefore shows towards the left and right ends, and the middle stays
    // bright all the way to the rim.
    c.FillPath(mouth, RadialGradient{150, 50, 52, {{0, kLavaLight}, {0.6f, kLava}, {1, kLavaDark}}});
    Path smoke;
    smoke.AddCircle(140, 26, 14);
    smoke.AddCircle(160, 14, 12);
    smoke.AddCircle(176, 4, 10);
    c.FillPath(smoke, kSlate, 0.55f);
    WritePng(out, "images/levels/level_39/crater.png", c);
}

// One stretch of the lava's course, drawn along a polyline in the picture's own coordinates.
void DrawLavaStretch(OutputFolder& out, const std::string& name, int w, int h,
                     const std::vector<Vec2>& course) {
    {
        // The lava and its glow are written from the same course at the same size, so the glow
        // fits exactly over the flow. The glow's stroke is wider, 40 to 30 against 30 to 22, and
        // more blurred, so it spills over the banks.
        Canvas c(w, h);
        Path flow;
        flow.AddTaperedStroke(course, 30, 22);
        c.Fill(Mask::FromPath(flow, w, h).Blurred(2),
               [](float x, float y) { return Mix(kLavaDark, kLava, Fbm(x / 12, y / 12, 3902, 3)); });
        Path crust;
        Random random(3903);
        for (size_t i = 0; i + 1 < course.size(); ++i)
            for (int k = 0; k < 4; ++k) {
                const float t = random.Range(0, 1);
                const float dx = random.Range(-6, 6);
                const float r = random.Range(2, 4);
                // A piece of crust at fraction t of a segment, moved sideways only. On lava_01's
                // first segment, (170, 10) to (120, 60), t = 0.5 gives (145, 35) before the shift.
                // With three segments, each stretch gets twelve pieces.
                crust.AddEllipse(course[i].x + (course[i + 1].x - course[i].x) * t + dx,
                                 course[i].y + (course[i + 1].y - course[i].y) * t, r * 1.6f, r);
            }
        c.FillPath(crust, Hex(0x3a2218), 0.8f);
        WritePng(out, "images/levels/level_39/" + name + ".png", c);
    }
    {
        Canvas c(w, h);
        Path glow;
        glow.AddTaperedStroke(course, 40, 30);
        c.Fill(Mask::FromPath(glow, w, h).Blurred(8), kLavaLight, 0.6f);
        WritePng(out, "images/levels/level_39/" + name + "_additive.png", c);
    }
}

void DrawDam(OutputFolder& out) {
    constexpr int kW = 200, kH = 120;
    const char* const names[] = {"images/buildings/dam/building_place/dam.png",
                                 "images/buildings/dam/building_process/dam_process.png",
                                 "images/buildings/dam/stay/dam.png"};
    for (int stage = 0; stage < 3; ++stage) {
        Canvas c(kW, kH);
        Path ground;
        ground.AddEllipse(100, 90, 92, 22);
        c.Fill(Mask::FromPath(ground, kW, kH).Blurred(6), kEarth, 0.75f);
        Path stones;
        // The dam starts as one row of stones, grows to two and is finished with four. Rows are
        // counted from the bottom, so the earlier ones keep their place as new ones are added.
        const int rows = stage == 0 ? 1 : stage == 1 ? 2 : 4;
        for (int row = 0; row < rows; ++row)
            for (int i = 0; i < 7; ++i) {
                // Odd rows move 12 to the right, nearly half the spacing of 26, so the joints do
                // not line up. The first stone of row 0 is at (22, 96) and the first of row 1 at
                // (34, 82). Stones are 14 high, the same as the step between rows, so the rows
                // touch.
                const float x = 22 + static_cast<float>(i) * 26 + (row % 2) * 12;
                const float y = 96 - static_cast<float>(row) * 14;
                stones.AddRoundRect(x - 12, y - 7, 24, 14, 4);
            }
        c.Shadow(Mask::FromPath(stones, kW, kH), 3, 4, 3, WithAlpha(kBlack, 0.35f));
        c.FillPath(stones,
                   LinearGradient{0, 40, 0, 104, {{0, Shade(kStone, 0.2f)}, {1, Shade(kStone, -0.3f)}}});
        if (stage == 0) {
            Path pile;
            pile.AddEllipse(160, 70, 22, 12);
            pile.AddEllipse(176, 80, 16, 10);
            c.FillPath(pile, kStone);
        }
        WritePng(out, names[stage], c);
    }
}

// ---- The research point: a spot marked with a flag for the hero to look over; looked over, a
// signpost with a tick stands there.

void DrawResearchPoint(OutputFolder& out) {
    constexpr int kW = 100, kH = 100;
    const char* const names[] = {"images/buildings/research_point/building_place/building_place.png",
                                 "images/buildings/research_point/building_process/research_process.png",
                                 "images/buildings/research_point/stay/research_done.png"};
    for (int stage = 0; stage < 3; ++stage) {
        Canvas c(kW, kH);
        Path ground;
        ground.AddEllipse(50, 84, 40, 12);
        c.Fill(Mask::FromPath(ground, kW, kH).Blurred(4), kEarth, 0.8f);
        Path stake;
        stake.AddRect(48, 24, 4, 62);
        c.FillPath(stake, kWood);
        // The flag stays up in the first two stages. In the last the board takes its place and is
        // filled after the stake, hiding the stake's top, and the tick goes on last.
        if (stage < 2) {
            Path flag;
            flag.AddPolygon({{52, 24}, {80, 32}, {52, 42}});
            c.FillPath(flag, kRuby);
        } else {
            Path board;
            board.AddRoundRect(26, 24, 48, 24, 3);
            c.FillPath(board, kWoodLight);
            Path tick;
            tick.AddStroke({{38, 36}, {46, 42}, {62, 28}}, 3);
            c.FillPath(tick, Hex(0x3f7a3a));
        }
        // The patch of dug earth belongs to the middle stage only and is what sets it apart from
        // the first.
        if (stage == 1) {
            Path dug;
            dug.AddEllipse(30, 84, 14, 5);
            c.FillPath(dug, kMudDark);
        }
        WritePng(out, names[stage], c);
    }
}

} // namespace

// Calls the painters in turn. Each one chooses its own file paths except the lake water, the
// bridge and the lava stretches, which get their path or name here.
void DrawScriptedLevelArt(OutputFolder& out) {
    DrawStreamBed(out);
    DrawSpring(out);
    DrawDryBed(out);
    WritePng(out, "images/levels/level_11/lake.png", LakeWater(false));
    WritePng(out, "images/levels/level_11/lake_shore.png", LakeWater(true));
    DrawCoalMine(out);
    DrawGoldMine(out);
    DrawCliff(out);
    DrawRocks(out);
    DrawNeighbourHouse(out);
    DrawScriptedSawmill(out);
    DrawRiver(out);
    // The stage number and the path have to agree: 0 is the place, 1 the building in progress, 2
    // the finished bridge. DrawBridgeStage does not check one against the other.
    DrawBridgeStage(out, 0, "images/buildings/bridge/building_place/building_place.png");
    DrawBridgeStage(out, 1, "images/buildings/bridge/building_process/bridge_process.png");
    DrawBridgeStage(out, 2, "images/buildings/bridge/stay/bridge_full.png");
    DrawBomb(out);
    DrawBoats(out);
    DrawCrater(out);
    // The points are in the picture's own coordinates and have to fit the width and height given
    // before them, because the stretch is not scaled to its picture.
    DrawLavaStretch(out, "lava_01", 200, 160, {{170, 10}, {120, 60}, {90, 110}, {40, 150}});
    DrawLavaStretch(out, "lava_02", 220, 140, {{200, 10}, {150, 50}, {90, 80}, {20, 130}});
    DrawLavaStretch(out, "lava_03", 200, 160, {{190, 10}, {140, 60}, {110, 100}, {60, 150}});
    DrawDam(out);
    DrawResearchPoint(out);
}

} // namespace sampledata
