#pragma once
// The game's one button class: every board HUD, dialog and front-end screen builds its buttons
// from it. On top of the framework push button it adds
// - an opacity that fades in and out at a given speed,
// - a repeating additive highlight pulse that draws the player's attention,
// - its label set in one of the game's image fonts, moved down a little while hovered or
//   pressed, with free offsets,
// - a hide flag with DrawInPlace, so that a board can draw the button inside its own depth
//   order,
// - a three-piece look (left end, tiled middle, right end) for buttons whose width changes,
//   with an expanding mode: after 0.2 s of hover the button widens to its maximum width and
//   fades in an extra image with a text; 0.2 s after the pointer left it fades that out and
//   shrinks back.
//
// Images and the label font are borrowed (the catalogue and the application own them); the
// piece lists and texts are the button's. Everything runs once per fixed update (0.01 s) on
// the main thread.
#include <string>
#include <vector>

#include "framework/widgets/ButtonWidget.h"

namespace Ruba {

class ImageFont;
class RubaImage;

class CMyButton : public ButtonWidget {
public:
    // Seconds of hover (or of absence, once fully wide) before an expanding button changes.
    static constexpr float kExpandDelay = 0.2f;
    // Width change of an expanding button, pixels per second.
    static constexpr float kExpandSpeed = 250.0f;
    // Change of the expansion image's opacity per second.
    static constexpr float kExpansionFadeSpeed = 5.0f;

    CMyButton(int id, ButtonListener* listener);
    ~CMyButton() override;

    void Update() override;
    void Draw(Graphics& graphics) override;
    // The label alone, where the single-image look puts it (pressed: one pixel right and down).
    virtual void DrawLabel(Graphics& graphics);

    // The framework's font setter stays reachable for callers holding a RubaFont.
    using ButtonWidget::SetFont;
    // The label font (borrowed); without one no label is drawn.
    void SetFont(ImageFont* font) { mLabelFont = font; }
    ImageFont* GetLabelFont() const { return mLabelFont; }

    // Raises the opacity to 1 at that speed per second (ends a fade-out).
    void FadeIn(float speedPerSecond);
    // Lowers the opacity to 0 at that speed per second (ends a fade-in). Neither fade touches
    // the visibility or the mouse input.
    void FadeOut(float speedPerSecond);
    // Starts `repeats` pulse cycles in the rising phase; the pulse's value and its hold timer
    // carry on from where they are.
    void StartHighlightPulse(int repeats, float riseSpeed, float fallSpeed);
    // Draws the button where it stands, even while hidden and whatever translation the
    // caller has set.
    void DrawInPlace(Graphics& graphics);

    // The three-piece looks: each list is empty or left end, middle, right end.
    void SetNormalPieces(std::vector<RubaImage*> pieces) { mNormalPieces = std::move(pieces); }
    void SetOverPieces(std::vector<RubaImage*> pieces) { mOverPieces = std::move(pieces); }
    void SetDownPieces(std::vector<RubaImage*> pieces) { mDownPieces = std::move(pieces); }
    void SetDisabledPieces(std::vector<RubaImage*> pieces) { mDisabledPieces = std::move(pieces); }
    const std::vector<RubaImage*>& GetNormalPieces() const { return mNormalPieces; }
    void SetCornerIcon(RubaImage* icon) { mCornerIcon = icon; }
    void SetCornerText(const std::u16string& text) { mCornerText = text; }
    void SetExpansionImage(RubaImage* image) { mExpansionImage = image; }
    void SetExpansionText(const std::u16string& text) { mExpansionText = text; }
    // A maximum of 0 makes a button that never expands.
    void SetExpansionWidths(int minimumWidth, int maximumWidth) {
        mMinimumWidth = minimumWidth;
        mMaximumWidth = maximumWidth;
    }
    int GetMinimumWidth() const { return mMinimumWidth; }
    int GetMaximumWidth() const { return mMaximumWidth; }

    void SetLabelOffset(float x, float y) {
        mLabelOffsetX = x;
        mLabelOffsetY = y;
    }
    float GetLabelOffsetX() const { return mLabelOffsetX; }
    float GetLabelOffsetY() const { return mLabelOffsetY; }
    // How far the label moves down while hovered or pressed (not both), and while pressed
    // with the pointer over the button.
    void SetLabelStateOffsets(int hover, int pressed) {
        mLabelHoverOffset = hover;
        mLabelPressedOffset = pressed;
    }
    int GetLabelHoverOffset() const { return mLabelHoverOffset; }
    int GetLabelPressedOffset() const { return mLabelPressedOffset; }

    float GetAlpha() const { return mAlpha; }
    // Set directly, it ends neither fade.
    void SetAlpha(float alpha) { mAlpha = alpha; }
    bool IsFadingIn() const { return mFadingIn; }
    bool IsFadingOut() const { return mFadingOut; }
    // A hidden button is drawn only through DrawInPlace; it still takes input.
    bool IsHide() const { return mHide; }
    void SetHide(bool hide) { mHide = hide; }
    float GetHighlightHoldTime() const { return mHighlightHoldTime; }
    void SetHighlightHoldTime(float seconds) { mHighlightHoldTime = seconds; }
    float GetHoverTime() const { return mHoverTime; }
    float GetAwayTime() const { return mAwayTime; }
    float GetPulseValue() const { return mPulseValue; }
    int GetPulseRepeats() const { return mPulseRepeats; }
    bool IsPulseRising() const { return mPulseRising; }
    bool IsPulseFalling() const { return mPulseFalling; }
    float GetExpansionAlpha() const { return mExpansionAlpha; }
    float GetCurrentWidth() const { return mCurrentWidth; }
    bool IsGrowing() const { return mGrowing; }
    bool IsShrinking() const { return mShrinking; }

protected:
    // One step of the width animation of an expanding button.
    virtual void UpdateExpansion();
    // The three-piece look.
    virtual void DrawPieces(Graphics& graphics);
    // One row of left end, tiled middle and right end over the current width, with the corner
    // icon and the expansion image.
    virtual void DrawPieceRow(Graphics& graphics, const std::vector<RubaImage*>& pieces);

private:
    // The pointer (gMouseX, gMouseY, manager coordinates) lies inside the inset rectangle.
    bool IsMouseInside() const;
    void StepPulse(float dt);
    // Down when hovered or pressed alone, further when pressed with the pointer over.
    int LabelStateOffset() const;
    // Where the single-image look puts the label (without the state offset).
    int LabelX();
    int LabelBaseline();
    void DrawLabelText(Graphics& graphics, int x, int y);
    // The colour of the label while not pressed: colour 1 over, else 0, with the opacity.
    Color FadedLabelColor();
    static bool HasThreePieces(const std::vector<RubaImage*>& pieces) { return pieces.size() == 3; }

    float mLabelOffsetX = 0.0f;
    float mLabelOffsetY = 0.0f;
    float mAlpha = 1.0f;
    bool mHide = false;
    float mHighlightHoldTime = 0.2f;
    float mHoverTime = 0.0f;
    float mAwayTime = 0.0f;
    int mLabelHoverOffset = 0;
    int mLabelPressedOffset = 1;
    std::vector<RubaImage*> mNormalPieces;
    std::vector<RubaImage*> mOverPieces;
    std::vector<RubaImage*> mDownPieces;
    std::vector<RubaImage*> mDisabledPieces;
    RubaImage* mCornerIcon = nullptr;
    RubaImage* mExpansionImage = nullptr;
    int mMaximumWidth = 0;
    int mMinimumWidth = 0;
    std::u16string mExpansionText;
    std::u16string mCornerText;
    float mCurrentWidth = 0.0f;
    bool mGrowing = false;
    bool mShrinking = false;
    float mAlphaFadeOutSpeed = 1.0f;
    float mAlphaFadeInSpeed = 1.0f;
    bool mFadingIn = false;
    bool mFadingOut = false;
    ImageFont* mLabelFont = nullptr;
    float mPulseRiseSpeed = 3.0f;
    float mPulseFallSpeed = 3.0f;
    int mPulseRepeats = 0;
    float mPulseValue = 0.0f;
    bool mPulseRising = false;
    bool mPulseFalling = false;
    float mPulseHoldTimer = 0.0f;
    float mExpansionAlpha = 0.0f;
    bool mHoverRetestDone = true;
};

} // namespace Ruba
