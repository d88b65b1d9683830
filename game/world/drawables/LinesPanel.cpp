/*
 * Measures and draws centred panel lines. A caller can take the width from WidestLine and hand it
 * to DrawLinesPanel, which measures each line again to centre it. Measure and Draw must therefore
 * advance by the same amounts, or lines drift off centre.
 */
#include "game/world/drawables/LinesPanel.h"

#include <algorithm>

#include "framework/fonts/ImageFont.h"
#include "framework/graphics/Graphics.h"
#include "framework/math/Color.h"
#include "game/foundation/geometry/GameMath.h"
#include "game/foundation/ui/InfoPanels.h"
#include "game/world/drawables/PanelText.h"

namespace paneltext {

namespace {

constexpr int kTextTop = 18;
constexpr int kLineStep = 18;
constexpr int kItemGap = 10;
constexpr float kTextWave = -10.0f;

} // namespace

// The gap stands only between items, not after the caption. A caption of 40 and two items of icon
// 20 and text 30 give 40 + 50 + 10 + 50 = 150.
int PanelLine::Measure(Ruba::ImageFont* font) const {
    int width = Width(font, caption);
    for (size_t i = 0; i < items.size(); ++i)
        width += (i > 0 ? kItemGap : 0) + items[i].icon.frameRect.width + Width(font, items[i].text);
    return width;
}

// Without a font the texts are skipped and count as 0 wide, but the icons are still drawn.
void PanelLine::Draw(Ruba::Graphics& graphics, Ruba::ImageFont* font, int x, int y) const {
    if (font)
        font->DrawStringAt(graphics, x, y, caption, kTextWave);
    x += Width(font, caption);
    for (size_t i = 0; i < items.size(); ++i) {
        if (i > 0)
            x += kItemGap;
        DrawEntryAt(graphics, items[i].icon, x, y - items[i].icon.frameRect.height / 2 - 6);
        x += items[i].icon.frameRect.width;
        if (font)
            font->DrawStringAt(graphics, x, y, items[i].text, kTextWave);
        x += Width(font, items[i].text);
    }
}

int WidestLine(Ruba::ImageFont* font, const std::u16string& title, const std::vector<PanelLine>& lines) {
    int width = Width(font, title);
    for (const PanelLine& line : lines)
        width = std::max(width, line.Measure(font));
    return width;
}

// Centres on the width DrawInfoPanel reports, not on the one asked for. With left 100, drawn 200
// and a line of 150, the line starts at 100 + 100 - 75 = 125. The first line stands at top + 36.
int DrawLinesPanel(Ruba::Graphics& graphics, Ruba::ImageFont* font, float alpha, CVector2 at, int width,
                   const std::u16string& title, const std::vector<PanelLine>& lines) {
    graphics.SetDrawMode(0);
    graphics.SetColorizeImages(true);
    graphics.SetColor(Color(255, 255, 255, AlphaByte(alpha)));
    graphics.SetLinearFilter(false);
    const int rows = 1 + static_cast<int>(lines.size());
    const int drawn = DrawInfoPanel(graphics, rows, at.x, at.y, width + 20, false);
    const int left = TruncateToInt(at.x);
    const int top = TruncateToInt(at.y);
    if (font)
        font->DrawStringAt(graphics, left + drawn / 2 - Width(font, title) / 2, top + kTextTop, title,
                           kTextWave);
    for (size_t k = 0; k < lines.size(); ++k)
        lines[k].Draw(graphics, font, left + drawn / 2 - lines[k].Measure(font) / 2,
                      top + kTextTop + kLineStep * static_cast<int>(k + 1));
    // Only the colourising is switched off again; the draw mode, colour and filter are not put
    // back here.
    graphics.SetColorizeImages(false);
    return drawn;
}

} // namespace paneltext
