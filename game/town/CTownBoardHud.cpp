// The town's HUD: its buttons and where they lead, the star panel, the bottom panel, the
// sliding profiles button and the line naming the active profile.
#include <algorithm>
#include <string>

#include "framework/app/RubaAppBase.h"
#include "framework/fonts/ImageFont.h"
#include "framework/graphics/Graphics.h"
#include "framework/image/RubaImage.h"
#include "framework/math/Color.h"
#include "framework/widgets/WidgetManagerBase.h"
#include "game/foundation/catalogues/CImageSource.h"
#include "game/foundation/dialogs/CDialogOpener.h"
#include "game/foundation/globals/GameGlobals.h"
#include "game/foundation/profiles/CProfileSource.h"
#include "game/foundation/profiles/CUserProfile.h"
#include "game/foundation/settings/CScreenInfo.h"
#include "game/foundation/texts/CTextSource.h"
#include "game/foundation/tuning/GameSettings.h"
#include "game/foundation/ui/CFontSource.h"
#include "game/screens/widgets/BackButton.h"
#include "game/screens/widgets/CMyButton.h"
#include "game/town/CTownBoard.h"
#include "game/world/objects/CDrawableObject.h"

namespace Ruba {

namespace {

constexpr int kOptionsText = 9;
constexpr int kExitText = 6;
constexpr int kSkipText = 123;
// Put directly in front of the profile's name in DrawProfileLine, with nothing added between the
// two.
constexpr int kProfileLineText = 155;
// The same title for a player who chose the hard difficulty.
constexpr int kHardProfileLineText = 170;
// Room between the hanging profiles button and the profile line below it.
constexpr int kProfileLineGap = 4;
// The profiles button slides this many pixels per second.
constexpr float kProfilesSlideSpeed = 100.0f;
// Passed with each string the HUD draws itself, both the star count and the profile line.
constexpr float kFontExtra = -10.0f;

RubaImage* ImageOf(const std::string& name) {
    return CImageSource::Get().GetImage(name, false, true, false).image;
}

// Derives the pointed and pressed pictures from the base name, so "button_menu" also asks for
// "button_menu_over" and "button_menu_down". The button takes the size of the normal picture, or 0
// by 0 when there is none.
void SetLooks(CMyButton& button, const std::string& image) {
    RubaImage* normal = ImageOf(image);
    button.SetNormalImage(normal);
    button.SetOverImage(ImageOf(image + "_over"));
    button.SetDownImage(ImageOf(image + "_down"));
    const int width = normal != nullptr ? normal->GetWidth() : 0;
    const int height = normal != nullptr ? normal->GetHeight() : 0;
    // This puts the button at the origin, so a caller that wants it elsewhere must place it after
    // this call, reusing the width and height set here.
    button.Resize(0, 0, width, height);
}

void SetMenuLabel(CMyButton& button, int textId) {
    button.SetFont(CFontSource::Get().GetGameFont(CFontSource::kMainMenuFont));
    button.SetLabel(CTextSource::Get().GetGameText(textId));
    button.SetLabelStateOffsets(-4, 2);
    button.SetLabelOffset(static_cast<float>(gTownButtonsTextDrawShift.x),
                          static_cast<float>(gTownButtonsTextDrawShift.y));
}

// The left and top edges count as inside, the right and bottom ones do not: with x 10 and width 20
// the columns 10 to 29 match. A button not made yet contains nothing.
bool InsetContains(CMyButton* button, int x, int y) {
    if (button == nullptr)
        return false;
    const IntRect rect = button->GetInsetRect();
    return rect.x <= x && x < rect.x + rect.width && rect.y <= y && y < rect.y + rect.height;
}

} // namespace

// The board owns the button through the member chosen by id, and the returned pointer is only
// borrowed. Making the same id again destroys the earlier button. A new id needs a case of its
// own, because an id without one ends up in moreGamesButton_.
CMyButton* CTownBoard::MakeButton(int id, const std::string& image) {
    auto button = std::make_unique<CMyButton>(id, this);
    SetLooks(*button, image);
    // Taken before the moves below, which leave the local unique_ptr empty.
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
    default:
        moreGamesButton_ = std::move(button);
        break;
    }
    return made;
}

// Each button is first made at the origin with its picture's size and then moved by a second
// Resize that keeps that size. The skip button is not made here but only dressed, so it must exist
// before this runs.
void CTownBoard::MakeButtons() {
    // A board that has no size yet would centre everything around zero, so each dimension falls
    // back to the screen's on its own.
    const int width = mWidth != 0 ? mWidth : CScreenInfo::Get().GetWidth();
    const int height = mHeight != 0 ? mHeight : CScreenInfo::Get().GetHeight();
    CMyButton* profiles = MakeButton(kProfilesButton, "images/town_hud/button_profiles");
    // Centred across: on a width of 1024 a button 200 wide starts at 512 - 100 = 412. The height
    // comes from the current slide position, which SlideProfilesButton changes later.
    profiles->Resize(width / 2 - profiles->GetWidth() / 2, static_cast<int>(profilesButtonY_),
                     profiles->GetWidth(), profiles->GetHeight());
    profiles->SetLabelStateOffsets(3, 2);
    CMyButton* play = MakeButton(kPlayButton, "images/town_hud/button_play");
    // The lower edge rests on the bottom of the board: at height 768 a button 100 high starts at
    // 668.
    play->Resize(width / 2 - play->GetWidth() / 2, height - play->GetHeight(), play->GetWidth(),
                 play->GetHeight());
    CMyButton* options = MakeButton(kOptionsButton, "images/town_hud/button_menu");
    SetMenuLabel(*options, kOptionsText);
    // Options and exit keep a fixed distance from the middle, so only their x follows the width:
    // at 1024 they start at 106 and 739. Their y does not depend on the height.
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
    more->SetVisible(gShowMoreGames);
}

// The buttons are made on the first attachment and kept for later ones; playButton_ stands for the
// whole set. They are made even when the manager is null, but then none is added. After
// MakeButtons the whole list is filled, so the loop needs no null check.
void CTownBoard::OnAttachedToManager(WidgetManagerBase* manager) {
    CBaseBoard::OnAttachedToManager(manager);
    if (!playButton_)
        MakeButtons();
    if (manager != nullptr) {
        for (CMyButton* button :
             {profilesButton_.get(), playButton_.get(), optionsButton_.get(), exitButton_.get(),
              skipButton_.get(), mapPanelButton_.get(), moreGamesButton_.get()})
            manager->AddWidget(button);
    }
    UpdateHudAlpha();
}

// Takes the buttons out of the manager but does not destroy them, so a later attachment adds the
// same ones again. Unlike when attaching, each is checked, as the set may not have been made.
void CTownBoard::OnDetachedFromManager(WidgetManagerBase* manager) {
    CBaseBoard::OnDetachedFromManager(manager);
    if (manager == nullptr)
        return;
    for (CMyButton* button :
         {profilesButton_.get(), playButton_.get(), optionsButton_.get(), exitButton_.get(),
          mapPanelButton_.get(), skipButton_.get(), moreGamesButton_.get()})
        if (button != nullptr)
            manager->RemoveWidget(button);
}

// Gives a borrowed pointer, or null for an unknown id or a button not made yet.
CMyButton* CTownBoard::GetButton(int id) const {
    for (CMyButton* button :
         {profilesButton_.get(), playButton_.get(), optionsButton_.get(), exitButton_.get(),
          skipButton_.get(), mapPanelButton_.get(), moreGamesButton_.get()})
        if (button != nullptr && button->GetId() == id)
            return button;
    return nullptr;
}

// Presses are dropped while loading runs or a board is already requested, so a second button
// cannot act during a change of boards.
void CTownBoard::OnButtonPress(int id) {
    if (Loading().IsActive() || !requestedPath_.empty())
        return;
    switch (id) {
    case kPlayButton:
        PlayButtonClickSound();
        RequestBoard(kSelectLevelFile, 0.0f);
        break;
    case kMoreGamesButton:
        PlayButtonClickSound();
        // This button leads to the credits board.
        RequestBoard(kCreditsFile, 0.0f);
        break;
    case kSkipButton:
        PlayButtonClickSound();
        SkipTownDialog();
        break;
    case kMapPanelButton:
        // Goes to the same board as the play button, but without the click sound.
        RequestBoard(kSelectLevelFile, 0.0f);
        break;
    case kExitButton:
        PlayButtonClickSound();
        if (RubaAppBase* application = GetApplication())
            application->RequestShutdown();
        break;
    case kOptionsButton:
        PlayButtonClickSound();
        CDialogOpener::Get().ShowOptionsDialog(true, false);
        break;
    case kProfilesButton:
        PlayButtonClickSound();
        CDialogOpener::Get().ShowUserManagerDialog();
        break;
    default:
        break;
    }
}

void CTownBoard::OnButtonEnter(int) {
    if (!Loading().IsActive())
        PlayButtonEnterSound();
}

void CTownBoard::PlayNextLevel() {
    const CUserProfile* profile = CProfileSource::Get().GetActiveProfile();
    RequestBoard(profile != nullptr ? profile->GetNextLevelFile() : std::string(kFirstLevelFile), 0.0f);
}

// Only these four buttons count; the pointer over the skip, map panel or more games button gives
// false. The test uses the inset rectangles, not the full bounds.
bool CTownBoard::IsMouseOverHud() const {
    for (CMyButton* button :
         {profilesButton_.get(), playButton_.get(), optionsButton_.get(), exitButton_.get()})
        if (InsetContains(button, gMouseX, gMouseY))
            return true;
    return false;
}

// Adds two units of alpha per second and stops at 1, so a HUD starting from 0 is fully shown after
// half a second.
void CTownBoard::UpdateHudAlpha() {
    hudAlpha_ = std::min(hudAlpha_ + 2.0f * gUpdateStep, 1.0f);
}

// Moves down while the pointer is over the button and back up otherwise, between
// kProfilesButtonTop and 0. The clamp needs kProfilesButtonTop to be no greater than 0.
void CTownBoard::SlideProfilesButton() {
    if (!profilesButton_)
        return;
    const bool pointed = profilesButton_->IsOver();
    const float step = kProfilesSlideSpeed * gUpdateStep;
    // The position is kept as a float and cut to whole pixels only for the widget. With an update
    // step of 0.005 the button moves half a pixel, which an integer position would lose every
    // time.
    profilesButtonY_ = std::clamp(profilesButtonY_ + (pointed ? step : -step), kProfilesButtonTop, 0.0f);
    profilesButton_->Resize(profilesButton_->GetX(), static_cast<int>(profilesButtonY_),
                            profilesButton_->GetWidth(), profilesButton_->GetHeight());
}

// The bottom panel is drawn opaque from the first frame; the star panel, the count and the icon
// follow under the fading tint.
void CTownBoard::DrawHud(Graphics& graphics) {
    const int width = mWidth;
    const int height = mHeight;
    graphics.SetColor(Color(255, 255, 255, 255));
    graphics.SetColorizeImages(false);
    graphics.SetDrawMode(0);
    graphics.SetLinearFilter(false);
    if (RubaImage* back = townBackImage_.image)
        graphics.DrawImageAt(back, width / 2 - back->GetWidth() / 2, height - back->GetHeight());
    // Leaving here needs no clean-up, since the colour is still plain white and colorizing is off.
    if (!(hudAlpha_ > 0.0f))
        return;
    const Color tint(255, 255, 255, static_cast<int>(hudAlpha_ * 255.0f));
    graphics.SetColorizeImages(true);
    graphics.SetColor(tint);
    // The extra pixel pushes the panel's last column past the right edge: on a width of 1024 a
    // panel 200 wide starts at 825.
    if (RubaImage* panel = storePanelImage_.image)
        graphics.DrawImageAt(panel, width - panel->GetWidth() + 1, 0);
    const CUserProfile* profile = CProfileSource::Get().GetActiveProfile();
    ImageFont* font = CFontSource::Get().GetGameFont(CFontSource::kMainMenuFont);
    if (profile != nullptr && font != nullptr) {
        const std::string digits = std::to_string(profile->GetStars());
        // Decimal digits are plain ASCII, so widening them one by one gives correct UTF-16.
        const std::u16string stars(digits.begin(), digits.end());
        // Centres the count 55 pixels from the right edge, however many digits it has: at width
        // 1024 a text 30 wide starts at 954 and its middle is at 969.
        font->DrawStringAt(graphics, width - font->StringWidth(stars) / 2 - 55, 46, stars, kFontExtra);
    }
    if (starIcon_ != nullptr)
        starIcon_->DrawOnBoard(graphics, this, false);
    // Puts the drawing state back so that the tint does not carry over to whatever is drawn next.
    graphics.SetColorizeImages(false);
    graphics.SetColor(Color(255, 255, 255, 255));
}

void CTownBoard::DrawProfileLine(Graphics& graphics) {
    const CUserProfile* profile = CProfileSource::Get().GetActiveProfile();
    ImageFont* font = CFontSource::Get().GetGameFont(CFontSource::kMainMenuFont);
    if (profile == nullptr || font == nullptr || !profilesButton_)
        return;
    const bool hard = profile->GetFlag("hard_mode") == "yes";
    const std::u16string line =
        CTextSource::Get().GetGameText(hard ? kHardProfileLineText : kProfileLineText) + profile->GetName();
    graphics.SetDrawMode(0);
    // The line follows the profiles button's own alpha rather than hudAlpha_.
    graphics.SetColor(Color(255, 255, 255, static_cast<int>(profilesButton_->GetAlpha() * 255.0f)));
    // The line hangs under the button (a button taller than the usual place allows pushes it
    // lower, so that the line never covers the button's label) and moves with the button's
    // label: down by the hover offset while pointed at or held alone, by the pressed offset while
    // held with the pointer on it.
    int labelOffset = 0;
    if (profilesButton_->IsDown() && profilesButton_->IsOver())
        labelOffset = profilesButton_->GetLabelPressedOffset();
    else if (profilesButton_->IsDown() != profilesButton_->IsOver())
        labelOffset = profilesButton_->GetLabelHoverOffset();
    // A button 40 high with an ascent of 15 needs 59, so 62 is used; one 60 high needs 79 and
    // pushes the line down.
    const int below = std::max(62, profilesButton_->GetHeight() + font->GetAscent() + kProfileLineGap);
    const int y = static_cast<int>(profilesButtonY_) + labelOffset + below;
    font->DrawStringAt(graphics, mWidth / 2 - font->StringWidth(line) / 2, y, line, kFontExtra);
    graphics.SetColor(Color(255, 255, 255, 255));
}

} // namespace Ruba
