#pragma once
// The arrow button at either end of a scroll bar, drawn with plain filled rectangles: a raised
// grey square with a black arrow (grey when disabled), sunk while pressed.
#include "framework/widgets/ButtonWidget.h"

namespace Ruba {

class ScrollbuttonWidget : public ButtonWidget {
public:
    // Id 0 is the arrow at the start (up or left), any other the one at the end.
    ScrollbuttonWidget(int id, ButtonListener* listener, int arrowKind);

    void Draw(Graphics& graphics) override;

    bool IsHorizontal() const { return mHorizontal; }
    void SetHorizontal(bool horizontal) { mHorizontal = horizontal; }
    int GetArrowKind() const { return mArrowKind; }

private:
    bool mHorizontal = false;
    int mArrowKind = 0;
};

} // namespace Ruba
