#pragma once
// A pop-up panel over a HUD button: the three-piece info panel with a title centred on its
// first text line and, below it, lines made of a caption followed by icons with their texts,
// each line centred in the drawn width. The action buttons' hints and requirement panels are
// drawn with it, and any other button's tooltip can be (a title alone on one row).
#include <string>
#include <vector>

#include "game/foundation/catalogues/CImageEntry.h"

namespace Ruba {
class Graphics;
class ImageFont;
} // namespace Ruba

namespace tooltippanel {

// One icon and the text drawn right after it. A null icon takes no room.
struct TooltipItem {
    const CImageEntry* icon = nullptr;
    std::u16string text;
};

// A line below the title: the caption, then each item's icon and text with 10 pixels after
// the text (after the last one too, unless gapAfterLast is off; the gap only counts for the
// centring, nothing is drawn in it).
struct TooltipLine {
    std::u16string caption;
    std::vector<TooltipItem> items;
    bool gapAfterLast = true;

    int Measure(Ruba::ImageFont* font) const;
    // Draws the line from x with its text baseline at y; an icon stands at y - its height / 2 - 6.
    void Draw(Ruba::Graphics& graphics, Ruba::ImageFont* font, int x, int y) const;
};

// The width of a text in the font; 0 without a font, so that a panel still lays itself out.
int TextWidth(Ruba::ImageFont* font, const std::u16string& text);

// Draws the panel of `rows` rows at (x, y), at least `width` wide, in white at opacity alpha
// (0..1; draw mode normal, images colourised, no linear filtering): the title centred 18
// pixels below the top, then each line centred 18 pixels further down. Returns the width the
// panel took.
int DrawTooltipPanel(Ruba::Graphics& graphics, Ruba::ImageFont* font, float alpha, int rows, int x, int y,
                     int width, const std::u16string& title, const std::vector<TooltipLine>& lines);

} // namespace tooltippanel
