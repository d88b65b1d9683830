// The town's HUD: its buttons, the star panel, the bottom panel, the sliding profiles button
// and the line naming the active profile.
#include "game/town/hud/CTownHud.h"

#include <algorithm>
#include <string>

#include "framework/fonts/ImageFont.h"
#include "framework/graphics/Graphics.h"
#include "framework/image/RubaImage.h"
#include "framework/math/Color.h"
#include "framework/widgets/WidgetManagerBase.h"
#include "game/foundation/catalogues/CImageSource.h"
#include "game/foundation/globals/GameGlobals.h"
#include "game/foundation/profiles/CProfileSource.h"
#include "game/foundation/profiles/CUserProfile.h"
#include "game/foundation/settings/CScreenInfo.h"
#include "game/foundation/texts/CTextSource.h"
#include "game/foundation/tuning/GameSettings.h"
#include "game/foundation/ui/CFontSource.h"
#include "game/screens/widgets/CMyButton.h"
#include "game/town/stage/CTownStage.h"
#include "game/world/objects/CDrawableObject.h"

using Ruba::CMyButton;
using Ruba::Graphics;
using Ruba::ImageFont;
using Ruba::RubaImage;

namespace {

constexpr int kOptionsText = 9;
constexpr int kExitText = 6;
constexpr int kSkipText = 123;
constexpr int kProfileLineText = 155;
// The profile line's baseline below the profiles button's top.
constexpr int kProfileLineDrop = 62;
// The profiles button slides this many pixels per second.
constexpr float kProfilesSlideSpeed = 100.0f;
constexpr float kFontExtra = -10.0f;

// The over and down pictures are found by adding a suffix to the normal picture's name. The normal
// picture alone sets the size, and without it the button becomes 0 by 0. The button is also moved
// to 0, 0, so a caller places it afterwards, reusing the width and height set here.
void SetLooks(CMyButton& button, const std::string& image) {
    RubaImage* normal = CImageSource::Get().GetShownPicture(image);
    button.SetNormalImage(normal);
    button.SetOverImage(CImageSource::Get().GetShownPicture(image + "_over"));
    button.SetDownImage(CImageSource::Get().GetShownPicture(image + "_down"));
    const int width = normal != nullptr ? normal->GetWidth() : 0;
    const int height = normal != nullptr ? normal->GetHeight() : 0;
    button.Resize(0, 0, width, height);
}

void SetMenuLabel(CMyButton& button, int textId) {
    button.SetFont(CFontSource::Get().GetGameFont(CFontSource::kMainMenuFont));
    button.SetLabel(CTextSource::Get().GetGameText(textId));
    button.SetLabelStateOffsets(-4, 2);
    button.SetLabelOffset(static_cast<float>(gTownButtonsTextDrawShift.x),
                          static_cast<float>(gTownButtonsTextDrawShift.y));
}

// The right and bottom edges are excluded: a rectangle at x 10 with width 5 takes 10 to 14. A
// button not made yet contains nothing, so callers need no check of their own.
bool InsetContains(CMyButton* button, int x, int y) {
    if (button == nullptr)
        return false;
    const IntRect rect = button->GetInsetRect();
    return rect.x <= x && x < rect.x + rect.width && rect.y <= y && y < rect.y + rect.height;
}

} // namespace

// The skip button gets only its id and listener here; its pictures, font and label wait for
// MakeButtons.
CTownHud::CTownHud(Ruba::ButtonListener& listener, CTownStage& stage)
    : listener_(listener), stage_(stage), skipButton_(std::make_unique<CMyButton>(kSkipButton, &listener)) {
    storePanelImage_ = CImageSource::Get().GetShownImage("images/town_hud/store/panel_store_up");
    townBackImage_ = CImageSource::Get().GetShownImage("images/town_hud/back_town");
}

CTownHud::~CTownHud() = default;

// The id picks the member that takes ownership. A second call with the same id would destroy the
// earlier button, so its widget manager would have to let go of it first.
CMyButton* CTownHud::MakeButton(int id, const char* image) {
    auto button = std::make_unique<CMyButton>(id, &listener_);
    SetLooks(*button, image);
    // Taken before the move: handing over the unique_ptr leaves the button at the same address, so
    // this pointer stays good for the caller.
    CMyButton* made = button.get();
    switch (id) {
    case kProfilesButton:
        profilesButton_ = std::move(button);
        break;
    case kPlayButton:
        playButton_ = std::move(button);
        break;
    case kOptionsButton:
        optionsButton_ = std::move(button);
        break;
    case kExitButton:
        exitButton_ = std::move(button);
        break;
    case kMapPanelButton:
        mapPanelButton_ = std::move(button);
        break;
    // An id without its own case lands here and replaces the more-games button, so a new button
    // needs a new case.
    default:
        moreGamesButton_ = std::move(button);
        break;
    }
    return made;
}

void CTownHud::MakeButtons() {
    // A town size of zero falls back to the screen size. Draw and GetPanelRect have no such
    // fallback.
    const int width = stage_.GetTownWidth() != 0 ? stage_.GetTownWidth() : CScreenInfo::Get().GetWidth();
    const int height = stage_.GetTownHeight() != 0 ? stage_.GetTownHeight() : CScreenInfo::Get().GetHeight();
    CMyButton* profiles = MakeButton(kProfilesButton, "images/town_hud/button_profiles");
    profiles->Resize(width / 2 - profiles->GetWidth() / 2, static_cast<int>(profilesButtonY_),
                     profiles->GetWidth(), profiles->GetHeight());
    profiles->SetLabelStateOffsets(3, 2);
    CMyButton* play = MakeButton(kPlayButton, "images/town_hud/button_play");
    play->Resize(width / 2 - play->GetWidth() / 2, height - play->GetHeight(), play->GetWidth(),
                 play->GetHeight());
    CMyButton* options = MakeButton(kOptionsButton, "images/town_hud/button_menu");
    SetMenuLabel(*options, kOptionsText);
    // Only the horizontal place follows the town's width: with 1024 the options button starts at
    // 106 and the exit button at 739. The height of 687 is fixed, unlike the play button's, which
    // is measured from the bottom edge.
    options->Resize(width / 2 - 406, 687, options->GetWidth(), options->GetHeight());
    CMyButton* exit = MakeButton(kExitButton, "images/town_hud/button_menu");
    SetMenuLabel(*exit, kExitText);
    exit->Resize(width / 2 + 227, 687, exit->GetWidth(), exit->GetHeight());
    // The skip button waits off screen until the town dialog shows and places it.
    SetLooks(*skipButton_, "images/dialogs/button_skip");
    skipButton_->Resize(CScreenInfo::Get().GetWidth(), CScreenInfo::Get().GetHeight(),
                        skipButton_->GetWidth(), skipButton_->GetHeight());
    skipButton_->SetFont(CFontSource::Get().GetGameFont(CFontSource::kSimpleFont));
    skipButton_->SetLabel(CTextSource::Get().GetGameText(kSkipText));
    skipButton_->SetVisible(false);
    CMyButton* mapPanel = MakeButton(kMapPanelButton, "images/town_hud/panel_map");
    mapPanel->SetLabelOffset(static_cast<float>(gTownButtonsTextDrawShift.x),
                             static_cast<float>(gTownButtonsTextDrawShift.y));
    mapPanel->SetVisible(false);
    CMyButton* more = MakeButton(kMoreGamesButton, "images/town_hud/more_games");
    // The setting is read once, when the button is made; a later change does not reach it. The
    // button keeps the 0, 0 position from SetLooks.
    more->SetVisible(gShowMoreGames);
}

void CTownHud::Attach(Ruba::WidgetManagerBase* manager) {
    // The play button stands for the whole set, since MakeButtons makes them all in one go. Later
    // attachments reuse the same buttons.
    if (!playButton_)
        MakeButtons();
    if (manager != nullptr) {
        // The manager is given plain pointers while the HUD keeps ownership, so Detach has to come
        // before the HUD is destroyed.
        for (CMyButton* button :
             {profilesButton_.get(), playButton_.get(), optionsButton_.get(), exitButton_.get(),
              skipButton_.get(), mapPanelButton_.get(), moreGamesButton_.get()})
            manager->AddWidget(button);
    }
}

void CTownHud::Detach(Ruba::WidgetManagerBase* manager) {
    if (manager == nullptr)
        return;
    // Before the first Attach only the skip button exists, hence the null check for each. This
    // list has to name the same buttons as the one in Attach.
    for (CMyButton* button :
         {profilesButton_.get(), playButton_.get(), optionsButton_.get(), exitButton_.get(),
          mapPanelButton_.get(), skipButton_.get(), moreGamesButton_.get()})
        if (button != nullptr)
            manager->RemoveWidget(button);
}

CMyButton* CTownHud::GetButton(int id) const {
    for (CMyButton* button :
         {profilesButton_.get(), playButton_.get(), optionsButton_.get(), exitButton_.get(),
          skipButton_.get(), mapPanelButton_.get(), moreGamesButton_.get()})
        if (button != nullptr && button->GetId() == id)
            return button;
    return nullptr;
}

// Only four buttons count; the skip, map panel and more-games buttons do not. The test uses their
// inset rectangles, not their full bounds.
bool CTownHud::IsMouseOverHud() const {
    for (CMyButton* button :
         {profilesButton_.get(), playButton_.get(), optionsButton_.get(), exitButton_.get()})
        if (InsetContains(button, gMouseX, gMouseY))
            return true;
    return false;
}

void CTownHud::CreateStarIcon() {
    auto icon = std::make_unique<Ruba::CDrawableObject>("images/town_hud/store/panel_store_star",
                                                        &stage_.GetTownScene());
    // Hidden in the scene because Draw paints it itself, after the star panel it lies on.
    icon->SetHidden(true);
    icon->SetPosition(static_cast<float>(CScreenInfo::Get().GetWidth() - 102), 32.0f);
    // Without the scene's scale and shift the icon keeps its place beside the fixed panel.
    icon->followsSceneScale = false;
    icon->followsSceneShift = false;
    // Ownership passes to the scene on the next line; this pointer is good only as long as the
    // scene keeps the icon.
    starIcon_ = icon.get();
    stage_.AddTownSceneObject(icon.release());
}

void CTownHud::ShakeStarIcon() {
    if (starIcon_ != nullptr && starIcon_->GetAnimation() == nullptr)
        starIcon_->PlayAnimation("data/animations/obstacle.anm", false, true, false);
}

void CTownHud::UpdateAlpha() {
    // A full fade takes half a second: a step of 0.02 adds 0.04. Nothing in this class lowers the
    // value again.
    alpha_ = std::min(alpha_ + 2.0f * gUpdateStep, 1.0f);
}

void CTownHud::SlideProfilesButton() {
    if (!profilesButton_)
        return;
    const bool pointed = profilesButton_->IsOver();
    const float step = kProfilesSlideSpeed * gUpdateStep;
    // The position is kept as a float so that steps smaller than a pixel add up; only the button's
    // own place is cut to whole pixels. The full travel of 29 pixels takes 0.29 seconds.
    profilesButtonY_ = std::clamp(profilesButtonY_ + (pointed ? step : -step), kProfilesButtonTop, 0.0f);
    profilesButton_->Resize(profilesButton_->GetX(), static_cast<int>(profilesButtonY_),
                            profilesButton_->GetWidth(), profilesButton_->GetHeight());
}

// The same placing as the bottom panel in Draw, so the two must change together. For a 1024 by 768
// town and a 600 by 100 picture it gives 212, 668.
IntRect CTownHud::GetPanelRect() const {
    RubaImage* back = townBackImage_.image;
    if (back == nullptr)
        return IntRect();
    return IntRect(stage_.GetTownWidth() / 2 - back->GetWidth() / 2,
                   stage_.GetTownHeight() - back->GetHeight(), back->GetWidth(), back->GetHeight());
}

void CTownHud::Draw(Graphics& graphics) {
    const int width = stage_.GetTownWidth();
    const int height = stage_.GetTownHeight();
    graphics.SetColor(Color(255, 255, 255, 255));
    graphics.SetColorizeImages(false);
    graphics.SetDrawMode(0);
    graphics.SetLinearFilter(false);
    // The bottom panel is drawn before the alpha test, so it shows in full even while the rest is
    // still faded out.
    if (RubaImage* back = townBackImage_.image)
        graphics.DrawImageAt(back, width / 2 - back->GetWidth() / 2, height - back->GetHeight());
    if (!(alpha_ > 0.0f))
        return;
    const Color tint(255, 255, 255, static_cast<int>(alpha_ * 255.0f));
    // The colour tints pictures only while colorizing is on, so the star panel's fade depends on
    // this.
    graphics.SetColorizeImages(true);
    graphics.SetColor(tint);
    if (RubaImage* panel = storePanelImage_.image)
        graphics.DrawImageAt(panel, width - panel->GetWidth() + 1, 0);
    const CUserProfile* profile = CProfileSource::Get().GetActiveProfile();
    ImageFont* font = CFontSource::Get().GetGameFont(CFontSource::kMainMenuFont);
    if (profile != nullptr && font != nullptr) {
        const std::string digits = std::to_string(profile->GetStars());
        // Decimal digits are plain ASCII, so widening them one by one gives the right UTF-16 text.
        const std::u16string stars(digits.begin(), digits.end());
        // The number is centred 55 pixels from the right edge, whatever its length: with a width
        // of 1024 and a text 40 wide it starts at 949, around 969.
        font->DrawStringAt(graphics, width - font->StringWidth(stars) / 2 - 55, 46, stars, kFontExtra);
    }
    if (starIcon_ != nullptr)
        starIcon_->DrawOnBoard(graphics, &stage_.GetTownScene(), false);
    // The tint is undone so that it does not carry over to whatever is drawn next.
    graphics.SetColorizeImages(false);
    graphics.SetColor(Color(255, 255, 255, 255));
}

void CTownHud::DrawProfileLine(Graphics& graphics) {
    const CUserProfile* profile = CProfileSource::Get().GetActiveProfile();
    ImageFont* font = CFontSource::Get().GetGameFont(CFontSource::kMainMenuFont);
    if (profile == nullptr || font == nullptr || !profilesButton_)
        return;
    const std::u16string line = CTextSource::Get().GetGameText(kProfileLineText) + profile->GetName();
    graphics.SetDrawMode(0);
    // The line fades with the button's own alpha, not with the HUD's alpha_.
    graphics.SetColor(Color(255, 255, 255, static_cast<int>(profilesButton_->GetAlpha() * 255.0f)));
    // The line hangs under the button and moves with the button's label: down by the hover
    // offset while pointed at or held alone, by the pressed offset while held with the pointer
    // on it.
    int labelOffset = 0;
    if (profilesButton_->IsDown() && profilesButton_->IsOver())
        labelOffset = profilesButton_->GetLabelPressedOffset();
    else if (profilesButton_->IsDown() != profilesButton_->IsOver())
        labelOffset = profilesButton_->GetLabelHoverOffset();
    // With no label offset the line sits at 33 while the button is up (-29 + 62) and at 62 when it
    // is fully down.
    const int y = static_cast<int>(profilesButtonY_) + labelOffset + kProfileLineDrop;
    font->DrawStringAt(graphics, stage_.GetTownWidth() / 2 - font->StringWidth(line) / 2, y, line,
                       kFontExtra);
    graphics.SetColor(Color(255, 255, 255, 255));
}
