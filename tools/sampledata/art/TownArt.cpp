/*
 * Paints the town: its ground, four buildings in their states, the scenery, the railway and its
 * train, and some HUD pictures. DrawTownArt walks the building table and writes four looks and
 * three work pictures for each entry; the upgrade pictures are drawn over the look they start
 * from, so a change to a look shows in both. Kind and level pick a look: level -1 is the bare
 * site, and higher levels add to lower ones. Shared helpers paint onto the caller's canvas, and
 * call order decides what covers what. Random details use fixed seeds, with no state kept between
 * pictures.
 */
#include "sampledata/art/TownArt.h"

#include <cmath>
#include <string>
#include <vector>

#include "sampledata/art/ArtOutput.h"
#include "sampledata/art/Palette.h"
#include "sampledata/art/Scenery.h"
#include "sampledata/raster/Noise.h"
#include "sampledata/raster/TextSetter.h"

namespace sampledata {

namespace {

using namespace palette;

// The town buildings and how each one looks. Each picture is the size of its scene, with the
// building standing on the bottom edge.
enum class Kind { House, Mill, Chapel, Store };

// One building: name is its folder under images/town_buildings, and width and height are the
// canvas size. The painters scale x by the width but place much of the height in fixed pixels, so
// a lower canvas can cut off the top: the house at level 2 already reaches y 6.
struct TownBuildingArt {
    const char* name;
    Kind kind;
    int width;
    int height;
};

constexpr TownBuildingArt kBuildings[] = {
    {"building_1", Kind::House, 200, 170},
    {"building_2", Kind::Mill, 200, 220},
    {"building_3", Kind::Chapel, 180, 240},
    {"building_4", Kind::Store, 220, 170},
};

// The looks, by the scene folder that shows them.
constexpr const char* kLookNames[] = {"site", "stay", "upgraded", "upgraded2"};

// Fills a shape with a vertical gradient over a soft shadow, both from one mask. The shadow goes
// down first so that the fill lies on top of it. y0 and y1 are canvas rows, normally the top and
// bottom of the shape, not offsets from it.
void Shadowed(Canvas& c, const Path& path, const Color& top, const Color& bottom, float y0, float y1) {
    const Mask mask = Mask::FromPath(path, c.Width(), c.Height());
    c.Shadow(mask, 3, 3, 3, WithAlpha(kBlack, 0.35f));
    c.Fill(mask, LinearGradient{0, y0, 0, y1, {{0, top}, {1, bottom}}});
}

// Boards of a timber wall.
void Planks(Canvas& c, const Path& wall, float x0, float x1, float y0, float y1) {
    const Mask mask = Mask::FromPath(wall, c.Width(), c.Height());
    c.Fill(mask, [&](float x, float y) {
        // A dark seam of 1.2 pixels opens each 9-pixel board, counted from y0: a wall with its top
        // at 86 has seams at 86, 95 and 104. y0 must not lie below the wall's top, since fmod of a
        // negative number is not positive and would turn that whole part into seam.
        const float seam = std::fmod(y - y0, 9.0f) < 1.2f ? 0.35f : 0.0f;
        const float grain = (Fbm(x / 30, y / 4, 41, 3) - 0.5f) * 0.25f;
        (void)x0;
        (void)x1;
        (void)y1;
        return WithAlpha(kWoodDark, std::max(0.0f, seam + grain));
    });
}

// The position and size describe the glass; the frame adds 2 pixels on each side, which the caller
// must leave room for. The bars are 2 wide and centred, so an 18-pixel window has its upright bar
// from 8 to 10. Frame, glass and bars go on in that order, as each covers part of the one before.
void Window(Canvas& c, float x, float y, float w, float h, bool lit) {
    Path frame;
    frame.AddRect(x - 2, y - 2, w + 4, h + 4);
    c.FillPath(frame, kWoodDark);
    Path glass;
    glass.AddRect(x, y, w, h);
    c.FillPath(glass, lit ? kLamp : kSlate);
    Path bars;
    bars.AddRect(x + w / 2 - 1, y, 2, h).AddRect(x, y + h / 2 - 1, w, 2);
    c.FillPath(bars, kWoodDark);
}

// The door is drawn 2 pixels taller than h and sinks them below the ground line, so its rounded
// lower corners fall mostly under the foot of the wall. The callers keep ground 4 pixels above the
// canvas edge, which leaves room for this.
void Door(Canvas& c, float x, float ground, float w, float h) {
    Path door;
    door.AddRoundRect(x, ground - h, w, h + 2, 3);
    c.FillPath(door, kWoodDark);
    Path knob;
    knob.AddCircle(x + w - 5, ground - h / 2, 1.8f);
    c.FillPath(knob, kGold);
}

// A gabled house of the given body; level adds a porch (1) and a second storey with a flag (2).
void GabledBody(Canvas& c, float x, float w, float ground, float wallH, float roofH, const Color& wall,
                const Color& roof, int level, bool planks) {
    const float top = ground - wallH;
    Path body;
    body.AddRect(x, top, w, wallH);
    Shadowed(c, body, Shade(wall, 0.1f), Shade(wall, -0.25f), top, ground);
    if (planks)
        Planks(c, body, x, x + w, top, ground);
    Path gable;
    // The roof overlaps the wall by 2 pixels and sticks out 10 on each side, so no gap shows at
    // the eaves; it must come after the wall to cover its upper edge.
    gable.AddPolygon({{x - 10, top + 2}, {x + w / 2, top - roofH}, {x + w + 10, top + 2}});
    Shadowed(c, gable, Shade(roof, 0.15f), Shade(roof, -0.3f), top - roofH, top);
    Door(c, x + w / 2 - 11, ground, 22, wallH * 0.55f);
    Window(c, x + 12, top + wallH * 0.25f, 18, 18, level >= 1);
    Window(c, x + w - 30, top + wallH * 0.25f, 18, 18, level >= 1);
    if (level >= 1) {
        Path chimney;
        // The chimney is painted over the roof and rises above its slope: on the house it spans y
        // 48.5 to 73.5, where the slope passes from about 56 to 64.
        chimney.AddRect(x + w * 0.72f, top - roofH * 0.75f, 12, roofH * 0.5f);
        c.FillPath(chimney, kStone);
        Path porch;
        porch.AddRect(x + w / 2 - 26, ground - wallH * 0.62f, 52, 6);
        porch.AddRect(x + w / 2 - 26, ground - wallH * 0.62f, 4, wallH * 0.62f);
        porch.AddRect(x + w / 2 + 22, ground - wallH * 0.62f, 4, wallH * 0.62f);
        c.FillPath(porch, kWoodLight);
    }
    if (level >= 2) {
        Path pole;
        pole.AddRect(x + w / 2 - 1, top - roofH - 30, 2, 32);
        c.FillPath(pole, kWoodDark);
        Path flag;
        flag.AddPolygon({{x + w / 2 + 1, top - roofH - 30},
                         {x + w / 2 + 24, top - roofH - 24},
                         {x + w / 2 + 1, top - roofH - 17}});
        c.FillPath(flag, kRuby);
    }
}

// The empty building site: levelled earth, stakes and a string between them.
void Site(Canvas& c) {
    const float W = static_cast<float>(c.Width()), H = static_cast<float>(c.Height());
    Path patch;
    patch.AddEllipse(W / 2, H - 22, W * 0.46f, 20);
    c.FillPath(patch, RadialGradient{
                          W / 2, H - 22, W * 0.46f, {{0, Shade(kEarth, 0.1f)}, {1, Shade(kEarth, -0.2f)}}});
    // The stakes go round the patch in order: left, back, right, front. The string joins
    // neighbours in this list and the last to the first, so another order would cross it over the
    // site.
    const std::vector<Vec2> stakes = {
        {W * 0.12f, H - 24}, {W * 0.5f, H - 40}, {W * 0.88f, H - 24}, {W * 0.5f, H - 6}};
    Path string;
    for (size_t i = 0; i < stakes.size(); ++i)
        string.AddStroke({stakes[i], stakes[(i + 1) % stakes.size()]}, 1.2f);
    c.FillPath(string, kParchment, 0.8f);
    for (const Vec2& s : stakes) {
        Path stake;
        stake.AddRect(s.x - 2, s.y - 14, 4, 16);
        c.FillPath(stake, kWoodLight);
    }
}

// Works from back to front: tower, cap and door, then the sails, then the hub that hides where the
// arms meet. Level 1 widens the sails and adds a shed at the tower's right foot; level 2 changes
// the cloth's colour and adds sacks.
void Mill(Canvas& c, int level) {
    const float W = static_cast<float>(c.Width()), H = static_cast<float>(c.Height());
    const float ground = H - 4;
    Path tower;
    tower.AddPolygon(
        {{W * 0.28f, ground}, {W * 0.36f, ground - 120}, {W * 0.64f, ground - 120}, {W * 0.72f, ground}});
    Shadowed(c, tower, Shade(kStone, 0.2f), Shade(kStone, -0.3f), ground - 120, ground);
    Path cap;
    cap.AddPolygon({{W * 0.32f, ground - 118}, {W * 0.5f, ground - 150}, {W * 0.68f, ground - 118}});
    Shadowed(c, cap, Shade(kRoofRed, 0.1f), Shade(kRoofRed, -0.3f), ground - 150, ground - 118);
    Door(c, W / 2 - 10, ground, 20, 36);
    // The sails: four at first, fuller cloth with every upgrade.
    const float hubX = W / 2, hubY = ground - 130;
    for (int k = 0; k < 4; ++k) {
        // The arms stand a quarter turn apart, tilted by 0.4 radians. With the hub at y 86 on the
        // 220-pixel canvas, the highest tip comes to about 86 - 88 * 0.92 = 5, so there is little
        // room for longer arms.
        const float a = 0.4f + static_cast<float>(k) * 1.5708f;
        const Vec2 tip{hubX + std::cos(a) * 88, hubY + std::sin(a) * 88};
        Path arm;
        arm.AddStroke({{hubX, hubY}, tip}, 4);
        c.FillPath(arm, kWoodDark);
        Path sail;
        const float side = level >= 1 ? 16.0f : 10.0f;
        // This vector is at right angles to the arm and as long as the cloth is wide, so every
        // sail hangs off the same side of its arm, as on a wheel. The cloth starts 24 pixels out,
        // clear of the hub.
        const Vec2 n{-std::sin(a) * side, std::cos(a) * side};
        const Vec2 mid{hubX + std::cos(a) * 24, hubY + std::sin(a) * 24};
        sail.AddPolygon({mid, tip, {tip.x + n.x, tip.y + n.y}, {mid.x + n.x, mid.y + n.y}});
        c.FillPath(sail, level >= 2 ? kParchment : kCanvasCloth, 0.9f);
    }
    Path hub;
    hub.AddCircle(hubX, hubY, 6);
    c.FillPath(hub, kWoodDark);
    if (level >= 1) {
        Path shed;
        shed.AddRect(W * 0.72f, ground - 40, W * 0.24f, 40);
        Shadowed(c, shed, kWoodLight, kWood, ground - 40, ground);
        Planks(c, shed, W * 0.72f, W * 0.96f, ground - 40, ground);
    }
    if (level >= 2) {
        for (int k = 0; k < 3; ++k) {
            Path sack;
            sack.AddEllipse(W * 0.14f + static_cast<float>(k) * 14, ground - 9, 7, 9);
            c.FillPath(sack, kCanvasCloth);
        }
    }
}

void Chapel(Canvas& c, int level) {
    const float W = static_cast<float>(c.Width()), H = static_cast<float>(c.Height());
    const float ground = H - 4;
    GabledBody(c, W * 0.16f, W * 0.68f, ground, 80, 40, kCanvasCloth, kSlate, level, false);
    // The steeple rises with the upgrades.
    const float steeple = 50.0f + 25.0f * static_cast<float>(level);
    // The tower's foot reaches 10 pixels below the ridge, so it seems planted in the roof. A
    // steeple of 50, 75 or 100 puts its top at y 66, 41 or 16.
    Path tower;
    tower.AddRect(W / 2 - 14, ground - 120 - steeple, 28, steeple + 10);
    Shadowed(c, tower, kCanvasCloth, Shade(kCanvasCloth, -0.2f), ground - 120 - steeple, ground - 110);
    Path spire;
    // The tip rises by only 0.6 of the steeple's growth: it comes to y 36, 21 and 6 and so stays
    // on the 240-pixel canvas, while the spire itself gets lower, from 32 to 12 pixels.
    spire.AddPolygon({{W / 2 - 18, ground - 118 - steeple},
                      {W / 2, ground - 170 - steeple * 0.6f},
                      {W / 2 + 18, ground - 118 - steeple}});
    c.FillPath(spire, kSlate);
    Path bell;
    bell.AddEllipse(W / 2, ground - 100 - steeple * 0.5f, 6, 7);
    c.FillPath(bell, level >= 1 ? kGold : kGoldDeep);
}

// Adds the shop's parts in front of a planked gabled body: the sign at every level, barrels from
// level 1, the awning at 2. The sign sits at a fixed 96 to 118 pixels above the ground, over the
// gable, so a change to the wall or roof height has to move it too.
void Store(Canvas& c, int level) {
    const float W = static_cast<float>(c.Width()), H = static_cast<float>(c.Height());
    const float ground = H - 4;
    GabledBody(c, W * 0.12f, W * 0.76f, ground, 86, 44, kWood, kRoofRed, level, true);
    Path sign;
    sign.AddRoundRect(W * 0.28f, ground - 118, W * 0.44f, 22, 4);
    c.FillPath(sign, kParchment);
    // When the font cannot be used the sign stays blank and the rest of the store is still drawn.
    TextSetter setter(LiberationFont("LiberationSerif-Bold.ttf"), 16);
    if (setter.Ok())
        c.Fill(setter.Centered(u"STORE", W / 2, ground - 101), kInk);
    if (level >= 1) {
        for (int k = 0; k < 2; ++k) {
            Path barrel;
            barrel.AddRoundRect(W * 0.02f + static_cast<float>(k) * 20, ground - 26, 18, 26, 6);
            c.FillPath(barrel, kWoodLight);
        }
    }
    if (level >= 2) {
        Path awning;
        awning.AddPolygon({{W * 0.12f, ground - 62},
                           {W * 0.88f, ground - 62},
                           {W * 0.94f, ground - 48},
                           {W * 0.06f, ground - 48}});
        c.FillPath(awning, kRuby, 0.9f);
    }
}

// Gives any kind the bare site for a negative level, and otherwise hands a fresh canvas to the
// painter of its kind. A new kind needs its own case, or its canvas would come back with nothing
// drawn. Level should not pass 2: at 3 the tip of the chapel's spire would land at y -9, off the
// picture.
Canvas BuildingLook(const TownBuildingArt& art, int level) {
    Canvas c(art.width, art.height);
    if (level < 0) {
        Site(c);
        return c;
    }
    const float W = static_cast<float>(art.width), H = static_cast<float>(art.height);
    switch (art.kind) {
    case Kind::House:
        GabledBody(c, W * 0.15f, W * 0.7f, H - 4, 80, 50, kWoodLight, kRoofRed, level, true);
        break;
    case Kind::Mill:
        Mill(c, level);
        break;
    case Kind::Chapel:
        Chapel(c, level);
        break;
    case Kind::Store:
        Store(c, level);
        break;
    }
    return c;
}

// A look while the crew works on it: a timber frame rising over the site (which the town
// still shows beneath it), or the look being upgraded with scaffolding in front of it (from
// is the level it has now).
Canvas UnderConstruction(const TownBuildingArt& art, int from) {
    Canvas c = from < 0 ? Canvas(art.width, art.height) : BuildingLook(art, from);
    const float W = static_cast<float>(art.width), H = static_cast<float>(art.height);
    const float ground = H - 6;
    const float top = from < 0 ? H * 0.45f : H * 0.3f;
    const float xs[] = {W * 0.14f, W * 0.5f, W * 0.86f};
    Path poles;
    for (float x : xs)
        poles.AddRect(x - 2.5f, top, 5, ground - top);
    c.FillPath(poles, kWoodDark);
    Path planks;
    // The upper deck lies 8 pixels below the pole tops and the lower one halfway down: for the new
    // house, y 84.5 and 120.25. The two braces run from the outer feet to meet at the lower deck.
    for (float y : {top + 8.0f, (top + ground) / 2})
        planks.AddRect(xs[0] - 6, y, xs[2] - xs[0] + 12, 5);
    planks.AddStroke({{xs[0], ground - 4}, {xs[1], (top + ground) / 2 + 4}}, 3.0f);
    planks.AddStroke({{xs[2], ground - 4}, {xs[1], (top + ground) / 2 + 4}}, 3.0f);
    c.FillPath(planks, kWoodLight);
    if (from < 0) {
        // A stack of boards waiting beside the frame.
        Path stack;
        for (int k = 0; k < 3; ++k)
            stack.AddRect(W * 0.6f, ground - 4 - static_cast<float>(k) * 4, W * 0.22f, 3);
        c.FillPath(stack, Shade(kWoodLight, -0.15f));
    }
    return c;
}

// A pile of boulders with grass between them.
Canvas Rocks(bool cleared) {
    Canvas c(170, 110);
    Random random(9);
    if (cleared) {
        // A few pebbles left where the pile stood.
        for (int k = 0; k < 6; ++k) {
            Path pebble;
            const float ry = random.Range(2, 4), rx = random.Range(3, 6);
            const float y = random.Range(90, 104);
            pebble.AddEllipse(random.Range(30, 140), y, rx, ry);
            c.FillPath(pebble, kStone);
        }
        return c;
    }
    for (int k = 0; k < 7; ++k) {
        const float cx = random.Range(30, 140), cy = random.Range(50, 88), r = random.Range(18, 32);
        Path boulder;
        boulder.AddEllipse(cx, cy, r, r * 0.75f);
        Shadowed(c, boulder, Shade(kStone, 0.25f), Shade(kStone, -0.4f), cy - r, cy + r);
    }
    c.FillPath(GrassTufts(10, 160, 106, 10, 4), kMoorGreen);
    return c;
}

// Layers the scene from far to near: sky, hills, meadow, mottling, roads. The meadow starts at y
// 200 and covers whatever the hills have below it; the sky's gradient has already ended at 190.
Canvas TownGround() {
    Canvas c(kTownWidth, kTownHeight);
    const float W = static_cast<float>(kTownWidth), H = static_cast<float>(kTownHeight);
    c.FillAll(LinearGradient{0, 0, 0, 190, {{0, kDawnBlue}, {0.7f, kDawnLilac}, {1, kDawnPeach}}});
    DrawHills(c, 150, 26, 260, 5, kFarHills, kMoorBlue, 230);
    Path field;
    field.AddRect(0, 200, W, H - 200);
    c.FillPath(field, LinearGradient{0, 200, 0, H, {{0, Shade(kGrass, 0.05f)}, {1, kMoorGreen}}});
    c.FillAll([](float x, float y) {
        const float n = Fbm(x / 90, y / 50, 12, 4);
        // This fill covers the whole canvas, so the test on y keeps the mottling off the sky and
        // hills. On the meadow, noise of 0.7 gives an alpha of 0.07.
        return WithAlpha(kMoorDark, y < 200 ? 0.0f : std::max(0.0f, n - 0.5f) * 0.35f);
    });
    // The road south of the buildings, with a lane north that runs on west along their backs
    // and the road south meeting it at the square in the middle (the town scene's way points
    // follow them).
    Path roads;
    // The roads form one path with one fill, so the gradient runs unbroken where they meet. Widths
    // agree at the joints: 50 on both sides of {760, 590} along the main road, and 16 on both
    // sides of {700, 400}.
    roads.AddTaperedStroke(Path::Cubic({0, 595}, {300, 590}, {560, 580}, {760, 590}), 30, 50);
    roads.AddTaperedStroke(Path::Cubic({760, 590}, {1080, 590}, {1350, 595}, {W, 600}), 50, 30);
    roads.AddTaperedStroke(Path::Quadratic({760, 590}, {780, 800}, {720, H}), 50, 60);
    roads.AddTaperedStroke(Path::Quadratic({760, 590}, {700, 500}, {700, 400}), 40, 16);
    roads.AddTaperedStroke(Path::Cubic({700, 400}, {700, 330}, {600, 316}, {250, 316}), 16, 10);
    roads.AddEllipse(760, 590, 120, 40);
    c.FillPath(roads, LinearGradient{0, 480, 0, H, {{0, Shade(kRoad, 0.1f)}, {1, Shade(kRoad, -0.15f)}}});
    return c;
}

Canvas Tree(uint32_t seed) {
    Canvas c(120, 170);
    const Path tree = LeafyTree(60, 166, 160, seed);
    const Mask mask = Mask::FromPath(tree, 120, 170);
    c.Shadow(mask, 4, 3, 4, WithAlpha(kBlack, 0.3f));
    c.Fill(mask, LinearGradient{0, 0, 0, 170, {{0, Shade(kMoorGreen, 0.2f)}, {1, kMoorDark}}});
    return c;
}

Canvas Fountain() {
    Canvas c(130, 100);
    Path basin;
    basin.AddEllipse(65, 78, 60, 18);
    Shadowed(c, basin, Shade(kStone, 0.2f), Shade(kStone, -0.3f), 60, 96);
    // The water is 10 pixels narrower at each side and sits 4 higher than the basin, which leaves
    // a rim of 2 pixels behind and 10 in front, as if seen from a little above.
    Path water;
    water.AddEllipse(65, 74, 50, 12);
    c.FillPath(water, kDawnBlue);
    Path column;
    column.AddRect(59, 30, 12, 46);
    c.FillPath(column, kStone);
    Path spray;
    spray.AddEllipse(65, 26, 16, 10);
    c.FillPath(spray, kMist, 0.8f);
    return c;
}

Canvas Birds() {
    Canvas c(220, 70);
    Random random(31);
    for (int k = 0; k < 6; ++k) {
        const float flap = random.Unit(), span = random.Range(14, 22);
        const float y = random.Range(15, 55);
        c.FillPath(Bird(random.Range(20, 200), y, span, flap), kRaven);
    }
    return c;
}

// The railway along the north edge of the meadow, seen from above and a little to the
// south: a bed of stones, wooden sleepers and two grey rails the width of the town.
Canvas Railway() {
    Canvas c(kTownWidth, 24);
    const float W = static_cast<float>(kTownWidth);
    Path bed;
    bed.AddRoundRect(0, 3, W, 19, 6);
    c.FillPath(bed, Shade(kStone, -0.15f), 0.55f);
    Path sleepers;
    for (float x = 3; x < W; x += 16)
        sleepers.AddRect(x, 4, 6, 17);
    c.FillPath(sleepers, kWoodDark);
    const Color rail = Hex(0x9a9ca3);
    for (const float y : {7.0f, 15.0f}) {
        Path shadow;
        // The shadow lies directly below its rail: for the rail at y 7 the metal covers 5.5 to 8.5
        // and the shadow 8.5 to 10.
        shadow.AddRect(0, y + 1.5f, W, 1.5f);
        c.FillPath(shadow, kBlack, 0.35f);
        Path top;
        top.AddRect(0, y - 1.5f, W, 3);
        c.FillPath(top, LinearGradient{0, y - 1.5f, 0, y + 1.5f, {{0, Shade(rail, 0.35f)}, {1, rail}}});
    }
    return c;
}

// A plain disc; the engine and the wagon call it twice per wheel, first with the full radius and
// then with a small one for the hub on top.
Path Wheel(float cx, float cy, float r) {
    Path wheel;
    wheel.AddCircle(cx, cy, r);
    return wheel;
}

// The little steam engine, running to the right: a dark boiler and cab with a red trim, three
// wheels with red hubs; its wheels stand on the bottom edge less five pixels.
Canvas Engine() {
    Canvas c(110, 64);
    const Color iron = Hex(0x2c2c33);
    const Color red = kRuby;
    Path cab;
    cab.AddRect(10, 16, 30, 32);
    Shadowed(c, cab, Shade(iron, 0.25f), iron, 16, 48);
    Path roof;
    roof.AddRoundRect(6, 11, 38, 6, 2);
    c.FillPath(roof, red);
    Path window;
    window.AddRoundRect(17, 21, 14, 11, 2);
    c.FillPath(window, kDawnPeach);
    Path boiler;
    boiler.AddRoundRect(38, 24, 60, 22, 10);
    Shadowed(c, boiler, Shade(iron, 0.35f), Shade(iron, -0.2f), 24, 46);
    Path bands;
    for (const float x : {52.0f, 70.0f, 88.0f})
        bands.AddRect(x, 24, 2.5f, 22);
    c.FillPath(bands, red);
    Path dome;
    dome.AddEllipse(64, 23, 7, 5);
    c.FillPath(dome, kGold);
    Path chimney;
    chimney.AddPolygon({{83, 24}, {84, 12}, {80, 7}, {94, 7}, {90, 12}, {91, 24}});
    Shadowed(c, chimney, Shade(iron, 0.3f), iron, 7, 24);
    Path footplate;
    footplate.AddRect(6, 46, 98, 5);
    c.FillPath(footplate, red);
    Path buffer;
    buffer.AddPolygon({{98, 46}, {108, 46}, {108, 52}, {103, 57}, {98, 57}});
    c.FillPath(buffer, Shade(red, -0.25f));
    // The wheels come after the footplate so that they cover its edge. A centre at 50 and a radius
    // of 9 put their lowest point at 59 of 64; a new radius needs the centre moved to hold that
    // line.
    for (const float x : {26.0f, 54.0f, 80.0f}) {
        Shadowed(c, Wheel(x, 50, 9), Shade(iron, 0.2f), Shade(iron, -0.3f), 41, 59);
        c.FillPath(Wheel(x, 50, 3), red);
    }
    Path rod;
    rod.AddRoundRect(24, 51, 58, 3, 1.5f);
    c.FillPath(rod, Hex(0x9a9ca3));
    return c;
}

// The wagon behind it: a brown plank box on a dark frame, two wheels on the same line.
Canvas Wagon() {
    Canvas c(84, 50);
    Path box;
    box.AddRect(6, 8, 72, 30);
    Shadowed(c, box, Shade(kWood, 0.15f), Shade(kWood, -0.15f), 8, 38);
    Planks(c, box, 6, 78, 8, 38);
    Path rim;
    rim.AddRect(4, 6, 76, 4);
    rim.AddRect(4, 36, 76, 4);
    c.FillPath(rim, kWoodDark);
    Path frame;
    frame.AddRect(2, 40, 80, 3);
    c.FillPath(frame, Hex(0x2c2c33));
    // Here 38 + 7 gives 45 of 50, again 5 pixels above the bottom, so the wagon and engine stand
    // level when their bottom edges line up.
    for (const float x : {20.0f, 64.0f}) {
        Shadowed(c, Wheel(x, 38, 7), Hex(0x45454d), Hex(0x1f1f24), 31, 45);
        c.FillPath(Wheel(x, 38, 2.5f), kStone);
    }
    return c;
}

// The engine's steam: puffs that grow and thin as they drift back from the chimney at the
// bottom right.
Canvas TownSmoke() {
    Canvas c(80, 50);
    const struct {
        float x, y, r, alpha;
    } puffs[] = {
        {66, 42, 6, 0.9f}, {56, 34, 9, 0.8f}, {42, 26, 11, 0.65f}, {26, 20, 12, 0.45f}, {12, 14, 10, 0.3f}};
    for (const auto& puff : puffs) {
        Path round;
        round.AddCircle(puff.x, puff.y, puff.r);
        c.FillPath(round, kMist, puff.alpha);
        Path light;
        // The highlight has half the puff's radius and moves 0.3 of it up and left. Its farthest
        // point is about 0.42 + 0.5 = 0.92 of the radius from the centre, so it never leaves the
        // puff.
        light.AddCircle(puff.x - puff.r * 0.3f, puff.y - puff.r * 0.3f, puff.r * 0.5f);
        c.FillPath(light, Shade(kMist, 0.3f), puff.alpha * 0.6f);
    }
    return c;
}

// A marker of a building scene: the game takes its point and removes it, so it is never seen.
Canvas Marker(const Color& color) {
    Canvas c(8, 8);
    Path dot;
    dot.AddCircle(4, 4, 3.5f);
    c.FillPath(dot, color, 0.8f);
    return c;
}

// Both states share one outline and arrow and differ only in the disc's upper colour, so swapping
// them does not make the button jump.
Canvas UpgradeButton(bool over) {
    Canvas c(44, 44);
    Path disc;
    disc.AddCircle(22, 22, 20);
    Shadowed(c, disc, over ? kGoldLight : kGold, kGoldDeep, 2, 42);
    Path arrow;
    arrow.AddPolygon({{22, 8}, {35, 22}, {27, 22}, {27, 35}, {17, 35}, {17, 22}, {9, 22}});
    c.FillPath(arrow, kInk);
    return c;
}

Canvas TownStar(int size) {
    Canvas c(size, size);
    const float r = static_cast<float>(size) / 2;
    std::vector<Vec2> points;
    for (int k = 0; k < 10; ++k) {
        // The first point is straight up, as y grows downward, and each step is a tenth of a turn.
        // Even points lie at r - 1 and odd ones at 0.45 r: a size of 40 gives 19 and 9, with the
        // first point at {20, 1}.
        const float a = -1.5708f + static_cast<float>(k) * 0.6283f;
        const float radius = k % 2 == 0 ? r - 1 : r * 0.45f;
        points.push_back({r + std::cos(a) * radius, r + std::sin(a) * radius});
    }
    Path star;
    star.AddPolygon(points);
    Shadowed(c, star, kGoldLight, kGold, 0, static_cast<float>(size));
    return c;
}

Canvas TownPanel(int w, int h) {
    Canvas c(w, h);
    Path panel;
    panel.AddRoundRect(1, 1, static_cast<float>(w) - 2, static_cast<float>(h) - 2, 10);
    const Mask mask = Mask::FromPath(panel, w, h);
    c.Fill(mask, LinearGradient{0, 0, 0, static_cast<float>(h), {{0, Shade(kWood, 0.1f)}, {1, kWoodDark}}});
    Path rim;
    rim.AddRoundRect(1, 1, static_cast<float>(w) - 2, static_cast<float>(h) - 2, 10);
    rim.AddRoundRect(4, 4, static_cast<float>(w) - 8, static_cast<float>(h) - 8, 8);
    // Under the even-odd rule the inner rectangle is cut out of the outer one, leaving a gold rim
    // 3 pixels wide; a rule that filled both would cover the wood. The inner one takes 8 off each
    // dimension, so w and h must be well above that.
    c.Fill(Mask::FromPath(rim, w, h, FillRule::EvenOdd), kGold);
    return c;
}

} // namespace

void DrawTownArt(OutputFolder& out, const Canvas&) {
    WriteJpeg(out, "images/town/town_ground.jpg", TownGround(), 90);
    for (const TownBuildingArt& art : kBuildings) {
        for (int level = -1; level <= 2; ++level)
            WritePng(out,
                     std::string("images/town_buildings/") + art.name + "/" + kLookNames[level + 1] + ".png",
                     BuildingLook(art, level));
        // While built, upgraded and upgraded again.
        const char* works[] = {"process", "upgrade", "upgrade_2"};
        // The loop stops at 1, as there is no look above level 2 to upgrade to: -1 builds level 0,
        // 0 leads to 1, and 1 leads to 2.
        for (int from = -1; from <= 1; ++from)
            WritePng(out, std::string("images/town_buildings/") + art.name + "/" + works[from + 1] + ".png",
                     UnderConstruction(art, from));
    }
    // For the rocks, site is the full pile and stay is the cleared ground with its pebbles.
    WritePng(out, "images/town_buildings/rocks/site.png", Rocks(false));
    WritePng(out, "images/town_buildings/rocks/stay.png", Rocks(true));
    const struct {
        const char* name;
        Color color;
    } markers[] = {{"y_sort_pos", kRuby},
                   {"info_panel_pos", kGold},
                   {"queue_marker", kDawnBlue},
                   {"path", kParchment},
                   {"path_2", kHeather},
                   {"path_3", kMist},
                   {"interaction_dircetion_marker", kFire}};
    for (const auto& marker : markers)
        WritePng(out, std::string("images/town_buildings/markers/") + marker.name + ".png",
                 Marker(marker.color));
    WritePng(out, "images/town_buildings/button_upgrade.png", UpgradeButton(false));
    WritePng(out, "images/town_buildings/button_upgrade_over.png", UpgradeButton(true));
    WritePng(out, "images/town/tree_1_sort.png", Tree(3));
    WritePng(out, "images/town/tree_2_sort.png", Tree(8));
    WritePng(out, "images/town/town_fontan.png", Fountain());
    WritePng(out, "images/town/birds_over_object.png", Birds());
    WritePng(out, "images/town/iron_road_01.png", Railway());
    WritePng(out, "images/town/train_big.png", Engine());
    WritePng(out, "images/town/wagon_big.png", Wagon());
    WritePng(out, "images/town/train_smoke_1.png", TownSmoke());

    // The HUD's panels and the pictures the buildings' panels use.
    WritePng(out, "images/town_hud/back_town.png", TownPanel(560, 64));
    WritePng(out, "images/town_hud/store/panel_store_up.png", TownPanel(200, 84));
    WritePng(out, "images/town_hud/store/panel_store_star.png", TownStar(40));
    WritePng(out, "images/buildings/star_cost.png", TownStar(24));
    // This gold marker is a separate picture from the one of the same name among the building
    // markers, which uses another colour.
    WritePng(out, "images/hud/queue_marker.png", Marker(kGold));
}

} // namespace sampledata
