/*
 * Shows the result of a won level and leads to the next board. Update takes the dialog through its
 * stages in order: the show delay, the opening fade, the word animation, and after a choice the
 * closing fade that ends in a board request. OnButtonRelease only settles mTarget and starts the
 * closing; the request itself waits for the fade's end in Update. The board under the dialog plays
 * the word's sound and owns the fading objects, which DrawOverlay paints above the dialog.
 */
#include "game/screens/dialogs/CLevelWinDialog.h"

#include "framework/fonts/ImageFont.h"
#include "framework/graphics/Graphics.h"
#include "framework/image/RubaImage.h"
#include "game/foundation/app/CDialogFactory.h"
#include "game/foundation/boards/BoardFiles.h"
#include "game/foundation/boards/CBoardSwitcher.h"
#include "game/foundation/boards/CSwitchableBoard.h"
#include "game/foundation/globals/GameGlobals.h"
#include "game/foundation/settings/CScreenInfo.h"
#include "game/foundation/ui/CFontSource.h"
#include "game/screens/widgets/CMyButton.h"
#include "game/world/board/CFadingObjects.h"
#include "game/world/objects/CDrawableObject.h"

namespace Ruba {

namespace {
constexpr const char* kButtonImage = "images/options_dialog/button_ok";
constexpr const char* kButtonOverImage = "images/options_dialog/button_ok_over";
constexpr const char* kButtonDownImage = "images/options_dialog/button_ok_down";
constexpr int kRestartText = 10;
constexpr int kContinueText = 11;
constexpr int kTitleText = 157;
constexpr int kTitleLetterSpacing = 6;
constexpr int kTitleBaseline = 100;
} // namespace

// The word is part of a file name: the constructor appends it to both the picture path and the
// sound path, so a changed word needs matching files. Counts outside 1 to 3 give "complete".
std::string CLevelWinDialog::GradeWord(int stars) {
    switch (stars) {
    case 3:
        return "excellent";
    case 2:
        return "well_done";
    case 1:
        return "good";
    default:
        return "complete";
    }
}

CLevelWinDialog::CLevelWinDialog(RubaImage* backImage, int, int stars, float showDelay)
    : CFadingDialog(backImage, kDialogLevelWin), mShowDelay(showDelay) {
    SetButtonSounds(false);
    SetKeepsFrameworkMouseDown(true);
    // The target starts as the current board's own file, which is why the restart choice has
    // nothing to set.
    if (CSwitchableBoard* board = CBoardSwitcher::Get().GetCurrentBoard())
        mTarget = board->GetBoardFile();

    mRestart = MakeButton(kRestartButton, kButtonImage, kButtonOverImage, kButtonDownImage, "", kRestartText);
    mContinue =
        MakeButton(kContinueButton, kButtonImage, kButtonOverImage, kButtonDownImage, "", kContinueText);
    for (CMyButton* button : {mRestart, mContinue}) {
        button->SetColor(0, Color(255, 255, 255, 255));
        button->SetColor(1, Color(255, 255, 255, 255));
    }

    const std::string word = GradeWord(stars);
    // More stars make the word wait longer: 1.0 s for none, 1.45 s for one and 2.35 s for three.
    const float wordDelay = 1.0f + static_cast<float>(stars) * 0.45f;
    auto animation = std::make_unique<CDrawableObject>("images/statistic/" + word, nullptr);
    animation->AttachAnimation(kWordAnimation, false, true);
    animation->SetPosition(180.0f, 350.0f);
    animation->SetStartDelay(wordDelay);
    mAnimations.push_back(std::move(animation));

    // The board times the sound, so the show delay is added here. The animation does without it,
    // because Update does not reach the animation until that delay is over.
    if (CBoardUnderDialog* board = GetBoardUnderDialog())
        board->ScheduleSound("sounds/statistic/" + word, showDelay + wordDelay, 2);
    // Called for its side effect: the fade time is still 0, so both buttons start without mouse
    // input.
    GetFadeAlphaAndInput();
    // Hidden from the start while the delay runs, not only from the first update.
    if (mShowDelay > 0.0f) {
        mRestart->SetVisible(false);
        mContinue->SetVisible(false);
    }
}

CLevelWinDialog::~CLevelWinDialog() = default;

void CLevelWinDialog::Resize(int x, int y, int width, int height) {
    CFadingDialog::Resize(x, y, width, height);
    // The continue button stands above the restart button.
    PlaceAtImageSize(mRestart, mRestart->GetNormalImage(), CentredX(mRestart->GetNormalImage()),
                     y + height - 83);
    // With y 100 and height 400 this button is at 361 and the restart button at 417, 56 pixels
    // lower.
    PlaceAtImageSize(mContinue, mContinue->GetNormalImage(), CentredX(mContinue->GetNormalImage()),
                     y + height - 139);
}

float CLevelWinDialog::GetFadeAlphaAndInput() {
    SetMouseInput({mRestart, mContinue}, !IsFading());
    return GetFadeAlpha();
}

void CLevelWinDialog::Update() {
    CFadingDialog::Update();
    Invalidate();
    if (!CScreenInfo::Get().IsActive())
        return;
    if (mShowDelay > 0.0f) {
        mRestart->SetVisible(false);
        mContinue->SetVisible(false);
        mShowDelay -= gUpdateStep;
        // The update that ends the delay only shows the buttons; the fade takes its first step in
        // the next one.
        if (mShowDelay <= 0.0f) {
            mRestart->SetVisible(true);
            mContinue->SetVisible(true);
        }
        return;
    }
    if (IsFadeTimeRunning()) {
        // The mouse input follows the fade here as well as in the draw, so that a run that
        // draws no frames takes the same clicks.
        const bool ended = StepFade();
        const float alpha = GetFadeAlphaAndInput();
        CBoardUnderDialog* board = GetBoardUnderDialog();
        // The medals over the dialog fade out with it as it closes.
        if (board != nullptr)
            board->GetFadingObjects().SetFadingObjectsFade(IsClosing() ? alpha : 1.0f);
        // True only for a finished closing fade; the opening fade leaves here in each of its
        // updates, the last included.
        if (!ended)
            return;
        if (board != nullptr)
            board->GetFadingObjects().ResetFadingObjects();
        // The dialog object lives on until the end of the main-loop pass, so mTarget can still be
        // read for the request below.
        RemoveSelf();
        if (board != nullptr)
            board->RequestBoard(mTarget, 0.0f);
        return;
    }
    // Fully shown: the word animation runs (its own start delay counts from here).
    for (auto& animation : mAnimations)
        animation->Update(false);
}

void CLevelWinDialog::Draw(Graphics& graphics) {
    // Asked for before the delay test, because the board's fading objects must be drawn even while
    // the dialog itself is hidden.
    RequestOverlay(0);
    if (mShowDelay > 0.0f)
        return;
    graphics.PushState();
    const int screenWidth = CScreenInfo::Get().GetWidth();
    const int screenHeight = CScreenInfo::Get().GetHeight();
    // Takes the current translation back out, so the clip covers the whole screen instead of the
    // dialog's area. With a translation of (200, 100) the rectangle starts at (-200, -100).
    graphics.SetClipRect(-static_cast<int>(graphics.GetTranslateX()),
                         -static_cast<int>(graphics.GetTranslateY()), screenWidth, screenHeight);

    const float alpha = GetFadeAlphaAndInput();
    mRestart->SetAlpha(alpha);
    mContinue->SetAlpha(alpha);
    const int alphaByte = static_cast<int>(alpha * 255.0f);

    graphics.SetColorizeImages(true);
    graphics.SetLinearFilter(false);
    graphics.SetColor(Color(255, 255, 255, alphaByte));
    if (RubaImage* back = GetBackImage())
        graphics.DrawImageAt(back, 0, 0);

    if (ImageFont* font = GetFont(CFontSource::kMainMenuFont)) {
        const std::u16string title = GetText(kTitleText);
        const int count = static_cast<int>(title.size());
        // Spacing goes between letters only, hence one spacing less than the letter count. Five
        // letters with a plain width of 100 take 100 + 30 - 6 = 124, so the title starts 62 left
        // of the middle.
        int left =
            mWidth / 2 - (font->StringWidth(title) + kTitleLetterSpacing * count - kTitleLetterSpacing) / 2;
        for (char16_t letter : title) {
            const std::u16string one(1, letter);
            font->DrawStringAt(graphics, left, kTitleBaseline, one, -10.0f);
            left += font->StringWidth(one) + kTitleLetterSpacing;
        }
    }

    for (auto& animation : mAnimations) {
        // The animation takes its alpha as 0 to 255, while the buttons above take 0 to 1.
        animation->SetAlpha(alpha * 255.0f);
        animation->DrawOnBoard(graphics, nullptr, false);
    }
    graphics.PopState();
}

void CLevelWinDialog::DrawOverlay(Graphics& graphics) {
    CBoardUnderDialog* board = GetBoardUnderDialog();
    if (board == nullptr)
        return;
    // Moves the origin back to the screen's corner, since the board's objects are not placed
    // relative to the dialog.
    graphics.TranslateF(-graphics.GetTranslateX(), -graphics.GetTranslateY());
    board->GetFadingObjects().DrawFadingObjects(graphics);
}

void CLevelWinDialog::OnButtonRelease(int id) {
    // BeginClosing ignores a second call by itself, but without this test a late click on continue
    // would still change mTarget and the town flag after a restart was chosen.
    if (IsClosing())
        return;
    if (id == kRestartButton) {
        BeginClosing();
    } else if (id == kContinueButton) {
        gReturnToTownFlag = true;
        mTarget = kTownFile;
        BeginClosing();
    }
}

} // namespace Ruba
