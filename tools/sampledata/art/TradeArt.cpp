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
    WritePng(out, "images/town_hud/attention_icon.png", AttentionIcon());
}

} // namespace sampledata
