#pragma once
// The framework's push button: an id, a label, optional images (or parts of one image sheet)
// for its normal, pointer-over, pressed and disabled looks, a cross-fade of the pointer-over
// look, and a listener told of presses, releases, holding, entering, leaving and pointer
// moves. Without images it draws a plain bevelled grey button.
//
// A press followed by a release with the pointer still over the button is a click, reported
// through OnButtonRelease; a release elsewhere reports nothing. Holding the button with the
// pointer over it reports OnButtonHeld on every update.
//
// Colours: 0 label, 1 label while the pointer is over or the button is pressed, 2 dark edge,
// 3 light edge, 4 shadow edge, 5 face (the last four for the plain look).
#include <string>

#include "framework/math/IntRect.h"
#include "framework/widgets/Widget.h"
#include "framework/widgets/WidgetFont.h"

namespace Ruba {

class ButtonListener;
class RubaFont;
class RubaImage;

class ButtonWidget : public Widget {
public:
    // The listener is borrowed and may be null.
    ButtonWidget(int id, ButtonListener* listener);
    ~ButtonWidget() override;

    // Draws that part of the normal image when the rectangle has a width, else the image whole.
    virtual void DrawButtonImage(Graphics& graphics, RubaImage* image, const IntRect& source, int x, int y);
    // A borrowed label font; null stands for the framework font at size 12.
    virtual void SetFont(RubaFont* font);
    // Pressed with the pointer over it and enabled.
    virtual bool IsButtonDown();

    void Update() override;
    void Draw(Graphics& graphics) override;
    void SetDisabled(bool disabled) override;
    void OnMouseEnter() override;
    void OnMouseLeave() override;
    void OnMouseMove(int x, int y) override;
    void OnMouseButtonDown(int x, int y, int button, int clickCount) override;
    void OnMouseButtonUp(int x, int y, int button, int clickCount) override;

    // A share of a cached font as the label font.
    void SetFontRef(const SharedFontRef& font);
    // The label font (the framework font until another is set; null when none is available).
    RubaFont* GetFont();
    // A look is present when its image is set or its source rectangle has a width.
    static bool HasButtonImage(const RubaImage* image, const IntRect& source) {
        return image != nullptr || source.width != 0;
    }

    int GetId() const { return mId; }
    ButtonListener* GetListener() const { return mListener; }
    void SetListener(ButtonListener* listener) { mListener = listener; }
    const std::u16string& GetLabel() const { return mLabel; }
    void SetLabel(const std::u16string& label);
    // 0 centred, 1 right-aligned, anything else at the left edge.
    int GetLabelJustification() const { return mLabelJustification; }
    void SetLabelJustification(int justification) { mLabelJustification = justification; }

    // Images are borrowed.
    void SetNormalImage(RubaImage* image) { mNormalImage = image; }
    void SetOverImage(RubaImage* image) { mOverImage = image; }
    void SetDownImage(RubaImage* image) { mDownImage = image; }
    void SetDisabledImage(RubaImage* image) { mDisabledImage = image; }
    RubaImage* GetNormalImage() const { return mNormalImage; }
    RubaImage* GetOverImage() const { return mOverImage; }
    RubaImage* GetDownImage() const { return mDownImage; }
    RubaImage* GetDisabledImage() const { return mDisabledImage; }
    // Parts of the normal image for each look (a rectangle without width: the look's image).
    void SetNormalRect(const IntRect& rect) { mNormalRect = rect; }
    void SetOverRect(const IntRect& rect) { mOverRect = rect; }
    void SetDownRect(const IntRect& rect) { mDownRect = rect; }
    void SetDisabledRect(const IntRect& rect) { mDisabledRect = rect; }
    const IntRect& GetNormalRect() const { return mNormalRect; }
    const IntRect& GetOverRect() const { return mOverRect; }
    const IntRect& GetDownRect() const { return mDownRect; }
    const IntRect& GetDisabledRect() const { return mDisabledRect; }

    bool IsInverted() const { return mInverted; }
    void SetInverted(bool inverted) { mInverted = inverted; }
    // A hidden button draws nothing but still takes input.
    bool IsHidden() const { return mHidden; }
    void SetHidden(bool hidden) { mHidden = hidden; }
    bool HasNoFrame() const { return mNoFrame; }
    void SetNoFrame(bool noFrame) { mNoFrame = noFrame; }
    // Opacity (0 to 1) of the over look drawn over the normal look, and its change per update
    // while the pointer leaves and enters.
    double GetOverAlpha() const { return mOverAlpha; }
    void SetOverAlpha(double alpha) { mOverAlpha = alpha; }
    void SetFadeSpeeds(double fadeOut, double fadeIn) {
        mFadeOutSpeed = fadeOut;
        mFadeInSpeed = fadeIn;
    }

protected:
    // Invalidates when the pointer's arrival or departure changes the look.
    void InvalidateForHover();

    int mId = 0;
    std::u16string mLabel;
    int mLabelJustification = 0;
    WidgetFont mFont;
    // The framework font is looked up when first needed, so that a button made before the
    // application has a font cache still gets it.
    bool mDefaultFont = true;
    RubaImage* mNormalImage = nullptr;
    RubaImage* mOverImage = nullptr;
    RubaImage* mDownImage = nullptr;
    RubaImage* mDisabledImage = nullptr;
    IntRect mNormalRect;
    IntRect mOverRect;
    IntRect mDownRect;
    IntRect mDisabledRect;
    bool mInverted = false;
    bool mHidden = false;
    bool mNoFrame = false;
    ButtonListener* mListener = nullptr;
    double mOverAlpha = 0.0;
    double mFadeOutSpeed = 0.0;
    double mFadeInSpeed = 0.0;
};

} // namespace Ruba
