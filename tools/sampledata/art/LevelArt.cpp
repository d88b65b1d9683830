/*
 * Paints the pictures a level is put together from: its ground, its buildings in their stages, the
 * things that yield resources, and plain marks for way points and layout anchors. DrawLevelArt is
 * the way in. It first draws a ground for each listed level, reading that level's back.xml so that
 * the painted road follows the scene's own way points, and then runs one painter after another for
 * the rest. The painters build paths, fill them on a canvas from back to front and write the
 * result. Scattered detail comes from generators with fixed seeds, so the order of the random
 * draws is part of the picture.
 */
#include "sampledata/art/LevelArt.h"

#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/foundation/xml/CXmlNode.h"
#include "game/foundation/xml/XmlTree.h"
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

constexpr float kPi = 3.14159265358979f;
const Color kLeaf = Hex(0x3f7a3a), kLeafDark = Hex(0x27512a), kLeafLight = Hex(0x7fae4e);
// kCut is the pale colour of opened wood, shared by splinters, log ends, notches and chips.
const Color kBark = Hex(0x5a3b22), kBarkLight = Hex(0x8a603a), kCut = Hex(0xe0b97a);

// Since y grows downwards, angles turn clockwise on the picture and -90 points straight up: centre
// (90, 50) with radius 9 and -90 degrees gives (90, 41).
Vec2 Polar(Vec2 c, float r, float degrees) {
    const float a = degrees * kPi / 180.0f;
    return Vec2{c.x + r * std::cos(a), c.y + r * std::sin(a)};
}

// ---- The ground of a level, with its track through the level's own way points.

struct TrackNode {
    // The position is used unscaled as a point on the 1280 by 768 ground.
    Vec2 at;
    // Ids as the scene lists them. They may name nodes that are not in the map, so whoever follows
    // a link has to look it up first.
    std::vector<int> links;
    bool animal = false;
};

// Collects the way points among the direct children of the scene, keyed by id. If the scene can't
// be loaded the map is empty, and DrawGround then paints a ground without a road.
std::map<int, TrackNode> ReadTrack(const std::string& sceneFile) {
    std::map<int, TrackNode> nodes;
    const std::unique_ptr<CXmlNode> scene = LoadXmlTree(sceneFile);
    if (!scene)
        return nodes;
    for (const auto& element : scene->children) {
        const CXmlAttribute* image = element->FindAttribute("image");
        const CXmlAttribute* id = element->FindAttribute("id");
        const CXmlAttribute* at = element->FindAttribute("center_pos");
        if (!image || !id || !at)
            continue;
        // The two tests can't both hold: a name ending in "/path_2" does not end in "/path". The
        // leading slash keeps out names that merely finish with the same letters, such as
        // "/footpath".
        const bool main = image->value.ends_with("/path"), animal = image->value.ends_with("/path_2");
        if (!main && !animal)
            continue;
        TrackNode node;
        node.animal = animal;
        char* end = nullptr;
        // The first call leaves end just behind x, and the second reads y from there, skipping
        // white space: "640 384" gives 640 and 384. Anything else between the numbers would stop
        // the second call and leave y at 0.
        node.at.x = std::strtof(at->value.c_str(), &end);
        node.at.y = std::strtof(end, nullptr);
        if (const CXmlAttribute* links = element->FindAttribute("linked_to_id")) {
            const char* p = links->value.c_str();
            for (;;) {
                const long value = std::strtol(p, &end, 10);
                // strtol leaves end at p when it finds no number, which is how the list ends. "3 5
                // 8" gives three links; text that is not a number cuts the list short at that
                // place.
                if (end == p)
                    break;
                node.links.push_back(static_cast<int>(value));
                p = end;
            }
        }
        // An id that is not a number becomes 0, and a repeated id replaces the node stored before
        // it.
        nodes[std::atoi(id->value.c_str())] = node;
    }
    return nodes;
}

struct GroundStyle {
    // The base for one ground's random patterns. The broad noise takes it as it is, the fine noise
    // adds 3, the scatter 7 and the road 11, so that the layers don't follow the same pattern.
    uint32_t seed;
    Color grass, grassDark;
    bool pond;
    bool rocks;
};

// The level number chooses both the back.xml that is read and the folder the ground is written to.
// Trees, tufts and rocks draw from one generator in sequence, so changing the number of draws in
// an early step moves what is scattered after it.
void DrawGround(OutputFolder& out, const std::string& sources, int level, const GroundStyle& style) {
    const std::string prefix = "data/levels/level_" + std::to_string(level);
    const std::map<int, TrackNode> track = ReadTrack(sources + "/" + prefix + "/back.xml");
    Canvas c(1280, 768);
    c.FillAll([&](float x, float y) {
        // The large divisors give broad patches of light and dark grass; the small ones below give
        // a fine speckle over them.
        const float n = Fbm(x / 180, y / 140, style.seed, 5);
        const float fine = Fbm(x / 9, y / 7, style.seed + 3, 3);
        // Only fine noise above 0.62 lightens the grass: a value of 0.72 mixes in 8 percent of the
        // leaf colour, and lower values add none.
        return Mix(Mix(style.grassDark, style.grass, SmoothStep(0.3f, 0.7f, n)), kLeafLight,
                   std::max(0.0f, fine - 0.62f) * 0.8f);
    });
    // The far edge of the clearing: the shade of the wood and a line of pines along the top.
    const Color shade = Shade(style.grassDark, -0.35f);
    c.FillAll(LinearGradient{
        0, 40, 0, 190, {{0, shade}, {0.45f, WithAlpha(shade, 0.6f)}, {1, WithAlpha(shade, 0)}}});
    Path forest;
    Random random(style.seed + 7);
    // The row starts left of the picture and ends right of it, so that pines cut by the border
    // leave no gap at the corners. The step is drawn after the three draws of the body.
    for (float x = -20; x < 1300; x += random.Range(26, 44)) {
        // Seed and height are drawn into variables first because C++ leaves the order in which
        // call arguments are evaluated open. With several draws inside one call, two compilers
        // could paint different forests.
        const int seed = random.Int(1, 1000);
        const float height = random.Range(80, 130);
        forest.Append(Pine(x, random.Range(118, 150), height, seed));
    }
    c.Shadow(Mask::FromPath(forest, 1280, 768), 4, 6, 6, WithAlpha(kBlack, 0.35f));
    c.FillPath(forest, LinearGradient{0, 20, 0, 150, {{0, Hex(0x365f3a)}, {1, Hex(0x1f3d27)}}});
    // Darker tufts and small flowers.
    Path tufts, flowers;
    for (int i = 0; i < 420; ++i) {
        const float x = random.Range(0, 1280), y = random.Range(160, 768);
        // Of the 420 spots every third becomes a flower, 140 in all, and the other 280 become
        // tufts. They go into two paths, so the flowers end up over the tufts whatever order they
        // were drawn in.
        if (i % 3 == 0)
            flowers.AddCircle(x, y, random.Range(1.2f, 2.2f));
        else {
            const int seed = random.Int(1, 1000);
            const float height = random.Range(5, 10);
            tufts.Append(GrassTufts(x, x + random.Range(8, 18), y, height, seed));
        }
    }
    c.FillPath(tufts, style.grassDark, 0.7f);
    c.FillPath(flowers, Hex(0xf3e6a8), 0.85f);
    if (style.pond) {
        Path pond;
        pond.AddEllipse(130, 690, 95, 42);
        // The bank is the pond's own shape widened by 6 and blurred. It has to be filled before
        // the water, which then covers all but the rim.
        c.Fill(Mask::FromPath(pond, 1280, 768).Dilated(6).Blurred(3), kEarth, 0.8f);
        c.FillPath(pond, RadialGradient{120, 680, 100, {{0, Hex(0x6f9fc0)}, {1, Hex(0x2f5a78)}}});
        Path glint;
        glint.AddEllipse(100, 676, 30, 5);
        c.FillPath(glint, kWhite, 0.35f);
    }
    if (style.rocks) {
        Path rocks;
        for (int i = 0; i < 14; ++i) {
            // The radii and y are drawn in separate statements to fix their order; just one draw
            // is left inside the call below.
            const float ry = random.Range(3, 7), rx = random.Range(5, 12);
            const float y = random.Range(200, 700);
            rocks.AddEllipse(random.Range(150, 1200), y, rx, ry);
        }
        c.FillPath(rocks, kStone);
    }
    // The track: worn earth along every link between the settlers' way points.
    Path road;
    // Only links between two nodes of the main track become road. Animal nodes are passed over as
    // a start and as an end, and a link to an unknown id is ignored.
    for (const auto& [id, node] : track) {
        if (node.animal)
            continue;
        for (int other : node.links) {
            // The lookup uses find because the map is const and an unknown id must not add an
            // empty node at (0, 0).
            auto found = track.find(other);
            if (found != track.end() && !found->second.animal)
                road.AddStroke({node.at, found->second.at}, 30);
        }
    }
    // The road is gathered in one path and filled once, after pond and rocks, so it runs over them
    // where they meet. The blur softens the edges of the strokes, which are 30 wide.
    const Mask roadMask = Mask::FromPath(road, 1280, 768).Blurred(4);
    c.Fill(roadMask, [&](float x, float y) {
        const float n = Fbm(x / 14, y / 14, style.seed + 11, 3);
        return Mix(kEarth, kRoad, n);
    });
    WriteJpeg(out, "images/levels/level_" + std::to_string(level) + "/ground.jpg", c, 88);
}

// ---- Buildings.

Path Tent(float x, float g, float w, float h) {
    // The point (x, g) is the middle of the tent's foot and h is measured upwards from it, so x
    // 70, g 128 and h 80 put the peak at (70, 48).
    Path p;
    p.AddPolygon({{x - w / 2, g}, {x, g - h}, {x + w / 2, g}});
    return p;
}

void DrawCamp(OutputFolder& out) {
    Canvas c(240, 170);
    Path ground;
    ground.AddEllipse(120, 140, 112, 26);
    c.Fill(Mask::FromPath(ground, 240, 170).Blurred(6), kEarth, 0.7f);
    struct TentAt {
        float x, g, w, h;
    };
    for (const TentAt& t : {TentAt{70, 128, 100, 80}, TentAt{168, 118, 90, 70}}) {
        const float x = t.x, g = t.g, w = t.w, h = t.h;
        const Path tent = Tent(x, g, w, h);
        c.Shadow(Mask::FromPath(tent, 240, 170), 8, 4, 4, WithAlpha(kBlack, 0.35f));
        // Two stops at 0.5 make a hard edge down the middle instead of a blend, so the tent shows
        // a lit left side and a shaded right one.
        c.FillPath(tent, LinearGradient{x - w / 2,
                                        0,
                                        x + w / 2,
                                        0,
                                        {{0, kCanvasCloth},
                                         {0.5f, kCanvasCloth},
                                         {0.5f, Shade(kCanvasCloth, -0.18f)},
                                         {1, Shade(kCanvasCloth, -0.22f)}}});
        Path door;
        door.AddPolygon({{x - w * 0.12f, g}, {x, g - h * 0.55f}, {x + w * 0.12f, g}});
        c.FillPath(door, Hex(0x3a2a1c));
        Path pole;
        // The pole starts 8 above the peak and ends 4 below it. For the first tent that is y 40 to
        // 52, which is where the flag below is fastened.
        pole.AddStroke({{x, g - h - 8}, {x, g - h + 4}}, 3);
        c.FillPath(pole, kWoodDark);
    }
    // A flag on the big tent, crates and a bench of logs by the fire.
    Path flag;
    flag.AddPolygon({{70, 40}, {92, 45}, {70, 51}});
    c.FillPath(flag, kRuby);
    Path crates;
    crates.AddRect(196, 124, 26, 22);
    crates.AddRect(206, 106, 20, 18);
    c.FillPath(crates, kWoodLight);
    Path slats;
    slats.AddRect(196, 134, 26, 2);
    slats.AddRect(206, 114, 20, 2);
    c.FillPath(slats, kWoodDark);
    Path bench;
    bench.AddStroke({{112, 150}, {136, 152}}, 8);
    c.FillPath(bench, kBark);
    Path stones;
    for (int i = 0; i < 8; ++i) {
        const Vec2 p = Polar({150, 134}, 14, static_cast<float>(i) * 45);
        // Halving y and adding 67 flattens the ring of stones about its centre, since 134 * 0.5 +
        // 67 is 134 again. The top stone moves from 120 to 127 and the bottom one from 148 to 141.
        stones.AddEllipse(p.x, p.y * 0.5f + 67, 4, 3);
    }
    c.FillPath(stones, kStone);
    WritePng(out, "images/buildings/camp/stay/camp.png", c);

    // The camp fire: six flickering frames played as a sequence.
    for (int i = 0; i < 6; ++i) {
        Canvas f(40, 48);
        Path logs;
        logs.AddStroke({{8, 42}, {32, 38}}, 5);
        logs.AddStroke({{10, 37}, {31, 43}}, 5);
        f.FillPath(logs, kBark);
        // Steps of 60 degrees over six frames make one full swing, so a seventh frame would equal
        // the first and the loop closes without a jump.
        const float s = std::sin(static_cast<float>(i) * kPi / 3);
        Path flame;
        // The foot of the flame stays fixed while its tips sway. The middle tip is highest, at y
        // 8, when s is 0, and sinks to about 11.5 at the ends of the swing.
        flame.AddPolygon({{10, 39},
                          {14 + s * 2, 22},
                          {18, 30},
                          {20 + s * 3, 8 + std::fabs(s) * 4},
                          {24, 28},
                          {27 - s * 2, 18},
                          {30, 39}});
        f.FillPath(flame, LinearGradient{0, 8, 0, 40, {{0, kFire}, {0.6f, kLamp}, {1, kSunGold}}});
        Path glow;
        glow.AddCircle(20, 32, 14);
        f.FillPath(glow, kLamp, 0.18f + 0.05f * s, Blend::Add);
        char name[80];
        // The frame number is padded to four digits, fire_0000 to fire_0005, and the size given to
        // snprintf keeps the name within its buffer.
        std::snprintf(name, sizeof name, "images/buildings/camp/stay/fire_%04d.png", i);
        WritePng(out, name, f);
    }
}

// The sheriff's house: a log cabin with a porch, a star over the door and a hitching rail.
void DrawSheriffHouse(OutputFolder& out) {
    constexpr int kW = 180, kH = 150;
    Canvas c(kW, kH);
    Path ground;
    ground.AddEllipse(90, 130, 84, 18);
    c.Fill(Mask::FromPath(ground, kW, kH).Blurred(6), kEarth, 0.7f);
    Path walls;
    walls.AddRect(28, 62, 124, 66);
    c.Shadow(Mask::FromPath(walls, kW, kH), 8, 4, 4, WithAlpha(kBlack, 0.35f));
    c.FillPath(walls, LinearGradient{28, 0, 152, 0, {{0, kWoodLight}, {1, kWoodDark}}});
    Path logs;
    for (int i = 0; i < 6; ++i)
        logs.AddRect(28, 70 + static_cast<float>(i) * 10, 124, 2);
    c.FillPath(logs, kBark);
    Path roof;
    // The roof reaches 4 pixels below the top of the walls and 10 past them on either side, so it
    // must be filled after them to hide their upper edge.
    roof.AddPolygon({{18, 66}, {90, 22}, {162, 66}});
    c.FillPath(roof, LinearGradient{0, 22, 0, 66, {{0, Hex(0x6a3a26)}, {1, Hex(0x4a2616)}}});
    Path door;
    door.AddRect(78, 92, 24, 36);
    c.FillPath(door, Hex(0x3a2a1c));
    Path windows;
    windows.AddRect(42, 84, 20, 16);
    windows.AddRect(118, 84, 20, 16);
    c.FillPath(windows, kLamp, 0.85f);
    std::vector<Vec2> points;
    // Ten points, 36 degrees apart, take turns between radius 9 and 4. Starting at -90 puts a tip
    // at the top, and the even indices give the five tips.
    for (int i = 0; i < 10; ++i)
        points.push_back(Polar({90, 50}, i % 2 == 0 ? 9.0f : 4.0f, -90 + static_cast<float>(i) * 36));
    Path star;
    star.AddPolygon(points);
    c.FillPath(star, kSunGold);
    Path rail;
    rail.AddStroke({{8, 118}, {24, 118}}, 3);
    rail.AddStroke({{10, 118}, {10, 132}}, 3);
    rail.AddStroke({{22, 118}, {22, 132}}, 3);
    c.FillPath(rail, kWoodDark);
    WritePng(out, "images/buildings/sheriff_house/stay/sheriff_house_stay.png", c);
}

// A pine trunk lying from (x0, y0) to (x1, y1) with its crown of needles at the far end.
void FallenPine(Canvas& c, Vec2 foot, Vec2 top, float thickness, bool crown) {
    Path trunk;
    // The trunk narrows to 45 percent of its thickness at the top: 18 becomes 8.1.
    trunk.AddTaperedStroke({foot, top}, thickness, thickness * 0.45f);
    c.Shadow(Mask::FromPath(trunk, c.Width(), c.Height()), 3, 6, 4, WithAlpha(kBlack, 0.35f));
    c.FillPath(trunk,
               LinearGradient{0, foot.y - thickness, 0, foot.y + thickness, {{0, kBarkLight}, {1, kBark}}});
    if (crown) {
        Path needles;
        const float dx = top.x - foot.x, dy = top.y - foot.y;
        for (int i = 0; i < 9; ++i) {
            // The nine pairs of twigs sit from 45 to 93 percent of the way along the trunk. The
            // upper ones shrink from 26 to 8.4 towards the tip, and the lower ones are 0.6 of
            // that.
            const float t = 0.45f + 0.06f * static_cast<float>(i);
            const Vec2 at{foot.x + dx * t, foot.y + dy * t};
            const float len = 26 - static_cast<float>(i) * 2.2f;
            needles.AddTaperedStroke({at, {at.x + 6, at.y - len}}, 7, 2);
            needles.AddTaperedStroke({at, {at.x + 8, at.y + len * 0.6f}}, 7, 2);
        }
        c.FillPath(needles, kLeafDark);
    }
}

// Paints three stages on canvases of one size, and writes each stage under both the tree_00 and
// the fallen_tree folder. A change to a stage therefore shows in both sets.
void DrawFallenTree(OutputFolder& out) {
    {
        Canvas c(210, 110);
        Path stump;
        stump.AddRoundRect(10, 56, 22, 30, 4);
        c.FillPath(stump, kBark);
        Path splinters;
        splinters.AddPolygon({{10, 58}, {16, 44}, {21, 56}, {26, 46}, {32, 58}});
        c.FillPath(splinters, kCut);
        FallenPine(c, {30, 78}, {200, 52}, 18, true);
        WritePng(out, "images/buildings/tree_00/building_place/tree.png", c);
        // The same pine where it blocks a track and cuts off whoever is behind it.
        WritePng(out, "images/buildings/fallen_tree/building_place/fallen_tree.png", c);
    }
    {
        Canvas c(210, 110);
        // The sawn trunk is two separate pieces with a gap from x 92 to 104. Only the far piece
        // keeps its crown, and the pale ellipses below cover the two facing ends.
        FallenPine(c, {30, 78}, {92, 70}, 18, false);
        FallenPine(c, {104, 72}, {200, 56}, 15, true);
        Path cut;
        cut.AddEllipse(94, 70, 4, 8);
        cut.AddEllipse(104, 72, 4, 7);
        c.FillPath(cut, kCut);
        Path dust;
        Random random(41);
        for (int i = 0; i < 24; ++i) {
            const float r = random.Range(0.8f, 1.8f), y = random.Range(80, 96);
            dust.AddCircle(random.Range(84, 114), y, r);
        }
        c.FillPath(dust, kCut, 0.9f);
        WritePng(out, "images/buildings/tree_00/building_process/tree_cut.png", c);
        WritePng(out, "images/buildings/fallen_tree/building_process/tree_cut.png", c);
    }
    {
        Canvas c(210, 110);
        Path stump;
        stump.AddRoundRect(10, 60, 24, 26, 4);
        c.FillPath(stump, kBark);
        Path top;
        top.AddEllipse(22, 60, 12, 5);
        c.FillPath(top, kCut);
        // A neat stack of logs by the track.
        Path logs, ends;
        // Each row holds its number of logs and the y of their centres: three at the bottom, then
        // two, then one.
        const float rows[3][2] = {{3, 86}, {2, 72}, {1, 58}};
        for (int r = 0; r < 3; ++r)
            for (int i = 0; i < static_cast<int>(rows[r][0]); ++i) {
                // Logs lie 20 apart and each row moves 10 to the right, so an upper log rests
                // between two lower ones: 130 and 150 over 120, 140 and 160.
                const float x = 120 + static_cast<float>(i) * 20 + static_cast<float>(r) * 10;
                logs.AddRoundRect(x - 50, rows[r][1] - 8, 52, 16, 7);
                // The ends have a path of their own, filled after the logs, because a neighbour's
                // body would otherwise cover them.
                ends.AddCircle(x, rows[r][1], 7.5f);
            }
        c.Shadow(Mask::FromPath(logs, 210, 110), 3, 5, 4, WithAlpha(kBlack, 0.3f));
        c.FillPath(logs, kBark);
        c.FillPath(ends, kCut);
        WritePng(out, "images/buildings/tree_00/stay/logs.png", c);
        WritePng(out, "images/buildings/fallen_tree/stay/logs.png", c);
    }
}

// The farm's plot: stakes and string round a patch of turned earth; `built` 0 a bare plot,
// 1 half built, 2 the finished farm.
Canvas FarmPicture(int built) {
    Canvas c(230, 160);
    Path plot;
    plot.AddPolygon({{20, 70}, {210, 60}, {222, 150}, {8, 152}});
    // The bare plot is translucent, so the ground still shows through; from the first building
    // stage on the earth is solid.
    c.FillPath(plot, built == 0 ? WithAlpha(kEarth, 0.45f) : kEarth, 1.0f);
    if (built > 0) {
        Path furrows;
        // Three furrows reach down to y 106 and six to y 139, so the half-built farm has only the
        // upper part of its field turned.
        const int rows = built == 1 ? 3 : 6;
        for (int i = 0; i < rows; ++i) {
            const float y = 84 + static_cast<float>(i) * 11;
            furrows.AddStroke({{24, y}, {212, y - 6}}, 3);
        }
        c.FillPath(furrows, Shade(kEarth, -0.3f));
    }
    if (built == 2) {
        Path crops, cabbages;
        Random random(77);
        for (int i = 0; i < 6; ++i)
            for (int k = 0; k < 12; ++k) {
                // The term x * 0.03 tilts the crop rows like the furrows, which rise 6 pixels over
                // a length of 188. The initialiser of y may use x because x is declared before it.
                const float x = 120 + static_cast<float>(k) * 8,
                            y = 82 + static_cast<float>(i) * 11 - x * 0.03f;
                // Two draws are allowed inside this call because values in braces are evaluated
                // from left to right.
                crops.AddTaperedStroke({{x, y}, {x + random.Range(-2, 2), y - random.Range(7, 11)}}, 3, 1);
            }
        for (int i = 0; i < 5; ++i)
            for (int k = 0; k < 4; ++k)
                cabbages.AddCircle(34 + static_cast<float>(k) * 18, 86 + static_cast<float>(i) * 12, 5.5f);
        c.FillPath(crops, Hex(0x9ec25a));
        c.FillPath(cabbages, Hex(0x6fae5a));
    }
    // The barn at the back.
    if (built > 0) {
        if (built == 2) {
            Path barn;
            barn.AddRect(132, 20, 70, 48);
            c.Shadow(Mask::FromPath(barn, 230, 160), 6, 4, 4, WithAlpha(kBlack, 0.3f));
            c.FillPath(barn, kRoofRed);
            Path roof;
            roof.AddPolygon({{126, 22}, {167, 0}, {208, 22}});
            c.FillPath(roof, kWoodDark);
            Path door;
            door.AddRect(156, 38, 22, 30);
            c.FillPath(door, Shade(kRoofRed, -0.35f));
            Path cross;
            cross.AddStroke({{156, 38}, {178, 68}}, 2.5f);
            cross.AddStroke({{178, 38}, {156, 68}}, 2.5f);
            c.FillPath(cross, kCanvasCloth);
        } else {
            Path frame;
            // The posts and rafters stand where the finished barn will be: they span x 134 to 200,
            // against 132 to 202 for its walls.
            for (float x : {134.0f, 156.0f, 178.0f, 200.0f})
                frame.AddStroke({{x, 68}, {x, 24}}, 4);
            frame.AddStroke({{132, 24}, {202, 24}}, 4);
            frame.AddStroke({{134, 24}, {167, 4}}, 3);
            frame.AddStroke({{200, 24}, {167, 4}}, 3);
            c.FillPath(frame, kWoodLight);
            Path planks;
            planks.AddRect(110, 140, 40, 6);
            planks.AddRect(112, 133, 40, 6);
            c.FillPath(planks, kWood);
        }
    }
    // Fence posts (and rails on the finished farm) round the plot.
    Path posts, rails;
    const Vec2 corners[4] = {{20, 70}, {210, 60}, {222, 150}, {8, 152}};
    for (int side = 0; side < 4; ++side) {
        const Vec2 a = corners[side], b = corners[(side + 1) % 4];
        const int n = 6;
        for (int i = 0; i < n; ++i) {
            // t runs from 0 to 5/6 and never reaches 1, because the corner at the end of a side is
            // the first post of the next one. That gives 24 posts and none of them twice.
            const float t = static_cast<float>(i) / n;
            const Vec2 p{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
            posts.AddRect(p.x - 2, p.y - 14, 4, 15);
        }
        // Side 3 is the left edge of the plot; the finished farm leaves it without a rail. The
        // bare plot has string on all four sides, and for the half-built farm the path stays
        // empty.
        if (built == 2 && side != 3)
            rails.AddStroke({{a.x, a.y - 9}, {b.x, b.y - 9}}, 2.5f);
        else if (built == 0)
            rails.AddStroke({{a.x, a.y - 10}, {b.x, b.y - 10}}, 0.8f);
    }
    c.FillPath(rails, built == 0 ? kCanvasCloth : kWoodLight);
    c.FillPath(posts, kWood);
    if (built == 0) {
        // A sign: "farm" drawn as a sheaf on a board.
        Path board;
        board.AddRect(96, 96, 38, 24);
        board.AddRect(113, 120, 4, 18);
        c.FillPath(board, kWoodLight);
        Path sheaf;
        // Five strokes leave one point at (115, 116) and fan out to x 107, 111, 115, 119 and 123
        // at the top.
        for (int i = -2; i <= 2; ++i)
            sheaf.AddTaperedStroke({{115, 116}, {115 + static_cast<float>(i) * 4, 100}}, 2.5f, 1);
        c.FillPath(sheaf, kGold);
    }
    return c;
}

// The farm after a storm: the barn's roof fallen in, the fence down on one side and the crops
// flattened; with `mending` set, fresh planks and a ladder lean on the barn.
Canvas BrokenFarm(bool mending) {
    // The plot's corners, the furrows and the barn's rectangle repeat the numbers in FarmPicture.
    // Change them in both places, or the farm will jump when one picture takes the place of the
    // other.
    Canvas c(230, 160);
    Path plot;
    plot.AddPolygon({{20, 70}, {210, 60}, {222, 150}, {8, 152}});
    c.FillPath(plot, kEarth);
    Path furrows;
    for (int i = 0; i < 6; ++i) {
        const float y = 84 + static_cast<float>(i) * 11;
        furrows.AddStroke({{24, y}, {212, y - 6}}, 3);
    }
    c.FillPath(furrows, Shade(kEarth, -0.3f));
    Path flattened;
    Random random(78);
    for (int i = 0; i < 40; ++i) {
        const float x = random.Range(30, 200), y = random.Range(80, 140);
        // The stalks run 6 to 10 sideways but at most 2 up or down, which makes them look
        // flattened; in FarmPicture they stand 7 to 11 high.
        flattened.AddTaperedStroke({{x, y}, {x + random.Range(6, 10), y + random.Range(-2, 2)}}, 2.5f, 1);
    }
    c.FillPath(flattened, Hex(0xa8a05a), 0.9f);
    // The barn: walls standing, the roof broken and sagging, a dark gap where it fell in.
    Path barn;
    barn.AddRect(132, 20, 70, 48);
    c.Shadow(Mask::FromPath(barn, 230, 160), 6, 4, 4, WithAlpha(kBlack, 0.3f));
    c.FillPath(barn, Shade(kRoofRed, -0.15f));
    Path gap;
    // The gap is filled before the pieces of roof, so that their broken edges hang over it.
    gap.AddPolygon({{140, 20}, {170, 20}, {160, 40}, {146, 34}});
    c.FillPath(gap, Hex(0x2a1a12));
    Path roof;
    roof.AddPolygon({{126, 22}, {150, 12}, {158, 30}, {140, 26}});
    roof.AddPolygon({{172, 6}, {208, 22}, {176, 24}});
    c.FillPath(roof, kWoodDark);
    Path fallen;
    fallen.AddStroke({{118, 70}, {150, 48}}, 4);
    fallen.AddStroke({{104, 72}, {128, 60}}, 3);
    c.FillPath(fallen, kWoodDark);
    Path door;
    door.AddPolygon({{156, 38}, {178, 40}, {178, 68}, {156, 68}});
    c.FillPath(door, Shade(kRoofRed, -0.45f));
    // Fence posts, half of them knocked over.
    Path posts, down;
    const Vec2 corners[4] = {{20, 70}, {210, 60}, {222, 150}, {8, 152}};
    for (int side = 0; side < 4; ++side) {
        const Vec2 a = corners[side], b = corners[(side + 1) % 4];
        for (int i = 0; i < 6; ++i) {
            const float t = static_cast<float>(i) / 6;
            const Vec2 p{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
            // Standing and fallen posts alternate, three of each on a side. Adding the side number
            // makes every second side begin with a fallen one.
            if ((i + side) % 2 == 0)
                posts.AddRect(p.x - 2, p.y - 14, 4, 15);
            else
                down.AddStroke({{p.x - 2, p.y}, {p.x + 11, p.y - 3}}, 3.5f);
        }
    }
    c.FillPath(posts, kWood);
    c.FillPath(down, Shade(kWood, -0.2f));
    if (mending) {
        Path planks;
        planks.AddRect(96, 136, 46, 6);
        planks.AddRect(99, 129, 46, 6);
        planks.AddRect(102, 122, 46, 6);
        c.FillPath(planks, kWoodLight);
        Path ladder;
        ladder.AddStroke({{128, 70}, {146, 16}}, 3);
        ladder.AddStroke({{140, 70}, {158, 18}}, 3);
        for (int i = 1; i < 6; ++i) {
            // The rungs lie at sixths of the ladder, leaving out both ends. The factors are the
            // rise of each rail, 54 and 52 over 18, so the third rung runs from (137, 43) to (149,
            // 44).
            const float t = static_cast<float>(i) / 6;
            ladder.AddStroke({{128 + 18 * t, 70 - 54 * t}, {140 + 18 * t, 70 - 52 * t}}, 2);
        }
        c.FillPath(ladder, kWoodLight);
    }
    return c;
}

// The farm a level up: the finished farm with a stone granary and a second field beside the
// barn; with `building` set the granary is still a ring of stones in a timber frame.
Canvas BigFarm(bool building) {
    // The picture starts as the complete finished farm and is only painted over, so any change to
    // FarmPicture(2) shows up here as well.
    Canvas c = FarmPicture(2);
    Path granary;
    granary.AddRect(90, 18, 34, 50);
    // The shadow takes the granary's full outline in both cases, so even the bare frame casts the
    // shadow of the finished building.
    c.Shadow(Mask::FromPath(granary, 230, 160), 5, 4, 4, WithAlpha(kBlack, 0.3f));
    if (building) {
        Path base;
        // The ring of stones covers the lowest 16 pixels of the granary and ends at y 68 like its
        // finished wall.
        base.AddRect(90, 52, 34, 16);
        c.FillPath(base, kStone);
        Path frame;
        for (float x : {92.0f, 107.0f, 122.0f})
            frame.AddStroke({{x, 68}, {x, 14}}, 3);
        frame.AddStroke({{88, 16}, {126, 16}}, 3);
        frame.AddStroke({{88, 36}, {126, 36}}, 2);
        c.FillPath(frame, kWoodLight);
        // Leaving here also leaves out the sheaves, which belong to the finished upgrade only.
        return c;
    }
    c.FillPath(granary, kStone);
    Path courses;
    // Counting from 1 to 4 puts the joints at y 28, 38, 48 and 58, and none on the top or bottom
    // edge of the wall.
    for (int i = 1; i < 5; ++i)
        courses.AddStroke({{90, 18 + static_cast<float>(i) * 10}, {124, 18 + static_cast<float>(i) * 10}},
                          1.2f);
    c.FillPath(courses, Shade(kStone, -0.3f));
    Path cap;
    cap.AddPolygon({{86, 20}, {107, 2}, {128, 20}});
    c.FillPath(cap, kRoofRed);
    Path sheaves;
    for (int i = 0; i < 4; ++i) {
        const float x = 40 + static_cast<float>(i) * 16;
        // Each sheaf is five strokes spreading 6 to either side; with sheaves 16 apart, neighbours
        // don't touch.
        for (int k = -2; k <= 2; ++k)
            sheaves.AddTaperedStroke({{x, 148}, {x + static_cast<float>(k) * 3, 132}}, 2.5f, 1);
    }
    c.FillPath(sheaves, kGold);
    return c;
}

void DrawFarm(OutputFolder& out) {
    WritePng(out, "images/buildings/farm/building_place/building_place.png", FarmPicture(0));
    WritePng(out, "images/buildings/farm/building_process/farm_process.png", FarmPicture(1));
    WritePng(out, "images/buildings/farm/stay/farm_stay.png", FarmPicture(2));
    WritePng(out, "images/buildings/farm/broken/farm_broken.png", BrokenFarm(false));
    WritePng(out, "images/buildings/farm/repair_process/farm_repair.png", BrokenFarm(true));
    // The flag means still being built, so true belongs to the upgrade process and false to the
    // finished second level.
    WritePng(out, "images/buildings/farm/upgrade_process/farm_upgrade.png", BigFarm(true));
    WritePng(out, "images/buildings/farm/stay_level_2/farm_stay_2.png", BigFarm(false));
}

// The sawmill: an open shed over a saw pit with a log on the trestles, and stacks of boards
// beside it on a patch of trodden earth.
Canvas Sawmill() {
    Canvas c(230, 160);
    Path yard;
    yard.AddEllipse(115, 118, 108, 38);
    c.Fill(Mask::FromPath(yard, 230, 160).Blurred(5), kEarth, 0.8f);
    Path shed;
    shed.AddRect(40, 40, 110, 76);
    c.Shadow(Mask::FromPath(shed, 230, 160), 6, 4, 4, WithAlpha(kBlack, 0.3f));
    c.FillPath(shed, Shade(kWood, -0.2f));
    Path posts;
    // The posts reach 2 pixels below the wall behind them, to y 118 against 116, so the shed seems
    // to stand on them.
    for (float x : {42.0f, 94.0f, 144.0f})
        posts.AddRect(x, 40, 6, 78);
    c.FillPath(posts, kWoodDark);
    Path roof;
    roof.AddPolygon({{30, 46}, {95, 8}, {160, 46}});
    c.FillPath(roof, kSlate);
    Path log;
    log.AddRect(56, 88, 80, 12);
    c.FillPath(log, kWoodLight);
    Path saw;
    // The blade is filled after the log, so that it crosses in front of it.
    saw.AddStroke({{96, 60}, {96, 112}}, 2);
    c.FillPath(saw, kStone);
    Path boards;
    // The stack grows upwards from y 128 in steps of 7. Boards are 5 high, which leaves a gap of
    // 2, and the dark edges below lie along the foot of each board.
    for (int i = 0; i < 5; ++i)
        boards.AddRect(162, 128 - static_cast<float>(i) * 7, 56, 5);
    c.FillPath(boards, kWoodLight);
    Path edges;
    for (int i = 0; i < 5; ++i)
        edges.AddStroke({{162, 133 - static_cast<float>(i) * 7}, {218, 133 - static_cast<float>(i) * 7}}, 1);
    c.FillPath(edges, kWoodDark);
    return c;
}

// The sawmill's engine beside the shed: a boiler with its stack and a flywheel whose spokes
// turn `frame` eighths of a quarter turn (the four frames loop while it runs).
Canvas SawmillMotor(int frame) {
    Canvas c(48, 64);
    Path stack;
    stack.AddRect(8, 2, 8, 30);
    c.FillPath(stack, Shade(kSlate, -0.25f));
    Path rim;
    rim.AddRect(6, 2, 12, 4);
    c.FillPath(rim, kSlate);
    Path boiler;
    boiler.AddRoundRect(2, 28, 28, 30, 6);
    c.Shadow(Mask::FromPath(boiler, 48, 64), 3, 2, 2, WithAlpha(kBlack, 0.3f));
    c.FillPath(boiler, LinearGradient{2, 0, 30, 0, {{0, Shade(kSlate, 0.25f)}, {1, Shade(kSlate, -0.3f)}}});
    Path bands;
    bands.AddRect(2, 36, 28, 2).AddRect(2, 48, 28, 2);
    c.FillPath(bands, kStone);
    Path wheel;
    wheel.AddCircle(34, 44, 12);
    c.FillPath(wheel, Shade(kStone, -0.35f));
    Path hub;
    hub.AddCircle(34, 44, 9);
    c.FillPath(hub, Shade(kWoodLight, -0.1f));
    Path spokes;
    for (int i = 0; i < 4; ++i) {
        // The four spokes stand 90 degrees apart, and a frame adds 0.3927 radians, or 22.5
        // degrees. A fourth step would make 90 degrees and look like frame 0 again, so frames 0 to
        // 3 loop smoothly.
        const float a = static_cast<float>(i) * 1.5708f + static_cast<float>(frame) * 0.3927f;
        spokes.AddStroke({{34, 44}, {34 + 9 * std::cos(a), 44 + 9 * std::sin(a)}}, 2);
    }
    c.FillPath(spokes, Shade(kStone, -0.35f));
    Path axle;
    axle.AddCircle(34, 44, 2.5f);
    c.FillPath(axle, kSlate);
    return c;
}

// A door leaf of the shed's saw opening, planks on a frame.
Canvas SawmillDoor(bool left) {
    Canvas c(20, 44);
    Path leaf;
    leaf.AddRect(1, 1, 18, 42);
    c.FillPath(leaf, Shade(kWood, -0.1f));
    Path seams;
    // The seams at 7 and 13 divide the leaf, which runs from 1 to 19, into three planks of 6.
    for (float x : {7.0f, 13.0f})
        seams.AddStroke({{x, 2}, {x, 42}}, 1);
    seams.AddStroke({{2, 10}, {18, 10}}, 2).AddStroke({{2, 34}, {18, 34}}, 2);
    c.FillPath(seams, kWoodDark);
    Path hinge;
    // The hinges sit 1 pixel in from the leaf's outer edge: 2 to 5 on the left leaf, 15 to 18 on
    // the right.
    const float hx = left ? 2.0f : 15.0f;
    hinge.AddRect(hx, 8, 3, 4).AddRect(hx, 32, 3, 4);
    c.FillPath(hinge, kSlate);
    return c;
}

// The log the saw works through, its cut end towards the blade.
Canvas SawmillLog() {
    Canvas c(64, 16);
    Path log;
    log.AddRoundRect(2, 2, 60, 12, 5);
    c.FillPath(log, LinearGradient{0, 2, 0, 14, {{0, kBarkLight}, {1, kBark}}});
    Path end;
    // The cut end is at the right of the log, so whatever places this picture must have the blade
    // on that side.
    end.AddEllipse(57, 8, 4, 6);
    c.FillPath(end, kCut);
    Path ring;
    ring.AddEllipse(57, 8, 1.5f, 2.5f);
    c.FillPath(ring, Shade(kCut, -0.25f));
    return c;
}

void DrawSawmill(OutputFolder& out) {
    const std::string folder = "images/buildings/sawmill_work/stay/";
    WritePng(out, folder + "sawmill_work.png", Sawmill());
    for (int i = 0; i < 4; ++i)
        WritePng(out, folder + "motor_000" + std::to_string(i) + ".png", SawmillMotor(i));
    WritePng(out, folder + "door_left.png", SawmillDoor(true));
    WritePng(out, folder + "door_right.png", SawmillDoor(false));
    WritePng(out, folder + "wood_work.png", SawmillLog());
}

// ---- Resource producers.

// A pine with `notch` chops taken out of its trunk (0: untouched).
Canvas PineTree(int notch) {
    Canvas c(120, 180);
    // The tree's own seed is the same for each notch, so the pictures differ only in the cut and
    // the chips.
    const Path tree = Pine(60, 176, 170, 9);
    c.FillPath(tree, LinearGradient{20, 0, 100, 0, {{0, kLeafLight}, {0.45f, kLeaf}, {1, kLeafDark}}});
    Path trunk;
    trunk.AddRect(55, 140, 10, 36);
    c.FillPath(trunk, kBark);
    if (notch > 0) {
        Path cut;
        // The cut goes 2.5 deeper with each chop, to 7.5 of the trunk's 10 at notch 3. A notch of
        // 4 would go right through.
        const float depth = 2.5f * static_cast<float>(notch);
        cut.AddPolygon({{65, 160}, {65 - depth, 165}, {65, 170}});
        c.FillPath(cut, kCut);
        Path chips;
        for (int i = 0; i < notch * 3; ++i)
            chips.AddRect(68 + static_cast<float>(i % 5) * 5, 174 + static_cast<float>(i / 5) * 2, 3, 1.5f);
        c.FillPath(chips, kCut);
    }
    return c;
}

void DrawPine(OutputFolder& out) {
    const std::string folder = "images/resource_producers/pine_tree/";
    WritePng(out, folder + "pine_tree.png", PineTree(0));
    for (int i = 1; i <= 3; ++i)
        WritePng(out, folder + "pine_tree_0" + std::to_string(i) + ".png", PineTree(i));
    // The shadow is a picture of its own, since PineTree paints none.
    Canvas shadow(100, 30);
    Path ellipse;
    ellipse.AddEllipse(50, 15, 44, 10);
    shadow.Fill(Mask::FromPath(ellipse, 100, 30).Blurred(4), kBlack, 0.3f);
    WritePng(out, folder + "pine_tree_shadow.png", shadow);
    // The pine by the stream is the same tree under a name of its own.
    WritePng(out, "images/resource_producers/timber_pine/timber_pine.png", PineTree(0));
}

void DrawBush(OutputFolder& out) {
    Canvas c(100, 80);
    Path bush;
    Random random(23);
    for (int i = 0; i < 9; ++i) {
        const float r = random.Range(14, 22), y = random.Range(32, 56);
        bush.AddCircle(random.Range(24, 76), y, r);
    }
    c.Shadow(Mask::FromPath(bush, 100, 80), 4, 6, 5, WithAlpha(kBlack, 0.3f));
    // The gradient's centre lies up and to the left of the bush, and the shine on the berries is
    // moved the same way, so both seem lit from one side.
    c.FillPath(bush, RadialGradient{38, 28, 60, {{0, kLeafLight}, {0.6f, kLeaf}, {1, kLeafDark}}});
    Path berries, shine;
    for (int i = 0; i < 16; ++i) {
        const float x = random.Range(22, 78), y = random.Range(26, 62);
        berries.AddCircle(x, y, 3.2f);
        shine.AddCircle(x - 1, y - 1, 1);
    }
    c.FillPath(berries, kRuby);
    c.FillPath(shine, kWhite, 0.7f);
    WritePng(out, "images/resource_producers/fruits_bush/fruits_bush.png", c);
}

// A hill with gold showing in it; `dug` 0..3 stages of digging, 4 worked out.
Canvas GoldHill(int dug) {
    Canvas c(150, 100);
    Path hill;
    hill.AddPolygon({{4, 96}, {22, 56}, {48, 30}, {78, 18}, {104, 34}, {128, 58}, {146, 96}});
    c.Shadow(Mask::FromPath(hill, 150, 100), 6, 4, 5, WithAlpha(kBlack, 0.3f));
    c.FillPath(hill, LinearGradient{0, 18, 0, 96, {{0, Hex(0xa89a84)}, {1, Hex(0x6d604e)}}});
    c.Fill(Mask::FromPath(hill, 150, 100), [](float x, float y) {
        const float n = Fbm(x / 10, y / 10, 91, 3);
        // Only noise above 0.55 darkens the slope, which leaves blotches instead of an even grey.
        return WithAlpha(kBlack, std::max(0.0f, n - 0.55f) * 0.6f);
    });
    Path grass;
    grass.Append(GrassTufts(8, 40, 95, 8, 5));
    grass.Append(GrassTufts(110, 144, 95, 8, 6));
    c.FillPath(grass, kLeaf);
    if (dug > 0) {
        Path hole;
        // The radius is 13, 18 and 23 for stages 1 to 3. The worked-out hill, stage 4, is held at
        // the size of stage 3 by std::min.
        const float r = 8 + 5 * static_cast<float>(std::min(dug, 3));
        hole.AddEllipse(76, 72, r * 1.3f, r * 0.8f);
        c.FillPath(hole, Hex(0x3a2e22));
        Path heap;
        heap.AddEllipse(118, 88, 10 + 3 * static_cast<float>(std::min(dug, 3)), 6);
        c.FillPath(heap, kEarth);
    }
    if (dug < 4) {
        Path gold;
        // The generator starts again from the same seed on every call. The veins of a later stage
        // are thus the first ones of the stage before, in the same places, and digging only takes
        // some away.
        Random random(57);
        // This gives 9, 7, 5 and 3 veins for stages 0 to 3. Stage 4 would still give 1, which is
        // why the test above leaves it out.
        const int veins = 9 - 2 * dug;
        for (int i = 0; i < veins; ++i) {
            const float ry = random.Range(1.5f, 3), rx = random.Range(2, 4);
            const float y = random.Range(40, 80);
            gold.AddEllipse(random.Range(40, 112), y, rx, ry);
        }
        c.FillPath(gold, kGold);
        // The glow is added on top of the gold from a widened, blurred copy of the veins.
        c.Fill(Mask::FromPath(gold, 150, 100).Dilated(2).Blurred(2), kGoldLight, 0.5f, Blend::Add);
    }
    return c;
}

void DrawGoldHill(OutputFolder& out) {
    const std::string folder = "images/resource_producers/gold_hill/";
    WritePng(out, folder + "gold_hill.png", GoldHill(0));
    for (int i = 1; i <= 3; ++i)
        WritePng(out, folder + "gold_hill_0" + std::to_string(i) + ".png", GoldHill(i));
    WritePng(out, folder + "gold_hill_empty.png", GoldHill(4));
}

// Way points show only in the developer's view; layout anchors are read and removed before
// anything is drawn. Their pictures are plain marks of their size.
void DrawMarkers(OutputFolder& out) {
    // These file names end in the same "/path" and "/path_2" that ReadTrack looks for, so renaming
    // one means changing both places.
    for (const auto& [name, color] : {std::pair<const char*, Color>{"images/levels/path.png", kHorizonAmber},
                                      {"images/levels/path_2.png", kLeafLight}}) {
        Canvas dot(12, 12);
        Path p;
        p.AddCircle(6, 6, 5);
        dot.FillPath(p, color, 0.85f);
        WritePng(out, name, dot);
    }
    for (const char* name :
         {"queue_marker", "worker_icon", "building_progress", "info_panel_pos", "obstacle_path"}) {
        Canvas mark(8, 8);
        Path p;
        p.AddRect(3, 0, 2, 8);
        // The two bars cross at the centre of the 8 by 8 mark.
        p.AddRect(0, 3, 8, 2);
        mark.FillPath(p, kRuby);
        WritePng(out, std::string("images/buildings/anchors/") + name + ".png", mark);
    }
    for (const char* name : {"add_worker_button", "remove_worker_button", "buy_worker_button",
                             "buy_food_button", "buy_food_2_button", "buy_wood_button"}) {
        Canvas mark(40, 40);
        Path p;
        p.AddRoundRect(1, 1, 38, 38, 6);
        mark.FillPath(p, kRuby, 0.5f);
        WritePng(out, std::string("images/buildings/anchors/") + name + ".png", mark);
    }
}

} // namespace

// A level gets its ground only if it is listed here, and the number must match its folder under
// the sources. The braces fill GroundStyle in order: seed, grass, dark grass, pond, rocks. Seeds
// differ from level to level so that no two grounds share their patterns. The calls write to
// separate files and don't depend on one another's order.
void DrawLevelArt(OutputFolder& out, const std::string& sources) {
    DrawGround(out, sources, 0, {101, kGrass, kMoorGreen, true, false});
    DrawGround(out, sources, 1, {202, Hex(0x8aa35a), Hex(0x5d7440), false, true});
    DrawGround(out, sources, 2, {303, Hex(0x7fa452), Hex(0x55763c), true, false});
    DrawGround(out, sources, 3, {404, Hex(0x9aa85e), Hex(0x6b7a44), false, true});
    DrawGround(out, sources, 4, {505, Hex(0x6f9a50), Hex(0x4a6b3a), true, true});
    DrawGround(out, sources, 5, {606, Hex(0xa3a862), Hex(0x767a46), false, true});
    DrawGround(out, sources, 10, {1010, Hex(0x8c9a5c), Hex(0x66703f), false, true});
    DrawGround(out, sources, 12, {1212, Hex(0x86a058), Hex(0x5a7042), false, true});
    DrawGround(out, sources, 26, {2626, Hex(0x94a660), Hex(0x667546), false, true});
    DrawGround(out, sources, 40, {4040, Hex(0x7c9a5a), Hex(0x506a44), true, false});
    DrawGround(out, sources, 13, {1313, Hex(0x82a05c), Hex(0x587042), false, false});
    DrawGround(out, sources, 7, {707, Hex(0x8a9c58), Hex(0x5e6e42), false, true});
    DrawGround(out, sources, 11, {1111, Hex(0x93a05a), Hex(0x667444), false, true});
    DrawGround(out, sources, 15, {1515, Hex(0x8c9c5c), Hex(0x5f6c44), false, true});
    DrawGround(out, sources, 16, {1616, Hex(0x88a257), Hex(0x5b7341), true, false});
    DrawGround(out, sources, 20, {2020, Hex(0x7f9f56), Hex(0x56723e), true, false});
    DrawGround(out, sources, 24, {2424, Hex(0x8ea25a), Hex(0x607444), false, true});
    DrawGround(out, sources, 25, {2525, Hex(0x84a05a), Hex(0x587042), true, false});
    DrawGround(out, sources, 38, {3838, Hex(0x98a060), Hex(0x6a7048), false, true});
    DrawGround(out, sources, 39, {3939, Hex(0x8c9458), Hex(0x5c6240), false, true});
    DrawCamp(out);
    DrawSheriffHouse(out);
    DrawFallenTree(out);
    DrawFarm(out);
    DrawSawmill(out);
    DrawPine(out);
    DrawBush(out);
    DrawGoldHill(out);
    DrawMarkers(out);
}

} // namespace sampledata
