#pragma once
// A two-state widget toggled by a click (the second press of a double click does not toggle
// again), drawn from two images, from two parts of one image, or without images as a filled
// square with a cross when checked.
#include "framework/math/Color.h"
#include "framework/math/IntRect.h"
#include "framework/widgets/Widget.h"

namespace Ruba {

class CheckboxListener;
class RubaImage;

class Checkbox : public Widget {
public:
    // The images and the listener are borrowed; any may be null.
    Checkbox(RubaImage* uncheckedImage, RubaImage* checkedImage, int id, CheckboxListener* listener);

    // With notify, the listener hears of it even when the state stays the same.
    virtual void SetChecked(bool checked, bool notify);
    virtual bool IsChecked();

    void Draw(Graphics& graphics) override;
    void OnMouseButtonDown(int x, int y, int button, int clickCount) override;

    int GetId() const { return mId; }
    CheckboxListener* GetListener() const { return mListener; }
    void SetListener(CheckboxListener* listener) { mListener = listener; }
    // Parts of the unchecked image shown in each state (a checked rectangle with a width
    // switches to this form).
    void SetCheckedRect(const IntRect& rect) { mCheckedRect = rect; }
    void SetUncheckedRect(const IntRect& rect) { mUncheckedRect = rect; }
    void SetOutlineColor(const Color& color) { mOutlineColor = color; }
    void SetInsideColor(const Color& color) { mInsideColor = color; }
    void SetCheckColor(const Color& color) { mCheckColor = color; }
    // Applied to images drawn whole.
    void SetOpacity(float opacity) { mOpacity = opacity; }

private:
    CheckboxListener* mListener = nullptr;
    int mId = 0;
    bool mChecked = false;
    RubaImage* mUncheckedImage = nullptr;
    RubaImage* mCheckedImage = nullptr;
    IntRect mCheckedRect;
    IntRect mUncheckedRect;
    Color mOutlineColor{255, 255, 255, 255};
    Color mInsideColor{80, 80, 80, 255};
    Color mCheckColor{255, 255, 0, 255};
    float mOpacity = 1.0f;
};

} // namespace Ruba
