/*
 * Paints the layers of two scenes, a dawn on the road and a dusk camp: opaque backgrounds as JPEG,
 * foregrounds, glows and moving figures as PNG, and strips of animation cells with a small XML
 * description. Backgrounds are built from far to near, each layer covering the foot of the one
 * behind it, so moving a step changes the depth of the scene. Scenery.h gives the hills, trees,
 * people and wagons; this code places and colours them. Random and noise take fixed seeds, so the
 * pictures repeat from run to run.
 */
#include "sampledata/art/CutSceneArt.h"

#include <cmath>
#include <functional>

#include "sampledata/art/ArtOutput.h"
#include "sampledata/art/Palette.h"
#include "sampledata/art/Scenery.h"
#include "sampledata/raster/Noise.h"
#include "sampledata/raster/TextSetter.h"

namespace sampledata {

namespace {

using namespace palette;

constexpr int kWidth = 1280;
constexpr int kHeight = 768;
const std::string kFolder = "images/cut_scenes/start/";

// A row of animation cells of one size, each drawn by the function; with its description
// file so that the game plays the cells at the given rate.
void WriteStrip(OutputFolder& out, const std::string& name, int cells, int cellWidth, int cellHeight,
                float frameDelay, const std::function<void(Canvas&, int, float)>& drawCell) {
    // The cells lie side by side on one canvas: six cells of 56 by 84 make a strip of 336 by 84,
    // and cell 2 begins at x 112. The callback gets that left edge and must add it to each x it
    // draws. Nothing clips the drawing to its cell, so a figure that is too wide spills into its
    // neighbour.
    Canvas strip(cells * cellWidth, cellHeight);
    for (int i = 0; i < cells; ++i)
        drawCell(strip, i, static_cast<float>(i * cellWidth));
    WritePng(out, kFolder + name + ".png", strip);
    char description[160];
    // The delay is written with two decimals, so a finer value such as 0.125 would lose its last
    // digit.
    std::snprintf(description, sizeof(description),
                  "<?xml version=\"1.0\" encoding=\"windows-1251\" ?>\n<root cols=\"%d\" rows=\"1\" "
                  "frame_delay=\"%.2f\" />\n",
                  cells, static_cast<double>(frameDelay));
    out.Write(kFolder + name + ".xml", std::string(description));
}

// A silhouette lit from one side: the rim colour shows along the edges that face the light.
void RimLit(Canvas& c, const Path& shape, const Color& dark, const Color& rim, float dx, float dy) {
    // The dark copy lies over the rim copy, moved by (dx, dy), so the rim shows on the side
    // opposite to the move: dx -2 leaves a bright edge 2 pixels wide on the right. Pass a vector
    // that points away from the light.
    c.FillPath(shape, rim);
    c.FillPath(shape.Transformed(Affine::Translate(dx, dy)), dark);
}

// Soft heaps of cloud, lit from below-right.
Canvas Cloud(int width, int height, uint32_t seed, const Color& body, const Color& light) {
    Canvas c(width, height);
    Random random(seed);
    Path puffs;
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const int count = 9;
    for (int i = 0; i < count; ++i) {
        // Takes the middle of each of the nine slots, so t runs from about 0.06 to 0.94. Centres
        // then lie between 0.16 and 0.84 of the width, and with the largest radius of 0.14 the
        // puffs still end inside the canvas at both sides.
        const float t = (static_cast<float>(i) + 0.5f) / count;
        // Half a sine wave: near 0 at the ends and 1 in the middle, where the puffs stand higher
        // and are taller. This gives the heap its dome.
        const float bump = std::sin(t * 3.14159f);
        const float rx = w * random.Range(0.09f, 0.14f);
        puffs.AddEllipse(w * (0.12f + 0.76f * t), h * (0.68f - 0.28f * bump * random.Range(0.7f, 1.1f)), rx,
                         h * (0.18f + 0.2f * bump));
    }
    // A flat bar through the lower part joins the puffs into one body with an even base.
    puffs.AddRoundRect(w * 0.08f, h * 0.55f, w * 0.84f, h * 0.25f, h * 0.12f);
    const Mask shape = Mask::FromPath(puffs, width, height).Blurred(3);
    c.Fill(shape,
           LinearGradient{0, h * 0.2f, 0, h * 0.85f, {{0, light}, {0.55f, body}, {1, Shade(body, -0.12f)}}},
           0.92f);
    // A second pass lightens the same shape in patches. Noise up to 0.5 adds nothing, and above
    // that the light grows with it.
    c.Fill(shape, [&](float x, float y) {
        const float n = Fbm(x / 40, y / 30, seed, 4);
        return WithAlpha(light, std::max(0.0f, n - 0.5f) * 0.8f);
    });
    return c;
}

void DrawDawnBackground(OutputFolder& out) {
    Canvas c(kWidth, kHeight);
    const int W = kWidth, H = kHeight;
    c.FillAll(LinearGradient{0,
                             0,
                             0,
                             500,
                             {{0, Hex(0x36507e)},
                              {0.4f, kDawnBlue},
                              {0.68f, kDawnLilac},
                              {0.86f, kDawnPeach},
                              {1, Hex(0xfbe2bf)}}});
    // The low sun and its haze.
    c.FillAll(RadialGradient{990,
                             462,
                             520,
                             {{0, WithAlpha(kSunGold, 0.9f)},
                              {0.12f, WithAlpha(kSunGold, 0.5f)},
                              {0.5f, WithAlpha(kDawnPeach, 0.18f)},
                              {1, WithAlpha(kDawnPeach, 0)}}},
              1.0f, Blend::Add);
    // The disc shares its centre with the haze above and is painted after it, so the added light
    // does not change the disc's colour.
    Path sun;
    sun.AddCircle(990, 462, 30);
    c.FillPath(sun, Hex(0xfff4d8));
    // Streaks of high cloud, warm underneath.
    c.FillAll([](float x, float y) {
        // The streaks fade in from y 250 to 330, are strongest down to 360 and are gone at 440.
        // Dividing x by 420 but y by 22 stretches the noise sideways into long thin bands.
        const float band = SmoothStep(250, 330, y) * (1 - SmoothStep(360, 440, y));
        const float n = Fbm(x / 420, y / 22, 31, 5);
        return WithAlpha(Mix(Hex(0xf7d7c4), kDawnPeach, SmoothStep(300, 420, y)),
                         std::max(0.0f, n - 0.5f) * 2 * band);
    });

    // Far mountains in the haze, then the valleys' mist.
    DrawHills(c, 452, 84, 380, 41, Hex(0x8c90b9), Hex(0xb5b0cf), 620);
    c.FillAll([](float x, float y) {
        const float band = SmoothStep(455, 492, y) * (1 - SmoothStep(505, 540, y));
        return WithAlpha(kMist, band * (0.5f + 0.3f * Fbm(x / 200, 3.3f, 43, 3)));
    });
    // Blue-green middle hills with a few stands of pine on their crests.
    DrawHills(c, 500, 40, 260, 42, Hex(0x71849a), Hex(0x87978f), 640);
    {
        Path stands;
        // This generator belongs to the pines alone. The tussocks further down have their own, so
        // changing the number of trees leaves them where they are.
        Random random(49);
        for (float x : {250.0f, 470.0f, 820.0f, 1110.0f})
            for (int k = 0; k < 7; ++k) {
                const float px = x + random.Range(-34, 34);
                // Period 260, seed 42 and height 40 repeat the arguments of the middle hills'
                // DrawHills call, so the trees follow that crest; change both together. Noise of
                // 0.5 puts a tree's foot at y 508, noise of 0.75 at 502 - 20 + 6 = 488.
                const float n = Fbm(px / 260, 0.37f, 42, 4);
                stands.Append(Pine(px, 502 - 40 * (n - 0.5f) * 2 + 6, random.Range(14, 26),
                                   static_cast<uint32_t>(k) + 90));
            }
        c.FillPath(stands, Hex(0x5c7078));
    }
    c.FillAll([](float x, float y) {
        const float band = SmoothStep(505, 530, y) * (1 - SmoothStep(535, 560, y));
        return WithAlpha(kMist, band * 0.35f * Fbm(x / 150, 7.1f, 44, 3));
    });
    DrawHills(c, 542, 20, 200, 47, Hex(0x7c9468), Hex(0x617e55), 660);
    // A cairn on the near hill.
    Path cairn;
    cairn.AddPolygon({{760, 538}, {766, 520}, {773, 514}, {779, 519}, {785, 538}});
    c.FillPath(cairn, Hex(0x6a6e66));

    // The moor: green and brown with streaks of heather, darker towards us.
    const Path moor = Ridge(-10, W + 10, 566, 8, 160, 44, H);
    // One mask of the moor serves the ground colour and both layers of streaks, so none of them
    // can spill over the horizon.
    const Mask moorMask = Mask::FromPath(moor, W, H);
    c.Fill(moorMask, LinearGradient{0, 560, 0, H, {{0, Hex(0x6f8a5a)}, {0.3f, kMoorGreen}, {1, kMoorDark}}});
    c.Fill(moorMask, [](float x, float y) {
        const float depth = SmoothStep(560, 768, y);
        // The patches grow towards the viewer: noise cells are 60 by 5 pixels at y 560 and 180 by
        // 19 at the lower edge. The change of size is what makes the flat ground recede.
        const float n = Fbm(x / (60 + 120 * depth), y / (5 + 14 * depth), 45, 4);
        return WithAlpha(kHeather, SmoothStep(0.55f, 0.72f, n) * 0.45f);
    });
    c.Fill(moorMask, [](float x, float y) {
        const float depth = SmoothStep(560, 768, y);
        // The grass has its own seed and finer cells, so its streaks do not fall on top of the
        // heather's.
        const float n = Fbm(x / (40 + 90 * depth), y / (4 + 10 * depth), 46, 4);
        return WithAlpha(kGrass, SmoothStep(0.58f, 0.74f, n) * 0.45f);
    });
    {
        Path tussocks;
        Random random(50);
        for (int i = 0; i < 260; ++i) {
            const float u = random.Unit();
            // The product of two random numbers between 0 and 1 is more often small than large, so
            // the tussocks crowd near the horizon and thin out towards the viewer. On average it
            // is a quarter, which gives y 621.
            const float y = 572 + 196 * u * random.Unit();
            // Grows from about 0.06 at y 572 to 1 at y 768, so a tussock's half width goes from
            // about 3.7 to 15 pixels.
            const float depth = (y - 560) / 208;
            tussocks.AddEllipse(random.Range(0, static_cast<float>(W)), y, 3 + 12 * depth, 1 + 3 * depth);
        }
        c.Fill(Mask::FromPath(tussocks, W, H), Hex(0x253a2a), 0.45f);
    }
    // The drovers' road: across the foreground, then bending away towards the sunrise.
    std::vector<Vec2> upper, lower;
    for (int i = 0; i <= 60; ++i) {
        const float t = static_cast<float>(i) / 60.0f;
        const float x = -20 + t * 1320;
        // The last third of the road climbs and narrows. At t 0 the centre is at y 612 with a half
        // width of 19; at t 1 it is at about 549 with 19 - 4 - 13 = 2. Both ends lie outside the
        // picture, at x -20 and 1300.
        const float rise = SmoothStep(0.66f, 1.0f, t);
        const float centre = 612 - 14 * t - rise * 50 + std::sin(t * 7.0f) * 2;
        const float half = 19 - 4 * t - rise * 13;
        upper.push_back({x, centre - half});
        lower.push_back({x, centre + half});
    }
    std::vector<Vec2> road = upper;
    // The lower edge is added backwards, so the outline runs out along one side and home along the
    // other. In forward order the polygon would cross itself.
    road.insert(road.end(), lower.rbegin(), lower.rend());
    Path roadPath;
    roadPath.AddPolygon(road);
    const Mask roadMask = Mask::FromPath(roadPath, W, H);
    c.Fill(roadMask, LinearGradient{0, 540, 0, 620, {{0, Hex(0xc9ad84)}, {1, kRoad}}});
    c.Fill(roadMask, [](float x, float y) {
        const float n = Fbm(x / 14, y / 4, 47, 3);
        return WithAlpha(kEarth, std::max(0.0f, n - 0.45f) * 0.9f);
    });
    Path ruts;
    std::vector<Vec2> rutA, rutB;
    for (size_t i = 0; i < upper.size(); ++i) {
        // Each rut keeps a fixed share of the road's width, so the pair draws together as the road
        // narrows. At the left end, 38 pixels wide, they lie about 11 and 27 pixels below the
        // upper edge.
        rutA.push_back({upper[i].x, upper[i].y + (lower[i].y - upper[i].y) * 0.3f});
        rutB.push_back({upper[i].x, upper[i].y + (lower[i].y - upper[i].y) * 0.72f});
    }
    ruts.AddStroke(rutA, 1.6f).AddStroke(rutB, 1.6f);
    c.Fill(Mask::FromPath(ruts, W, H).Intersect(roadMask), Hex(0x7c5f42), 0.6f);
    WriteJpeg(out, kFolder + "dawn_back.jpg", c, 92);
}

void DrawDawnForeground(OutputFolder& out) {
    // 1280 x 220, placed with its top at y 548.
    Canvas c(kWidth, 220);
    // Heights here count from the picture's own top, 548 on the screen: the bank's line at 74
    // stands at 622, and the lower edge at 548 + 220 = 768 meets the screen's.
    const int W = kWidth, H = 220;
    const Path bank = Ridge(-10, W + 10, 74, 14, 140, 51, H);
    c.FillPath(bank, LinearGradient{0, 50, 0, H, {{0, Hex(0x35533c)}, {1, Hex(0x1b2a20)}}});
    Path heather;
    Random random(52);
    for (int i = 0; i < 26; ++i) {
        const float x = random.Range(0, static_cast<float>(W));
        const float ry = random.Range(8, 14), rx = random.Range(18, 40);
        heather.AddEllipse(x, 78 + random.Range(-4, 10), rx, ry);
    }
    const Mask heatherMask = Mask::FromPath(heather, W, H);
    c.Fill(heatherMask.Blurred(2), [](float x, float y) {
        const float n = Fbm(x / 5, y / 4, 53, 3);
        return WithAlpha(Mix(Hex(0x3e2a3c), Hex(0x8a5a80), SmoothStep(0.35f, 0.75f, n)), 0.9f);
    });
    c.FillPath(GrassTufts(-10, W + 10, 84, 34, 54), Hex(0x2c4630));
    c.FillPath(GrassTufts(-10, W + 10, 104, 26, 55), Hex(0x22362a));
    // Rocks.
    Path rocks;
    rocks.AddPolygon({{200, 110}, {214, 82}, {246, 74}, {268, 92}, {272, 114}});
    rocks.AddPolygon({{262, 114}, {272, 98}, {290, 96}, {300, 114}});
    c.FillPath(rocks, LinearGradient{0, 74, 0, 114, {{0, Hex(0x9a968a)}, {1, Hex(0x5c5a54)}}});
    // The signpost with the raven on it.
    Path post;
    post.AddRect(996, 18, 10, 100);
    post.AddPolygon({{936, 30}, {1062, 30}, {1078, 44}, {1062, 58}, {936, 58}});
    c.FillPath(post, LinearGradient{0, 18, 0, 118, {{0, kWoodLight}, {1, kWoodDark}}});
    TextSetter sign(LiberationFont("LiberationSerif-Bold.ttf"), 15);
    // Without a usable font the board stays blank, and the picture is still written.
    if (sign.Ok())
        c.Fill(sign.Centered(u"RAVENMOOR  9", 1000, 50, 1), Hex(0x3a2414));
    c.FillPath(Raven(980, 2, 34, true, 0, -1).Transformed(Affine::Translate(0, 10)), kRaven);
    WritePng(out, kFolder + "dawn_front.png", c);
}

void DrawDawnSprites(OutputFolder& out) {
    WritePng(out, kFolder + "cloud_1.png", Cloud(360, 130, 61, Hex(0xe8dde6), Hex(0xfff3e4)));
    WritePng(out, kFolder + "cloud_2.png", Cloud(280, 100, 62, Hex(0xdcd2e2), Hex(0xfdeedd)));
    WritePng(out, kFolder + "cloud_3.png", Cloud(420, 120, 63, Hex(0xd9d3e4), Hex(0xfff0e0)));

    // The wagon: 260 x 130, the ground at y 124, the wagon's left end at x 10.
    {
        // The wagon and its two loose wheels share this scale; a change to one of them alone would
        // no longer fit the others. Each wheel sits in the middle of its own square picture, so it
        // can turn about the picture's centre.
        const float s = 0.8f;
        Canvas c(260, 130);
        DrawWagon(c, 10, 124, s, false);
        WritePng(out, kFolder + "wagon.png", c);
        Canvas rear(52, 52), front(42, 42);
        DrawWheel(rear, 26, 26, kRearWheelRadius * s, 0);
        DrawWheel(front, 21, 21, kFrontWheelRadius * s, 0);
        WritePng(out, kFolder + "wheel_rear.png", rear);
        WritePng(out, kFolder + "wheel_front.png", front);
    }
    // Settlers walking beside it: six cells of 56 x 84, the ground at y 80.
    const Color cloth[2] = {Hex(0x3d3a48), Hex(0x4a2c36)};
    for (int kind = 0; kind < 2; ++kind)
        WriteStrip(out, kind == 0 ? "walker_man" : "walker_woman", 6, 56, 84, 0.16f,
                   [&](Canvas& c, int cell, float x0) {
                       // Dividing by the number of cells makes the last phase 5/6 and not 1. Phase
                       // 1 would repeat the pose of cell 0 and make the walk stop for a moment at
                       // each round.
                       const float phase = static_cast<float>(cell) / 6.0f;
                       Path shadow;
                       shadow.AddEllipse(x0 + 28, 80, 14, 3);
                       c.FillPath(shadow, Hex(0x1a1410), 0.35f);
                       c.FillPath(Person(x0 + 28, 80, 70, kind, phase, 1), cloth[kind]);
                   });
    WriteStrip(out, "walker_child", 6, 40, 60, 0.13f, [&](Canvas& c, int cell, float x0) {
        c.FillPath(Person(x0 + 20, 57, 70, 2, static_cast<float>(cell) / 6.0f, 1), Hex(0x4a3a2c));
    });
    // A bird for the sky: four cells of 40 x 30.
    WriteStrip(out, "bird", 4, 40, 30, 0.09f, [&](Canvas& c, int cell, float x0) {
        c.FillPath(Bird(x0 + 20, 16, 30, static_cast<float>(cell) / 4.0f), Hex(0x3a3550));
    });
}

void DrawDuskBackground(OutputFolder& out) {
    Canvas c(kWidth, kHeight);
    const int W = kWidth, H = kHeight;
    c.FillAll(LinearGradient{
        0,
        0,
        0,
        560,
        {{0, kNight}, {0.35f, kIndigo}, {0.62f, kDuskViolet}, {0.84f, Hex(0xa85a70)}, {1, Hex(0xe09058)}}});
    c.FillAll(
        RadialGradient{
            180, 560, 520, {{0, WithAlpha(kHorizonAmber, 0.5f)}, {1, WithAlpha(kHorizonAmber, 0)}}},
        1.0f, Blend::Add);
    // Stars and the young moon.
    {
        Random random(71);
        Path stars;
        for (int i = 0; i < 220; ++i) {
            const float height = random.Range(0, 360);
            // Multiplying by a second random factor draws the stars towards the top of the sky.
            // The fill below also fades them, from full strength at y 60 to nothing at 380, so few
            // are seen near the hills.
            const float y = height * random.Range(0.2f, 1.0f);
            const float r = random.Unit() < 0.07f ? 1.5f : 0.7f;
            stars.AddCircle(random.Range(0, static_cast<float>(W)), y, r);
        }
        c.Fill(Mask::FromPath(stars, W, H),
               [](float, float y) { return WithAlpha(Hex(0xfff6e0), 1.0f - SmoothStep(60, 380, y)); });
        Path moon;
        moon.AddCircle(1010, 128, 34);
        // The full disc is kept because the halo is blurred from it. The crescent is cut from a
        // copy: the second circle lies 14 to the right and 10 up, which leaves the lit edge at the
        // lower left, on the side of the sunset.
        const Mask moonMask = Mask::FromPath(moon, W, H);
        c.Fill(moonMask.Blurred(30), Hex(0xd8d4f0), 0.35f, Blend::Add);
        Path shadowSide;
        shadowSide.AddCircle(1024, 118, 32);
        Mask crescent = moonMask;
        crescent.Subtract(Mask::FromPath(shadowSide, W, H));
        c.Fill(crescent, Hex(0xfaf4dc));
    }
    DrawHills(c, 458, 70, 260, 72, Hex(0x3c3560), Hex(0x4e4370), 640);
    DrawHills(c, 502, 26, 200, 73, Hex(0x2f3552), Hex(0x343a55), 660);
    // The forest along the valley's far side.
    Path forest;
    // The glints on the river go on drawing from this same generator, so a change to the number of
    // trees or to their random draws moves the glints as well.
    Random random(74);
    for (float x = -10; x < static_cast<float>(W) + 10; x += random.Range(9, 20)) {
        const float height = random.Range(30, 56);
        // The tree's seed comes from its x. The loop starts at -10, and the cast goes through int
        // because turning a negative float straight into an unsigned number is undefined; adding
        // 75 makes even the first seed, 65, positive.
        forest.Append(
            Pine(x, 538 + random.Range(-4, 4), height, static_cast<uint32_t>(static_cast<int>(x) + 75)));
    }
    // Fills the band behind the trunks, so the forest has no holes at its foot.
    forest.AddRect(-10, 532, static_cast<float>(W) + 20, 40);
    c.FillPath(forest, Hex(0x1d2638));
    // The river, holding the last of the light.
    std::vector<Vec2> bankA, bankB;
    for (int i = 0; i <= 50; ++i) {
        const float t = static_cast<float>(i) / 50.0f;
        const float x = 90 + t * 1210;
        const float y = 548 + t * 18 + std::sin(t * 5.5f) * 6;
        // The SmoothStep closes the river to a point at its far left end. From t 0.12 on the half
        // width is 1 + 11t, reaching 12 at the right, beyond the picture's edge.
        const float half = (1 + t * 11) * SmoothStep(0, 0.12f, t);
        bankA.push_back({x, y - half});
        bankB.push_back({x, y + half});
    }
    std::vector<Vec2> riverShape = bankA;
    riverShape.insert(riverShape.end(), bankB.rbegin(), bankB.rend());
    Path river;
    river.AddPolygon(riverShape);
    // Made here but filled only after the meadow, which would otherwise cover the water.
    const Mask riverMask = Mask::FromPath(river, W, H);
    // The meadow where the camp stands.
    const Path meadow = Ridge(-10, W + 10, 560, 6, 200, 76, H);
    const Mask meadowMask = Mask::FromPath(meadow, W, H);
    c.Fill(meadowMask, LinearGradient{0, 552, 0, H, {{0, Hex(0x2c3a34)}, {1, Hex(0x161d1c)}}});
    c.Fill(meadowMask, [](float x, float y) {
        const float depth = SmoothStep(570, 768, y);
        const float n = Fbm(x / (50 + 100 * depth), y / (4 + 12 * depth), 77, 4);
        return WithAlpha(Hex(0x4a5a40), SmoothStep(0.55f, 0.75f, n) * 0.5f);
    });
    c.Fill(riverMask, LinearGradient{0, 540, 0, 590, {{0, Hex(0xc88a78)}, {1, Hex(0x6a5a80)}}});
    Path glints;
    for (int i = 0; i < 24; ++i) {
        const float t = random.Range(0.05f, 0.95f);
        // Finds the bank points beside the glint. With t between 0.05 and 0.95 the index stays
        // between 2 and 47, inside the 51 points made above; a longer range for t or fewer points
        // must keep that true.
        const size_t k = static_cast<size_t>(t * 50);
        const float y = (bankA[k].y + bankB[k].y) / 2 + random.Range(-3, 3);
        const float width = random.Range(6, 22);
        glints.AddRect(bankA[k].x + random.Range(-10, 10), y, width, 1.2f);
    }
    c.Fill(Mask::FromPath(glints, W, H).Intersect(riverMask), Hex(0xffe6c8), 0.7f);
    // The ruined mill on the far bank: broken roof, a wheel with missing paddles.
    Path mill;
    mill.AddPolygon({{900, 562}, {900, 506}, {936, 480}, {948, 492}, {958, 484}, {972, 506}, {972, 562}});
    mill.AddRect(948, 458, 14, 34);
    Path wheel;
    wheel.AddCircle(988, 546, 22).AddCircle(988, 546, 17);
    // Even-odd filling turns the two circles into a ring 5 pixels wide, since the inner disc is
    // covered twice and so counts as outside.
    Mask wheelMask = Mask::FromPath(wheel, W, H, FillRule::EvenOdd);
    Path spokes;
    for (int k = 0; k < 8; ++k) {
        // Eight spokes stand about 45 degrees apart; leaving out two makes the wheel look broken.
        if (k == 3 || k == 6)
            continue;
        const float a = static_cast<float>(k) * 0.785f + 0.2f;
        spokes.AddStroke({{988, 546}, {988 + 24 * std::cos(a), 546 + 24 * std::sin(a)}}, 3);
    }
    wheelMask.Union(Mask::FromPath(spokes, W, H));
    c.FillPath(mill, Hex(0x262a3c));
    c.Fill(wheelMask, Hex(0x262a3c));
    Path millHoles;
    millHoles.AddRect(916, 516, 10, 14).AddRect(944, 516, 10, 14);
    c.FillPath(millHoles, Hex(0x3a3c58));

    // Camp: the fire's light on the ground, two wagons, a tent, settlers round the fire.
    const Vec2 fire{566, 614};
    // The firelight is added before the wagons, the tent and the settlers are painted, so it
    // brightens the land alone and each of them gets its own warm side later. No flames are
    // painted into this picture; the glow that DrawDuskSprites writes is a separate one.
    c.FillAll(
        RadialGradient{
            fire.x,
            fire.y,
            300,
            {{0, WithAlpha(kFire, 0.42f)}, {0.4f, WithAlpha(kFire, 0.14f)}, {1, WithAlpha(kFire, 0)}}},
        1.0f, Blend::Add);
    {
        // The wagons get a canvas of their own so that they can be darkened pixel by pixel without
        // touching the scenery behind them.
        Canvas wagons(kWidth, kHeight);
        DrawWagon(wagons, 250, 620, 0.85f, true, false);
        DrawWagon(wagons, 760, 608, 0.72f, true, false);
        // Repeats the position, ground line and scale of the two DrawWagon calls above, and must
        // change with them. A hub stands one wheel radius above the ground, so the rim just
        // touches it.
        for (const auto& [x, g, s] : {std::tuple{250.f, 620.f, 0.85f}, std::tuple{760.f, 608.f, 0.72f}}) {
            DrawWheel(wagons, x + kRearWheelX * s, g - kRearWheelRadius * s, kRearWheelRadius * s, 10);
            DrawWheel(wagons, x + kFrontWheelX * s, g - kFrontWheelRadius * s, kFrontWheelRadius * s, 25);
        }
        // Dusk: the wagons lose their colour except where the fire reaches.
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                Premul& p = wagons.At(x, y);
                if (p.a <= 0)
                    continue;
                const float d =
                    std::sqrt((static_cast<float>(x) - fire.x) * (static_cast<float>(x) - fire.x) +
                              (static_cast<float>(y) - fire.y) * (static_cast<float>(y) - fire.y));
                // Within 40 pixels of the fire the factor is 0.88, beyond 320 it is 0.28. Green
                // and blue are cut more than red, which leaves a warm tint. The colours are
                // premultiplied, so scaling them while alpha stays darkens the wagon without
                // making it transparent.
                const float warm = 0.28f + 0.6f * (1 - SmoothStep(40, 320, d));
                p.r *= warm * 0.95f;
                p.g *= warm * 0.7f;
                p.b *= warm * 0.62f;
            }
        c.Draw(wagons, 0, 0);
    }
    Path tent;
    tent.AddPolygon({{640, 616}, {686, 560}, {740, 616}});
    c.FillPath(tent, LinearGradient{
                         640, 0, 740, 0, {{0, Hex(0xb7784e)}, {0.5f, Hex(0x8a5a3e)}, {1, Hex(0x4a3428)}}});
    Path flap;
    flap.AddPolygon({{676, 616}, {686, 574}, {698, 616}});
    c.FillPath(flap, Hex(0x2a1c16));
    // Logs and stones round the fire.
    Path ring;
    // Nine steps of 0.698 radians make a full circle; the flat ellipse of 30 by 10 lays the ring
    // on the ground.
    for (int k = 0; k < 9; ++k) {
        const float a = static_cast<float>(k) * 0.698f;
        ring.AddEllipse(fire.x + 30 * std::cos(a), fire.y + 10 * std::sin(a), 6, 4);
    }
    c.FillPath(ring, Hex(0x6a6058));
    Path logs;
    logs.AddStroke({{fire.x - 18, fire.y + 2}, {fire.x + 14, fire.y - 6}}, 6);
    logs.AddStroke({{fire.x - 14, fire.y - 6}, {fire.x + 18, fire.y + 3}}, 6);
    c.FillPath(logs, Hex(0x3a2418));
    const Color rim = Hex(0xffa45a), dark = Hex(0x1a1416);
    // People to the left of the fire get a negative shift and those to the right a positive one,
    // so the bright edge faces the flames in both cases. Whoever is moved across the fire needs
    // the sign changed.
    RimLit(c, SittingPerson(fire.x - 70, 624, 62, 1), dark, rim, -2, 0);
    RimLit(c, SittingPerson(fire.x + 64, 626, 58, -1), dark, rim, 2, 0);
    RimLit(c, SittingPerson(fire.x - 34, 636, 60, 1), dark, rim, -1.5f, 1);
    RimLit(c, Person(fire.x + 104, 626, 82, 1, -1, -1), dark, rim, 2, 0);
    RimLit(c, Person(fire.x + 134, 628, 80, 2, -1, -1), dark, rim, 2, 0);
    WriteJpeg(out, kFolder + "dusk_back.jpg", c, 92);
}

void DrawDuskSprites(OutputFolder& out) {
    // The foreground: 1280 x 420, placed with its top at y 348.
    {
        Canvas c(kWidth, 420);
        const int W = kWidth, H = 420;
        // Ground, grass and trees are gathered in one path and filled once, so they share a single
        // gradient and merge into one silhouette.
        Path front = Ridge(-10, W + 10, 292, 8, 120, 81, H);
        front.Append(GrassTufts(-10, W + 10, 294, 26, 82));
        front.Append(Pine(30, 400, 380, 83)).Append(Pine(112, 404, 270, 84)).Append(Pine(1246, 400, 360, 85));
        front.Append(LeafyTree(1168, 330, 130, 86));
        c.FillPath(front, LinearGradient{0, 0, 0, H, {{0, Hex(0x10141c)}, {1, Hex(0x07090d)}}});
        WritePng(out, kFolder + "dusk_front.png", c);
    }
    // The fire's glow: drawn additively, pulsing.
    {
        // 400 x 260, the fire at (200, 150); the light dies out before the edges.
        Canvas c(400, 260);
        c.FillAll(RadialGradient{200,
                                 150,
                                 140,
                                 {{0, WithAlpha(Hex(0xffb060), 0.85f)},
                                  {0.3f, WithAlpha(kFire, 0.4f)},
                                  {1, WithAlpha(kFire, 0)}}});
        WritePng(out, kFolder + "fire_glow.png", c);
        // A radius of 40 in a picture of 80 lets the light reach zero at the edges, so no square
        // shows round the lamp.
        Canvas lamp(80, 80);
        lamp.FillAll(RadialGradient{
            40,
            40,
            40,
            {{0, WithAlpha(kGoldLight, 0.9f)}, {0.25f, WithAlpha(kLamp, 0.45f)}, {1, WithAlpha(kLamp, 0)}}});
        WritePng(out, kFolder + "lamp_glow.png", lamp);
    }
    // The guide riding away: four cells of 90 x 90, the ground at y 86.
    WriteStrip(out, "rider", 4, 90, 90, 0.12f, [&](Canvas& c, int cell, float x0) {
        const float phase = static_cast<float>(cell) / 4.0f;
        // The four phases give swings of 0, 1, 0 and -1, and the legs of each pair take opposite
        // signs. At full swing a hoof moves by about 7 pixels, while its height stays at the
        // ground line of 86.
        const float swing = std::sin(phase * 6.2832f);
        Path horse;
        const float hy = 50;
        horse.AddEllipse(x0 + 42, hy, 22, 10);
        horse.AddPolygon({{x0 + 56, hy - 4}, {x0 + 68, hy - 24}, {x0 + 74, hy - 20}, {x0 + 64, hy + 4}});
        horse.AddPolygon({{x0 + 67, hy - 26}, {x0 + 82, hy - 20}, {x0 + 82, hy - 15}, {x0 + 70, hy - 17}});
        for (int leg = 0; leg < 4; ++leg) {
            const float lx = x0 + (leg < 2 ? 26.0f : 56.0f) + static_cast<float>(leg % 2) * 5;
            const float a = (leg % 2 == 0 ? swing : -swing) * 0.45f;
            horse.AddStroke({{lx, hy + 4}, {lx + 14 * std::sin(a), hy + 20}, {lx + 16 * std::sin(a) + 1, 86}},
                            3.4f);
        }
        horse.AddTaperedStroke({{x0 + 21, hy - 4}, {x0 + 12, hy + 6}, {x0 + 14, hy + 22}}, 4, 1.5f);
        // The rider, hat and all.
        horse.AddPolygon({{x0 + 38, hy - 8}, {x0 + 40, hy - 30}, {x0 + 50, hy - 30}, {x0 + 50, hy - 8}});
        horse.AddCircle(x0 + 46, hy - 37, 5);
        horse.AddEllipse(x0 + 46, hy - 41, 10, 2);
        horse.AddRoundRect(x0 + 41, hy - 48, 10, 7, 2);
        horse.AddStroke({{x0 + 46, hy - 8}, {x0 + 52, hy + 8}}, 4);
        c.FillPath(horse, Hex(0x1c1a26));
    });
}

// Just the width differs between the two panels: the rule's gradient and the diamond are placed
// from it, so the bright middle and the gem stay centred. The band starts at y 14, which leaves
// room above it for the gem's upper half.
void DrawTextPanel(OutputFolder& out, int width, const std::string& name) {
    const int height = 118;
    Canvas c(width, height);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    Path band;
    band.AddRect(0, 14, w, h - 14);
    c.FillPath(band, LinearGradient{0,
                                    14,
                                    0,
                                    h,
                                    {{0, WithAlpha(Hex(0x1a120c), 0.62f)},
                                     {0.4f, WithAlpha(Hex(0x140e0a), 0.8f)},
                                     {1, WithAlpha(Hex(0x0c0806), 0.9f)}}});
    // A fine gold rule along the top, brightest in the middle, with a diamond.
    Path rule;
    rule.AddRect(0, 13, w, 2);
    c.FillPath(rule, LinearGradient{0,
                                    0,
                                    w,
                                    0,
                                    {{0, WithAlpha(kGold, 0.05f)},
                                     {0.5f, WithAlpha(kGold, 0.9f)},
                                     {1, WithAlpha(kGold, 0.05f)}}});
    Path gem;
    gem.AddPolygon({{w / 2 - 9, 14}, {w / 2, 5}, {w / 2 + 9, 14}, {w / 2, 23}});
    c.FillPath(gem, LinearGradient{0, 5, 0, 23, {{0, kGoldLight}, {1, kGoldDeep}}});
    WritePng(out, "images/cut_scenes/" + name + ".png", c);
}

} // namespace

void DrawCutSceneArt(OutputFolder& out) {
    DrawDawnBackground(out);
    DrawDawnForeground(out);
    DrawDawnSprites(out);
    DrawDuskBackground(out);
    DrawDuskSprites(out);
    DrawTextPanel(out, 1024, "text_back");
    DrawTextPanel(out, 1280, "text_back_1280");
}

} // namespace sampledata
