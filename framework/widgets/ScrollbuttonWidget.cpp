/*
 * Draws the arrow button for either end of a scroll bar, choosing the arrow's direction from the
 * button id and the orientation the bar passes on.
 */
#include "framework/widgets/ScrollbuttonWidget.h"

#include "framework/graphics/Graphics.h"
#include "framework/widgets/ScrollbarWidget.h"

namespace Ruba {

ScrollbuttonWidget::ScrollbuttonWidget(int id, ButtonListener* listener, int arrowKind)
    : ButtonWidget(id, listener), mArrowKind(arrowKind) {}

void ScrollbuttonWidget::Draw(Graphics& graphics) {
    const int w = mWidth;
    const int h = mHeight;
    graphics.SetColor(Color(212, 212, 212));
    graphics.FillRect(0, 0, w, h);
    int d = 0;
    if (mIsDown && mIsOver && !mDisabled) {
        graphics.SetColor(Color(132, 132, 132));
        graphics.DrawRect(0, 0, w - 1, h - 1);
        d = 1;
    } else {
        ScrollbarWidget::DrawRaisedEdges(graphics, 0, 0, w, h);
    }
    graphics.SetColor(mDisabled ? Color(132, 132, 132) : Color(0, 0, 0));
    const bool start = GetId() == 0;
    // Four lines of length 1, 3, 5 and 7 build the arrow. In an upright bar with a 16 pixel
    // button, the start arrow has its tip on row 6 and its base on row 9, the end arrow the
    // reverse; d shifts both axes by one pixel while pressed.
    for (int k = 0; k < 4; ++k) {
        const int length = 2 * k + 1;
        if (!mHorizontal) {
            const int x = w / 2 - k + d - 1;
            const int y = start ? (h - 4) / 2 + k + d : (h - 4) / 2 - k + d + 3;
            graphics.FillRect(x, y, length, 1);
        } else {
            const int x = start ? (w - 4) / 2 + k + d : (w - 4) / 2 - k + d + 3;
            const int y = h / 2 - k + d - 1;
            graphics.FillRect(x, y, 1, length);
        }
    }
}

} // namespace Ruba
