/*
 * Paints the fallback picture, the progress disc, the skip button with its backing plate, and the
 * loading screens with the pieces of their bar, and passes each finished canvas to WritePng or
 * WriteJpeg. A picture is built by filling paths and masks one over another, so the order of the
 * fills decides what covers what. DrawInterfaceArt runs the four painters in turn; they share
 * nothing but the output folder. Only the loading screens read the skyline, and they copy it
 * before painting.
 */
#include "sampledata/art/InterfaceArt.h"

#include <cmath>

#include "sampledata/art/ArtOutput.h"
#include "sampledata/art/Palette.h"
#include "sampledata/art/Splashes.h"
#include "sampledata/raster/Noise.h"
#include "sampledata/raster/TextSetter.h"

namespace sampledata {

namespace {

using namespace palette;

// The picture shown wherever an image is missing: plainly a stand-in, not an accident.
void DrawDefaultImage(OutputFolder& out) {
    Canvas c(64, 64);
    Path tile;
    tile.AddRoundRect(3, 3, 58, 58, 8);
    c.FillPath(tile, LinearGradient{0, 3, 0, 61, {{0, Hex(0xf4e8cc)}, {1, Hex(0xdcc89c)}}});
    Path dashes;
    // The dashes of a side start at 8, 14.5 and so on to 53.5, so the last ends at 57, inside the
    // tile. One t serves both axes because the tile is square.
    for (int i = 0; i < 8; ++i) {
        const float t = 8 + static_cast<float>(i) * 6.5f;
        dashes.AddRect(t, 6, 3.5f, 2).AddRect(t, 56, 3.5f, 2).AddRect(6, t, 2, 3.5f).AddRect(56, t, 2, 3.5f);
    }
    c.FillPath(dashes, kGoldDeep, 0.8f);
    TextSetter serif(LiberationFont("LiberationSerif-Bold.ttf"), 40);
    // When the font is not Ok the tile is still written, only without its question mark.
    if (serif.Ok())
        c.Fill(serif.Centered(u"?", 32, 46), Hex(0x7a4a22));
    WritePng(out, "images/no_image.png", c);
    // Stand-ins that emitter and video objects carry as their image; never seen.
    Canvas clear(8, 8);
    WritePng(out, "images/ps.png", clear);
    WritePng(out, "images/video.png", clear);
}

// The round progress indicator the HUD cuts into pie slices.
void DrawProgressImage(OutputFolder& out) {
    Canvas c(56, 56);
    Path disc;
    disc.AddCircle(28, 28, 25);
    c.FillPath(disc, RadialGradient{22, 20, 34, {{0, Hex(0xfff0b0)}, {0.5f, kGold}, {1, kGoldDeep}}});
    Path ring;
    // Under the even-odd rule the area inside both circles drops out, which leaves a band 3 pixels
    // wide between radius 22 and 25.
    ring.AddCircle(28, 28, 25).AddCircle(28, 28, 22);
    c.Fill(Mask::FromPath(ring, 56, 56, FillRule::EvenOdd), Hex(0x6a4410), 0.7f);
    WritePng(out, "images/hud/progress_full_2.png", c);
}

enum class InterfaceLook { Normal, Over, Down };

Canvas SkipButton(InterfaceLook look) {
    const int w = 120, h = 40;
    Canvas c(w, h);
    // Pressing moves the left and top edges by 1 and takes the same 1 off the size, so the far
    // edge stays put: 1 + 118 and 2 + 117 both end at 119.
    const float shift = look == InterfaceLook::Down ? 1.0f : 0.0f;
    Path plate;
    plate.AddRoundRect(1 + shift, 1 + shift, w - 2 - shift, h - 2 - shift, 10);
    const Mask plateMask = Mask::FromPath(plate, w, h);
    const Color top = look == InterfaceLook::Over
                          ? Hex(0x8a5c34)
                          : (look == InterfaceLook::Down ? Hex(0x4a2e1a) : Hex(0x6c4527));
    const Color bottom = look == InterfaceLook::Over
                             ? Hex(0x4e311c)
                             : (look == InterfaceLook::Down ? Hex(0x2e1c10) : Hex(0x3c2615));
    c.Fill(plateMask, LinearGradient{0, 0, 0, static_cast<float>(h), {{0, top}, {1, bottom}}});
    // Wood grain.
    c.Fill(plateMask, [](float x, float y) {
        // Dividing x by 40 but y by 3 stretches the noise along the button, which makes it read as
        // grain. Values up to 0.5 leave no mark; 0.7 gives an alpha of 0.12.
        const float n = Fbm(x / 40, y / 3, 91, 4);
        return WithAlpha(Hex(0x1a0e06), std::max(0.0f, n - 0.5f) * 0.6f);
    });
    // A sheen along the top (pressed: a shadow instead).
    Path sheen;
    sheen.AddRoundRect(5 + shift, 3 + shift, w - 10 - shift, 12, 6);
    if (look == InterfaceLook::Down)
        c.FillPath(sheen, Hex(0x000000), 0.25f);
    else
        c.FillPath(sheen, Hex(0xffffff), look == InterfaceLook::Over ? 0.16f : 0.1f);
    Path border;
    // The second rectangle is inset by 2 on each side, so the even-odd fill below leaves a rim 2
    // pixels wide.
    border.AddRoundRect(1 + shift, 1 + shift, w - 2 - shift, h - 2 - shift, 10);
    border.AddRoundRect(3 + shift, 3 + shift, w - 6 - shift, h - 6 - shift, 8);
    const Color rim = look == InterfaceLook::Over ? kGoldLight : kGold;
    c.Fill(Mask::FromPath(border, w, h, FillRule::EvenOdd),
           LinearGradient{0, 0, 0, static_cast<float>(h), {{0, rim}, {1, kGoldDeep}}});
    if (look == InterfaceLook::Over)
        c.Fill(Mask::FromPath(border, w, h, FillRule::EvenOdd).Blurred(3), kGold, 0.5f, Blend::Add);
    // Two chevrons pointing on.
    Path chevrons;
    for (int i = 0; i < 2; ++i) {
        // The chevrons start at x 93 and 101, and their tips sit at y 20, half the button's
        // height.
        const float x = 93 + static_cast<float>(i) * 8 + shift;
        chevrons.AddStroke({{x, 14 + shift}, {x + 6, 20 + shift}, {x, 26 + shift}}, 2.6f);
    }
    c.FillPath(chevrons, look == InterfaceLook::Over ? kGoldLight : kGold);
    return c;
}

void DrawSkipButton(OutputFolder& out) {
    WritePng(out, "images/dialogs/button_skip.png", SkipButton(InterfaceLook::Normal));
    WritePng(out, "images/dialogs/button_skip_over.png", SkipButton(InterfaceLook::Over));
    WritePng(out, "images/dialogs/button_skip_down.png", SkipButton(InterfaceLook::Down));
    // The dark plate behind it, 4 pixels wider on each side and 3 taller.
    Canvas back(128, 46);
    Path plate;
    // The plate is inset by 2 pixels to leave the blur some room before the canvas ends.
    plate.AddRoundRect(2, 2, 124, 42, 13);
    back.Fill(Mask::FromPath(plate, 128, 46).Blurred(1.5f), Hex(0x0c0806), 0.55f);
    WritePng(out, "images/cut_scenes/back_skip_all.png", back);
}

// The loading screens of the level and town boards: the title picture, darkened, with the
// trough the progress bar fills (with a tip, a panel for its text as well).
void DrawLoadScreens(OutputFolder& out, const Canvas& skyline) {
    for (int withTip = 0; withTip < 2; ++withTip) {
        // Each pass starts from a fresh copy, so the title and the darkening of the first screen
        // don't carry over into the second.
        Canvas c = skyline;
        if (!withTip)
            DrawGameTitle(c);
        const int W = c.Width(), H = c.Height();
        // This veil follows the title, so it darkens that too. Its alpha rises from 0.25 at y 300
        // to 0.6 at y 768.
        c.FillAll([](float, float y) { return WithAlpha(kBlack, 0.25f + 0.35f * SmoothStep(300, 768, y)); });
        const float barX = withTip ? 640 - 390 : 640 - 399, barY = withTip ? 731 : 737;
        const float barW = withTip ? 780 : 793;
        Path trough;
        // The trough leaves 6 pixels at either end of the bar and 5 above and below its 18 pixels
        // of height, hence 28.
        trough.AddRoundRect(barX - 6, barY - 5, barW + 12, 28, 12);
        c.Shadow(Mask::FromPath(trough, W, H), 0, 2, 4, WithAlpha(kBlack, 0.6f));
        c.FillPath(trough,
                   LinearGradient{0, barY - 5, 0, barY + 23, {{0, Hex(0x140c08)}, {1, Hex(0x2c1c12)}}});
        Path rim;
        rim.AddRoundRect(barX - 6, barY - 5, barW + 12, 28, 12)
            .AddRoundRect(barX - 4, barY - 3, barW + 8, 24, 10);
        c.Fill(Mask::FromPath(rim, W, H, FillRule::EvenOdd), kGoldDeep);
        if (withTip) {
            Path panel;
            panel.AddRoundRect(90, 470, 1100, 200, 18);
            c.FillPath(panel, WithAlpha(Hex(0x0c0806), 0.55f));
            Path rule;
            rule.AddRect(240, 478, 800, 2);
            c.FillPath(
                rule,
                LinearGradient{
                    240, 0, 1040, 0, {{0, WithAlpha(kGold, 0)}, {0.5f, kGold}, {1, WithAlpha(kGold, 0)}}});
        }
        WriteJpeg(out,
                  withTip ? "images/load_screen/load_screen_for_tip.jpg"
                          : "images/load_screen/load_screen.jpg",
                  c, 90);
    }
    // The bar: left end, a middle stretched to length, right end; 18 pixels high.
    auto piece = [&](int width, float radiusLeft, float radiusRight, const std::string& name) {
        Canvas c(width, 18);
        Path shape;
        const float w = static_cast<float>(width);
        // A rounded end is drawn as a longer shape that runs off the canvas on its inner side: the
        // left piece, 12 wide, spans 1 to 23, so its right corners are cut away and the joint is
        // straight. If both radii are set, the left one wins.
        if (radiusLeft > 0)
            shape.AddRoundRect(1, 1, w + 10, 16, radiusLeft);
        else if (radiusRight > 0)
            shape.AddRoundRect(-10, 1, w + 9, 16, radiusRight);
        else
            shape.AddRect(0, 1, w, 16);
        c.FillPath(shape, LinearGradient{
                              0, 1, 0, 17, {{0, Hex(0xffe9a0)}, {0.45f, Hex(0xf0b040)}, {1, Hex(0xb06a14)}}});
        Path gloss;
        gloss.AddRect(0, 3, w, 4);
        // The gloss is a plain strip; intersecting it with the shape keeps it from spilling past
        // the rounded ends.
        c.Fill(Mask::FromPath(gloss, width, 18).Intersect(Mask::FromPath(shape, width, 18)), kWhite, 0.35f);
        WritePng(out, "images/load_screen/" + name + ".png", c);
    };
    piece(12, 8, 0, "progress_left");
    piece(8, 0, 0, "progress_center");
    piece(12, 0, 8, "progress_right");
}

} // namespace

void DrawInterfaceArt(OutputFolder& out, const Canvas& skyline) {
    DrawDefaultImage(out);
    DrawProgressImage(out);
    DrawSkipButton(out);
    DrawLoadScreens(out, skyline);
}

} // namespace sampledata
