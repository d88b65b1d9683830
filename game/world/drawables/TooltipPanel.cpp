/*
 * Lays out and draws a tooltip from the caller's texts and icons. DrawTooltipPanel sets the
 * drawing state, draws the panel, and then centres the title and each line by its measured width.
 * The icons are only pointed to, so they must stay alive until the drawing is done.
 */
#include "game/world/drawables/TooltipPanel.h"

#include "framework/fonts/ImageFont.h"
#include "framework/graphics/Graphics.h"
#include "framework/math/Color.h"
#include "game/foundation/ui/InfoPanels.h"
#include "game/world/drawables/PanelText.h"

namespace tooltippanel {

namespace {

constexpr int kFirstLine = 18;
constexpr int kLineStep = 18;
constexpr int kItemGap = 10;
constexpr int kIconLift = 6;
// The panels' texts do not wave.
constexpr float kTextWave = -10.0f;

int IconWidth(const CImageEntry* icon) {
    return icon != nullptr ? icon->frameRect.width : 0;
}

void DrawText(Ruba::Graphics& graphics, Ruba::ImageFont* font, int x, int y, const std::u16string& text) {
    if (font != nullptr && !text.empty())
        font->DrawStringAt(graphics, x, y, text, kTextWave);
}

} // namespace

int TextWidth(Ruba::ImageFont* font, const std::u16string& text) {
    return paneltext::Width(font, text);
}

// Adds a gap after each item and takes the last one back if it is not wanted. A caption of 40 and
// two items of icon 20 and text 30 give 160, or 150 with gapAfterLast off. An item with a null
// icon still gets its gap.
int TooltipLine::Measure(Ruba::ImageFont* font) const {
    int width = TextWidth(font, caption);
    for (const TooltipItem& item : items)
        width += IconWidth(item.icon) + TextWidth(font, item.text) + kItemGap;
    // Without items no gap was added, so none may be taken off a line that is only a caption.
    if (!gapAfterLast && !items.empty())
        width -= kItemGap;
    return width;
}

void TooltipLine::Draw(Ruba::Graphics& graphics, Ruba::ImageFont* font, int x, int y) const {
    DrawText(graphics, font, x, y, caption);
    x += TextWidth(font, caption);
    for (const TooltipItem& item : items) {
        if (item.icon != nullptr)
            DrawEntryAt(graphics, *item.icon, x, y - item.icon->frameRect.height / 2 - kIconLift);
        x += IconWidth(item.icon);
        DrawText(graphics, font, x, y, item.text);
        x += TextWidth(font, item.text) + kItemGap;
    }
}

// The number of rows comes from the caller and is not checked against the lines, so it has to
// count the title and each line.
int DrawTooltipPanel(Ruba::Graphics& graphics, Ruba::ImageFont* font, float alpha, int rows, int x, int y,
                     int width, const std::u16string& title, const std::vector<TooltipLine>& lines) {
    graphics.SetDrawMode(0);
    graphics.SetColorizeImages(true);
    graphics.SetColor(Color(255, 255, 255, paneltext::AlphaByte(alpha)));
    graphics.SetLinearFilter(false);
    const int drawn =
        DrawInfoPanel(graphics, rows, static_cast<float>(x), static_cast<float>(y), width, false);
    DrawText(graphics, font, x + drawn / 2 - TextWidth(font, title) / 2, y + kFirstLine, title);
    int lineY = y + kFirstLine;
    for (const TooltipLine& line : lines) {
        lineY += kLineStep;
        // A counted last gap shifts the line left by half of it: in a drawn width of 200, a line
        // measured at 160 starts at 20 and its content ends at 170.
        line.Draw(graphics, font, x + drawn / 2 - line.Measure(font) / 2, lineY);
    }
    graphics.SetColorizeImages(false);
    return drawn;
}

} // namespace tooltippanel
