/*
 * Runs and draws a button that can fade, pulse, widen under the pointer and show itself as single
 * images, as a row of three pieces or as a bevelled frame. Update first settles the hover state
 * and the hover and away times, then lets UpdateExpansion use those times, and finally moves the
 * fade and the pulse. Draw reads the resulting opacity, pulse value and width and picks the look.
 * DrawInPlace and DrawLabel let a caller paint the button or its label outside the normal pass.
 */
#include "game/screens/widgets/CMyButton.h"

#include <algorithm>

#include "framework/fonts/ImageFont.h"
#include "framework/graphics/Graphics.h"
#include "framework/image/RubaImage.h"
#include "game/foundation/globals/GameGlobals.h"

namespace Ruba {

namespace {

const Color kWhite(255, 255, 255, 255);

// Takes an opacity from 0 to 1 and cuts off the fraction: 0.5 gives alpha 127.
Color WhiteAt(float alpha) {
    return Color(255, 255, 255, static_cast<int>(alpha * 255.0f));
}

} // namespace

// Colour 0 is used for the resting label and colour 1 for the hovered or pressed one.
CMyButton::CMyButton(int id, ButtonListener* listener) : ButtonWidget(id, listener) {
    SetColor(0, kWhite);
    SetColor(1, kWhite);
}

CMyButton::~CMyButton() = default;

// The fade starts from the present opacity, so turning round in the middle of a fade causes no
// jump. At a speed of 2 a full fade takes half a second.
void CMyButton::FadeIn(float speedPerSecond) {
    mAlphaFadeInSpeed = speedPerSecond;
    mFadingIn = true;
    mFadingOut = false;
}

void CMyButton::FadeOut(float speedPerSecond) {
    mAlphaFadeOutSpeed = speedPerSecond;
    mFadingOut = true;
    mFadingIn = false;
}

// The pulse value and hold timer are not reset, so a pulse started during another goes on from the
// brightness reached. The count is tested after each fall, so one cycle runs even for a count of
// 0.
void CMyButton::StartHighlightPulse(int repeats, float riseSpeed, float fallSpeed) {
    mPulseRepeats = repeats;
    mPulseRiseSpeed = riseSpeed;
    mPulseFallSpeed = fallSpeed;
    mPulseRising = true;
    mPulseFalling = false;
}

bool CMyButton::IsMouseInside() const {
    // gMouseX and gMouseY are manager coordinates; the inset rectangle is the parent's, so it
    // is moved by where the parent stands (nothing for a button placed on the manager itself).
    IntRect rect = const_cast<CMyButton*>(this)->GetInsetRect();
    const WidgetPoint absolute = GetAbsolutePosition();
    // Taking the button's own place from its absolute one leaves the parent's origin. For a button
    // at x 10 in a parent at 200, 210 - 10 adds 200 to the rectangle.
    rect.x += absolute.x - mX;
    rect.y += absolute.y - mY;
    return gMouseX >= rect.x && gMouseX < rect.x + rect.width && gMouseY >= rect.y &&
           gMouseY < rect.y + rect.height;
}

void CMyButton::Update() {
    constexpr float dt = gUpdateStep;
    ButtonWidget::Update();

    // While mouse input is off the hover and press states are cleared. When it comes back, the
    // position is tested once, so a button appearing under a resting pointer is hovered without a
    // mouse move.
    if (!mMouseVisible) {
        mIsOver = false;
        mIsDown = false;
        mHoverRetestDone = false;
    } else if (!mHoverRetestDone) {
        mIsOver = IsMouseInside();
        mHoverRetestDone = true;
    }

    // At half opacity or less the pointer does not count as hovering, so a button that is mostly
    // faded out does not start to widen.
    if (mVisible && mAlpha > 0.5f && IsMouseInside()) {
        mHoverTime += dt;
        mAwayTime = 0.0f;
    } else {
        mHoverTime = 0.0f;
        mAwayTime += dt;
    }

    // A maximum width of 0 turns the widening off.
    if (mMaximumWidth != 0)
        UpdateExpansion();

    if (mFadingOut) {
        mAlpha = std::max(mAlpha - mAlphaFadeOutSpeed * dt, 0.0f);
        if (mAlpha <= 0.0f)
            mFadingOut = false;
    } else if (mFadingIn) {
        mAlpha = std::min(mAlpha + mAlphaFadeInSpeed * dt, 1.0f);
        if (mAlpha >= 1.0f)
            mFadingIn = false;
    }

    StepPulse(dt);
}

// Moves the pulse up to 1, holds it, moves it down to 0, holds it and counts the cycle. The exact
// comparisons with 1 and 0 work because min and max set those very values at the ends.
void CMyButton::StepPulse(float dt) {
    if (mPulseRising) {
        mPulseValue = std::min(mPulseValue + mPulseRiseSpeed * dt, 1.0f);
        if (mPulseValue == 1.0f) {
            mPulseHoldTimer += dt;
            if (mPulseHoldTimer >= mHighlightHoldTime) {
                mPulseRising = false;
                mPulseFalling = true;
                mPulseHoldTimer = 0.0f;
            }
        }
    } else if (mPulseFalling) {
        mPulseValue = std::max(mPulseValue - mPulseFallSpeed * dt, 0.0f);
        if (mPulseValue == 0.0f) {
            mPulseHoldTimer += dt;
            if (mPulseHoldTimer >= mHighlightHoldTime) {
                // The hold timer is kept, so later cycles turn at the top at once and rest
                // only at the bottom.
                --mPulseRepeats;
                mPulseFalling = false;
                mPulseRising = mPulseRepeats > 0;
            }
        }
    }
    if (mPulseValue != 0.0f)
        Invalidate();
}

// Growing widens the button first and then fades in the expansion image; shrinking goes the other
// way round, so the image is gone before its room closes. The hover and away times must pass
// kExpandDelay to turn the direction, which keeps a pointer that merely crosses the button from
// moving it.
void CMyButton::UpdateExpansion() {
    constexpr float dt = gUpdateStep;
    // 0 means that no width has been taken over yet. The float keeps the fractions of a pixel that
    // mWidth would lose at each step.
    if (mCurrentWidth == 0.0f)
        mCurrentWidth = static_cast<float>(mWidth);

    bool animated = false;
    if (mGrowing) {
        mShrinking = false;
        mCurrentWidth += kExpandSpeed * dt;
        // The width is compared without its fraction: with a maximum of 200, 200.9 has not passed
        // it, while 201.0 has and is set back to 200.
        if (static_cast<int>(mCurrentWidth) > mMaximumWidth) {
            mCurrentWidth = static_cast<float>(mMaximumWidth);
            mExpansionAlpha = std::min(mExpansionAlpha + kExpansionFadeSpeed * dt, 1.0f);
        } else {
            // A growing button never starts shrinking before it is fully wide.
            mAwayTime = 0.0f;
        }
        if (mAwayTime > kExpandDelay) {
            mGrowing = false;
            mShrinking = true;
        }
        animated = true;
    } else if (mShrinking) {
        mGrowing = false;
        mExpansionAlpha = std::max(mExpansionAlpha - kExpansionFadeSpeed * dt, 0.0f);
        if (mExpansionAlpha == 0.0f) {
            mCurrentWidth -= kExpandSpeed * dt;
            if (static_cast<int>(mCurrentWidth) < mMinimumWidth)
                mCurrentWidth = static_cast<float>(mMinimumWidth);
        }
        if (mHoverTime > kExpandDelay) {
            mShrinking = false;
            mGrowing = true;
        }
        animated = true;
    } else if (mHoverTime > kExpandDelay) {
        mGrowing = true;
    }

    // Resizes only when the whole-pixel width changes. The left edge stays at mX, so the button
    // grows to the right.
    if (animated && static_cast<int>(mCurrentWidth) != mWidth)
        Resize(mX, mY, static_cast<int>(mCurrentWidth), mHeight);
}

// Pressed with the pointer over it gives the pressed offset. Exactly one of the two gives the
// hover offset, so a button held while the pointer has left it also uses that one.
int CMyButton::LabelStateOffset() const {
    if (mIsDown && mIsOver)
        return mLabelPressedOffset;
    if (mIsDown != mIsOver)
        return mLabelHoverOffset;
    return 0;
}

// Justification 0 centres, 1 aligns right and other values align left: a text 80 wide on a button
// of 200 starts at 60, 120 or 0.
int CMyButton::LabelX() {
    if (!mLabelFont)
        return 0;
    if (mLabelJustification == 0)
        return (mWidth - mLabelFont->StringWidth(mLabel)) / 2;
    if (mLabelJustification == 1)
        return mWidth - mLabelFont->StringWidth(mLabel);
    return 0;
}

// Centres the text by its ascent, less a sixth of it. With an ascent of 24 and a height of 60 this
// is (24 + 60 - 4 - 1) / 2 = 39.
int CMyButton::LabelBaseline() {
    if (!mLabelFont)
        return 0;
    const int ascent = mLabelFont->GetAscent();
    return (ascent + mHeight - ascent / 6 - 1) / 2;
}

void CMyButton::DrawLabelText(Graphics& graphics, int x, int y) {
    if (mLabelFont)
        mLabelFont->DrawStringAt(graphics, x, y, mLabel, ImageFont::kNoWave);
}

// Scales the colour's own alpha instead of replacing it: alpha 200 at half opacity becomes 100.
Color CMyButton::FadedLabelColor() {
    Color color = GetColor(mIsOver ? 1 : 0);
    color.alpha = static_cast<int>(static_cast<float>(color.alpha) * mAlpha);
    return color;
}

void CMyButton::Draw(Graphics& graphics) {
    if (mHidden || mHide)
        return;
    graphics.SetLinearFilter(false);
    graphics.SetDrawMode(0);
    // Pieces take precedence over single images, and the frame is drawn when there is neither a
    // normal nor a down image.
    if (!mNormalPieces.empty()) {
        DrawPieces(graphics);
        return;
    }

    const int labelX = static_cast<int>(mLabelOffsetX) + LabelX();
    const int labelY = static_cast<int>(mLabelOffsetY) + LabelStateOffset() + LabelBaseline();

    if (mNormalImage || mDownImage) {
        if (!mIsDown) {
            RubaImage* image = nullptr;
            IntRect source;
            // A state without its own picture falls through to the next, so a disabled button
            // lacking a disabled image may still show its hover image.
            if (mDisabled && HasButtonImage(mDisabledImage, mDisabledRect)) {
                image = mDisabledImage;
                source = mDisabledRect;
            } else if (mIsOver && HasButtonImage(mOverImage, mOverRect)) {
                image = mOverImage;
                source = mOverRect;
            } else if (HasButtonImage(mNormalImage, mNormalRect)) {
                image = mNormalImage;
                source = mNormalRect;
            }
            if (image || source.width != 0) {
                graphics.SetColorizeImages(true);
                graphics.SetColor(WhiteAt(mAlpha));
                DrawButtonImage(graphics, image, source, 0, 0);
                graphics.SetColorizeImages(false);
                // The pulse paints the same picture a second time in draw mode 1, with the fade
                // and the pulse multiplied: 0.5 times 0.5 gives alpha 63. The mode returns to 0
                // before the label is drawn.
                if (mPulseValue != 0.0f) {
                    graphics.SetDrawMode(1);
                    graphics.SetColorizeImages(true);
                    graphics.SetColor(WhiteAt(mAlpha * mPulseValue));
                    DrawButtonImage(graphics, image, source, 0, 0);
                    graphics.SetColorizeImages(false);
                    graphics.SetDrawMode(0);
                }
            }
            graphics.SetColor(FadedLabelColor());
            DrawLabelText(graphics, labelX, labelY);
        } else {
            // Pressed, whether or not the pointer is still over the button.
            if (HasButtonImage(mDownImage, mDownRect))
                DrawButtonImage(graphics, mDownImage, mDownRect, 0, 0);
            else if (HasButtonImage(mOverImage, mOverRect))
                DrawButtonImage(graphics, mOverImage, mOverRect, 1, 1);
            else if (HasButtonImage(mNormalImage, mNormalRect))
                DrawButtonImage(graphics, mNormalImage, mNormalRect, 1, 1);
            // The pressed look does not apply mAlpha, neither to the picture nor to the label.
            graphics.SetColor(GetColor(1));
            DrawLabelText(graphics, labelX + 1, labelY);
        }
        return;
    }

    // The frame look: a bevelled face in the colour table.
    const int w = mWidth;
    const int h = mHeight;
    if (!mNoFrame) {
        // The face is filled first and the edges go over it. The top and left lines stop one pixel
        // short, so the top right and bottom left corners take the colour of the right and bottom
        // lines. Pressing swaps colours 2 and 3 and moves the inner line to the top left, which
        // makes the face look sunken.
        graphics.SetColor(GetColor(5));
        graphics.FillRect(0, 0, w, h);
        if (!mIsDown) {
            graphics.SetColor(GetColor(3));
            graphics.FillRect(0, 0, w - 1, 1);
            graphics.FillRect(0, 0, 1, h - 1);
            graphics.SetColor(GetColor(2));
            graphics.FillRect(0, h - 1, w, 1);
            graphics.FillRect(w - 1, 0, 1, h);
            graphics.SetColor(GetColor(4));
            graphics.FillRect(1, h - 2, w - 2, 1);
            graphics.FillRect(w - 2, 1, 1, h - 2);
        } else {
            graphics.SetColor(GetColor(2));
            graphics.FillRect(0, 0, w - 1, 1);
            graphics.FillRect(0, 0, 1, h - 1);
            graphics.SetColor(GetColor(3));
            graphics.FillRect(0, h - 1, w, 1);
            graphics.FillRect(w - 1, 0, 1, h);
            graphics.SetColor(GetColor(4));
            graphics.FillRect(1, 1, w - 3, 1);
            graphics.FillRect(1, 1, 1, h - 3);
        }
    }
    graphics.SetColor(GetColor(mIsOver ? 1 : 0));
    DrawLabelText(graphics, mIsDown ? labelX + 1 : labelX, labelY);
}

void CMyButton::DrawPieces(Graphics& graphics) {
    // Unlike in the other looks, neither justification nor baseline is added here: the label
    // offset alone is the text's place inside the button.
    const int labelX = static_cast<int>(mLabelOffsetX);
    const int labelY = static_cast<int>(mLabelOffsetY) + LabelStateOffset();
    if (!mIsDown) {
        const std::vector<RubaImage*>* pieces = nullptr;
        if (mDisabled && HasThreePieces(mDisabledPieces))
            pieces = &mDisabledPieces;
        else if (mIsOver && HasThreePieces(mOverPieces))
            pieces = &mOverPieces;
        else if (HasThreePieces(mNormalPieces))
            pieces = &mNormalPieces;
        if (pieces) {
            graphics.SetColorizeImages(true);
            graphics.SetColor(WhiteAt(mAlpha));
            DrawPieceRow(graphics, *pieces);
            // The whole row is painted again, so the corner icon and the expansion image pulse
            // with it.
            if (mPulseValue != 0.0f) {
                graphics.SetDrawMode(1);
                graphics.SetColor(WhiteAt(mAlpha * mPulseValue));
                DrawPieceRow(graphics, *pieces);
                graphics.SetDrawMode(0);
            }
            graphics.SetColorizeImages(false);
        }
        graphics.SetColor(FadedLabelColor());
        DrawLabelText(graphics, labelX, labelY);
        return;
    }
    const std::vector<RubaImage*>* pieces = &mNormalPieces;
    if (HasThreePieces(mDownPieces))
        pieces = &mDownPieces;
    else if (HasThreePieces(mOverPieces))
        pieces = &mOverPieces;
    if (HasThreePieces(*pieces))
        DrawPieceRow(graphics, *pieces);
    graphics.SetColor(GetColor(1));
    DrawLabelText(graphics, labelX + 1, labelY);
}

// Fills the space between the end pieces with whole copies of the middle and stretches one more
// over the rest. At a width of 300 with ends of 40 and a middle of 50, the space is 220: four
// copies and a stretched 20.
void CMyButton::DrawPieceRow(Graphics& graphics, const std::vector<RubaImage*>& pieces) {
    if (!HasThreePieces(pieces) || !pieces[0] || !pieces[1] || !pieces[2])
        return;
    RubaImage* left = pieces[0];
    RubaImage* middle = pieces[1];
    RubaImage* right = pieces[2];
    const int space = mWidth - left->GetWidth() - right->GetWidth();

    graphics.DrawImageAt(left, 0, 0);
    int x = left->GetWidth();
    const int middleWidth = middle->GetWidth();
    int copies = 0;
    // A middle of zero width would divide by zero. When the ends alone are wider than the button,
    // nothing is put between them and the row runs past mWidth.
    if (middleWidth > 0 && space > 0) {
        copies = space / middleWidth;
        for (int i = 0; i < copies; ++i) {
            graphics.DrawImageAt(middle, x, 0);
            x += middleWidth;
        }
    }
    int rest = space - copies * middleWidth;
    if (rest > 0) {
        // An even width keeps the stretched middle's texels on whole pixels.
        rest += rest % 2;
        graphics.DrawImageStretched(middle, x, 0, rest, middle->GetHeight());
        // x follows the rounded width, so the right piece joins without a gap. A rest of 21
        // becomes 22, and the row then ends one pixel beyond mWidth.
        x += rest;
    }
    graphics.DrawImageAt(right, x, 0);
    x += right->GetWidth();

    if (mCornerIcon) {
        const int iconWidth = mCornerIcon->GetWidth();
        // The icon ends flush with the row, not with mWidth, and stands 3 pixels above its top;
        // its text is centred on the icon.
        graphics.DrawImageAt(mCornerIcon, x - iconWidth, -3);
        if (mLabelFont && !mCornerText.empty())
            mLabelFont->DrawStringAt(graphics, x - iconWidth / 2 - mLabelFont->StringWidth(mCornerText) / 2,
                                     37, mCornerText, ImageFont::kNoWave);
    }

    if (mExpansionImage && mExpansionAlpha > 0.0f) {
        // The expansion image takes the row's look: faded with its own opacity on top of the
        // row's where the row is tinted, plain in the untinted pressed look.
        const Color saved = graphics.GetColor();
        Color color = saved;
        color.alpha = static_cast<int>(static_cast<float>(color.alpha) * mExpansionAlpha);
        graphics.SetColor(color);
        graphics.DrawImageAt(mExpansionImage, 10, 4);
        if (mLabelFont && !mExpansionText.empty()) {
            static const std::u16string kArrow = u"->";
            mLabelFont->DrawStringAt(graphics, mWidth / 2 - mLabelFont->StringWidth(kArrow) / 2, 26, kArrow,
                                     ImageFont::kNoWave);
            mLabelFont->DrawStringAt(
                graphics, 10 + mExpansionImage->GetWidth() / 2 - mLabelFont->StringWidth(mExpansionText) / 2,
                37, mExpansionText, ImageFont::kNoWave);
        }
        // The caller's colour is put back because the scaled alpha would otherwise stay in force
        // for whatever is drawn next.
        graphics.SetColor(saved);
    }
}

// Draws a button that mHide keeps out of the normal pass, by lifting the flag for this one call;
// mHidden still suppresses it. The translation is replaced by the button's own position, not added
// to, and is restored afterwards together with the flag.
void CMyButton::DrawInPlace(Graphics& graphics) {
    const bool hide = mHide;
    const float translateX = graphics.mTranslateX;
    const float translateY = graphics.mTranslateY;
    mHide = false;
    graphics.mTranslateX = static_cast<float>(mX);
    graphics.mTranslateY = static_cast<float>(mY);
    Draw(graphics);
    graphics.mTranslateX = translateX;
    graphics.mTranslateY = translateY;
    mHide = hide;
}

// Draws the label alone, without looking at the hide flags, and leaves out LabelStateOffset: a
// pressed label moves by one pixel right and down instead.
void CMyButton::DrawLabel(Graphics& graphics) {
    const float translateX = graphics.mTranslateX;
    const float translateY = graphics.mTranslateY;
    graphics.mTranslateX = static_cast<float>(mX);
    graphics.mTranslateY = static_cast<float>(mY);
    graphics.SetLinearFilter(false);
    graphics.SetDrawMode(0);
    const int x = static_cast<int>(mLabelOffsetX) + LabelX();
    const int y = static_cast<int>(mLabelOffsetY) + LabelBaseline();
    // mInverted turns the result round: an inverted button looks pressed at rest and released
    // while it is held under the pointer.
    const bool looksPressed = (mIsDown && mIsOver && !mDisabled) != mInverted;
    if (looksPressed) {
        graphics.SetColor(GetColor(1));
        DrawLabelText(graphics, x + 1, y + 1);
    } else {
        graphics.SetColor(FadedLabelColor());
        DrawLabelText(graphics, x, y);
    }
    graphics.mTranslateX = translateX;
    graphics.mTranslateY = translateY;
}

} // namespace Ruba
