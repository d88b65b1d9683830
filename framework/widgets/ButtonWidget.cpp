/*
 * Turns the pointer state kept by the Widget base into a drawn button and listener calls. The
 * mouse handlers report events under the button's id and invalidate; they read mIsDown and mIsOver
 * but do not set them. Update reports a hold and moves mOverAlpha toward 0 or 1, while the enter
 * and leave handlers choose its starting value. Draw combines the flags with that opacity to pick
 * a look, taking the image path when a normal or down image is set and the bevelled path
 * otherwise.
 */
#include "framework/widgets/ButtonWidget.h"

#include <algorithm>

#include "framework/fonts/RubaFont.h"
#include "framework/graphics/Graphics.h"
#include "framework/widgets/ButtonListener.h"

namespace Ruba {

namespace {

// Rows are in GetColor index order, and the 6 given to SetColorsRGB counts rows, not numbers. Rows
// 0 and 1 are equal, so by default hovering alone needs no repaint.
constexpr int kDefaultColors[] = {
    0,   0,   0,   // label
    0,   0,   0,   // label under the pointer or pressed
    0,   0,   0,   // dark edge
    255, 255, 255, // light edge
    132, 132, 132, // shadow edge
    212, 212, 212, // face
};

} // namespace

ButtonWidget::ButtonWidget(int id, ButtonListener* listener) : mId(id), mListener(listener) {
    SetSeeThrough(true);
    SetColorsRGB(kDefaultColors, 6);
    SetFont(nullptr);
}

ButtonWidget::~ButtonWidget() = default;

void ButtonWidget::SetLabel(const std::u16string& label) {
    mLabel = label;
    Invalidate();
}

void ButtonWidget::SetFont(RubaFont* font) {
    mDefaultFont = font == nullptr;
    if (font)
        mFont.Set(font);
    else
        mFont.SetShared(LoadFrameworkFont(12));
    Invalidate();
}

void ButtonWidget::SetFontRef(const SharedFontRef& font) {
    mDefaultFont = false;
    mFont.SetShared(font);
    Invalidate();
}

RubaFont* ButtonWidget::GetFont() {
    // Retries the lookup that SetFont(nullptr) may have made too early. An empty share given to
    // SetFontRef is not replaced, because that call clears mDefaultFont.
    if (mDefaultFont && mFont.IsEmpty())
        mFont.SetShared(LoadFrameworkFont(12));
    return mFont.Get();
}

bool ButtonWidget::IsButtonDown() {
    return mIsDown && mIsOver && !mDisabled;
}

void ButtonWidget::DrawButtonImage(Graphics& graphics, RubaImage* image, const IntRect& source, int x,
                                   int y) {
    // A source with a width always cuts from mNormalImage and ignores the image argument; without
    // a normal image nothing is drawn.
    if (source.width != 0) {
        if (mNormalImage)
            graphics.DrawImagePartAt(mNormalImage, x, y, source);
    } else if (image) {
        graphics.DrawImageAt(image, x, y);
    }
}

void ButtonWidget::Update() {
    Widget::Update();
    if (mIsDown && mIsOver && mListener)
        mListener->OnButtonHeld(mId);
    if (!mIsOver && !mIsDown) {
        if (mOverAlpha > 0.0) {
            // With a fade-out speed of 0.25, an opacity of 1.0 reaches 0 in four updates. A press
            // dragged off the button enters neither branch, so the opacity holds until release or
            // return.
            mOverAlpha = mFadeOutSpeed > 0.0 ? std::max(0.0, mOverAlpha - mFadeOutSpeed) : 0.0;
            Invalidate();
        }
    } else if (mIsOver) {
        if (mFadeInSpeed > 0.0 && mOverAlpha < 1.0) {
            mOverAlpha = std::min(1.0, mOverAlpha + mFadeInSpeed);
            Invalidate();
        }
    }
}

void ButtonWidget::Draw(Graphics& graphics) {
    if (mHidden)
        return;
    // Inversion swaps the two looks: an inverted button appears pressed at rest and raised while
    // held.
    const bool pressed = (mIsDown && mIsOver && !mDisabled) != mInverted;
    RubaFont* font = GetFont();
    int x = 0;
    int y = 0;
    if (font) {
        const int labelWidth = font->StringWidth(mLabel);
        if (mLabelJustification == 0)
            x = (mWidth - labelWidth) / 2;
        else if (mLabelJustification == 1)
            x = mWidth - labelWidth;
        // Each half is truncated separately: height 21 and line height 13 give 10 - 6 = 4.
        y = mHeight / 2 - font->GetLineHeight() / 2;
    }
    graphics.SetFont(font);
    graphics.SetLinearFilter(false);
    const bool hasNormal = HasButtonImage(mNormalImage, mNormalRect);
    const bool hasOver = HasButtonImage(mOverImage, mOverRect);
    const bool hasDown = HasButtonImage(mDownImage, mDownRect);

    if (mNormalImage || mDownImage) {
        if (!pressed) {
            if (mDisabled && HasButtonImage(mDisabledImage, mDisabledRect)) {
                DrawButtonImage(graphics, mDisabledImage, mDisabledRect, 0, 0);
            } else if (mOverAlpha > 0.0 && hasOver) {
                // The normal look is needed underneath only while the over look is partly
                // transparent.
                if (hasNormal && mOverAlpha < 1.0)
                    DrawButtonImage(graphics, mNormalImage, mNormalRect, 0, 0);
                graphics.SetColorizeImages(true);
                graphics.SetColor(Color(255, 255, 255, static_cast<int>(mOverAlpha * 255.0)));
                DrawButtonImage(graphics, mOverImage, mOverRect, 0, 0);
                // Switched off again so that later images are not drawn with the fade colour.
                graphics.SetColorizeImages(false);
            } else if ((mIsOver || mIsDown) && hasOver) {
                // Reached at opacity 0, as when no fade speeds are set: the over look is drawn
                // without blending, also for a held press dragged off the button.
                DrawButtonImage(graphics, mOverImage, mOverRect, 0, 0);
            } else if (hasNormal) {
                DrawButtonImage(graphics, mNormalImage, mNormalRect, 0, 0);
            }
            graphics.SetColor(GetColor(mIsOver ? 1 : 0));
            graphics.DrawString(mLabel, x, y);
        } else {
            if (hasDown)
                DrawButtonImage(graphics, mDownImage, mDownRect, 0, 0);
            else if (hasOver)
                DrawButtonImage(graphics, mOverImage, mOverRect, 1, 1);
            else if (hasNormal)
                DrawButtonImage(graphics, mNormalImage, mNormalRect, 1, 1);
            graphics.SetColor(GetColor(1));
            graphics.DrawString(mLabel, x + 1, y + 1);
        }
        return;
    }

    // The plain look.
    if (!mNoFrame) {
        graphics.SetColor(GetColor(5));
        graphics.FillRect(0, 0, mWidth, mHeight);
    }
    if (!pressed) {
        if (!mNoFrame) {
            // The light edges stop one pixel short, leaving the top-right and bottom-left corners
            // to the dark edges. At width 80 the light row covers x 0 to 78 and the dark column is
            // x 79.
            graphics.SetColor(GetColor(3));
            graphics.FillRect(0, 0, mWidth - 1, 1);
            graphics.FillRect(0, 0, 1, mHeight - 1);
            graphics.SetColor(GetColor(2));
            graphics.FillRect(0, mHeight - 1, mWidth, 1);
            graphics.FillRect(mWidth - 1, 0, 1, mHeight);
            graphics.SetColor(GetColor(4));
            graphics.FillRect(1, mHeight - 2, mWidth - 2, 1);
            graphics.FillRect(mWidth - 2, 1, 1, mHeight - 2);
        }
        graphics.SetColor(GetColor(mIsOver ? 1 : 0));
        graphics.DrawString(mLabel, x, y);
    } else {
        if (!mNoFrame) {
            // Dark and light trade sides and the shadow moves to the top left, so the face looks
            // sunken.
            graphics.SetColor(GetColor(2));
            graphics.FillRect(0, 0, mWidth - 1, 1);
            graphics.FillRect(0, 0, 1, mHeight - 1);
            graphics.SetColor(GetColor(3));
            graphics.FillRect(0, mHeight - 1, mWidth, 1);
            graphics.FillRect(mWidth - 1, 0, 1, mHeight);
            graphics.SetColor(GetColor(4));
            graphics.FillRect(1, 1, mWidth - 3, 1);
            graphics.FillRect(1, 1, 1, mHeight - 3);
        }
        graphics.SetColor(GetColor(mIsOver ? 1 : 0));
        graphics.DrawString(mLabel, x + 1, y + 1);
    }
}

void ButtonWidget::SetDisabled(bool disabled) {
    Widget::SetDisabled(disabled);
    if (HasButtonImage(mDisabledImage, mDisabledRect))
        Invalidate();
}

void ButtonWidget::InvalidateForHover() {
    // A held button repaints even with a single look, since crossing its border switches between
    // pressed and raised.
    if (mIsDown || HasButtonImage(mOverImage, mOverRect) || GetColor(1) != GetColor(0))
        Invalidate();
}

void ButtonWidget::OnMouseEnter() {
    // Without a fade-in, opacity left from an unfinished fade-out would keep the over look
    // translucent; zero sends Draw to the unblended case.
    if (mFadeInSpeed == 0.0 && mOverAlpha > 0.0)
        mOverAlpha = 0.0;
    InvalidateForHover();
    if (mListener)
        mListener->OnButtonEnter(mId);
}

void ButtonWidget::OnMouseLeave() {
    if (mFadeOutSpeed == 0.0 && mOverAlpha > 0.0)
        mOverAlpha = 0.0;
    // Without a fade-in the opacity stayed 0 during the hover, so the fade-out must start from
    // 1.0. A nonzero value is kept, letting an interrupted fade-in recede from where it stood.
    if (mFadeOutSpeed > 0.0 && mOverAlpha == 0.0)
        mOverAlpha = 1.0;
    InvalidateForHover();
    if (mListener)
        mListener->OnButtonLeave(mId);
}

void ButtonWidget::OnMouseMove(int x, int y) {
    if (mListener)
        mListener->OnButtonMouseMove(mId, x, y);
}

void ButtonWidget::OnMouseButtonDown(int, int, int, int clickCount) {
    if (mListener)
        mListener->OnButtonPressCount(mId, clickCount);
    // Runs after the callback, so a listener must not destroy the button while handling the press.
    Invalidate();
}

void ButtonWidget::OnMouseButtonUp(int, int, int, int) {
    if (mIsOver && mListener)
        mListener->OnButtonRelease(mId);
    // Needed even for an unreported release outside, because the look shown for a held press ends
    // there too.
    Invalidate();
}

} // namespace Ruba
