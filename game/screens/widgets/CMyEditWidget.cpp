/*
 * Draws a text entry in an image font and supplies the widths the framework entry measures with.
 * Drawing takes the text from the first visible character on and paints it twice through different
 * clips: first whole, then again inside the band of the caret or selection. Both passes start at
 * the same x and baseline, so the second lies exactly over the first.
 */
#include "game/screens/widgets/CMyEditWidget.h"

#include <algorithm>
#include <cstdlib>

#include "framework/fonts/ImageFont.h"
#include "framework/graphics/Graphics.h"

namespace Ruba {

namespace {

// The index is clamped first because substr throws when its start lies beyond the end: a first of
// 9 on five characters gives an empty string.
std::u16string Tail(const std::u16string& text, int first) {
    const size_t from =
        static_cast<size_t>(std::clamp<long long>(first, 0, static_cast<long long>(text.size())));
    return text.substr(from);
}

std::u16string Head(const std::u16string& text, int end) {
    const size_t count =
        static_cast<size_t>(std::clamp<long long>(end, 0, static_cast<long long>(text.size())));
    return text.substr(0, count);
}

} // namespace

CMyEditWidget::CMyEditWidget(int id, EditListener* listener) : EditWidget(id, listener) {}

CMyEditWidget::~CMyEditWidget() = default;

int CMyEditWidget::GetTextWidth(const std::u16string& text) {
    return mImageFont ? mImageFont->StringWidth(text) : 0;
}

bool CMyEditWidget::CanMeasureText() {
    return mImageFont != nullptr;
}

Color CMyEditWidget::WithOpacity(const Color& color) const {
    Color faded = color;
    faded.alpha = static_cast<int>(mOpacity * 255.0f);
    return faded;
}

void CMyEditWidget::Draw(Graphics& graphics) {
    if (!mImageFont)
        return;
    ImageFont& font = *mImageFont;
    const std::u16string display = GetDisplayText();
    const std::u16string shown = Tail(display, mFirstVisible);
    const int top = (mHeight - font.GetHeight()) / 2;
    const int baseline = top + font.GetAscent();

    // Pass 1: the whole text in the text colour, clipped to the inner strip.
    graphics.PushState();
    graphics.ClipRect(4, 0, mWidth - 8, mHeight);
    graphics.SetColor(WithOpacity(GetColor(2)));
    font.DrawStringAt(graphics, 4, baseline, shown, ImageFont::kNoWave);
    graphics.PopState();

    // Pass 2: the caret or the selection, clipped to its band and drawn over again.
    const int firstWidth = GetTextWidth(Head(display, mFirstVisible));
    // Measured from the first visible character, so it is negative while the cursor stands left of
    // the visible part.
    int cursorX = GetTextWidth(Head(display, mCursor)) - firstWidth;
    // Without a selection the band is two pixels wide, say 30 to 32. In the off phase of the blink
    // cursorX becomes 32 as well and the band has no width.
    int selectionX = cursorX + 2;
    if (mAnchor != -1 && mAnchor != mCursor)
        selectionX = GetTextWidth(Head(display, mAnchor)) - firstWidth;
    if (!mCaretOn)
        cursorX += 2;
    // The max keeps the upper bound from falling below 0, which std::clamp requires. At a width of
    // 108 the limit is 100, so a selection from -20 to 130 is cut to 0 to 100.
    const int limit = std::max(0, mWidth - 8);
    cursorX = std::clamp(cursorX, 0, limit);
    selectionX = std::clamp(selectionX, 0, limit);

    const int bandX = std::min(cursorX, selectionX) + 4;
    const int bandWidth = std::abs(selectionX - cursorX);
    graphics.PushState();
    graphics.ClipRect(bandX, top, bandWidth, font.GetHeight());
    if (mHasFocus) {
        graphics.SetColor(WithOpacity(GetColor(3)));
        graphics.FillRect(bandX, top, bandWidth, font.GetHeight());
        graphics.SetColor(WithOpacity(GetColor(4)));
    } else {
        graphics.SetColor(WithOpacity(GetColor(2)));
    }
    font.DrawStringAt(graphics, 4, baseline, shown, ImageFont::kNoWave);
    graphics.PopState();
}

} // namespace Ruba
