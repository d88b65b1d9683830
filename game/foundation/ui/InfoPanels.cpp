/*
 * Assembles panels and strips from a left, a middle and a right picture. Panels look up their
 * three pictures by row count and repeat the middle one, while strips get theirs from the caller
 * and stretch it. Both place pieces by the width of each entry's picture, where a missing image
 * counts as 0, so the other pieces still join up. Both switch linear filtering off and do not
 * switch it back on.
 */
#include "game/foundation/ui/InfoPanels.h"

#include "framework/graphics/Graphics.h"
#include "framework/image/RubaImage.h"
#include "framework/util/StringUtils.h"
#include "game/foundation/catalogues/CImageSource.h"

namespace {

struct PanelImages {
    CImageEntry left;
    CImageEntry middle;
    CImageEntry right;
};

// Asked of the image source at every use rather than kept: the pictures belong to the
// catalogue, which may drop or replace them (another level, another image source), and a
// pointer kept here would outlive them.
PanelImages PanelOf(int rows) {
    // The row count is padded to two digits, so 2 gives "resources_dialog_02_".
    const std::string base = FormatString("images/hud/info_panels/resources_dialog_%02d_", rows);
    PanelImages panel;
    panel.left = CImageSource::Get().GetImage(base + "left", true, true, true);
    panel.middle = CImageSource::Get().GetImage(base + "middle", true, true, true);
    panel.right = CImageSource::Get().GetImage(base + "right", true, true, true);
    return panel;
}

// The image is tested first because an entry may carry a frame without one, and such a piece must
// take no room.
int WidthOf(const CImageEntry& entry) {
    return entry.image != nullptr ? GetEntryRect(entry).width : 0;
}

void DrawStrip(Ruba::Graphics& graphics, float x, float y, int width, const CImageEntry& left,
               const CImageEntry& middle, const CImageEntry& right, bool even) {
    graphics.SetLinearFilter(false);
    const int leftX = static_cast<int>(x);
    const int top = static_cast<int>(y);
    DrawEntryAt(graphics, left, leftX, top);
    int after = leftX + WidthOf(left);
    // Can be negative when the ends are wider than the strip. Without even, width 15 and ends of
    // 10 give -5: no middle is drawn and the right end moves back 5, so the strip still ends at
    // 15.
    int length = width - WidthOf(left) - WidthOf(right);
    const bool hasMiddle = even ? length > 0 : width > 0;
    if (hasMiddle) {
        // Width 101 with ends of 10 leaves 81, drawn as 80, so the strip comes out 100 wide.
        if (even && length % 2 != 0)
            --length;
        if (length > 0 && middle.image != nullptr) {
            const IntRect source = GetEntryRect(middle);
            graphics.DrawImageRect(middle.image, IntRect(after, top, length, source.height), source);
        }
        // Moves on even when the middle image is missing, which keeps the right end in place.
        after += length;
    }
    DrawEntryAt(graphics, right, after, top);
}

} // namespace

IntRect GetEntryRect(const CImageEntry& entry) {
    // A frame counts only when both its sides are positive.
    if (entry.frameRect.width > 0 && entry.frameRect.height > 0)
        return entry.frameRect;
    if (entry.image == nullptr)
        return IntRect();
    return IntRect(0, 0, entry.image->GetWidth(), entry.image->GetHeight());
}

void DrawEntryAt(Ruba::Graphics& graphics, const CImageEntry& entry, int x, int y) {
    if (entry.image != nullptr)
        graphics.DrawImagePartAt(entry.image, x, y, GetEntryRect(entry));
}

int GetInfoPanelHeight(int rows) {
    switch (rows) {
    case 1:
        return 26;
    case 2:
        return 44;
    case 3:
        return 62;
    default:
        return 82;
    }
}

int DrawInfoPanel(Ruba::Graphics& graphics, int rows, float x, float y, int width, bool measureOnly) {
    if (rows < 1 || rows > 4)
        return width;
    graphics.SetLinearFilter(false);
    const PanelImages panel = PanelOf(rows);
    const int leftWidth = WidthOf(panel.left);
    const int middleWidth = WidthOf(panel.middle);
    const int rightWidth = WidthOf(panel.right);
    const int left = static_cast<int>(x);
    const int top = static_cast<int>(y);
    if (!measureOnly)
        DrawEntryAt(graphics, panel.left, left, top);

    // A middle piece without width cannot tile anything.
    int tiles = middleWidth > 0 ? (width - rightWidth - leftWidth) / middleWidth + 1 : 0;
    // Width 100 with ends of 10 and a middle of 16 gives 80 / 16 + 1 = 6 tiles, 116 in all; ends
    // much wider than the panel can make the count negative.
    if (tiles < 0)
        tiles = 0;
    if (!measureOnly) {
        for (int i = 0; i < tiles; ++i)
            DrawEntryAt(graphics, panel.middle,
                        static_cast<int>(x + static_cast<float>(leftWidth + i * middleWidth)), top);
        DrawEntryAt(graphics, panel.right, left + leftWidth + tiles * middleWidth, top);
    }
    // Measuring gives the same width as drawing, so a caller can measure first, centre the panel
    // and then draw it.
    return leftWidth + tiles * middleWidth + rightWidth;
}

void DrawStrip3(Ruba::Graphics& graphics, float x, float y, int width, const CImageEntry& left,
                const CImageEntry& middle, const CImageEntry& right) {
    DrawStrip(graphics, x, y, width, left, middle, right, false);
}

void DrawStrip3Even(Ruba::Graphics& graphics, float x, float y, int width, const CImageEntry& left,
                    const CImageEntry& middle, const CImageEntry& right) {
    DrawStrip(graphics, x, y, width, left, middle, right, true);
}
