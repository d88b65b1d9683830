/*
 * Draws the visible lines of a list in an image font, each as an optional selection bar with its
 * text over it. The fractional scroll position decides which lines are visited and how far each is
 * shifted, and the clip cuts those that stick out at the top or bottom. The outline comes last,
 * over the lines.
 */
#include "game/screens/widgets/CMyListWidget.h"

#include <algorithm>
#include <climits>

#include "framework/fonts/ImageFont.h"
#include "framework/graphics/Graphics.h"
#include "framework/image/RubaImage.h"

namespace Ruba {

CMyListWidget::CMyListWidget(int id, ImageFont* font, ListListener* listener)
    : ListWidget(id, nullptr, listener), mImageFont(font) {}

CMyListWidget::~CMyListWidget() = default;

int CMyListWidget::GetLineHeight() {
    return mImageFont ? mImageFont->GetHeight() : 0;
}

void CMyListWidget::Draw(Graphics& graphics) {
    const int fontHeight = GetLineHeight();
    const int count = static_cast<int>(mLines.size());
    const int first = std::max(0, static_cast<int>(std::clamp(mScrollPosition, 0.0, double(INT_MAX / 2))));
    const int page = static_cast<int>(std::clamp(mPageSize, -double(INT_MAX / 4), double(INT_MAX / 4)));
    const int last = std::min(count - 1, first + page + 1);
    int height = fontHeight;
    int offset = 0;
    if (lineHeightOverride != -1) {
        height = lineHeightOverride;
        // Centres the text in the overridden height: 30 with a font of 20 moves it down 5.
        offset = (lineHeightOverride - fontHeight) / 2;
    }

    Graphics& text = graphics;
    for (int i = first; i <= last; ++i) {
        const double lineTop = (i - mScrollPosition) * height;
        // A line this far off lies outside every clip (and outside what an int holds).
        if (!(lineTop > -1e6 && lineTop < 1e6))
            continue;
        const int y = static_cast<int>(lineTop) + 4;
        if (i == mSelectedLine || (i == mHiliteLine && hiliteDrawnAsSelection)) {
            text.PushState();
            if (selectionImage) {
                text.ClipRect(4, 4, mWidth - 8, mHeight - 8);
                text.SetColorizeImages(true);
                text.SetColor(Color(255, 255, 255, static_cast<int>(colorAlpha * 255.0f)));
                text.DrawImageAt(selectionImage, mWidth / 2 - selectionImage->GetWidth() / 2, y + 5);
            } else {
                text.ClipRect(0, 4, mWidth, mHeight - 8);
                text.SetColor(Faded(GetColor(4)));
                text.FillRect(0, y, mWidth, height);
            }
            text.PopState();
        }
        if (!mImageFont)
            continue;
        Color color;
        // The line under the pointer wins over the selected one. The table of line colours may be
        // shorter than the list; lines beyond its end take colour 2.
        if (i == mHiliteLine)
            color = GetColor(3);
        else if (i == mSelectedLine && mColors.size() > 5)
            color = GetColor(5);
        else
            color = static_cast<size_t>(i) < mLineColors.size() ? mLineColors[static_cast<size_t>(i)]
                                                                : GetColor(2);
        const std::u16string& line = mLines[static_cast<size_t>(i)];
        int x = 4;
        if (justification == 1)
            x = (mWidth - mImageFont->StringWidth(line)) / 2;
        else if (justification != 0)
            x = mWidth - mImageFont->StringWidth(line) - 4;
        text.PushState();
        text.ClipRect(4, 4, mWidth - 8, mHeight - 8);
        text.SetColorizeImages(false);
        text.SetColor(Faded(color));
        mImageFont->DrawStringAt(text, x, mImageFont->GetAscent() + y + offset, line, ImageFont::kNoWave);
        text.PopState();
    }
    if (drawOutline) {
        graphics.SetColor(Faded(GetColor(1)));
        graphics.DrawRect(0, 0, mWidth - 1, mHeight - 1);
    }
}

} // namespace Ruba
