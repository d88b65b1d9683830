#pragma once
// An info panel of a title and lines of icons with their texts below it, each line centred:
// the panel the buildings and the producers show when pointed at.
#include <string>
#include <vector>

#include "game/foundation/catalogues/CImageEntry.h"
#include "game/foundation/geometry/CVector2.h"

namespace Ruba {
class Graphics;
class ImageFont;
} // namespace Ruba

namespace paneltext {

// One icon and its text in a panel line.
struct PanelItem {
    CImageEntry icon;
    std::u16string text;
};

// A line below the title: a caption, then its items 10 px apart.
struct PanelLine {
    std::u16string caption;
    std::vector<PanelItem> items;

    int Measure(Ruba::ImageFont* font) const;
    void Draw(Ruba::Graphics& graphics, Ruba::ImageFont* font, int x, int y) const;
};

// The widest of the title and the lines.
int WidestLine(Ruba::ImageFont* font, const std::u16string& title, const std::vector<PanelLine>& lines);

// Draws the panel at `at`, its inner width `width`, faded by `alpha`, the title and each line
// centred in the drawn width; gives the drawn width.
int DrawLinesPanel(Ruba::Graphics& graphics, Ruba::ImageFont* font, float alpha, CVector2 at, int width,
                   const std::u16string& title, const std::vector<PanelLine>& lines);

} // namespace paneltext
