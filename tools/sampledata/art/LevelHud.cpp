#include "sampledata/art/LevelHud.h"

#include <cmath>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "sampledata/art/ArtOutput.h"
#include "sampledata/art/Palette.h"
#include "sampledata/raster/Canvas.h"
#include "sampledata/raster/Mask.h"
#include "sampledata/raster/Noise.h"
#include "sampledata/raster/Path.h"
#include "sampledata/raster/TextSetter.h"

namespace sampledata {

namespace {

using namespace palette;

constexpr float kHudPi = 3.14159265358979f;
const Color kHudLeaf = Hex(0x3f7a3a), kHudLeafLight = Hex(0x7fae4e);
const Color kHudBarkLight = Hex(0x8a603a), kHudCut = Hex(0xe0b97a);
const Color kHudCoal = Hex(0x2b2b30);

Vec2 HudPolar(Vec2 c, float r, float degrees) {
    const float a = degrees * kHudPi / 180.0f;
    return Vec2{c.x + r * std::cos(a), c.y + r * std::sin(a)};
}

Canvas ResourceIcon(const std::string& resource, int size) {
    Canvas c(size, size);
    const float s = static_cast<float>(size) / 24.0f;
    const Affine scale = Affine::Scale(s, s);
    Path shape, detail;
    Color fill = kGold, line = kGoldDeep;
    if (resource == "gold") {
        for (int i = 0; i < 3; ++i)
            shape.AddEllipse(12, 18 - static_cast<float>(i) * 4, 8, 3.5f);
        detail.AddEllipse(12, 10, 5, 1.6f);
    } else if (resource == "food") {
        shape.AddCircle(12, 14, 8);
        detail.AddTaperedStroke({{12, 7}, {14, 2}}, 2, 1);
        detail.AddEllipse(17, 5, 3.5f, 1.8f);
        fill = kRuby;
        line = kHudLeaf;
    } else if (resource == "wood") {
        shape.AddRoundRect(2, 8, 20, 10, 5);
        detail.AddEllipse(19, 13, 3.5f, 4.5f);
        fill = kHudBarkLight;
        line = kHudCut;
    } else if (resource == "coal") {
        shape.AddPolygon({{4, 18}, {6, 9}, {12, 5}, {19, 8}, {21, 17}, {14, 21}});
        detail.AddPolygon({{9, 10}, {13, 8}, {12, 13}});
        fill = kHudCoal;
        line = Hex(0x6a6a78);
    }
    c.Shadow(Mask::FromPath(shape.Transformed(scale), size, size), 1, 1.5f, 1, WithAlpha(kBlack, 0.5f));
    c.FillPath(shape.Transformed(scale), fill);
    c.FillPath(detail.Transformed(scale), line);
    return c;
}

Canvas FaceIcon(int size, const Color& hat, const Color& hair, bool bonnet) {
    Canvas c(size, size);
    const float s = static_cast<float>(size) / 24.0f;
    const Affine scale = Affine::Scale(s, s);
    Path shoulders, head, hatPath, eyes;
    shoulders.AddEllipse(12, 24, 10, 6);
    head.AddCircle(12, 12, 6);
    if (bonnet)
        hatPath.AddEllipse(12, 9, 7.5f, 6);
    else {
        hatPath.AddEllipse(12, 7.5f, 10, 2);
        hatPath.AddRoundRect(7, 1, 10, 7, 2);
    }
    eyes.AddCircle(10, 12.5f, 0.9f);
    eyes.AddCircle(14, 12.5f, 0.9f);
    c.FillPath(shoulders.Transformed(scale), hair);
    c.FillPath(head.Transformed(scale), Hex(0xe6b894));
    c.FillPath(hatPath.Transformed(scale), hat);
    c.FillPath(eyes.Transformed(scale), kInk);
    return c;
}

Canvas Plank(int w, int h, uint32_t seed) {
    Canvas c(w, h);
    Path board;
    board.AddRoundRect(1, 1, static_cast<float>(w) - 2, static_cast<float>(h) - 2, std::min(8.0f, h / 3.0f));
    c.Fill(Mask::FromPath(board, w, h), [&](float x, float y) {
        const float grain = Fbm(x / 60, y / 3, seed, 4);
        return Mix(kWoodDark, kWood, grain);
    });
    Path trim;
    trim.AddRect(3, 3, static_cast<float>(w) - 6, 2);
    c.FillPath(trim, kWoodLight, 0.7f);
    return c;
}

void Text(Canvas& c, const std::u16string& text, int size, float cx, float baseline, const Color& color) {
    TextSetter setter(LiberationFont("LiberationSerif-Bold.ttf"), size);
    if (!setter.Ok())
        return;
    const Mask glyphs = setter.Centered(text, cx, baseline);
    c.Fill(glyphs.Dilated(1).Blurred(1.5f), kBlack, 0.6f);
    c.Fill(glyphs, color);
}

void DrawHud(OutputFolder& out) {
    // The bottom bar, one per logical width.
    for (const auto& [name, width] :
         {std::pair<const char*, int>{"images/hud/hud.png", 1024}, {"images/hud/hud_1280.png", 1280}}) {
        Canvas bar(width, 64);
        bar.Draw(Plank(width, 58, 3), 0, 6);
        // The goals' panel: a dark inset along the whole bar up to the menu button (90 wide at
        // the right edge), so that every goal entry, light text on it, stands inside it however
        // many there are.
        Path label;
        label.AddRoundRect(4, 12, static_cast<float>(width - 4 - 100), 48, 10);
        bar.FillPath(label, kWoodDark, 0.85f);
        WritePng(out, name, bar);
    }
    // The resource panel: a plaque along the top with the four resources and the workers at
    // the points where their counters stand.
    {
        Canvas panel(1024, 52);
        panel.Draw(Plank(400, 46, 4), 318, 2);
        const std::pair<const char*, float> icons[] = {
            {"coal", 345}, {"food", 425}, {"gold", 501}, {"wood", 579}};
        for (const auto& [resource, x] : icons)
            panel.Draw(ResourceIcon(resource, 24), static_cast<int>(x) - 12, 11);
        panel.Draw(FaceIcon(24, kWoodDark, Hex(0x4f6f9a), false), 630, 11);
        WritePng(out, "images/hud/resources_panel.png", panel);
    }
    // The hard-mode clock on the left edge: a post, the sand of time, the glass over it, the
    // marks of the gold and silver times and the frost of the frozen clock. The level draws
    // them at fixed places, some a few pixels left of the screen's edge (the post at x 0, the
    // sand at 4, the glass at -5, the marks at -2, the frost at -11), and the medals centred at
    // x 54: each picture keeps its visible part between x 1 and 37 on screen, so the whole
    // clock shows and the medals hang beside it, on either screen width.
    {
        Canvas back(40, 160);
        back.Draw(Plank(34, 156, 6), 2, 2);
        WritePng(out, "images/hud/time_panel_back.png", back);
        Canvas sand(28, 112);
        sand.FillAll(LinearGradient{0, 0, 0, 112, {{0, kSunGold}, {1, kHorizonAmber}}});
        WritePng(out, "images/hud/time_panel.png", sand);
        Canvas glass(44, 160);
        Path frame;
        frame.AddRoundRect(6, 14, 36, 126, 8);
        Path inner;
        inner.AddRoundRect(9, 19, 30, 116, 6);
        glass.Fill(Mask::FromPath(frame, 44, 160), kGoldDeep);
        glass.Fill(Mask::FromPath(inner, 44, 160), kBlack, 1.0f, Blend::Erase);
        Path shine;
        shine.AddRoundRect(12, 24, 4, 100, 2);
        glass.FillPath(shine, kWhite, 0.25f);
        WritePng(out, "images/hud/time_panel_over.png", glass);
        Canvas stick(36, 6);
        Path mark;
        mark.AddRoundRect(6, 1, 28, 4, 2);
        stick.FillPath(mark, kRuby);
        WritePng(out, "images/hud/time_stick.png", stick);
        Canvas frost(48, 140);
        frost.FillAll([](float x, float y) {
            if (x < 15.0f)
                return WithAlpha(kWhite, 0.0f);
            const float n = Fbm(x / 6, y / 6, 17, 3);
            return WithAlpha(Mix(Hex(0xcfe8ff), kWhite, n), 0.35f + 0.4f * n);
        });
        WritePng(out, "images/hud/frost.png", frost);
    }
    // A medal on its ribbon.
    {
        Canvas medal(32, 40);
        Path ribbon;
        ribbon.AddPolygon({{9, 0}, {16, 14}, {23, 0}});
        medal.FillPath(ribbon, kRuby);
        Path disc;
        disc.AddCircle(16, 25, 13);
        medal.FillPath(disc, RadialGradient{12, 20, 16, {{0, kGoldLight}, {0.6f, kGold}, {1, kGoldDeep}}});
        Path star;
        std::vector<Vec2> points;
        for (int i = 0; i < 10; ++i)
            points.push_back(HudPolar({16, 25}, i % 2 == 0 ? 7.0f : 3.0f, -90 + 36 * static_cast<float>(i)));
        star.AddPolygon(points);
        medal.FillPath(star, kGoldDeep);
        WritePng(out, "images/hud/medal.png", medal);
    }
    // "Click to start" on a narrow ribbon of parchment: the first click is an ordinary click as
    // well, so the ribbon keeps small and the levels keep what takes an order out from under it.
    {
        Canvas hint(260, 52);
        Path ribbon;
        ribbon.AddPolygon({{0, 12},
                           {28, 6},
                           {232, 6},
                           {260, 12},
                           {249, 26},
                           {260, 40},
                           {232, 46},
                           {28, 46},
                           {0, 40},
                           {11, 26}});
        hint.Shadow(Mask::FromPath(ribbon, 260, 52), 2, 3, 3, WithAlpha(kBlack, 0.4f));
        hint.FillPath(ribbon, LinearGradient{0, 6, 0, 46, {{0, kParchment}, {1, Shade(kParchment, -0.12f)}}});
        Text(hint, u"Click to start", 22, 130, 34, kInk);
        WritePng(out, "images/hud/click_to_start.png", hint);
    }
    // Buying a worker: its progress bar and icon.
    {
        Canvas back(64, 12), bar(60, 8);
        Path frame;
        frame.AddRoundRect(0, 0, 64, 12, 5);
        back.FillPath(frame, kInk, 0.8f);
        bar.FillAll(LinearGradient{0, 0, 0, 8, {{0, kHudLeafLight}, {1, kHudLeaf}}});
        WritePng(out, "images/hud/buy_worker_progress_back.png", back);
        WritePng(out, "images/hud/buy_worker_progress.png", bar);
        WritePng(out, "images/hud/buy_worker_icon.png", FaceIcon(32, Hex(0xd9b66a), Hex(0x4f6f9a), false));
    }
    // The task panel's check boxes and the line that crosses out a finished task.
    for (bool on : {false, true}) {
        Canvas box(24, 24);
        Path frame;
        frame.AddRoundRect(2, 2, 20, 20, 4);
        box.FillPath(frame, kParchment);
        Path inner;
        inner.AddRoundRect(4, 4, 16, 16, 3);
        box.FillPath(inner, Shade(kParchment, -0.1f));
        if (on) {
            Path tick;
            tick.AddStroke({{6, 12}, {11, 18}, {20, 3}}, 3.5f);
            box.FillPath(tick, kHudLeaf);
        }
        WritePng(out, on ? "images/hud/checkbox_on.png" : "images/hud/checkbox_off.png", box);
    }
    for (const auto& [name, width] : {std::pair<const char*, int>{"images/hud/line_left.png", 6},
                                      {"images/hud/line_middle.png", 16},
                                      {"images/hud/line_right.png", 6}}) {
        Canvas line(width, 6);
        Path stroke;
        stroke.AddRect(0, 2, static_cast<float>(width), 2.5f);
        line.FillPath(stroke, kRuby);
        WritePng(out, name, line);
    }
    // Markers over the map: the order queue, the work icons, a walked route.
    {
        Canvas marker(20, 20);
        Path pin;
        pin.AddPolygon({{10, 19}, {3, 8}, {17, 8}});
        pin.AddCircle(10, 8, 7);
        marker.FillPath(pin, kGold);
        Path dot;
        dot.AddCircle(10, 8, 3);
        marker.FillPath(dot, kInk);
        WritePng(out, "images/hud/queue_marker.png", marker);
        Canvas hourglass(32, 32);
        Path glass;
        glass.AddPolygon({{8, 4}, {24, 4}, {17, 16}, {24, 28}, {8, 28}, {15, 16}});
        hourglass.FillPath(glass, kParchment);
        Path sandPath;
        sandPath.AddPolygon({{10, 26}, {22, 26}, {16, 20}});
        hourglass.FillPath(sandPath, kHorizonAmber);
        Path caps;
        caps.AddRect(6, 2, 20, 3);
        caps.AddRect(6, 27, 20, 3);
        hourglass.FillPath(caps, kWoodDark);
        WritePng(out, "images/hud/progress_full_hourglass.png", hourglass);
        Canvas hammer(32, 32);
        Path handle, head;
        handle.AddStroke({{8, 26}, {20, 12}}, 4);
        head.AddStroke({{14, 6}, {26, 18}}, 8);
        hammer.FillPath(handle, kWoodLight);
        hammer.FillPath(head, Hex(0x5d646e));
        WritePng(out, "images/hud/progress_full_hammer.png", hammer);
        for (const auto& [name, color] : {std::pair<const char*, Color>{"images/hud/way.png", kParchment},
                                          {"images/hud/way_impassable.png", kRuby}}) {
            Canvas way(10, 10);
            Path p;
            p.AddCircle(5, 5, 3.5f);
            way.FillPath(p, color, 0.9f);
            WritePng(out, name, way);
        }
    }
    // The items lying on the map, also flying to and from the resource panel, and the star a
    // medal turns into when the level is won.
    for (const char* resource : {"gold", "food", "wood", "coal"})
        WritePng(out, std::string("images/resources/") + resource + ".png", ResourceIcon(resource, 32));
    {
        Canvas star(40, 40);
        std::vector<Vec2> points;
        for (int i = 0; i < 10; ++i)
            points.push_back(HudPolar({20, 21}, i % 2 == 0 ? 18.0f : 8.0f, -90 + 36 * static_cast<float>(i)));
        Path shape;
        shape.AddPolygon(points);
        star.Shadow(Mask::FromPath(shape, 40, 40), 1, 2, 2, WithAlpha(kBlack, 0.45f));
        star.FillPath(shape, RadialGradient{16, 15, 22, {{0, kGoldLight}, {0.55f, kGold}, {1, kGoldDeep}}});
        WritePng(out, "images/statistic/star.png", star);
    }
    // Costs and the persons' icons on the buildings' panels.
    for (const char* resource : {"gold", "food", "wood", "coal"})
        WritePng(out, std::string("images/buildings/") + resource + "_cost.png", ResourceIcon(resource, 24));
    WritePng(out, "images/buildings/worker_icon.png", FaceIcon(24, Hex(0xd9b66a), Hex(0x4f6f9a), false));
    WritePng(out, "images/buildings/main_person_icon.png", FaceIcon(24, Hex(0x3d2a1c), Hex(0x8c3a2b), true));
    WritePng(out, "images/buildings/main_person_man_icon.png",
             FaceIcon(24, Hex(0x1f1a16), Hex(0x4a3a2a), false));
    for (bool inside : {true, false}) {
        Canvas slot(16, 20);
        Path figure;
        figure.AddCircle(8, 6, 4);
        figure.AddRoundRect(3, 10, 10, 10, 3);
        slot.FillPath(figure, inside ? Hex(0x4f6f9a) : WithAlpha(kParchment, 0.45f));
        WritePng(out, inside ? "images/buildings/worker_inside.png" : "images/buildings/worker_empty.png",
                 slot);
    }
    // The yield bar of a resource producer.
    {
        Canvas back(64, 10), bar(60, 6);
        Path frame;
        frame.AddRoundRect(0, 0, 64, 10, 4);
        back.FillPath(frame, kInk, 0.75f);
        bar.FillAll(LinearGradient{0, 0, 0, 6, {{0, kGoldLight}, {1, kGold}}});
        WritePng(out, "images/resource_producers/progress_back.png", back);
        WritePng(out, "images/resource_producers/progress.png", bar);
    }
}

// The HUD's own buttons: a wooden plate with its sign, in the looks the buttons take
// (normal, pointed at, pressed, and greyed where the button can be disabled).
enum class HudLook { Normal, Over, Down, Disabled, Gold };

Canvas HudButton(int w, int h, HudLook look, const std::function<void(Canvas&, float, float)>& sign) {
    Canvas c(w, h);
    const float down = look == HudLook::Down ? 2.0f : 0.0f;
    Path plate;
    plate.AddRoundRect(4, 4 + down, static_cast<float>(w) - 8, static_cast<float>(h) - 10, 14);
    c.Shadow(Mask::FromPath(plate, w, h), 0, 3, 3, WithAlpha(kBlack, look == HudLook::Down ? 0.2f : 0.45f));
    // The gold look is the bar of a running ability: the same plate, gilded.
    const bool gold = look == HudLook::Gold;
    const Color top = gold ? kGoldLight : look == HudLook::Over ? kWoodLight : kWood;
    const Color bottom = gold ? kGoldDeep : look == HudLook::Down ? Shade(kWoodDark, -0.2f) : kWoodDark;
    c.FillPath(plate, LinearGradient{0, 4, 0, static_cast<float>(h) - 6, {{0, top}, {1, bottom}}});
    c.Fill(Mask::FromPath(plate, w, h).Dilated(1), look == HudLook::Over ? kGold : kGoldDeep, 0.5f);
    c.FillPath(plate, LinearGradient{0, 4, 0, static_cast<float>(h) - 6, {{0, top}, {1, bottom}}});
    sign(c, static_cast<float>(w) / 2, static_cast<float>(h) / 2 - 3 + down);
    if (look == HudLook::Disabled) {
        // Greyed and faded (premultiplied, so the colour fades with the alpha).
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                Premul& p = c.At(x, y);
                const float grey = (p.r + p.g + p.b) / 3 * 0.6f;
                p = Premul{grey, grey, grey, p.a * 0.6f};
            }
    }
    return c;
}

void WriteHudButton(OutputFolder& out, const std::string& name, int w, int h, bool canDisable,
                    const std::function<void(Canvas&, float, float)>& sign) {
    const std::pair<HudLook, const char*> looks[] = {{HudLook::Normal, ""},
                                                     {HudLook::Over, "_over"},
                                                     {HudLook::Down, "_down"},
                                                     {HudLook::Disabled, "_disabled"}};
    for (const auto& [look, suffix] : looks)
        if (look != HudLook::Disabled || canDisable)
            WritePng(out, "images/hud/" + name + suffix + ".png", HudButton(w, h, look, sign));
}

// The ability buttons along the top of the level screen: a square plate with the ability's
// sign, in the button's four looks and the gilded look of its run bar.
void WriteAbilityButton(OutputFolder& out, const std::string& name,
                        const std::function<void(Canvas&, float, float)>& sign) {
    const std::pair<HudLook, const char*> looks[] = {{HudLook::Normal, ""},
                                                     {HudLook::Over, "_over"},
                                                     {HudLook::Down, "_down"},
                                                     {HudLook::Disabled, "_disabled"},
                                                     {HudLook::Gold, "_gold"}};
    for (const auto& [look, suffix] : looks)
        WritePng(out, "images/hud/" + name + suffix + ".png", HudButton(60, 62, look, sign));
}

void Outlined(Canvas& c, const Path& shape, const Color& color) {
    c.Fill(Mask::FromPath(shape, c.Width(), c.Height()).Dilated(1), kInk, 0.8f);
    c.FillPath(shape, color);
}

void DrawAbilityButtons(OutputFolder& out) {
    // The supply plane: a parcel hanging under a parachute.
    WriteAbilityButton(out, "button_drop_resources", [](Canvas& c, float cx, float cy) {
        Path canopy;
        std::vector<Vec2> dome;
        for (int i = 0; i <= 12; ++i)
            dome.push_back(HudPolar({cx, cy - 4}, 17, 180 + 15 * static_cast<float>(i)));
        canopy.AddPolygon(dome);
        Outlined(c, canopy, kParchment);
        Path stripes;
        stripes.AddPolygon({{cx - 6, cy - 4}, {cx - 3, cy - 21}, {cx + 3, cy - 21}, {cx + 6, cy - 4}});
        c.FillPath(stripes, kRuby, 0.85f);
        Path lines;
        for (float x : {-16.0f, -6.0f, 6.0f, 16.0f})
            lines.AddStroke({{cx + x, cy - 4}, {cx + x * 0.3f, cy + 8}}, 1.2f);
        c.FillPath(lines, kInk, 0.8f);
        Path box;
        box.AddRoundRect(cx - 8, cy + 7, 16, 13, 2);
        Outlined(c, box, kWoodLight);
        Path band;
        band.AddRect(cx - 1.5f, cy + 7, 3, 13);
        c.FillPath(band, kGoldDeep);
    });
    // Quick feet: two chevrons pointing on.
    WriteAbilityButton(out, "button_run", [](Canvas& c, float cx, float cy) {
        Path arrows;
        for (float dx : {-9.0f, 5.0f})
            arrows.AddPolygon({{cx + dx - 8, cy - 14},
                               {cx + dx + 6, cy},
                               {cx + dx - 8, cy + 14},
                               {cx + dx - 2, cy},
                               {cx + dx - 8, cy - 14}});
        Outlined(c, arrows, kHudLeafLight);
    });
    // Busy hands: a hammer.
    WriteAbilityButton(out, "button_work", [](Canvas& c, float cx, float cy) {
        Path handle;
        handle.AddStroke({{cx - 10, cy + 14}, {cx + 6, cy - 6}}, 5);
        Outlined(c, handle, kWoodLight);
        Path head;
        head.AddPolygon({{cx - 2, cy - 16}, {cx + 16, cy + 2}, {cx + 10, cy + 8}, {cx - 8, cy - 10}});
        Outlined(c, head, kStone);
    });
    // Frozen clock: a snowflake.
    WriteAbilityButton(out, "button_froze_time", [](Canvas& c, float cx, float cy) {
        Path flake;
        for (int i = 0; i < 6; ++i) {
            const float a = 30.0f * static_cast<float>(i);
            flake.AddStroke({HudPolar({cx, cy}, 16, a), HudPolar({cx, cy}, 16, a + 180)}, 3);
            const Vec2 tip = HudPolar({cx, cy}, 10, 60.0f * static_cast<float>(i));
            flake.AddStroke({tip, HudPolar(tip, 6, 60.0f * static_cast<float>(i) + 40)}, 2);
            flake.AddStroke({tip, HudPolar(tip, 6, 60.0f * static_cast<float>(i) - 40)}, 2);
        }
        Outlined(c, flake, Hex(0xcfe8f6));
    });
    // Quick stores: a heap of the four resources.
    WriteAbilityButton(out, "button_res", [](Canvas& c, float cx, float cy) {
        c.Draw(ResourceIcon("wood", 22), static_cast<int>(cx) - 20, static_cast<int>(cy) - 4);
        c.Draw(ResourceIcon("food", 22), static_cast<int>(cx) - 2, static_cast<int>(cy) - 4);
        c.Draw(ResourceIcon("gold", 22), static_cast<int>(cx) - 11, static_cast<int>(cy) - 20);
    });
}

void DrawHudButtons(OutputFolder& out) {
    const auto worker = [](const char* badge) {
        return [badge](Canvas& c, float cx, float cy) {
            c.Draw(FaceIcon(40, Hex(0xd9b66a), Hex(0x4f6f9a), false), static_cast<int>(cx) - 28,
                   static_cast<int>(cy) - 20);
            const std::string kind = badge;
            Path mark;
            Color color = kHudLeafLight;
            if (kind == "basket") {
                // A hire is paid in food: a wicker basket heaped with apples beside the settler.
                Path basket;
                basket.AddPolygon(
                    {{cx + 5, cy + 7}, {cx + 33, cy + 7}, {cx + 29, cy + 22}, {cx + 9, cy + 22}});
                Path apples;
                for (const float x : {11.0f, 19.0f, 27.0f})
                    apples.AddCircle(cx + x, cy + (x == 19.0f ? 1.0f : 4.0f), 4.5f);
                c.Fill(Mask::FromPath(apples, c.Width(), c.Height()).Dilated(1), kInk, 0.8f);
                c.FillPath(apples, kRuby);
                Path leaf;
                leaf.AddEllipse(cx + 22, cy - 4, 3, 1.6f);
                c.FillPath(leaf, kHudLeafLight);
                Outlined(c, basket, kWoodLight);
                Path weave;
                for (const float y : {11.5f, 16.5f})
                    weave.AddStroke({{cx + 7 + (y - 7) * 0.27f, cy + y}, {cx + 31 - (y - 7) * 0.27f, cy + y}},
                                    1.2f);
                for (const float x : {14.0f, 19.0f, 24.0f})
                    weave.AddStroke({{cx + x + (x - 19) * 0.15f, cy + 8}, {cx + x, cy + 21}}, 1.0f);
                c.FillPath(weave, kWoodDark, 0.75f);
                return;
            }
            mark.AddRect(cx + 8, cy + 5, 22, 6);
            if (kind == "add")
                mark.AddRect(cx + 16, cy - 3, 6, 22);
            else
                color = kRuby;
            c.Fill(Mask::FromPath(mark, c.Width(), c.Height()).Dilated(1), kInk, 0.8f);
            c.FillPath(mark, color);
        };
    };
    WriteHudButton(out, "add_worker_button", 100, 72, true, worker("add"));
    WriteHudButton(out, "remove_worker_button", 100, 72, true, worker("remove"));
    WriteHudButton(out, "buy_worker_button", 100, 72, true, worker("basket"));
    // At the limit the two worker buttons show a full house instead of their sign.
    const auto full = [](Canvas& c, float cx, float cy) {
        for (int i = -1; i <= 1; ++i)
            c.Draw(FaceIcon(26, Hex(0xd9b66a), Hex(0x4f6f9a), false), static_cast<int>(cx) - 13 + i * 18,
                   static_cast<int>(cy) - 13);
        Path bar;
        bar.AddRoundRect(cx - 30, cy + 13, 60, 5, 2);
        c.FillPath(bar, kRuby);
    };
    for (const char* name : {"add_worker_button_max", "buy_worker_button_max"})
        WritePng(out, std::string("images/hud/") + name + ".png",
                 HudButton(100, 72, HudLook::Disabled, full));
    // The three-piece buttons of buildings that sell resources: a wooden plate cut into its
    // left end, a middle piece the game stretches and its right end, and the resource's icon
    // in the corner.
    const std::pair<HudLook, const char*> plateLooks[] = {{HudLook::Normal, ""},
                                                          {HudLook::Over, "_over"},
                                                          {HudLook::Down, "_down"},
                                                          {HudLook::Disabled, "_disabled"}};
    for (const auto& [look, suffix] : plateLooks) {
        const Canvas plate = HudButton(40, 56, look, [](Canvas&, float, float) {});
        const std::pair<const char*, std::pair<int, int>> parts[] = {
            {"window_left", {0, 16}}, {"window_center", {16, 8}}, {"window_right", {24, 16}}};
        for (const auto& [name, span] : parts) {
            Canvas piece(span.second, 56);
            piece.Draw(plate, -span.first, 0);
            WritePng(out, std::string("images/hud/") + name + suffix + ".png", piece);
        }
    }
    for (const auto& [name, resource] :
         std::initializer_list<std::pair<const char*, const char*>>{{"buy_food_button", "food"},
                                                                    {"buy_food_2_button", "food"},
                                                                    {"buy_food_3_button", "food"},
                                                                    {"buy_wood_button", "wood"},
                                                                    {"buy_coal_button", "coal"}})
        WritePng(out, std::string("images/hud/") + name + ".png", ResourceIcon(resource, 24));
    // The button over a building that may be enlarged: a gold arrow pointing up.
    WriteHudButton(out, "button_upgrade", 44, 44, true, [](Canvas& c, float cx, float cy) {
        Path arrow;
        arrow.AddPolygon({{cx, cy - 13},
                          {cx + 12, cy + 1},
                          {cx + 5, cy + 1},
                          {cx + 5, cy + 13},
                          {cx - 5, cy + 13},
                          {cx - 5, cy + 1},
                          {cx - 12, cy + 1}});
        c.Fill(Mask::FromPath(arrow, c.Width(), c.Height()).Dilated(1), kInk, 0.8f);
        c.FillPath(arrow, kGold);
    });
    WriteHudButton(out, "to_menu_button", 90, 88, false, [](Canvas& c, float cx, float cy) {
        Path lines;
        for (int i = -1; i <= 1; ++i)
            lines.AddRoundRect(cx - 20, cy + static_cast<float>(i) * 12 - 3, 40, 6, 3);
        c.Fill(Mask::FromPath(lines, c.Width(), c.Height()).Dilated(1), kInk, 0.8f);
        c.FillPath(lines, kParchment);
    });
    DrawAbilityButtons(out);
}

// The in-game dialogs' text box: black text on the parchment, the white "click to continue" on
// the wooden rail below it (its baseline at y 145). The game sets the text from 45 pixels in to
// 25 short of the right edge, and the dialog font stands on the line it is drawn at, so the
// letters of a page rise above the line the game names as its top: one to four lines of them
// fill rows 37 to 108 at most, centred on y 69 to 73 whatever their number. The parchment is
// centred there, clear of a fourth line's letters, and reaches as far beyond the text's column
// on the right as on the left. The top rail above it is as deep as the bottom one that carries
// the prompt, each with a pair of brass studs, so that a page without a prompt shows an even
// frame round its words; that takes the frame up to the picture's top edge.
void DrawDialogBox(OutputFolder& out) {
    // The picture ends with the frame's short shadow, so that it covers no more of the level
    // below it than it shows.
    constexpr int w = 640, h = 152;
    // The rails: the top one from the picture's top to the parchment at 33, the bottom one from
    // the parchment's end at 112 (below a fourth line's descenders) to 148, two rows below the
    // prompt's letters. The plank's own rim takes a row off either end, so it starts a row above
    // the picture.
    constexpr float frameTop = -1, sheetTop = 33, sheetBottom = 112, frameBottom = 148;
    // The parchment's sides, 18 pixels beyond the text's column on either side.
    constexpr float sheetLeft = 45 - 18, sheetRight = w - 25 + 18;
    Canvas box(w, h);
    Path frame;
    frame.AddRoundRect(2, frameTop, w - 4, frameBottom - frameTop, 16);
    box.Shadow(Mask::FromPath(frame, w, h), 0, 2, 2, WithAlpha(kBlack, 0.5f));
    box.Draw(Plank(w - 4, static_cast<int>(frameBottom - frameTop), 12), 2, static_cast<int>(frameTop));
    // The wood a shade darker than the HUD's planks, so that the white prompt stands out on
    // every streak of its grain.
    Path wood;
    wood.AddRoundRect(3, frameTop + 1, w - 6, frameBottom - frameTop - 2, 8);
    box.Fill(Mask::FromPath(wood, w, h), kWoodDark, 0.45f);
    for (const float middle : {(frameTop + sheetTop) / 2, (sheetBottom + frameBottom) / 2}) {
        Path studs;
        for (const float x : {30.0f, static_cast<float>(w) - 30.0f})
            studs.AddCircle(x, middle, 4.0f);
        box.FillPath(studs, LinearGradient{0, middle - 6, 0, middle + 6, {{0, kGoldLight}, {1, kGoldDeep}}});
    }
    Path paper;
    paper.AddRoundRect(sheetLeft, sheetTop, sheetRight - sheetLeft, sheetBottom - sheetTop, 6);
    auto parchment = [](float x, float y) {
        const float n = Fbm(x / 40, y / 30, 61, 4);
        return Mix(Shade(kParchment, -0.08f), kParchment, n);
    };
    box.Fill(Mask::FromPath(paper, w, h).Dilated(2), kGoldDeep, 0.35f);
    box.Fill(Mask::FromPath(paper, w, h), parchment);
    WritePng(out, "images/dialogs/back.png", box);
}

// The mayor's speech bubble on the town map: a parchment sign in a wooden frame. The game sets
// it 90 left of and 215 above his feet (300 left once it is turned to his other side), sets its
// text 10 pixels in from the picture's left edge, centred on y 85, and its white prompt between
// y 120 and 138; his figure, drawn above his feet, reaches up to y 140 of the picture. So the
// parchment reaches the left edge with only a hairline border, the frame's bottom rail carries
// the prompt and ends at y 140, and the top rail above the parchment is as deep, each with a
// pair of brass studs, so that a page without a prompt shows an even frame round the sign rather
// than an empty band below it; the short tail leaves the bottom rail beside his hat and points at
// it without covering him; the turned look has its tail on the right.
Canvas TownBubble(bool mirrored) {
    constexpr int w = 300, h = 200;
    // The rails: the top one from y 14 to the parchment at 38, the bottom one from the
    // parchment's end at 116 to 140.
    constexpr float frameTop = 14, sheetTop = 38, sheetBottom = 116, frameBottom = 140;
    Canvas box(w, h);
    // The tail's tip stands just beside the top of his hat (x 77 to 112 of the picture, or 287
    // to 322 for the turned look, from y 140 down), its base on the rail.
    const float side = mirrored ? -1.0f : 1.0f;
    const float tipX = mirrored ? 292.0f : 108.0f;
    Path body;
    body.AddRoundRect(0, frameTop, w, frameBottom - frameTop, 12);
    Path tail;
    tail.AddPolygon({{tipX + side * 6, frameBottom - 4}, {tipX, 152}, {tipX + side * 26, frameBottom - 4}});
    Mask shape = Mask::FromPath(body, w, h);
    shape.Union(Mask::FromPath(tail, w, h));
    box.Fill(shape, kWoodDark);
    // The rails, top and bottom, and the tail in the same wood.
    Mask wood = shape;
    Path between;
    between.AddRect(0, sheetTop, w, sheetBottom - sheetTop);
    wood.Subtract(Mask::FromPath(between, w, h));
    box.Fill(wood, [](float x, float y) {
        const float grain = Fbm(x / 60, y / 3, 71, 4);
        return Mix(Shade(kWoodDark, -0.25f), kWood, grain * 0.6f);
    });
    Path trim;
    trim.AddRect(0, sheetBottom, w, 1.5f);
    trim.AddRect(0, sheetTop - 1, w, 1.5f);
    box.FillPath(trim, kWoodLight, 0.6f);
    for (const float middle : {(frameTop + sheetTop) / 2, (sheetBottom + frameBottom) / 2}) {
        Path studs;
        for (const float x : {12.0f, static_cast<float>(w) - 12.0f})
            studs.AddCircle(x, middle, 3.5f);
        box.FillPath(studs, LinearGradient{0, middle - 6, 0, middle + 6, {{0, kGoldLight}, {1, kGoldDeep}}});
    }
    // The parchment, a hairline inside the sign's edges, between the rails.
    Path sheet;
    sheet.AddRect(1.5f, sheetTop + 0.5f, w - 3.0f, sheetBottom - sheetTop - 0.5f);
    box.Fill(Mask::FromPath(sheet, w, h), [](float x, float y) {
        const float n = Fbm(x / 40, y / 30, 67, 4);
        return Mix(Shade(kParchment, -0.06f), kParchment, n);
    });
    return box;
}

void DrawTownDialogBox(OutputFolder& out) {
    WritePng(out, "images/dialogs/back_town.png", TownBubble(false));
    WritePng(out, "images/dialogs/back_town_mirrored.png", TownBubble(true));
}

// The mayor as he speaks from beside the text box: a bust in his top hat and grey waistcoat.
void DrawMayorSpeaker(OutputFolder& out) {
    constexpr int w = 190, h = 240;
    Canvas c(w, h);
    const Color skin = Hex(0xe8bc98), grey = Hex(0xb9b4ac), coat = Hex(0x3a3d48);
    Path body;
    body.AddRoundRect(8, 160, 174, 110, 40);
    c.Shadow(Mask::FromPath(body, w, h), 4, 4, 6, WithAlpha(kBlack, 0.4f));
    c.FillPath(body, LinearGradient{0, 160, 0, 240, {{0, coat}, {1, Shade(coat, -0.3f)}}});
    Path waistcoat;
    waistcoat.AddPolygon({{62, 166}, {128, 166}, {122, 240}, {68, 240}});
    c.FillPath(waistcoat, Hex(0x5b5f6e));
    Path shirt;
    shirt.AddPolygon({{76, 160}, {114, 160}, {95, 206}});
    c.FillPath(shirt, kCanvasCloth);
    Path buttons;
    for (int i = 0; i < 3; ++i)
        buttons.AddCircle(95, 212 + static_cast<float>(i) * 11, 2.5f);
    c.FillPath(buttons, kGold);
    Path cravat;
    cravat.AddPolygon({{82, 160}, {108, 160}, {99, 172}, {104, 190}, {95, 196}, {86, 190}, {91, 172}});
    c.FillPath(cravat, kRuby);
    Path neck;
    neck.AddRect(82, 132, 26, 30);
    c.FillPath(neck, Shade(skin, -0.12f));
    Path ears;
    ears.AddEllipse(62, 108, 7, 11);
    ears.AddEllipse(128, 108, 7, 11);
    c.FillPath(ears, Shade(skin, -0.08f));
    Path head;
    head.AddEllipse(95, 104, 33, 40);
    c.FillPath(head, RadialGradient{86, 96, 48, {{0, skin}, {1, Shade(skin, -0.12f)}}});
    Path whiskers;
    whiskers.AddRoundRect(60, 88, 10, 36, 5);
    whiskers.AddRoundRect(120, 88, 10, 36, 5);
    whiskers.AddTaperedStroke(Path::Quadratic({95, 122}, {80, 118}, {66, 128}, 8), 9, 3);
    whiskers.AddTaperedStroke(Path::Quadratic({95, 122}, {110, 118}, {124, 128}, 8), 9, 3);
    c.FillPath(whiskers, grey);
    Path brows;
    brows.AddStroke({{74, 92}, {88, 89}}, 4);
    brows.AddStroke({{102, 89}, {116, 92}}, 4);
    c.FillPath(brows, grey);
    Path eyes;
    eyes.AddCircle(82, 100, 3.5f);
    eyes.AddCircle(108, 100, 3.5f);
    c.FillPath(eyes, kInk);
    Path nose;
    nose.AddEllipse(95, 112, 6, 8);
    c.FillPath(nose, Shade(skin, -0.18f));
    Path mouth;
    mouth.AddStroke(Path::Quadratic({86, 132}, {95, 137}, {104, 132}, 6), 2.5f);
    c.FillPath(mouth, Hex(0x8a4a3a));
    Path hat;
    hat.AddEllipse(95, 68, 56, 10);
    hat.AddRoundRect(62, 6, 66, 64, 6);
    c.FillPath(hat, Hex(0x1a1a20));
    Path band;
    band.AddRect(62, 52, 66, 10);
    c.FillPath(band, kRuby);
    Path shine;
    shine.AddRoundRect(70, 12, 6, 36, 3);
    c.FillPath(shine, kWhite, 0.15f);
    WritePng(out, "images/dialogs/speakers/mayor.png", c);
}

} // namespace

void DrawLevelHud(OutputFolder& out) {
    DrawHud(out);
    DrawHudButtons(out);
    DrawDialogBox(out);
    DrawTownDialogBox(out);
    DrawMayorSpeaker(out);
}

} // namespace sampledata
