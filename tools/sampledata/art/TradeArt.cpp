#include "sampledata/art/TradeArt.h"

#include <vector>

#include "sampledata/art/ArtOutput.h"
#include "sampledata/art/Palette.h"
#include "sampledata/raster/Canvas.h"
#include "sampledata/raster/Mask.h"
#include "sampledata/raster/Path.h"

namespace sampledata {

namespace {

using namespace palette;

const Color kBark = Hex(0x5a3b22);
const Color kAwningRed = Hex(0xb0403a), kAwningCream = Hex(0xeee3c8);

// The trading post: a log store with a striped awning over its counter, sacks of grain and a
// barrel before it and a painted sign on the roof, on the same trodden ground as the other
// buildings.
Canvas TradingPost() {
    constexpr int kW = 190, kH = 150;
    Canvas c(kW, kH);
    Path ground;
    ground.AddEllipse(95, 130, 88, 18);
    c.Fill(Mask::FromPath(ground, kW, kH).Blurred(6), kEarth, 0.7f);
    Path walls;
    walls.AddRect(30, 58, 130, 70);
    c.Shadow(Mask::FromPath(walls, kW, kH), 8, 4, 4, WithAlpha(kBlack, 0.35f));
    c.FillPath(walls, LinearGradient{30, 0, 160, 0, {{0, kWoodLight}, {1, kWoodDark}}});
    Path logs;
    for (int i = 0; i < 7; ++i)
        logs.AddRect(30, 66 + static_cast<float>(i) * 9, 130, 2);
    c.FillPath(logs, kBark);
    Path roof;
    roof.AddPolygon({{20, 62}, {95, 24}, {170, 62}});
    c.FillPath(roof, LinearGradient{0, 24, 0, 62, {{0, Hex(0x7a5a36)}, {1, Hex(0x543a22)}}});
    // The sign on the roof: a board with a sack of grain painted on it.
    Path sign;
    sign.AddRoundRect(72, 34, 46, 20, 3);
    c.FillPath(sign, kParchment);
    Path sack;
    sack.AddEllipse(95, 46, 8, 6);
    sack.AddPolygon({{90, 40}, {95, 36}, {100, 40}});
    c.FillPath(sack, kWoodLight);
    // The counter's opening and the awning over it, red and cream stripes with a scalloped hem.
    Path opening;
    opening.AddRect(56, 86, 78, 26);
    c.FillPath(opening, Hex(0x2e2016));
    Path goods;
    goods.AddEllipse(70, 106, 8, 5);
    goods.AddEllipse(88, 106, 8, 5);
    goods.AddEllipse(118, 105, 9, 6);
    c.FillPath(goods, kLamp, 0.8f);
    for (int i = 0; i < 6; ++i) {
        Path stripe;
        const float x = 50 + static_cast<float>(i) * 15;
        stripe.AddPolygon({{x + 3, 72}, {x + 18, 72}, {x + 15, 86}, {x, 86}});
        stripe.AddCircle(x + 7.5f, 86, 7.5f);
        c.FillPath(stripe, i % 2 == 0 ? kAwningRed : kAwningCream);
    }
    Path counter;
    counter.AddRect(52, 112, 86, 8);
    c.FillPath(counter, kWoodDark);
    // Sacks and a barrel by the door.
    Path sacks;
    sacks.AddEllipse(24, 118, 11, 13);
    sacks.AddEllipse(40, 122, 10, 10);
    c.Shadow(Mask::FromPath(sacks, kW, kH), 3, 2, 2, WithAlpha(kBlack, 0.3f));
    c.FillPath(sacks, LinearGradient{14, 0, 50, 0, {{0, Hex(0xd8c08a)}, {1, Hex(0xa08a5a)}}});
    Path barrel;
    barrel.AddRoundRect(152, 100, 26, 30, 8);
    c.Shadow(Mask::FromPath(barrel, kW, kH), 3, 2, 2, WithAlpha(kBlack, 0.3f));
    c.FillPath(barrel, LinearGradient{152, 0, 178, 0, {{0, kWoodLight}, {1, kWoodDark}}});
    Path hoops;
    hoops.AddRect(152, 107, 26, 2);
    hoops.AddRect(152, 121, 26, 2);
    c.FillPath(hoops, kStone);
    return c;
}

// A round badge with an exclamation mark, which blinks over a building that has a word for the
// player.
Canvas AttentionIcon() {
    Canvas c(40, 48);
    Path badge;
    badge.AddCircle(20, 20, 17);
    badge.AddPolygon({{12, 33}, {28, 33}, {20, 46}});
    c.Shadow(Mask::FromPath(badge, 40, 48), 2, 2, 2, WithAlpha(kBlack, 0.35f));
    c.FillPath(badge, RadialGradient{16, 14, 22, {{0, kSunGold}, {1, Hex(0xd9a040)}}});
    Path mark;
    mark.AddRoundRect(17, 8, 6, 16, 3);
    mark.AddCircle(20, 29, 3.2f);
    c.FillPath(mark, kRuby);
    return c;
}

} // namespace

void DrawTradeArt(OutputFolder& out) {
    WritePng(out, "images/buildings/indian_hut/stay/indian_hut.png", TradingPost());
    WritePng(out, "images/town_hud/attention_icon.png", AttentionIcon());
}

} // namespace sampledata
