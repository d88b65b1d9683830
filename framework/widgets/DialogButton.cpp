/*
 * Draws the button's face from one image and then the label over it. The width of the normal
 * source rectangle decides the form: zero stretches the whole image, anything else picks a part of
 * it for the current look. A pressed button shifts the drawing origin on the way and shifts it
 * back at the end, so any return added in between has to undo the shift too.
 */
#include "framework/widgets/DialogButton.h"

#include "framework/fonts/RubaFont.h"
#include "framework/graphics/Graphics.h"

namespace Ruba {

namespace {

constexpr int kDialogButtonDefaultColors[] = {
    255, 255, 255, // label
    255, 255, 255, // label under the pointer
    0,   0,   0,   // dark edge
    255, 255, 255, // light edge
    132, 132, 132, // shadow edge
    212, 212, 212, // face
};

} // namespace

DialogButton::DialogButton(RubaImage* boxImage, int id, ButtonListener* listener)
    : ButtonWidget(id, listener), mBoxImage(boxImage) {
    mHandCursorOnHover = true;
    SetColorsRGB(kDialogButtonDefaultColors, 6);
}

void DialogButton::Draw(Graphics& graphics) {
    if (mHidden)
        return;
    if (!mBoxImage) {
        ButtonWidget::Draw(graphics);
        return;
    }
    RubaFont* font = GetFont();
    // A label that has no font suppresses the box as well, while an empty label lets the box be
    // drawn without a font.
    if (!mLabel.empty() && !font)
        return;
    const bool down = IsButtonDown();
    const IntRect whole(0, 0, mWidth, mHeight);
    if (mNormalRect.width == 0) {
        if (down)
            graphics.Translate(mPressedOffsetX, mPressedOffsetY);
        graphics.DrawImageBoxFull(whole, mBoxImage);
    } else {
        // The disabled look wins over the pressed one, but only if its rectangle has an area;
        // otherwise a disabled button falls through to the looks below.
        if (mDisabled && mDisabledRect.width > 0 && mDisabledRect.height > 0) {
            graphics.DrawImageBox(mDisabledRect, whole, mBoxImage);
        } else if (down) {
            graphics.DrawImageBox(mDownRect, whole, mBoxImage);
        } else {
            // Between 0 and 1 the pointer-over look is laid over the normal one: 0.5 draws it with
            // alpha 127. At 0 there is no blend and mIsOver picks one of the two.
            const double fade = mOverAlpha;
            const Color tint(255, 255, 255, static_cast<int>(fade * 255.0));
            if (fade > 0.0 && fade < 1.0) {
                graphics.DrawImageBox(mNormalRect, whole, mBoxImage);
                graphics.SetColorizeImages(true);
                graphics.SetColor(tint);
                graphics.DrawImageBox(mOverRect, whole, mBoxImage);
                graphics.SetColorizeImages(false);
            } else if (fade >= 1.0) {
                graphics.SetColorizeImages(true);
                graphics.SetColor(tint);
                graphics.DrawImageBox(mOverRect, whole, mBoxImage);
                graphics.SetColorizeImages(false);
            } else {
                graphics.DrawImageBox(mIsOver ? mOverRect : mNormalRect, whole, mBoxImage);
            }
        }
        if (down)
            graphics.Translate(mPressedOffsetX, mPressedOffsetY);
    }
    if (font) {
        graphics.SetFont(font);
        graphics.SetColor(GetColor(mIsOver ? 1 : 0));
        // Centres the label: a width of 100 and a label 40 wide give 30 before the offset.
        const int x = (mWidth - font->StringWidth(mLabel)) / 2 + mLabelOffsetX;
        const int y = mHeight / 2 - font->GetAscent() / 2 + mLabelOffsetY;
        graphics.DrawString(mLabel, x, y);
    }
    if (down)
        graphics.Translate(-mPressedOffsetX, -mPressedOffsetY);
}

} // namespace Ruba
