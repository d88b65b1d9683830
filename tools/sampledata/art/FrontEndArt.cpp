#include "sampledata/art/FrontEndArt.h"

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

enum class FrontEndLook { Normal, Over, Down };

const char* Suffix(FrontEndLook look) {
    return look == FrontEndLook::Over ? "_over" : (look == FrontEndLook::Down ? "_down" : "");
}

// A wooden plate with a gold rim, the look of the game's buttons; pressed, it sits a pixel
// lower and darker, hovered it glows.
Canvas FrontEndPlate(int w, int h, FrontEndLook look, float radius, const Color& wood = kWood) {
    Canvas c(w, h);
    const float shift = look == FrontEndLook::Down ? 1.0f : 0.0f;
    const float W = static_cast<float>(w), H = static_cast<float>(h);
    Path plate;
    plate.AddRoundRect(1 + shift, 1 + shift, W - 2 - shift, H - 2 - shift, radius);
    const Mask mask = Mask::FromPath(plate, w, h);
    const float light = look == FrontEndLook::Over ? 0.15f : (look == FrontEndLook::Down ? -0.3f : 0.0f);
    c.Fill(mask,
           LinearGradient{0, 0, 0, H, {{0, Shade(wood, light + 0.1f)}, {1, Shade(wood, light - 0.45f)}}});
    c.Fill(mask, [](float x, float y) {
        const float n = Fbm(x / 40, y / 3, 77, 4);
        return WithAlpha(Hex(0x1a0e06), std::max(0.0f, n - 0.5f) * 0.6f);
    });
    Path sheen;
    sheen.AddRoundRect(5 + shift, 3 + shift, W - 10 - shift, H * 0.3f, radius * 0.6f);
    c.FillPath(sheen, look == FrontEndLook::Down ? kBlack : kWhite, look == FrontEndLook::Down ? 0.2f : 0.1f);
    Path rim;
    rim.AddRoundRect(1 + shift, 1 + shift, W - 2 - shift, H - 2 - shift, radius);
    rim.AddRoundRect(3 + shift, 3 + shift, W - 6 - shift, H - 6 - shift, std::max(1.0f, radius - 2));
    const Mask rimMask = Mask::FromPath(rim, w, h, FillRule::EvenOdd);
    c.Fill(rimMask, LinearGradient{
                        0, 0, 0, H, {{0, look == FrontEndLook::Over ? kGoldLight : kGold}, {1, kGoldDeep}}});
    if (look == FrontEndLook::Over)
        c.Fill(rimMask.Blurred(3), kGold, 0.5f, Blend::Add);
    return c;
}

void Letter(Canvas& c, const std::u16string& text, int size, float cx, float baseline, const Color& color,
            const char* font = "LiberationSerif-Bold.ttf") {
    TextSetter setter(LiberationFont(font), size);
    if (!setter.Ok())
        return;
    const Mask glyphs = setter.Centered(text, cx, baseline);
    c.Fill(glyphs.Dilated(1).Blurred(1.5f), kBlack, 0.6f);
    c.Fill(glyphs, color);
}

void WriteLooks(OutputFolder& out, const std::string& name, int w, int h, float radius,
                const std::u16string& text, int textSize, const Color& wood = kWood) {
    for (FrontEndLook look : {FrontEndLook::Normal, FrontEndLook::Over, FrontEndLook::Down}) {
        Canvas c = FrontEndPlate(w, h, look, radius, wood);
        if (!text.empty()) {
            const float shift = look == FrontEndLook::Down ? 1.0f : 0.0f;
            Letter(c, text, textSize, static_cast<float>(w) / 2 + shift,
                   static_cast<float>(h) / 2 + static_cast<float>(textSize) * 0.35f + shift,
                   look == FrontEndLook::Over ? kGoldLight : kParchment);
        }
        WritePng(out, name + Suffix(look) + ".png", c);
    }
}

// Parchment with a soft noise and darker, worn edges.
void FrontEndParchment(Canvas& c, uint32_t seed) {
    const float W = static_cast<float>(c.Width()), H = static_cast<float>(c.Height());
    c.FillAll([&](float x, float y) {
        const float n = Fbm(x / 180, y / 180, seed, 5);
        const float fine = Fbm(x / 6, y / 6, seed + 1, 3);
        const float edge = std::min(std::min(x, W - x), std::min(y, H - y));
        const float wear = 1.0f - SmoothStep(0, 90, edge);
        Color base = Mix(kParchment, Hex(0xd8c08e), n * 0.8f + wear * 0.6f);
        return Shade(base, (fine - 0.5f) * 0.08f - wear * 0.25f);
    });
}

// --- The level map.

// A round enamel badge in a gold ring, the ground of every map icon; pressed, it sits a pixel
// lower and darker, hovered its ring glows.
Canvas Badge(const Color& enamel, FrontEndLook look) {
    const int S = 64;
    Canvas c(S, S);
    const float shift = look == FrontEndLook::Down ? 1.0f : 0.0f;
    Path disc;
    disc.AddCircle(32 + shift, 32 + shift, 27);
    c.Shadow(Mask::FromPath(disc, S, S), 1, 2, 3, WithAlpha(kBlack, 0.5f));
    const float light = look == FrontEndLook::Over ? 0.2f : (look == FrontEndLook::Down ? -0.25f : 0.0f);
    c.FillPath(disc, RadialGradient{26 + shift,
                                    22 + shift,
                                    34,
                                    {{0, Shade(enamel, light + 0.35f)},
                                     {0.6f, Shade(enamel, light)},
                                     {1, Shade(enamel, light - 0.45f)}}});
    Path ring;
    ring.AddCircle(32 + shift, 32 + shift, 27).AddCircle(32 + shift, 32 + shift, 23);
    c.Fill(Mask::FromPath(ring, S, S, FillRule::EvenOdd),
           LinearGradient{0, 5, 0, 59, {{0, kGoldLight}, {1, kGoldDeep}}});
    if (look == FrontEndLook::Over)
        c.Fill(Mask::FromPath(ring, S, S, FillRule::EvenOdd).Blurred(3), kGold, 0.6f, Blend::Add);
    return c;
}

// A level's stop on the road: its number on a ruby badge.
Canvas Medallion(int number, FrontEndLook look) {
    Canvas c = Badge(kRuby, look);
    const float shift = look == FrontEndLook::Down ? 1.0f : 0.0f;
    Letter(c,
           std::u16string(1, u'0' + static_cast<char16_t>(number % 10)).insert(0, number >= 10 ? u"1" : u""),
           26, 32 + shift, 42 + shift, kGoldLight);
    return c;
}

// The road's last stop, the trophy room: a gold cup with two handles on a deep blue badge, a
// small star struck on its bowl.
Canvas TrophyMedallion(FrontEndLook look) {
    const int S = 64;
    Canvas c = Badge(kDawnBlue, look);
    const float shift = look == FrontEndLook::Down ? 1.0f : 0.0f;
    Path cup;
    cup.AddPolygon({{20 + shift, 15 + shift},
                    {44 + shift, 15 + shift},
                    {42 + shift, 27 + shift},
                    {36 + shift, 34 + shift},
                    {28 + shift, 34 + shift},
                    {22 + shift, 27 + shift}});
    cup.AddStroke(
        Path::Quadratic({21 + shift, 18 + shift}, {12 + shift, 20 + shift}, {24 + shift, 29 + shift}), 2.5f);
    cup.AddStroke(
        Path::Quadratic({43 + shift, 18 + shift}, {52 + shift, 20 + shift}, {40 + shift, 29 + shift}), 2.5f);
    cup.AddRect(30 + shift, 33 + shift, 4, 7).AddRoundRect(24 + shift, 40 + shift, 16, 6, 2);
    const Mask mask = Mask::FromPath(cup, S, S);
    c.Fill(mask.Dilated(1).Blurred(1.2f), kBlack, 0.55f);
    const Color top = look == FrontEndLook::Over ? kGoldLight : Shade(kGoldLight, -0.05f);
    c.Fill(mask, LinearGradient{18 + shift, 0, 46 + shift, 0, {{0, kGoldDeep}, {0.4f, top}, {1, kGoldDeep}}});
    std::vector<Vec2> points;
    for (int i = 0; i < 10; ++i) {
        const float angle = (static_cast<float>(i) * 36.0f - 90.0f) * 3.14159265f / 180.0f;
        const float r = i % 2 == 0 ? 4.5f : 1.9f;
        points.push_back({32 + shift + r * std::cos(angle), 23 + shift + r * std::sin(angle)});
    }
    Path star;
    star.AddPolygon(points);
    c.FillPath(star, kGoldDeep);
    return c;
}

Canvas Flag(FrontEndLook look) {
    const int S = 64;
    Canvas c(S, S);
    const float shift = look == FrontEndLook::Down ? 1.0f : 0.0f;
    Path base;
    base.AddEllipse(32 + shift, 56 + shift, 16, 5);
    c.FillPath(base, kBlack, 0.35f);
    Path pole;
    pole.AddRect(20 + shift, 6 + shift, 4, 50);
    c.FillPath(pole, LinearGradient{20, 0, 24, 0, {{0, kWoodLight}, {1, kWoodDark}}});
    Path cloth;
    std::vector<Vec2> points;
    for (int i = 0; i <= 12; ++i) {
        const float t = static_cast<float>(i) / 12;
        points.push_back({24 + 34 * t + shift, 8 + 3 * std::sin(t * 6.28f) + shift});
    }
    for (int i = 12; i >= 0; --i) {
        const float t = static_cast<float>(i) / 12;
        points.push_back({24 + 34 * t + shift, 30 - 8 * t + 3 * std::sin(t * 6.28f + 0.6f) + shift});
    }
    cloth.AddPolygon(points);
    const float light = look == FrontEndLook::Over ? 0.25f : (look == FrontEndLook::Down ? -0.2f : 0.0f);
    c.FillPath(cloth, LinearGradient{
                          24, 0, 58, 0, {{0, Shade(kRuby, light + 0.1f)}, {1, Shade(kRuby, light - 0.3f)}}});
    Path knob;
    knob.AddCircle(22 + shift, 6 + shift, 3.5f);
    c.FillPath(knob, look == FrontEndLook::Over ? kGoldLight : kGold);
    if (look == FrontEndLook::Over)
        c.Fill(Mask::FromPath(cloth, S, S).Blurred(4), kGold, 0.4f, Blend::Add);
    return c;
}

Canvas Locked() {
    const int S = 64;
    Canvas c(S, S);
    Path disc;
    disc.AddCircle(32, 32, 25);
    c.Shadow(Mask::FromPath(disc, S, S), 1, 2, 3, WithAlpha(kBlack, 0.4f));
    c.FillPath(disc, RadialGradient{26, 22, 32, {{0, Hex(0x9a958a)}, {1, Hex(0x5a564e)}}});
    Path shackle;
    shackle.AddStroke(Path::Quadratic({25, 32}, {32, 12}, {39, 32}), 4);
    c.FillPath(shackle, Hex(0x2e2b26));
    Path body;
    body.AddRoundRect(22, 30, 20, 16, 3);
    c.FillPath(body, Hex(0x3a3631));
    Path hole;
    hole.AddCircle(32, 37, 2.5f).AddRect(31, 37, 2, 5);
    c.FillPath(hole, Hex(0x9a958a));
    return c;
}

Canvas FrontEndStar(bool won) {
    const int S = 26;
    Canvas c(S, S);
    std::vector<Vec2> points;
    for (int i = 0; i < 10; ++i) {
        const float angle = (static_cast<float>(i) * 36.0f - 90.0f) * 3.14159265f / 180.0f;
        const float r = i % 2 == 0 ? 12.0f : 5.2f;
        points.push_back({13 + r * std::cos(angle), 13.5f + r * std::sin(angle)});
    }
    Path star;
    star.AddPolygon(points);
    const Mask mask = Mask::FromPath(star, S, S);
    c.Fill(mask.Dilated(1).Blurred(1), kBlack, 0.55f);
    if (won)
        c.Fill(mask, RadialGradient{11, 9, 14, {{0, kGoldLight}, {0.5f, kGold}, {1, kGoldDeep}}});
    else
        c.Fill(mask, RadialGradient{11, 9, 14, {{0, Hex(0x8c8880)}, {1, Hex(0x4c4942)}}});
    return c;
}

// The level map centres the arrow 80 pixels above the flag and the flag's hint bubble starts
// 55 above it: the arrow is short enough to end above the bubble.
Canvas Arrow() {
    const int w = 40, h = 44;
    Canvas c(w, h);
    Path arrow;
    arrow.AddPolygon({{13, 2}, {27, 2}, {27, 22}, {38, 22}, {20, 42}, {2, 22}, {13, 22}});
    const Mask mask = Mask::FromPath(arrow, w, h);
    c.Fill(mask.Dilated(2).Blurred(1.5f), kBlack, 0.6f);
    c.Fill(mask, LinearGradient{0, 0, 0, 44, {{0, kGoldLight}, {0.5f, kGold}, {1, Hex(0xd07a20)}}});
    return c;
}

Canvas LevelMap() {
    Canvas c(1280, 768);
    FrontEndParchment(c, 301);
    const int W = 1280, H = 768;
    // Land: a river from the north-east down to the south-west, hills and woods. It keeps off the
    // stops, their stars and the flag: below the compass rose, between the fifth and sixth stops
    // and south of the first two.
    Path river;
    river.AddTaperedStroke(Path::Cubic({1280, 80}, {1150, 260}, {980, 320}, {880, 430}, 40), 10, 30);
    river.AddTaperedStroke(Path::Cubic({880, 430}, {780, 480}, {660, 600}, {560, 640}, 40), 30, 38);
    river.AddTaperedStroke(Path::Cubic({560, 640}, {440, 690}, {240, 720}, {0, 730}, 40), 38, 44);
    c.FillPath(river, Hex(0x6f93a8), 0.75f);
    c.Fill(Mask::FromPath(river, W, H).Dilated(2), Hex(0x3d5666), 0.35f);
    for (int i = 0; i < 6; ++i) {
        const float x = 120.0f + static_cast<float>(i) * 210.0f;
        const float y = i % 2 == 0 ? 120.0f : 240.0f;
        Path hill;
        hill.AddStroke(Path::Quadratic({x - 60, y + 20}, {x, y - 40}, {x + 60, y + 20}), 3);
        c.FillPath(hill, kEarth, 0.7f);
    }
    Random scatter(77);
    Path woods;
    for (int i = 0; i < 70; ++i) {
        const float x = scatter.Range(40, 1240), y = scatter.Range(60, 740);
        bool nearIcon = false;
        for (const MapPoint& p : kLevelIconPoints)
            nearIcon = nearIcon || std::hypot(p.x - x, p.y - y) < 70;
        if (!nearIcon)
            woods.Append(Pine(x, y, scatter.Range(22, 36), static_cast<uint32_t>(i)));
    }
    c.FillPath(woods, kMoorDark, 0.8f);
    // The road between the icons, in ink dashes.
    Path road;
    for (size_t i = 0; i + 1 < std::size(kLevelIconPoints); ++i) {
        const MapPoint a = kLevelIconPoints[i], b = kLevelIconPoints[i + 1];
        const float length = std::hypot(b.x - a.x, b.y - a.y);
        for (float t = 40; t < length - 40; t += 16) {
            const float x = a.x + (b.x - a.x) * t / length, y = a.y + (b.y - a.y) * t / length;
            road.AddCircle(x, y, 3);
        }
    }
    c.FillPath(road, kInk, 0.7f);
    // The compass rose, top right inside the band the 1024-wide screen shows.
    Path rose;
    rose.AddPolygon({{1060, 120}, {1070, 160}, {1060, 200}, {1050, 160}});
    rose.AddPolygon({{1020, 160}, {1060, 150}, {1100, 160}, {1060, 170}});
    c.FillPath(rose, kInk, 0.6f);
    Letter(c, u"N", 18, 1060, 114, kInk);
    // A dark band at the top under the title.
    c.FillAll([](float, float y) { return WithAlpha(kInk, 0.35f * (1.0f - SmoothStep(0, 70, y))); });
    return c;
}

void DrawLevelMap(OutputFolder& out) {
    WriteJpeg(out, "images/select_level/map.jpg", LevelMap(), 90);
    for (int k = 1; k < static_cast<int>(std::size(kLevelIconPoints)); ++k)
        for (FrontEndLook look : {FrontEndLook::Normal, FrontEndLook::Over, FrontEndLook::Down})
            WritePng(out, "images/select_level/level_icon_" + std::to_string(k) + Suffix(look) + ".png",
                     Medallion(k, look));
    for (FrontEndLook look : {FrontEndLook::Normal, FrontEndLook::Over, FrontEndLook::Down})
        WritePng(out, std::string("images/select_level/trophy_icon") + Suffix(look) + ".png",
                 TrophyMedallion(look));
    for (FrontEndLook look : {FrontEndLook::Normal, FrontEndLook::Over, FrontEndLook::Down})
        WritePng(out, std::string("images/select_level/flag") + Suffix(look) + ".png", Flag(look));
    WritePng(out, "images/select_level/level_unavailable_icon.png", Locked());
    WritePng(out, "images/select_level/star.png", FrontEndStar(true));
    WritePng(out, "images/select_level/star_02.png", FrontEndStar(false));
    WritePng(out, "images/dialogs/arrow_tutorial.png", Arrow());
    WriteLooks(out, "images/select_level/button_back", 150, 44, 10, u"", 0);
    WriteLooks(out, "images/credits/button_back", 150, 44, 10, u"", 0, kWoodDark);
}

// The info panels of hint bubbles and of the buildings', persons' and producers' resource
// lines: left end, middle, right end, in one to four rows (26, 44, 62 and 82 high, the heights
// the game lays the rows out in).
void DrawInfoPanel(OutputFolder& out) {
    const int heights[4] = {26, 44, 62, 82};
    for (int rows = 1; rows <= 4; ++rows) {
        const int H = heights[rows - 1];
        const float h = static_cast<float>(H);
        auto piece = [&](int w, float left, float right, const std::string& name) {
            Canvas c(w, H);
            Path shape;
            const float W = static_cast<float>(w);
            if (left > 0)
                shape.AddRoundRect(1, 1, W + 12, h - 2, 8);
            else if (right > 0)
                shape.AddRoundRect(-12, 1, W + 11, h - 2, 8);
            else
                shape.AddRect(0, 1, W, h - 2);
            c.FillPath(shape, WithAlpha(Hex(0x1c120a), 0.85f));
            Path inner;
            if (left > 0)
                inner.AddRoundRect(3, 3, W + 12, h - 6, 6);
            else if (right > 0)
                inner.AddRoundRect(-12, 3, W + 9, h - 6, 6);
            else
                inner.AddRect(0, 3, W, h - 6);
            Mask rim = Mask::FromPath(shape, w, H);
            rim.Subtract(Mask::FromPath(inner, w, H));
            c.Fill(rim, kGold, 0.9f);
            WritePng(out,
                     "images/hud/info_panels/resources_dialog_0" + std::to_string(rows) + "_" + name + ".png",
                     c);
        };
        piece(10, 1, 0, "left");
        piece(8, 0, 0, "middle");
        piece(10, 0, 1, "right");
    }
}

// --- The trophy room.

// The room's scene stands as its files place it on either screen, which shows x 0 to 1024 of it
// or x 0 to 1280, with the back button centred under it at x 512 or x 640: a panelled wall and a
// floor from edge to edge of the wider screen, and on it a display cabinet (kTrophyCabinet)
// centred on x 576, half way between the two screens' middles, whole on the narrower screen
// with a margin and wide enough to stand over the back button on both. The cabinet keeps the
// settlement's keepsakes (a sack of gold, a bundle of logs, a sheaf of wheat, a lantern, the
// founders' map and an axe) and, on its bottom shelf, a brass plaque with the settlement's
// thanks: the room is the road's last stop, open only once every level before it has a result,
// so it tells the player the campaign is over. Nothing in it tells a level's result: the room
// cannot know the stars won.
// The cabinet and what it holds are drawn on a layer of the narrower screen's size, as they
// would stand centred on it, and the layer is set on the room where the cabinet stands.
constexpr float kCabinetLeft = 96.0f;
constexpr float kCabinetRight = 928.0f;
constexpr float kCabinetTop = 96.0f;
constexpr float kCabinetBottom = 648.0f;
constexpr int kCabinetLayerShift = 64;
static_assert(kCabinetLeft + kCabinetLayerShift == kTrophyCabinet.left &&
              kCabinetRight + kCabinetLayerShift == kTrophyCabinet.right &&
              kCabinetTop == kTrophyCabinet.top && kCabinetBottom == kTrophyCabinet.bottom);
static_assert(kTrophyCabinet.left + kTrophyCabinet.right == 512.0f + 640.0f,
              "centred between the two screens' middles");

void Keepsakes(Canvas& c) {
    // Top shelf (standing on y 250): a sack of gold, the lantern, a bundle of logs.
    Path sack;
    sack.AddEllipse(250, 214, 46, 38).AddPolygon({{228, 180}, {272, 180}, {262, 166}, {238, 166}});
    c.FillPath(sack, LinearGradient{204, 0, 296, 0, {{0, Hex(0x8a6a3a)}, {1, Hex(0x5a4424)}}});
    for (int i = 0; i < 5; ++i) {
        Path nugget;
        nugget.AddCircle(232 + static_cast<float>(i) * 9, 176 - static_cast<float>(i % 2) * 6, 7);
        c.FillPath(nugget, LinearGradient{0, 168, 0, 184, {{0, kGoldLight}, {1, kGoldDeep}}});
    }
    Path lantern;
    lantern.AddRoundRect(488, 170, 48, 72, 6);
    c.FillPath(lantern, kSlate);
    Path glass;
    glass.AddRoundRect(496, 180, 32, 50, 4);
    c.FillPath(glass, LinearGradient{0, 180, 0, 230, {{0, kGoldLight}, {1, kLamp}}});
    Path handle;
    handle.AddStroke(Path::Quadratic({494, 170}, {512, 140}, {530, 170}), 4);
    c.FillPath(handle, kSlate);
    for (int i = 0; i < 3; ++i) {
        Path log;
        log.AddRoundRect(700 + static_cast<float>(i % 2) * 20, 214 - static_cast<float>(i) * 18, 120, 20, 9);
        c.FillPath(log, LinearGradient{0, 200, 0, 236, {{0, kWoodLight}, {1, kWood}}});
        Path end;
        end.AddEllipse(700 + static_cast<float>(i % 2) * 20 + 114, 224 - static_cast<float>(i) * 18, 7, 10);
        c.FillPath(end, Hex(0xd8b07a));
    }
    // Middle shelf (standing on y 430): a sheaf of wheat and an axe across two pegs.
    for (int i = -4; i <= 4; ++i) {
        Path stalk;
        stalk.AddStroke({{300, 430}, {300 + static_cast<float>(i) * 9, 340}}, 3);
        c.FillPath(stalk, Hex(0xc8a048));
        Path ear;
        ear.AddEllipse(300 + static_cast<float>(i) * 9.5f, 334, 5, 14);
        c.FillPath(ear, Hex(0xe0bc5c));
    }
    Path tie;
    tie.AddRect(288, 396, 24, 6);
    c.FillPath(tie, kRuby);
    Path haft;
    haft.AddStroke({{600, 404}, {800, 372}}, 8);
    c.FillPath(haft, kWoodLight);
    Path blade;
    blade.AddPolygon({{776, 352}, {820, 340}, {830, 392}, {790, 392}});
    c.FillPath(blade, LinearGradient{0, 340, 0, 392, {{0, Hex(0xd8dce4)}, {1, Hex(0x7a7e88)}}});
    // Beside them, between the wheat and the axe: the founders' map, rolled open on a stand.
    Path stand;
    stand.AddRect(396, 384, 152, 46);
    c.FillPath(stand, kWoodDark);
    Path map;
    map.AddRect(380, 300, 184, 96);
    c.FillPath(map, kParchment);
    Path road;
    road.AddStroke({{396, 380}, {436, 344}, {480, 364}, {516, 324}, {550, 316}}, 3);
    c.FillPath(road, kRuby);
    for (const Vec2 at : {Vec2{396, 380}, Vec2{480, 364}, Vec2{550, 316}}) {
        Path stop;
        stop.AddCircle(at.x, at.y, 5);
        c.FillPath(stop, kInk);
    }
}

// Bottom shelf (standing on y 610): a brass plaque on a dark board, leaning on the cabinet's
// back, engraved with the settlement's thanks. It names no result: only that the road has been
// travelled to its end, which is all its stop asks.
void ThanksPlaque(Canvas& c) {
    constexpr float cx = (kCabinetLeft + kCabinetRight) / 2;
    Path board;
    board.AddRoundRect(cx - 300, 452, 600, 158, 10);
    c.Shadow(Mask::FromPath(board, c.Width(), c.Height()), 0, 6, 8, WithAlpha(kBlack, 0.6f));
    c.FillPath(board, LinearGradient{0, 452, 0, 610, {{0, Hex(0x4a2e18)}, {1, Hex(0x2c1a0c)}}});
    Path brass;
    brass.AddRoundRect(cx - 280, 466, 560, 130, 6);
    c.FillPath(brass, LinearGradient{0, 466, 0, 596, {{0, kGoldLight}, {0.45f, kGold}, {1, kGoldDeep}}});
    Path bevel;
    bevel.AddRoundRect(cx - 280, 466, 560, 130, 6);
    bevel.AddRoundRect(cx - 274, 472, 548, 118, 4);
    c.Fill(Mask::FromPath(bevel, c.Width(), c.Height(), FillRule::EvenOdd), kGoldDeep, 0.7f);
    Path screws;
    for (const float x : {cx - 264, cx + 264})
        for (const float y : {482.0f, 580.0f})
            screws.AddCircle(x, y, 4);
    c.FillPath(screws, Hex(0x6a5024));
    // Engraved: dark ink with a light edge below, as a cut in the metal catches the lamp.
    const Color engraving = Hex(0x3a2810);
    auto engrave = [&](const std::u16string& text, const char* font, int size, float baseline) {
        TextSetter setter(LiberationFont(font), size);
        if (!setter.Ok())
            return;
        const Mask glyphs = setter.Centered(text, cx, baseline);
        c.Fill(setter.Centered(text, cx, baseline + 1), kGoldLight, 0.8f);
        c.Fill(glyphs, engraving);
    };
    engrave(u"WITH THE THANKS OF RAVENMOOR", "LiberationSerif-Bold.ttf", 24, 503);
    Path rule;
    rule.AddRect(cx - 150, 513, 300, 2);
    c.FillPath(rule, engraving, 0.8f);
    engrave(u"to the keeper who led our settlers from the first camp", "LiberationSerif-Italic.ttf", 19, 539);
    engrave(u"to the last stop of the road.", "LiberationSerif-Italic.ttf", 19, 561);
    engrave(u"The campaign is over.", "LiberationSerif-Bold.ttf", 19, 583);
}

Canvas TrophyRoomBack() {
    Canvas c(1280, 768);
    // Panelled wall, warm lamplight on the cabinet, a floor at the bottom.
    c.FillAll([](float x, float y) {
        const float plank = std::fmod(x + 80.0f, 160.0f) < 4.0f ? 0.35f : 0.0f;
        const float grain = Fbm(x / 30, y / 220, 401, 4);
        Color wall = Mix(kWoodDark, kWood, grain * 0.7f);
        wall = Shade(wall, -plank);
        const float glow = std::exp(-((x - 576) * (x - 576) / 600000.0f + (y - 300) * (y - 300) / 120000.0f));
        return Shade(wall, glow * 0.3f - 0.25f);
    });
    Path floor;
    floor.AddRect(0, 660, 1280, 108);
    c.FillPath(floor, LinearGradient{0, 660, 0, 768, {{0, Hex(0x3a2414)}, {1, Hex(0x1c120a)}}});
    // The cabinet: its frame, its dark back and three shelves inside it.
    Canvas layer(1024, 768);
    Path cabinet;
    cabinet.AddRoundRect(kCabinetLeft, kCabinetTop, kCabinetRight - kCabinetLeft,
                         kCabinetBottom - kCabinetTop, 10);
    layer.Shadow(Mask::FromPath(cabinet, 1024, 768), 0, 10, 14, WithAlpha(kBlack, 0.6f));
    layer.FillPath(
        cabinet,
        LinearGradient{
            kCabinetLeft, 0, kCabinetRight, 0, {{0, kWoodDark}, {0.5f, kWoodLight}, {1, kWoodDark}}});
    Path inside;
    inside.AddRect(kCabinetLeft + 20, kCabinetTop + 24, kCabinetRight - kCabinetLeft - 40,
                   kCabinetBottom - kCabinetTop - 44);
    layer.FillPath(
        inside, LinearGradient{0, kCabinetTop, 0, kCabinetBottom, {{0, Hex(0x3a2616)}, {1, Hex(0x24160c)}}});
    for (const float y : {250.0f, 430.0f, 610.0f}) {
        Path shelf;
        shelf.AddRect(kCabinetLeft + 20, y, kCabinetRight - kCabinetLeft - 40, 14);
        layer.Shadow(Mask::FromPath(shelf, 1024, 768), 0, 6, 6, WithAlpha(kBlack, 0.5f));
        layer.FillPath(shelf, LinearGradient{0, y, 0, y + 14, {{0, kWoodLight}, {1, kWoodDark}}});
    }
    Keepsakes(layer);
    ThanksPlaque(layer);
    c.Draw(layer, kCabinetLayerShift, 0);
    // A dark vignette towards the ceiling and the floor.
    c.FillAll([](float, float y) {
        const float dy = (y - 384) / 480;
        return WithAlpha(kBlack, Clamp01(dy * dy * 1.6f - 0.1f) * 0.8f);
    });
    return c;
}

Canvas Sparkle() {
    Canvas c(40, 40);
    Path cross;
    cross.AddPolygon({{20, 0}, {23, 17}, {40, 20}, {23, 23}, {20, 40}, {17, 23}, {0, 20}, {17, 17}});
    c.Fill(Mask::FromPath(cross, 40, 40).Blurred(1), kGoldLight);
    return c;
}

void DrawTrophyRoom(OutputFolder& out) {
    WriteJpeg(out, "images/trophy_room/room.jpg", TrophyRoomBack(), 90);
    WritePng(out, "images/trophy_room/sparkle.png", Sparkle());
}

// --- The credits scene: the settlement at dusk, a dark band for the lines, a signpost.

void DrawCredits(OutputFolder& out, const Canvas& skyline) {
    Canvas c = skyline;
    c.FillAll([](float, float y) { return WithAlpha(kNight, 0.25f + 0.2f * SmoothStep(0, 768, y)); });
    // A dark band from top to bottom behind the lines (x 65 to 525), edged in gold.
    Path band;
    band.AddRect(65, -10, 460, 788);
    c.Shadow(Mask::FromPath(band, 1280, 768), 6, 0, 12, WithAlpha(kBlack, 0.6f));
    c.FillPath(band, LinearGradient{65,
                                    0,
                                    525,
                                    0,
                                    {{0, WithAlpha(Hex(0x120c08), 0.9f)},
                                     {0.5f, WithAlpha(Hex(0x24180e), 0.85f)},
                                     {1, WithAlpha(Hex(0x120c08), 0.9f)}}});
    c.FillAll([](float x, float y) {
        if (x < 65 || x >= 525)
            return WithAlpha(kBlack, 0.0f);
        return WithAlpha(Hex(0x3a2616), 0.35f * Fbm(x / 30, y / 200, 556, 4));
    });
    Path edges;
    edges.AddRect(65, 0, 3, 768).AddRect(522, 0, 3, 768);
    c.FillPath(edges, LinearGradient{0, 0, 0, 768, {{0, kGoldDeep}, {0.5f, kGold}, {1, kGoldDeep}}});
    WriteJpeg(out, "images/credits/credits_back.jpg", c, 90);

    for (FrontEndLook look : {FrontEndLook::Normal, FrontEndLook::Over}) {
        Canvas sign(220, 180);
        Path post;
        post.AddRect(100, 60, 14, 120);
        sign.FillPath(post, LinearGradient{100, 0, 114, 0, {{0, kWoodLight}, {1, kWoodDark}}});
        Canvas board = FrontEndPlate(200, 70, look, 8, kWood);
        sign.Draw(board, 10, 10);
        Letter(sign, u"Our studio", 22, 110, 52, look == FrontEndLook::Over ? kGoldLight : kParchment);
        WritePng(out, std::string("images/credits/studio_site") + Suffix(look) + ".png", sign);
    }
}

// --- The town's navigation buttons.

void DrawTownButtons(OutputFolder& out) {
    WriteLooks(out, "images/town_hud/button_play", 220, 72, 18, u"Play", 34);
    // The players button hangs 29 pixels above the top of the screen until pointed at, its
    // lower edge in view; the line naming the player hangs 62 below its top (the baseline), so
    // the plate is no deeper than 34 and its label shows once it has slid down.
    for (FrontEndLook look : {FrontEndLook::Normal, FrontEndLook::Over, FrontEndLook::Down}) {
        Canvas c = FrontEndPlate(200, 34, look, 10, kWood);
        const float shift = look == FrontEndLook::Down ? 1.0f : 0.0f;
        Letter(c, u"Players", 20, 100 + shift, 17.0f + 20 * 0.35f + shift,
               look == FrontEndLook::Over ? kGoldLight : kParchment);
        WritePng(out, std::string("images/town_hud/button_profiles") + Suffix(look) + ".png", c);
    }
    WriteLooks(out, "images/town_hud/button_menu", 180, 56, 12, u"", 0);
    WriteLooks(out, "images/town_hud/more_games", 150, 44, 10, u"Credits", 22, kWoodDark);
    WriteLooks(out, "images/town_hud/panel_map", 150, 44, 10, u"Map", 22, kWoodDark);
}

} // namespace

void DrawFrontEndArt(OutputFolder& out, const Canvas& skyline) {
    DrawLevelMap(out);
    DrawInfoPanel(out);
    DrawTrophyRoom(out);
    DrawCredits(out, skyline);
    DrawTownButtons(out);
}

} // namespace sampledata
