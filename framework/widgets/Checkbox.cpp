/*
 * Keeps one boolean and draws it in one of three ways, chosen anew on each draw from the images
 * and rectangles set at that time. A click and SetChecked store the new state first, then tell the
 * listener if there is one, then ask for a redraw, so a listener that calls IsChecked back already
 * sees the new value.
 */
#include "framework/widgets/Checkbox.h"

#include "framework/graphics/Graphics.h"
#include "framework/widgets/CheckboxListener.h"

namespace Ruba {

Checkbox::Checkbox(RubaImage* uncheckedImage, RubaImage* checkedImage, int id, CheckboxListener* listener)
    : mListener(listener), mId(id), mUncheckedImage(uncheckedImage), mCheckedImage(checkedImage) {
    mHandCursorOnHover = true;
}

void Checkbox::SetChecked(bool checked, bool notify) {
    mChecked = checked;
    if (notify && mListener)
        mListener->OnCheckboxChanged(mId, mChecked);
    Invalidate();
}

bool Checkbox::IsChecked() {
    return mChecked;
}

void Checkbox::OnMouseButtonDown(int x, int y, int button, int clickCount) {
    Widget::OnMouseButtonDown(x, y, button, clickCount);
    // The second press of a double click: the first one has toggled already.
    if (clickCount == 2 || clickCount == -2)
        return;
    mChecked = !mChecked;
    if (mListener)
        mListener->OnCheckboxChanged(mId, mChecked);
    Invalidate();
}

void Checkbox::Draw(Graphics& graphics) {
    if (mCheckedRect.width == 0 && mUncheckedImage && mCheckedImage) {
        const bool faded = mOpacity != 1.0f;
        if (faded) {
            graphics.SetColorizeImages(true);
            // The opacity becomes the alpha by truncation, so 0.5 gives 127 and not 128.
            graphics.SetColor(Color(255, 255, 255, static_cast<int>(mOpacity * 255.0f)));
        }
        graphics.DrawImageAt(mChecked ? mCheckedImage : mUncheckedImage, 0, 0);
        if (faded)
            graphics.SetColorizeImages(false);
    } else if (mCheckedRect.width != 0 && mUncheckedImage) {
        graphics.DrawImagePartAt(mUncheckedImage, 0, 0, mChecked ? mCheckedRect : mUncheckedRect);
    } else if (!mUncheckedImage && !mCheckedImage) {
        graphics.SetColor(mOutlineColor);
        graphics.FillRect(0, 0, mWidth, mHeight);
        graphics.SetColor(mInsideColor);
        // Starts one pixel in on each side, so the colour filled before stays visible as a frame:
        // a 20 by 20 box gets an 18 by 18 inside.
        graphics.FillRect(1, 1, mWidth - 2, mHeight - 2);
        if (mChecked) {
            graphics.SetColor(mCheckColor);
            graphics.DrawLine(1, 1, mWidth - 2, mHeight - 2);
            graphics.DrawLine(mWidth - 1, 1, 1, mHeight - 2);
        }
    }
}

} // namespace Ruba
