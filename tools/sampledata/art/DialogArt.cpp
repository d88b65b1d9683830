#include "sampledata/art/DialogArt.h"

#include <cmath>
#include <string>
#include <vector>

#include "sampledata/art/ArtOutput.h"
#include "sampledata/art/Palette.h"
#include "sampledata/raster/Noise.h"
#include "sampledata/raster/TextSetter.h"

namespace sampledata {

namespace {

using namespace palette;

enum class Look { Normal, Over, Down, Disabled };

// A parchment sheet on a dark timber frame with a gold rim, the panel every dialog stands on.
Canvas Panel(int w, int h, uint64_t seed) {
    Canvas c(w, h);
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    Path frame;
    frame.AddRoundRect(4, 4, fw - 8, fh - 8, 22);
    c.Shadow(Mask::FromPath(frame, w, h), 0, 3, 4, WithAlpha(kBlack, 0.6f));
    const Mask frameMask = Mask::FromPath(frame, w, h);
    c.Fill(frameMask, LinearGradient{0, 0, 0, fh, {{0, kWood}, {1, kWoodDark}}});
    c.Fill(frameMask, [seed](float x, float y) {
        const float n = Fbm(x / 60, y / 4, seed, 4);
        return WithAlpha(Hex(0x1a0e06), std::max(0.0f, n - 0.45f) * 0.7f);
    });
    Path sheet;
    sheet.AddRoundRect(20, 20, fw - 40, fh - 40, 14);
    const Mask sheetMask = Mask::FromPath(sheet, w, h);
    c.Fill(sheetMask, LinearGradient{0, 20, 0, fh - 20, {{0, Hex(0x3a2a1e)}, {1, Hex(0x24180f)}}});
    c.Fill(sheetMask, [seed](float x, float y) {
        const float n = Fbm(x / 90, y / 90, seed + 1, 4);
        return WithAlpha(kParchment, 0.04f + 0.06f * n);
    });
    Path rim;
    rim.AddRoundRect(16, 16, fw - 32, fh - 32, 16).AddRoundRect(19, 19, fw - 38, fh - 38, 14);
    c.Fill(Mask::FromPath(rim, w, h, FillRule::EvenOdd),
           LinearGradient{0, 0, 0, fh, {{0, kGoldLight}, {1, kGoldDeep}}});
    // Four nail heads.
    Path nails;
    for (float nx : {12.0f, fw - 12})
        for (float ny : {12.0f, fh - 12})
            nails.AddCircle(nx, ny, 4);
    c.FillPath(nails, RadialGradient{0, 0, 1, {{0, kGold}, {1, kGoldDeep}}});
    return c;
}

// A gold rule across the panel under a title.
void Rule(Canvas& c, float y) {
    const float w = static_cast<float>(c.Width());
    Path rule;
    rule.AddRect(60, y, w - 120, 2);
    c.FillPath(rule,
               LinearGradient{
                   60, 0, w - 60, 0, {{0, WithAlpha(kGold, 0)}, {0.5f, kGold}, {1, WithAlpha(kGold, 0)}}});
}

// The wooden plate of a button: lighter under the pointer, pressed down, grey when disabled.
Canvas Plate(int w, int h, Look look, float radius) {
    Canvas c(w, h);
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    const float shift = look == Look::Down ? 1.0f : 0.0f;
    Path plate;
    plate.AddRoundRect(1 + shift, 1 + shift, fw - 2 - shift, fh - 2 - shift, radius);
    const Mask mask = Mask::FromPath(plate, w, h);
    Color top = Hex(0x6c4527), bottom = Hex(0x3c2615);
    if (look == Look::Over) {
        top = Hex(0x8a5c34);
        bottom = Hex(0x4e311c);
    } else if (look == Look::Down) {
        top = Hex(0x4a2e1a);
        bottom = Hex(0x2e1c10);
    } else if (look == Look::Disabled) {
        top = Hex(0x5a5450);
        bottom = Hex(0x3a3633);
    }
    c.Fill(mask, LinearGradient{0, 0, 0, fh, {{0, top}, {1, bottom}}});
    c.Fill(mask, [](float x, float y) {
        const float n = Fbm(x / 40, y / 3, 93, 4);
        return WithAlpha(Hex(0x1a0e06), std::max(0.0f, n - 0.5f) * 0.6f);
    });
    Path sheen;
    sheen.AddRoundRect(5 + shift, 3 + shift, fw - 10 - shift, fh * 0.3f, radius * 0.6f);
    c.FillPath(sheen, look == Look::Down ? kBlack : kWhite, look == Look::Down ? 0.25f : 0.1f);
    Path border;
    border.AddRoundRect(1 + shift, 1 + shift, fw - 2 - shift, fh - 2 - shift, radius);
    border.AddRoundRect(3 + shift, 3 + shift, fw - 6 - shift, fh - 6 - shift, radius - 2);
    const Color rim = look == Look::Disabled ? kStone : (look == Look::Over ? kGoldLight : kGold);
    c.Fill(Mask::FromPath(border, w, h, FillRule::EvenOdd),
           LinearGradient{0, 0, 0, fh, {{0, rim}, {1, look == Look::Disabled ? kSlate : kGoldDeep}}});
    return c;
}

void DrawButtons(OutputFolder& out) {
    const std::string ok = "images/options_dialog/button_ok";
    WritePng(out, ok + ".png", Plate(170, 44, Look::Normal, 12));
    WritePng(out, ok + "_over.png", Plate(170, 44, Look::Over, 12));
    WritePng(out, ok + "_down.png", Plate(170, 44, Look::Down, 12));
    WritePng(out, ok + "_disabled.png", Plate(170, 44, Look::Disabled, 12));
    // The yes and no buttons of an in-game dialog's question, set on the text box's lower edge.
    WritePng(out, "images/dialogs/button_ok.png", Plate(150, 40, Look::Normal, 12));
    WritePng(out, "images/dialogs/button_ok_over.png", Plate(150, 40, Look::Over, 12));

    // The small difficulty choices of the options dialog: a round mark at the left (filled
    // for the selected one, shown as the pressed and disabled picture) and room for the label.
    for (int selected = 0; selected < 2; ++selected) {
        Canvas c = Plate(220, 34, selected ? Look::Down : Look::Normal, 10);
        Path ring;
        ring.AddCircle(24, 17, 9).AddCircle(24, 17, 6.5f);
        c.Fill(Mask::FromPath(ring, 220, 34, FillRule::EvenOdd), kGold);
        if (selected) {
            Path dot;
            dot.AddCircle(24, 17, 4.5f);
            c.FillPath(dot, kGoldLight);
        }
        WritePng(out,
                 selected ? "images/options_dialog/button_select_difficulty_small_down.png"
                          : "images/options_dialog/button_select_difficulty_small.png",
                 c);
    }

    // The large difficulty choices: a framed card; the selected one glows.
    const std::string big = "images/user_manager/button_select_difficulty";
    for (int look = 0; look < 3; ++look) {
        Canvas c = Plate(380, 140, look == 2 ? Look::Down : (look == 1 ? Look::Over : Look::Normal), 16);
        if (look == 2) {
            Path glow;
            glow.AddRoundRect(4, 4, 372, 132, 14).AddRoundRect(8, 8, 364, 124, 12);
            c.Fill(Mask::FromPath(glow, 380, 140, FillRule::EvenOdd).Blurred(2), kLamp, 0.9f, Blend::Add);
        }
        // Room for the dark text: a parchment inlay.
        Path inlay;
        inlay.AddRoundRect(14, 14, 352, 112, 10);
        c.FillPath(inlay, LinearGradient{0, 14, 0, 126, {{0, kParchment}, {1, Hex(0xd9c79e)}}},
                   look == 2 ? 1.0f : 0.85f);
        WritePng(out, big + (look == 0 ? ".png" : (look == 1 ? "_over.png" : "_down.png")), c);
    }
}

void DrawControls(OutputFolder& out) {
    // Slider: a groove 205 by 22 and two thumbs (a bell for sounds, a note for music).
    Canvas track(205, 22);
    Path groove;
    groove.AddRoundRect(4, 7, 197, 8, 4);
    track.FillPath(groove, LinearGradient{0, 7, 0, 15, {{0, Hex(0x120a06)}, {1, Hex(0x3a2616)}}});
    Path grooveRim;
    grooveRim.AddRoundRect(3, 6, 199, 10, 5).AddRoundRect(4, 7, 197, 8, 4);
    track.Fill(Mask::FromPath(grooveRim, 205, 22, FillRule::EvenOdd), kGoldDeep);
    WritePng(out, "images/options_dialog/slider.png", track);
    for (int music = 0; music < 2; ++music) {
        Canvas thumb(22, 22);
        Path disc;
        disc.AddCircle(11, 11, 10);
        thumb.FillPath(disc, RadialGradient{8, 7, 14, {{0, kGoldLight}, {0.6f, kGold}, {1, kGoldDeep}}});
        Path mark;
        if (music) {
            mark.AddEllipse(9, 14, 3, 2.2f).AddRect(11, 5, 1.6f, 9).AddRect(11, 5, 4, 1.6f);
        } else {
            mark.AddPie(11, 12, 5, 180, 360).AddRect(6, 12, 10, 2).AddCircle(11, 15, 1.5f);
        }
        thumb.FillPath(mark, kInk);
        WritePng(out, music ? "images/options_dialog/music_tick.png" : "images/options_dialog/sound_tick.png",
                 thumb);
    }
    // Check boxes: a sunken square; checked, a gold tick. The dialog places a box 35 pixels
    // above its label's baseline and the two boxes 41 apart: the square sits low in a picture
    // 41 high, level with the label's letters.
    for (int checked = 0; checked < 2; ++checked) {
        constexpr float top = 16;
        Canvas box(28, 41);
        Path square;
        square.AddRoundRect(2, top, 24, 24, 5);
        box.FillPath(square, LinearGradient{0, top, 0, top + 24, {{0, Hex(0x120a06)}, {1, Hex(0x3a2616)}}});
        Path rim;
        rim.AddRoundRect(2, top, 24, 24, 5).AddRoundRect(4, top + 2, 20, 20, 4);
        box.Fill(Mask::FromPath(rim, 28, 41, FillRule::EvenOdd), kGold);
        if (checked) {
            Path tick;
            tick.AddStroke({{8, top + 12}, {12, top + 17}, {21, top + 6}}, 3.2f);
            box.FillPath(tick, kGoldLight);
        }
        WritePng(out,
                 checked ? "images/options_dialog/checkbox_on.png" : "images/options_dialog/checkbox_off.png",
                 box);
    }
}

void DrawPanels(OutputFolder& out) {
    // Options: town (taller for the credits), level (restart and town below) and tutorial. The
    // dialog places its 205-wide sliders 59 pixels from the left (67 in the level variant)
    // under labels centred on the panel: the panel is as wide as that centres the sliders.
    struct Options {
        const char* name;
        int width;
        int height;
        uint64_t seed;
    };
    for (const Options& options :
         {Options{"options_menu_2", 324, 580, 201}, Options{"options_menu_3", 340, 640, 202},
          Options{"options_menu", 324, 600, 203}}) {
        Canvas c = Panel(options.width, options.height, options.seed);
        Rule(c, 70);
        WritePng(out, std::string("images/options_dialog/") + options.name + ".png", c);
    }
    Canvas difficulty = Panel(460, 560, 204);
    Rule(difficulty, 86 - 8);
    WritePng(out, "images/user_manager/select_difficulty.png", difficulty);

    // Level result: the title above a medallion where the grade word lands.
    Canvas statistics = Panel(360, 560, 205);
    Rule(statistics, 116);
    Path medallion;
    medallion.AddEllipse(180, 250, 110, 90);
    statistics.FillPath(
        medallion, RadialGradient{180, 230, 120, {{0, WithAlpha(kLamp, 0.35f)}, {1, WithAlpha(kLamp, 0)}}});
    Path laurel;
    for (int side = -1; side <= 1; side += 2)
        for (int i = 0; i < 6; ++i) {
            const float a = 2.3f - static_cast<float>(i) * 0.32f;
            const float x = 180 + static_cast<float>(side) * 95 * std::sin(a);
            const float y = 260 - 80 * std::cos(a);
            laurel.AddEllipse(x, y, 7, 13);
        }
    statistics.FillPath(laurel, kGold, 0.8f);
    // Three empty sockets where the won stars land (the game sends them to 81 pixels either
    // side of the middle at 270 and to the middle at 185, measured on the panel), so that one
    // or two stars sit in places of their own rather than off the middle.
    constexpr float kSocketPi = 3.14159265358979f;
    for (const Vec2 at : {Vec2{99, 270}, Vec2{182, 185}, Vec2{261, 270}}) {
        std::vector<Vec2> points;
        for (int i = 0; i < 10; ++i) {
            const float angle = (-90.0f + 36.0f * static_cast<float>(i)) * kSocketPi / 180.0f;
            const float radius = i % 2 == 0 ? 20.0f : 9.0f;
            points.push_back(Vec2{at.x + radius * std::cos(angle), at.y + radius * std::sin(angle)});
        }
        Path socket;
        socket.AddPolygon(points);
        const Mask mask = Mask::FromPath(socket, statistics.Width(), statistics.Height());
        statistics.Fill(mask.Dilated(2), kGold, 0.55f);
        statistics.Fill(mask, kInk, 0.45f);
    }
    WritePng(out, "images/statistic/statistics.png", statistics);
}

// The grade words that pop onto the level result, gold on a soft dark glow.
void DrawGradeWords(OutputFolder& out) {
    TextSetter serif(LiberationFont("LiberationSerif-Bold.ttf"), 40);
    struct Word {
        const char* name;
        const char16_t* text;
    };
    for (const Word& word : {Word{"excellent", u"Excellent!"}, Word{"well_done", u"Well done!"},
                             Word{"good", u"Good"}, Word{"complete", u"Complete"}}) {
        Canvas c(300, 70);
        if (serif.Ok()) {
            const Mask text = serif.Centered(word.text, 150, 48);
            c.Fill(text.Blurred(4), kBlack, 0.7f);
            c.Fill(text, LinearGradient{0, 18, 0, 52, {{0, kGoldLight}, {0.5f, kGold}, {1, kGoldDeep}}});
        }
        WritePng(out, std::string("images/statistic/") + word.name + ".png", c);
    }
}

} // namespace

void DrawDialogArt(OutputFolder& out) {
    DrawPanels(out);
    DrawButtons(out);
    DrawControls(out);
    DrawGradeWords(out);
}

} // namespace sampledata
