#include "sampledata/art/ProfileDialogArt.h"

#include <string>

#include "sampledata/art/ArtOutput.h"
#include "sampledata/art/Palette.h"
#include "sampledata/raster/Noise.h"

namespace sampledata {

namespace {

using namespace palette;

// A parchment sheet in a dark wooden frame with a gold rim, on a soft shadow.
Canvas ProfilePanel(int w, int h) {
    Canvas c(w, h);
    const float W = static_cast<float>(w), H = static_cast<float>(h);
    Path frame;
    frame.AddRoundRect(4, 4, W - 8, H - 8, 18);
    c.Shadow(Mask::FromPath(frame, w, h), 0, 2, 3, WithAlpha(kBlack, 0.6f));
    c.FillPath(frame, LinearGradient{0, 0, 0, H, {{0, kWood}, {1, kWoodDark}}});
    const Mask frameMask = Mask::FromPath(frame, w, h);
    c.Fill(frameMask, [](float x, float y) {
        const float n = Fbm(x / 60, y / 4, 17, 4);
        return WithAlpha(Hex(0x1a0e06), std::max(0.0f, n - 0.45f) * 0.7f);
    });
    Path sheet;
    sheet.AddRoundRect(16, 16, W - 32, H - 32, 10);
    c.FillPath(sheet, RadialGradient{W / 2, H / 3, H, {{0, kParchment}, {1, Hex(0xd9c49a)}}});
    Mask sheetMask = Mask::FromPath(sheet, w, h);
    c.Fill(sheetMask, [](float x, float y) {
        const float n = Fbm(x / 30, y / 30, 5, 4);
        return WithAlpha(Hex(0x8a6a48), std::max(0.0f, n - 0.55f) * 0.5f);
    });
    Path rim;
    rim.AddRoundRect(13, 13, W - 26, H - 26, 12).AddRoundRect(16, 16, W - 32, H - 32, 10);
    c.Fill(Mask::FromPath(rim, w, h, FillRule::EvenOdd),
           LinearGradient{0, 0, 0, H, {{0, kGoldLight}, {1, kGoldDeep}}});
    // The sheet is dimmed a little so that the white texts on it read.
    c.Fill(sheetMask, WithAlpha(kInk, 1.0f), 0.55f);
    return c;
}

// A band across the panel's top for its title.
void TitleBand(Canvas& c, float y, float height) {
    const float W = static_cast<float>(c.Width());
    Path band;
    band.AddRoundRect(40, y, W - 80, height, height / 2);
    c.FillPath(band, LinearGradient{0, y, 0, y + height, {{0, kWoodLight}, {1, kWoodDark}}}, 0.9f);
    Path edge;
    edge.AddRoundRect(40, y, W - 80, height, height / 2)
        .AddRoundRect(42, y + 2, W - 84, height - 4, height / 2 - 2);
    c.Fill(Mask::FromPath(edge, c.Width(), c.Height(), FillRule::EvenOdd), kGold);
}

enum class ProfileLook { Normal, Over, Down, Disabled };

// A wide wooden plate with a gold rim.
Canvas ProfilePlate(int w, int h, ProfileLook look) {
    Canvas c(w, h);
    const float W = static_cast<float>(w), H = static_cast<float>(h);
    const float s = look == ProfileLook::Down ? 1.0f : 0.0f;
    Path plate;
    plate.AddRoundRect(1 + s, 1 + s, W - 2 - s, H - 2 - s, H / 3);
    Color top = Hex(0x6c4527), bottom = Hex(0x3c2615);
    if (look == ProfileLook::Over) {
        top = Hex(0x8a5c34);
        bottom = Hex(0x4e311c);
    } else if (look == ProfileLook::Down) {
        top = Hex(0x4a2e1a);
        bottom = Hex(0x2e1c10);
    } else if (look == ProfileLook::Disabled) {
        top = Hex(0x5a524c);
        bottom = Hex(0x38322e);
    }
    c.FillPath(plate, LinearGradient{0, 0, 0, H, {{0, top}, {1, bottom}}});
    Path rim;
    rim.AddRoundRect(1 + s, 1 + s, W - 2 - s, H - 2 - s, H / 3)
        .AddRoundRect(3 + s, 3 + s, W - 6 - s, H - 6 - s, H / 3 - 2);
    const Color gold =
        look == ProfileLook::Disabled ? kStone : (look == ProfileLook::Over ? kGoldLight : kGold);
    c.Fill(Mask::FromPath(rim, w, h, FillRule::EvenOdd), gold);
    return c;
}

void WritePlates(OutputFolder& out, const std::string& base, int w, int h, bool disabled) {
    WritePng(out, base + ".png", ProfilePlate(w, h, ProfileLook::Normal));
    WritePng(out, base + "_over.png", ProfilePlate(w, h, ProfileLook::Over));
    WritePng(out, base + "_down.png", ProfilePlate(w, h, ProfileLook::Down));
    if (disabled)
        WritePng(out, base + "_disabled.png", ProfilePlate(w, h, ProfileLook::Disabled));
}

// A round close button with a cross.
Canvas CloseButton(ProfileLook look) {
    const int size = 40;
    Canvas c(size, size);
    const float s = look == ProfileLook::Down ? 1.0f : 0.0f;
    Path disc;
    disc.AddCircle(20 + s, 20 + s, 16);
    c.FillPath(disc,
               RadialGradient{
                   16, 14, 22, {{0, look == ProfileLook::Over ? Hex(0xd84a50) : kRuby}, {1, Hex(0x5a1018)}}});
    Path ring;
    ring.AddCircle(20 + s, 20 + s, 17).AddCircle(20 + s, 20 + s, 15);
    c.Fill(Mask::FromPath(ring, size, size, FillRule::EvenOdd), kGold);
    Path cross;
    cross.AddStroke({{13 + s, 13 + s}, {27 + s, 27 + s}}, 3.2f)
        .AddStroke({{27 + s, 13 + s}, {13 + s, 27 + s}}, 3.2f);
    c.FillPath(cross, kParchment);
    return c;
}

// A medallion with a settler's head and shoulders; chosen, it glows.
Canvas Figure(bool woman, bool chosen) {
    const int w = 120, h = 140;
    Canvas c(w, h);
    Path medal;
    medal.AddEllipse(60, 70, 56, 66);
    c.Shadow(Mask::FromPath(medal, w, h), 0, 2, 3, WithAlpha(kBlack, 0.5f));
    c.FillPath(
        medal,
        RadialGradient{
            60, 50, 80, {{0, chosen ? Hex(0xf6dfa0) : kDawnLilac}, {1, chosen ? kGoldDeep : kDuskViolet}}});
    const Mask inside = Mask::FromPath(medal, w, h);
    Path body;
    body.AddEllipse(60, 132, 42, 36);
    Path head;
    head.AddCircle(60, 66, 22);
    const Color clothes = woman ? kRoofRed : kMoorDark;
    c.Fill(Mask::FromPath(body, w, h).Intersect(inside), clothes);
    if (woman) {
        // Long hair behind the head and a bonnet's brim.
        Path hair;
        hair.AddEllipse(60, 64, 28, 27).AddRoundRect(33, 62, 12, 34, 6).AddRoundRect(75, 62, 12, 34, 6);
        c.Fill(Mask::FromPath(hair, w, h).Intersect(inside), Hex(0x6a3a1c));
    }
    c.FillPath(head, RadialGradient{54, 60, 30, {{0, Hex(0xf6d2b0)}, {1, Hex(0xc89a74)}}});
    Path hat;
    if (woman)
        hat.AddEllipse(60, 50, 30, 12);
    else
        hat.AddRect(38, 44, 44, 6).AddRoundRect(46, 24, 28, 22, 4);
    c.FillPath(hat, woman ? kCanvasCloth : kWoodDark);
    Path ring;
    ring.AddEllipse(60, 70, 56, 66).AddEllipse(60, 70, 52, 62);
    c.Fill(Mask::FromPath(ring, w, h, FillRule::EvenOdd), chosen ? kGoldLight : kGold);
    if (chosen)
        c.Fill(Mask::FromPath(ring, w, h, FillRule::EvenOdd).Blurred(4), kGold, 0.8f, Blend::Add);
    return c;
}

// The plate the typed name stands on.
// The dialog draws this picture 20 pixels above its 25-high name entry and the explanation
// line just above the picture: the plate itself sits low, around the entry, clear of the
// explanation. Its face is a mid brown, so that both the white name and the entry's black
// caret show on it.
Canvas NamePlate() {
    const int w = 300, h = 56;
    constexpr float top = 12, height = 40;
    Canvas c(w, h);
    Path plate;
    plate.AddRoundRect(2, top, 296, height, 10);
    c.FillPath(plate, LinearGradient{0, top, 0, top + height, {{0, Hex(0x7a5a3c)}, {1, Hex(0x6a4c30)}}});
    Path rim;
    rim.AddRoundRect(2, top, 296, height, 10).AddRoundRect(4, top + 2, 292, height - 4, 8);
    c.Fill(Mask::FromPath(rim, w, h, FillRule::EvenOdd), kGoldDeep);
    return c;
}

// A left-to-right gradient of the colour over x0..x1: clear at both ends, at the alpha between
// the inner stops (their fractions of the way from either end).
LinearGradient ClearAtBothEnds(float x0, float x1, Color colour, float alpha, float inner) {
    return LinearGradient{x0,
                          0,
                          x1,
                          0,
                          {{0, WithAlpha(colour, 0)},
                           {inner, WithAlpha(colour, alpha)},
                           {1 - inner, WithAlpha(colour, alpha)},
                           {1, WithAlpha(colour, 0)}}};
}

// The bar behind the selected name of the list: dark ink fading out at both ends, with a thin
// gold line under it. Dark, so that the list's names, white or the green of the name under the
// pointer, stand out on it.
Canvas SelectionBar() {
    Canvas c(215, 22);
    Path bar;
    bar.AddRoundRect(0, 0, 215, 22, 11);
    c.FillPath(bar, ClearAtBothEnds(0, 215, kInk, 0.7f, 0.2f));
    Path rule;
    rule.AddRoundRect(20, 20, 175, 2, 1);
    c.FillPath(rule, ClearAtBothEnds(20, 195, kGold, 0.8f, 0.3f));
    return c;
}

Canvas Thumb() {
    const int w = 20, h = 36;
    Canvas c(w, h);
    Path knob;
    knob.AddRoundRect(2, 1, 16, 34, 7);
    c.FillPath(knob, LinearGradient{2, 0, 18, 0, {{0, kGoldLight}, {0.5f, kGold}, {1, kGoldDeep}}});
    Path grip;
    for (int i = 0; i < 3; ++i)
        grip.AddRect(6, 12 + static_cast<float>(i) * 5, 8, 2);
    c.FillPath(grip, kWoodDark, 0.7f);
    return c;
}

} // namespace

void DrawProfileDialogArt(OutputFolder& out) {
    // Create profile: title at 52, figures at 90, explanation about 293, name plate at 305,
    // confirm 45 above the bottom.
    {
        Canvas back = ProfilePanel(460, 480);
        TitleBand(back, 22, 44);
        WritePng(out, "images/select_persons/back_02.png", back);
    }
    WritePlates(out, "images/select_persons/button_back", 176, 34, true);
    WritePng(out, "images/select_persons/close_btn.png", CloseButton(ProfileLook::Normal));
    WritePng(out, "images/select_persons/close_btn_over.png", CloseButton(ProfileLook::Over));
    WritePng(out, "images/select_persons/close_btn_down.png", CloseButton(ProfileLook::Down));
    WritePng(out, "images/select_persons/icon_man.png", Figure(false, false));
    WritePng(out, "images/select_persons/icon_man_down.png", Figure(false, true));
    WritePng(out, "images/select_persons/icon_woman.png", Figure(true, false));
    WritePng(out, "images/select_persons/icon_woman_down.png", Figure(true, true));
    WritePng(out, "images/select_persons/edit_back.png", NamePlate());

    // Profile list: title at 45, the list at (27, 56, 227, 204), the thumb's track 52 from
    // the right edge, buttons at 279, 334 and 389.
    {
        Canvas back = ProfilePanel(320, 450);
        TitleBand(back, 18, 40);
        Path well;
        well.AddRoundRect(24, 52, 234, 212, 8);
        back.FillPath(well, WithAlpha(kBlack, 1.0f), 0.35f);
        Path track;
        track.AddRoundRect(272, 55, 12, 210, 6);
        back.FillPath(track, WithAlpha(kBlack, 1.0f), 0.45f);
        WritePng(out, "images/user_manager/change_player.png", back);
    }
    WritePng(out, "images/user_manager/select_line.png", SelectionBar());
    WritePng(out, "images/user_manager/slider.png", Thumb());

    // Delete profile: the question about 75, yes at 124, no at 178.
    WritePng(out, "images/user_manager/delete_player.png", ProfilePanel(380, 240));
}

} // namespace sampledata
