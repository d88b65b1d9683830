/*
 * Plays a story as a row of captions over a background scene, then asks for the next board.
 * LoadXml fills mCaptions and backPath_; Update runs the clock of the caption at mCurrentCaption,
 * starts its sound and moves on when both are over, while the alphas cross-fade. Draw turns the
 * same clock into the share of text typed so far. Clicks push that clock forward, and the skip
 * button leaves the scene at once. A pending board request blocks further ones, whichever way the
 * scene ends.
 */
#include "game/screens/cutscene/CCutScene.h"

#include <algorithm>

#include "framework/app/RubaAppBase.h"
#include "framework/fonts/ImageFont.h"
#include "framework/graphics/Graphics.h"
#include "framework/image/RubaImage.h"
#include "framework/widgets/WidgetManagerBase.h"
#include "game/foundation/boards/BoardFiles.h"
#include "game/foundation/boards/CBoardKind.h"
#include "game/foundation/boards/CScreenFader.h"
#include "game/foundation/catalogues/CImageSource.h"
#include "game/foundation/globals/GameGlobals.h"
#include "game/foundation/recording/CDigestHasher.h"
#include "game/foundation/settings/CScreenInfo.h"
#include "game/foundation/sound/CSoundPlayer.h"
#include "game/foundation/sound/SoundFileLength.h"
#include "game/foundation/texts/CTextSource.h"
#include "game/foundation/texts/TextNumbers.h"
#include "game/foundation/ui/CFontSource.h"
#include "game/foundation/ui/TypewriterText.h"
#include "game/foundation/xml/XmlTree.h"
#include "game/screens/widgets/CMyButton.h"

namespace Ruba {

namespace {

constexpr int kPointerCursor = 4;
constexpr int kSimpleFontSlot = 0;
// The caption block stays centred on this line, lines this far apart, 45 pixels from the sides.
constexpr int kCaptionCentreY = 725;
constexpr int kCaptionLineHeight = 18;
constexpr int kCaptionMargin = 45;

// Returns the channel, which Skip needs to stop a caption's sound.
int PlaySound(const std::string& name) {
    return CSoundPlayer::Get().PlayOnce(name);
}

// The longest a caption waits for its sound.
constexpr float kMaxSoundWait = 60.0f;

} // namespace

CCutScene::CCutScene(const std::string& file) : CBaseBoard(file, true) {
    const bool wide = CScreenInfo::Get().IsWideScreen();
    mTextPanel = CImageSource::Get().GetShownPicture(wide ? "images/cut_scenes/text_back_1280"
                                                          : "images/cut_scenes/text_back");
    mSkipBack = CImageSource::Get().GetShownPicture("images/cut_scenes/back_skip_all");
    // Any path containing this text counts as the opening story; the flag changes where Skip
    // leads, not where the last caption does.
    mOpeningStory = file.find("start_cut_scene") != std::string::npos;
    LoadXml();
    Sounds().LoadListed();
    Music().AdoptCurrent();
    // Comes after LoadXml, which loads the background's objects.
    ShiftObjectsForScreenWidth(objects_);
    CScreenFader::GetInstance()->BeginFadeIn();
}

CCutScene::~CCutScene() = default;

int CCutScene::GetBoardKind() {
    return kBoardCutScene;
}

void CCutScene::LoadXml() {
    // A scene that names no next board, or an empty one, leads to the town rather than to
    // nowhere (an empty request would leave it on its last caption for good).
    backPath_ = kTownFile;
    // If the file cannot be loaded, the scene has no captions and keeps the town as its next
    // board.
    std::unique_ptr<CXmlNode> root = LoadXmlTree(file_);
    if (!root)
        return;
    if (const CXmlAttribute* background = root->FindAttribute("background"))
        LoadObjects(background->value);
    const CXmlAttribute* next = root->FindAttribute("next_level");
    if (next != nullptr && !next->value.empty())
        backPath_ = next->value;
    const CXmlNode* settings = root->FindChild("dialog_settings");
    if (settings == nullptr)
        return;
    // Each child element becomes a caption whatever its tag, so their order in the file is the
    // order of the story.
    for (const auto& element : settings->children) {
        CCutSceneCaption caption;
        if (const CXmlAttribute* text = element->FindAttribute("text")) {
            // A text id missing from the game texts gives an empty caption with the shortest
            // times: a pause in the story rather than a caption lost from the count.
            caption.text = CTextSource::Get().GetGameText(AtoI(text->value));
            // The typing time grows with the length of the text but never falls below
            // kMinTypingTime, and the show time is derived from it with a minimum of its own.
            caption.typingTime =
                std::max(static_cast<float>(caption.text.size()) * kSecondsPerCharacter, kMinTypingTime);
            caption.showTime = std::max(caption.typingTime * kShowTimePerTyping, kMinShowTime);
        }
        if (const CXmlAttribute* sound = element->FindAttribute("sound_path"))
            caption.sound = sound->value;
        // Read after the text, so that a given show_time replaces the derived one. It is not held
        // to the minimum and may even be shorter than the typing.
        if (const CXmlAttribute* show = element->FindAttribute("show_time"))
            caption.showTime = AtoF(show->value);
        mCaptions.push_back(std::move(caption));
    }
}

void CCutScene::OnAttachedToManager(WidgetManagerBase* manager) {
    CBaseBoard::OnAttachedToManager(manager);
    // Made once and kept across detaching, so a later attachment adds the same button again.
    if (!mSkipButton) {
        mSkipButton = std::make_unique<CMyButton>(kSkipButtonId, this);
        RubaImage* normal = CImageSource::Get().GetShownPicture("images/dialogs/button_skip");
        mSkipButton->SetNormalImage(normal);
        mSkipButton->SetOverImage(CImageSource::Get().GetShownPicture("images/dialogs/button_skip_over"));
        mSkipButton->SetDownImage(CImageSource::Get().GetShownPicture("images/dialogs/button_skip_down"));
        // A missing picture gives the button a size of zero instead of a null access.
        const int width = normal != nullptr ? normal->GetWidth() : 0;
        const int height = normal != nullptr ? normal->GetHeight() : 0;
        // Keeps 10 pixels to the right and top edges: on a board 1024 wide, a picture 90 wide puts
        // the button at x 924.
        mSkipButton->Resize(mWidth - width - 10, 10, width, height);
        mSkipButton->SetFont(CFontSource::Get().GetGameFont(kSimpleFontSlot));
        mSkipButton->SetLabel(CTextSource::Get().GetGameText(kSkipLabelText));
    }
    manager->AddWidget(mSkipButton.get());
}

void CCutScene::OnDetachedFromManager(WidgetManagerBase* manager) {
    CBaseBoard::OnDetachedFromManager(manager);
    if (mSkipButton && manager != nullptr)
        manager->RemoveWidget(mSkipButton.get());
}

void CCutScene::RequestNextBoard() {
    if (IsRequestPending())
        return;
    // Going back here means going on: LoadXml has put the next board into backPath_.
    GoBack();
}

void CCutScene::Update() {
    if (RubaAppBase* application = GetApplication())
        application->SetCursorMode(kPointerCursor);
    Invalidate();
    CBaseBoard::Update();
    if (dying_ || (!CScreenInfo::Get().IsActive()))
        return;

    constexpr float dt = gUpdateStep;
    // A scene without captions has nothing to wait for and stays until the skip button.
    const int count = static_cast<int>(mCaptions.size());
    if (mCurrentCaption < count) {
        CCutSceneCaption& caption = mCaptions[static_cast<size_t>(mCurrentCaption)];
        // The sound starts at the first update in which its caption is current. soundStarted keeps
        // it from starting again, and a scene that is already leaving starts none.
        if (!caption.soundStarted && !IsRequestPending() && !caption.sound.empty()) {
            caption.soundStarted = true;
            caption.soundChannel = PlaySound(caption.sound);
            // The length comes from the sound's name rather than from the player, and the cap
            // keeps a very long sound from holding the story up.
            caption.soundSeconds =
                std::min(static_cast<float>(SoundNameSeconds(caption.sound)), kMaxSoundWait);
        }
        caption.elapsed += dt;
        if (caption.soundStarted)
            caption.soundElapsed += dt;
        // Both conditions must hold: a caption whose show time is over still waits for its sound,
        // and one whose sound is over still waits for its show time.
        if (caption.showTime <= caption.elapsed && !caption.IsSoundPlaying()) {
            ++mCurrentCaption;
            if (mCurrentCaption >= count) {
                // The index goes back to the last caption, which therefore stays lit while the
                // next board is awaited. The test above then passes again at each update, and
                // mEndRequested keeps that from making a second request.
                mCurrentCaption = count - 1;
                if (!mEndRequested && !IsRequestPending()) {
                    mEndRequested = true;
                    RequestNextBoard();
                }
            }
        }
    }
    for (int i = 0; i < count; ++i) {
        CCutSceneCaption& caption = mCaptions[static_cast<size_t>(i)];
        // The current caption brightens while the others dim, so the one just left fades out as
        // its successor fades in. The clamp stops at exactly 1, which Draw compares against.
        const float step = (i == mCurrentCaption ? kCaptionFadeSpeed : -kCaptionFadeSpeed) * dt;
        caption.alpha = std::clamp(caption.alpha + step, 0.0f, 1.0f);
    }
}

void CCutScene::Draw(Graphics& graphics) {
    CBaseBoard::Draw(graphics);
    graphics.SetColorizeImages(false);
    graphics.SetDrawMode(0);
    // The panel sits at the bottom with one pixel over the edge: a board 768 high and a panel 100
    // high give y 669.
    if (mTextPanel != nullptr)
        graphics.DrawImageAt(mTextPanel, 0, mHeight - mTextPanel->GetHeight() + 1);
    // The backing picture follows the button, so it is not drawn until the button has been made.
    if (mSkipBack != nullptr && mSkipButton)
        graphics.DrawImageAt(mSkipBack, mSkipButton->GetX() - 4, mSkipButton->GetY() - 3);

    ImageFont* font = CFontSource::Get().GetGameFont(kSimpleFontSlot);
    for (CCutSceneCaption& caption : mCaptions) {
        if (caption.alpha <= 0.0f)
            continue;
        if (caption.alpha == 1.0f && caption.lineCount != 0) {
            graphics.SetColorizeImages(false);
            graphics.SetColor(Color(255, 255, 255, 255));
        } else {
            // A caption never laid out is measured by an invisible first draw.
            const float alpha = caption.lineCount == 0 ? 0.0f : caption.alpha;
            graphics.SetColorizeImages(true);
            graphics.SetColor(Color(255, 255, 255, static_cast<int>(alpha * 255.0f)));
        }
        // A typing time of zero counts as fully typed, which also avoids dividing by it.
        const float progress =
            caption.typingTime > 0.0f ? std::min(caption.elapsed / caption.typingTime, 1.0f) : 1.0f;
        if (progress > 0.0f && font != nullptr)
            caption.lineCount = DrawCachedWrappedText(
                &graphics, caption.text, kCaptionMargin,
                kCaptionCentreY - (kCaptionLineHeight / 2) * caption.lineCount, kCaptionLineHeight,
                mWidth - 2 * kCaptionMargin, *font, progress * 100.0f);
    }
    // Leaves tinting off, so that a fading caption's alpha does not carry over to images drawn
    // later.
    graphics.SetColorizeImages(false);
}

void CCutScene::DrawOverlay(Graphics& graphics) {
    // The translation is cleared before the base call, so the overlay is not displaced by an
    // offset left from earlier drawing.
    graphics.mTranslateX = 0.0f;
    graphics.mTranslateY = 0.0f;
    CBaseBoard::DrawOverlay(graphics);
}

// The first click completes the typing and the next one uses up the show time. With typing 2 and
// showing 5 seconds, a click at 1 moves the clock to 2, another moves it to 5, and the following
// Update goes on to the next caption, unless the sound is still playing.
void CCutScene::OnMouseDown(int, int, int) {
    PlaySound("sounds/dialog_click");
    if (mCurrentCaption >= static_cast<int>(mCaptions.size()))
        return;
    CCutSceneCaption& caption = mCaptions[static_cast<size_t>(mCurrentCaption)];
    if (caption.typingTime > caption.elapsed)
        caption.elapsed = caption.typingTime;
    else if (caption.showTime > caption.elapsed)
        caption.elapsed = caption.showTime;
}

// Releases do nothing here; captions are hurried on the press alone.
void CCutScene::OnMouseUp(int, int, int) {}

// Keys neither hurry the captions nor skip the story.
void CCutScene::OnKeyDown(int) {}

void CCutScene::OnButtonPress(int id) {
    if (id == kSkipButtonId)
        Skip();
}

void CCutScene::OnButtonEnter(int) {
    PlaySound("sounds/button_enter");
}

void CCutScene::Skip() {
    // A scene still loading or already leaving ignores the button, so repeated presses make one
    // request.
    if (Loading().IsActive() || IsRequestPending())
        return;
    if (mCurrentCaption < static_cast<int>(mCaptions.size())) {
        const CCutSceneCaption& caption = mCaptions[static_cast<size_t>(mCurrentCaption)];
        // Checked first because the stored channel matters only while the caption's own sound is
        // running on it.
        if (caption.IsSoundPlaying())
            CSoundPlayer::Get().StopChannel(caption.soundChannel);
    }
    PlaySound("sounds/button_click");
    // Skipping the opening story goes straight to the first level, past the next_level that its
    // last caption would lead to.
    if (mOpeningStory)
        RequestBoard(kFirstLevelFile, 0.0f);
    else
        RequestNextBoard();
}

// Takes in the clocks and fades that Update changes. The line count is left out: it is set by
// drawing, and the digest would otherwise depend on whether a frame had been drawn.
void CCutScene::AddToDigest(CDigestHasher& hasher) {
    CBaseBoard::AddToDigest(hasher);
    hasher.AddInt(mCurrentCaption);
    hasher.AddBool(mEndRequested);
    for (const CCutSceneCaption& caption : mCaptions) {
        hasher.AddFloat(caption.alpha);
        hasher.AddFloat(caption.elapsed);
        hasher.AddFloat(caption.soundSeconds);
        hasher.AddFloat(caption.soundElapsed);
        hasher.AddBool(caption.soundStarted);
    }
}

} // namespace Ruba
