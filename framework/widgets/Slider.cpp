/*
 * Maps a value from 0 to 1 onto the pixels a thumb image can travel, and mouse input back onto the
 * value. A press on the thumb starts a drag that keeps the grab offset, and drag steps that change
 * the value report it. A press on the track goes through SetValue, which stays silent, so the
 * listener hears of it from the button-up. OnMouseDown replaces the base class's split into
 * buttons, so the buttons act alike.
 */
#include "framework/widgets/Slider.h"

#include <algorithm>
#include <cmath>

#include "framework/graphics/Graphics.h"
#include "framework/image/RubaImage.h"
#include "framework/widgets/SliderListener.h"

namespace Ruba {

Slider::Slider(RubaImage* trackImage, RubaImage* thumbImage, int id, SliderListener* listener)
    : mListener(listener), mId(id), mTrackImage(trackImage), mThumbImage(thumbImage) {}

int Slider::Length() const {
    return mHorizontal ? mWidth : mHeight;
}

int Slider::ThumbLength() {
    if (!mThumbImage)
        return 0;
    return mHorizontal ? mThumbImage->GetWidth() : mThumbImage->GetHeight();
}

void Slider::Report() {
    if (mListener)
        mListener->OnSliderChanged(mId, mValue);
}

void Slider::SetValue(double value) {
    // A NaN would pass the clamp and place the thumb nowhere; the infinities clamp like any
    // other value.
    mValue = std::isnan(value) ? 0.0 : std::clamp(value, 0.0, 1.0);
    InvalidateFully();
}

bool Slider::FlagQuery() {
    return true;
}

void Slider::OnMouseDown(int x, int y, int) {
    const int along = mHorizontal ? x : y;
    const int length = Length();
    const int thumb = ThumbLength();
    // The same formula as in Draw, cut to whole pixels: length 200, thumb 20 and value 0.5 put the
    // thumb on pixels 90 to 109.
    const int start = static_cast<int>((length - thumb) * mValue);
    if (mThumbImage && start <= along && along < start + thumb) {
        SetCursorMode(2);
        mDragOffsetX = x - start;
        mDragOffsetY = y - start;
        mDragging = true;
        return;
    }
    // A click on the track: the value jumps there.
    SetValue(static_cast<double>(along) / length);
}

void Slider::OnMouseDrag(int x, int y) {
    if (!mDragging)
        return;
    const int travel = Length() - ThumbLength();
    const int along = mHorizontal ? x - mDragOffsetX : y - mDragOffsetY;
    const double ratio = static_cast<double>(along) / travel;
    // A thumb as long as the slider held at its grab point gives 0 / 0: no value at all.
    if (std::isnan(ratio))
        return;
    const double value = std::clamp(ratio, 0.0, 1.0);
    // A drag that leaves the value as it was, such as one further past either end, is not reported
    // again.
    if (value == mValue)
        return;
    mValue = value;
    Report();
    InvalidateFully();
}

void Slider::OnMouseUpAt(int, int) {
    mDragging = false;
    SetCursorMode(0);
    Report();
}

void Slider::OnMouseLeave() {
    if (!mDragging)
        SetCursorMode(0);
}

void Slider::Draw(Graphics& graphics) {
    // Opacity is carried by the tint's alpha, 127 for 0.5. Colorizing is switched off after each
    // image so that later drawing is not tinted.
    const bool faded = mOpacity != 1.0f;
    const Color tint(255, 255, 255, static_cast<int>(mOpacity * 255.0f));
    if (mTrackImage) {
        if (faded) {
            graphics.SetColorizeImages(true);
            graphics.SetColor(tint);
        }
        const int trackWidth = mTrackImage->GetWidth();
        const int trackHeight = mTrackImage->GetHeight();
        const IntRect source(0, 0, trackWidth - 1, trackHeight - 1);
        if (mHorizontal)
            graphics.DrawImageBox(source, IntRect(0, (mHeight - trackHeight) / 2, mWidth, trackHeight),
                                  mTrackImage);
        else
            graphics.DrawImageBox(source, IntRect((mWidth - trackWidth) / 2, 0, trackWidth, mHeight),
                                  mTrackImage);
        graphics.SetColorizeImages(false);
    }
    if (mThumbImage) {
        if (faded) {
            graphics.SetColorizeImages(true);
            graphics.SetColor(tint);
        }
        const int thumbWidth = mThumbImage->GetWidth();
        const int thumbHeight = mThumbImage->GetHeight();
        if (mHorizontal)
            graphics.DrawImageAtF(mThumbImage, static_cast<float>((mWidth - thumbWidth) * mValue),
                                  static_cast<float>((mHeight - thumbHeight) * 0.5));
        else
            graphics.DrawImageAtF(mThumbImage, static_cast<float>((mWidth - thumbWidth) * 0.5),
                                  static_cast<float>((mHeight - thumbHeight) * mValue));
        graphics.SetColorizeImages(false);
    }
}

} // namespace Ruba
