#pragma once
// The game's list box: the framework list drawn in one of the game's image fonts, with an
// optional image as its selection bar (centred on the line) instead of a filled bar. Line
// storage, colours, hilite, selection, scrolling and the listener are the framework list's.
//
// Colours: 1 outline, 3 text of the line under the pointer, 4 selection bar without an image,
// 5 text of the selected line (only when the table has more than five entries). Each alpha is
// multiplied by the list's alpha.
#include "framework/widgets/ListWidget.h"

namespace Ruba {

class ImageFont;
class RubaImage;

class CMyListWidget : public ListWidget {
public:
    // The font is borrowed; the list has no framework font.
    CMyListWidget(int id, ImageFont* font, ListListener* listener);
    ~CMyListWidget() override;

    // The image font's height (0 without a font).
    int GetLineHeight() override;
    void Draw(Graphics& graphics) override;

    ImageFont* GetImageFont() const { return mImageFont; }
    // Borrowed; null draws the filled bar.
    RubaImage* selectionImage = nullptr;

private:
    ImageFont* mImageFont = nullptr;
};

} // namespace Ruba
