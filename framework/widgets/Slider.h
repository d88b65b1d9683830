#pragma once
// A horizontal value control from 0 to 1: a track image stretched across the widget and a
// thumb image that the user drags, or that jumps to a clicked point of the track. A value
// taken with the mouse is reported to the listener with the slider's id: while dragging on
// each change, and at every button-up.
#include "framework/widgets/Widget.h"

namespace Ruba {

class RubaImage;
class SliderListener;

class Slider : public Widget {
public:
    // The images and the listener are borrowed; without a thumb image the slider draws only
    // its track and every click jumps.
    Slider(RubaImage* trackImage, RubaImage* thumbImage, int id, SliderListener* listener);

    // Held to 0..1; the listener is not told.
    virtual void SetValue(double value);
    virtual bool FlagQuery();

    void Draw(Graphics& graphics) override;
    void OnMouseLeave() override;
    void OnMouseDown(int x, int y, int buttonCode) override;
    void OnMouseUpAt(int x, int y) override;
    void OnMouseDrag(int x, int y) override;

    int GetId() const { return mId; }
    double GetValue() const { return mValue; }
    bool IsDragging() const { return mDragging; }
    SliderListener* GetListener() const { return mListener; }
    void SetListener(SliderListener* listener) { mListener = listener; }
    bool IsHorizontal() const { return mHorizontal; }
    void SetHorizontal(bool horizontal) { mHorizontal = horizontal; }
    void SetOpacity(float opacity) { mOpacity = opacity; }

private:
    void Report();
    // Along the slider's direction: the widget's length and the thumb's.
    int Length() const;
    int ThumbLength();

    SliderListener* mListener = nullptr;
    double mValue = 0.0;
    int mId = 0;
    RubaImage* mTrackImage = nullptr;
    RubaImage* mThumbImage = nullptr;
    bool mDragging = false;
    int mDragOffsetX = 0;
    int mDragOffsetY = 0;
    bool mHorizontal = true;
    float mOpacity = 1.0f;
};

} // namespace Ruba
