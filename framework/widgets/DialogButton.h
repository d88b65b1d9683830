#pragma once
// The button of the framework's dialogs: its face is one image stretched as a 3x3 box (or
// parts of that image for each look), with the label centred on it. Pressed, the box drawn
// whole moves by the pressed offset with its label; a box drawn from source rectangles
// stays in place and only the label moves. Without an image it draws as a plain button.
//
// Colours: 0 and 1 white labels, then the plain button's edge and face colours.
#include "framework/widgets/ButtonWidget.h"

namespace Ruba {

class DialogButton : public ButtonWidget {
public:
    // The box image is borrowed and may be null.
    DialogButton(RubaImage* boxImage, int id, ButtonListener* listener);

    void Draw(Graphics& graphics) override;

    RubaImage* GetBoxImage() const { return mBoxImage; }
    void SetPressedOffset(int x, int y) {
        mPressedOffsetX = x;
        mPressedOffsetY = y;
    }
    void SetLabelOffset(int x, int y) {
        mLabelOffsetX = x;
        mLabelOffsetY = y;
    }

private:
    RubaImage* mBoxImage = nullptr;
    int mPressedOffsetX = 1;
    int mPressedOffsetY = 1;
    int mLabelOffsetX = 0;
    int mLabelOffsetY = 0;
};

} // namespace Ruba
