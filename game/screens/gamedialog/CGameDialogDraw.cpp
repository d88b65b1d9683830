// Drawing a dialog and placing its box.
#include <algorithm>
#include <cmath>
#include <string>

#include "framework/fonts/ImageFont.h"
#include "framework/graphics/Graphics.h"
#include "framework/math/Color.h"
#include "game/foundation/catalogues/CImageSource.h"
#include "game/foundation/geometry/SceneCamera.h"
#include "game/foundation/settings/CScreenInfo.h"
#include "game/foundation/ui/CFontSource.h"
#include "game/foundation/ui/InfoPanels.h"
#include "game/foundation/ui/TypewriterText.h"
#include "game/screens/gamedialog/CGameDialog.h"
#include "game/screens/widgets/CMyButton.h"
#include "game/world/board/CBaseBoard.h"
#include "game/world/objects/CDrawableObject.h"

namespace {

// The letter branch of DrawText centres its lines with the same 18 pixels a line, so the two
// values must change together.
constexpr int kLineStep = 18;

// Turns a 0..1 opacity into a 0..255 colour component, cutting off the fraction: 0.5 gives 127.
int AlphaByte(float alpha) {
    return static_cast<int>(std::clamp(alpha, 0.0f, 1.0f) * 255.0f);
}

} // namespace

// Paints from back to front: speaker, skip button, box, letter, text, prompt, answer buttons. The
// box and the letter have separate opacities, so both can be visible while one fades into the
// other. The arrow is left to DrawPageArrow, which the owner calls at the depth it needs.
void CGameDialog::Draw(Ruba::Graphics& graphics) {
    if (mSpeaker)
        mSpeaker->Draw(graphics);
    if (mSkipButton != nullptr && !mTownDialog)
        mSkipButton->DrawInPlace(graphics);

    graphics.SetDrawMode(0);
    graphics.SetLinearFilter(false);
    graphics.SetColorizeImages(true);
    float x = 0.0f;
    float y = 0.0f;
    GetBackPosition(x, y);
    // Without an image the box is skipped, but the rest of the dialog still draws.
    if (mDialogAlpha > 0.0f && mBackImage.image != nullptr) {
        graphics.SetColor(Color(255, 255, 255, AlphaByte(mDialogAlpha)));
        DrawEntryAt(graphics, mBackImage, static_cast<int>(x), static_cast<int>(y));
    }
    if (mLetterAlpha > 0.0f && mLetterImage.image != nullptr) {
        const IntRect rect = GetEntryRect(mLetterImage);
        graphics.SetColor(Color(255, 255, 255, AlphaByte(mLetterAlpha)));
        DrawEntryAt(graphics, mLetterImage, (CScreenInfo::Get().GetWidth() - rect.width) / 2,
                    (CScreenInfo::Get().GetHeight() - rect.height) / 2);
    }
    // A dialog finished early still has a current page, so its text goes on being drawn while
    // UpdateClosing fades it.
    if (CGameDialogPage* page = GetCurrentPage())
        DrawText(graphics, *page);
    DrawPrompt(graphics);
    for (Ruba::CMyButton* button : {mYesButton, mNoButton})
        if (button != nullptr)
            button->DrawInPlace(graphics);
}

void CGameDialog::DrawText(Ruba::Graphics& graphics, CGameDialogPage& page) {
    Ruba::ImageFont* font =
        CFontSource::Get().GetGameFont(page.letter ? CFontSource::kLetterFont : CFontSource::kDialogFont);
    if (font == nullptr || page.text.empty())
        return;
    const int screenWidth = CScreenInfo::Get().GetWidth();
    const int screenHeight = CScreenInfo::Get().GetHeight();
    int left = 0;
    int width = 0;
    int top = 0;
    if (page.letter) {
        const IntRect letter = GetEntryRect(mLetterImage);
        // The text starts 45 pixels inside the letter and is 100 narrower, which leaves 55 on the
        // right. A 700-wide letter on a 1280-wide screen starts at 290, so its text runs from 335
        // to 935.
        left = (screenWidth - letter.width) / 2 + 45;
        width = letter.width - 100;
        top = screenHeight / 2 - (page.lineCount * 18) / 2 + 10;
    } else {
        float x = 0.0f;
        float y = 0.0f;
        GetBackPosition(x, y);
        const int boxWidth = GetEntryRect(mBackImage).width;
        // The town box has margins of 10 on both sides, the level box 45 on the left and 25 on the
        // right.
        left = static_cast<int>(x) + (mTownDialog ? 10 : 45);
        width = boxWidth - (mTownDialog ? 20 : 70);
        // Centres the block of lines about 85 pixels below the box's top: four lines start at y +
        // 51.
        top = static_cast<int>(y) - (page.lineCount * 17) / 2 + 85;
    }
    // The margins can exceed the width of a small or empty image rectangle, and wrapping needs a
    // positive width.
    width = std::max(width, 1);
    if (page.lineCount == 0) {
        // The first draw only lays the text out: where it stands depends on its line count.
        page.lineCount =
            DrawCachedWrappedText(nullptr, page.text, left, top, kLineStep, width, *font, 100.0f);
        return;
    }
    // Nothing is typed out yet. A page with no reveal time goes on, as its whole text shows at
    // once.
    if (page.revealProgress <= 0.0f && page.revealTime > 0.0f)
        return;
    graphics.SetColor(Color(0, 0, 0, AlphaByte(page.pageAlpha)));
    page.lineCount = DrawCachedWrappedText(&graphics, page.text, left, top, kLineStep, width, *font,
                                           page.GetRevealShare() * 100.0f);
    // On a letter Update fades mPromptAlpha out, so the prompt is drawn here with the page's own
    // opacity, near the letter's bottom edge.
    if (page.letter && !mPrompt.empty()) {
        const IntRect letter = GetEntryRect(mLetterImage);
        graphics.SetColor(Color(255, 255, 255, AlphaByte(page.pageAlpha)));
        font->DrawStringAt(graphics, (screenWidth - font->StringWidth(mPrompt)) / 2,
                           screenHeight / 2 + letter.height / 2 - 90, mPrompt);
    }
}

// Draws the prompt centred in the box. It has its own opacity, separate from the page's, so it can
// stay lit while one click-skippable page follows another.
void CGameDialog::DrawPrompt(Ruba::Graphics& graphics) {
    Ruba::ImageFont* font = CFontSource::Get().GetGameFont(CFontSource::kDialogFont);
    if (font == nullptr || mPrompt.empty() || mPromptAlpha <= 0.0f)
        return;
    float x = 0.0f;
    float y = 0.0f;
    GetBackPosition(x, y);
    const int boxWidth = GetEntryRect(mBackImage).width;
    graphics.SetColor(Color(255, 255, 255, AlphaByte(mPromptAlpha)));
    font->DrawStringAt(graphics, static_cast<int>(x) + (boxWidth - font->StringWidth(mPrompt)) / 2,
                       static_cast<int>(y) + (mTownDialog ? 135 : 145), mPrompt);
}

void CGameDialog::DrawPageArrow(Ruba::Graphics& graphics) {
    CGameDialogPage* page = GetCurrentPage();
    if (page == nullptr || !page->arrow)
        return;
    // The drawable takes opacity as 0..255 while the page keeps 0..1, so the arrow fades together
    // with its page's text.
    page->arrow->SetAlpha(page->pageAlpha * 255.0f);
    page->arrow->DrawOnBoard(graphics, nullptr, false);
}

// A level box stands at fixed screen coordinates. A town box is tied to a map point, so its place
// must be worked out anew from the current camera scale and shift.
void CGameDialog::GetBackPosition(float& x, float& y) const {
    if (!mTownDialog) {
        x = mX;
        y = mY;
        return;
    }
    // Only the anchor 64 right of and 180 below the position is scaled; the offset is then taken
    // off in plain pixels, because the box keeps its size when the camera zooms. With mX 300,
    // scale 0.5 and no shift, the left edge is 182 - 64 = 118, or -92 when mirrored.
    x = (mX + 64.0f) * gSceneScaleX + gSceneShiftX - (mMirrored ? 274.0f : 64.0f);
    y = (mY + 180.0f) * gSceneScaleY + gSceneShiftY - 180.0f;
}

bool CGameDialog::OverlapsPanel(const IntRect& panel) const {
    if (panel.width <= 0 || panel.height <= 0)
        return false;
    float x = 0.0f;
    float y = 0.0f;
    GetBackPosition(x, y);
    const IntRect box = GetEntryRect(mBackImage);
    const float right = x + static_cast<float>(box.width);
    const float bottom = y + static_cast<float>(box.height);
    // The comparisons are strict, so a box that merely touches the panel's edge does not overlap
    // it.
    return x < static_cast<float>(panel.x + panel.width) && right > static_cast<float>(panel.x) &&
           y < static_cast<float>(panel.y + panel.height) && bottom > static_cast<float>(panel.y);
}

void CGameDialog::MoveTo(float x, float y, const IntRect& panel) {
    mX = x;
    mY = y;
    // Once mirrored, the box stays so through later moves; only its position follows.
    if (!mTownDialog || mMirrored)
        return;
    float left = 0.0f;
    float top = 0.0f;
    GetBackPosition(left, top);
    const int boxWidth = GetEntryRect(mBackImage).width;
    // Running over the right screen edge mirrors the box without the room check made for the panel
    // below.
    bool mirror = left + static_cast<float>(boxWidth) > static_cast<float>(CScreenInfo::Get().GetWidth());
    // Tries the mirrored place by setting the flag only for the calculation, and accepts it only
    // if more than 10 pixels remain at the left. The flag must be reset, since the box may stay
    // unmirrored.
    if (!mirror && OverlapsPanel(panel)) {
        mMirrored = true;
        GetBackPosition(left, top);
        mirror = left > 10.0f;
        mMirrored = false;
    }
    if (!mirror)
        return;
    mMirrored = true;
    // The image must change along with the flag, as GetBackPosition already uses the mirrored
    // offset.
    mBackImage = CImageSource::Get().GetShownImage("images/dialogs/back_town_mirrored");
}
