/*
 * Shows the town's scene with five navigation buttons over it and turns their presses into board
 * requests, dialogs or a shutdown. The constructor loads the scene, but the buttons are built at
 * the first attachment to a widget manager. The board owns them and hands the manager plain
 * pointers. A press comes back through OnButtonPress with the button's id, which selects the
 * action.
 */
#include "game/screens/townstandin/CTownStandIn.h"

#include "framework/app/RubaAppBase.h"
#include "framework/image/RubaImage.h"
#include "framework/widgets/WidgetManagerBase.h"
#include "game/foundation/app/CGameApp.h"
#include "game/foundation/boards/CBoardKind.h"
#include "game/foundation/catalogues/CImageSource.h"
#include "game/foundation/globals/GameGlobals.h"
#include "game/foundation/settings/CScreenInfo.h"
#include "game/foundation/texts/CTextSource.h"
#include "game/foundation/tuning/GameSettings.h"
#include "game/foundation/ui/CFontSource.h"
#include "game/screens/widgets/BackButton.h"
#include "game/screens/widgets/CMyButton.h"

namespace Ruba {

namespace {

constexpr int kPointerCursor = 4;

RubaImage* ImageOf(const std::string& name) {
    return CImageSource::Get().GetImage(name, false, true, false).image;
}

} // namespace

CTownStandIn::CTownStandIn(const std::string& file) : CBaseBoard(file, true) {
    // The flags are copied before they are cleared. They describe this one arrival, and a flag
    // left set would still be there for the next board that reads it.
    mSkipLoading = gSkipTownLoading;
    mReturnFlag = gReturnToTownFlag;
    gSkipTownLoading = false;
    gReturnToTownFlag = false;
    LoadBackground();
    LoadObjects(file_);
    // Comes after the loads because it works on what objects_ holds at this moment; an object
    // loaded later would not be moved by it.
    ShiftObjectsForScreenWidth(objects_);
    LoadListedSounds();
    AdoptCurrentMusic();
}

CTownStandIn::~CTownStandIn() = default;

int CTownStandIn::GetBoardKind() {
    return kBoardTown;
}

void CTownStandIn::MakeButtons() {
    const int width = CScreenInfo::Get().GetWidth();
    const int height = CScreenInfo::Get().GetHeight();
    // Builds a button at 0,0 in the size of its normal image, or 0 by 0 without one, so that the
    // placing code below can read its width and height. The returned pointer stays valid while
    // mButtons grows, since the vector moves the unique_ptrs and not the buttons.
    auto make = [&](int id, const std::string& image, int textId) {
        auto button = std::make_unique<CMyButton>(id, this);
        RubaImage* normal = ImageOf(image);
        button->SetNormalImage(normal);
        button->SetOverImage(ImageOf(image + "_over"));
        button->SetDownImage(ImageOf(image + "_down"));
        const int w = normal != nullptr ? normal->GetWidth() : 0;
        const int h = normal != nullptr ? normal->GetHeight() : 0;
        button->Resize(0, 0, w, h);
        if (textId != 0) {
            button->SetFont(CFontSource::Get().GetGameFont(CGameApp::kMainMenuFont));
            button->SetLabel(CTextSource::Get().GetGameText(textId));
            button->SetLabelStateOffsets(-4, 2);
            button->SetLabelOffset(static_cast<float>(gTownButtonsTextDrawShift.x),
                                   static_cast<float>(gTownButtonsTextDrawShift.y));
        }
        mButtons.push_back(std::move(button));
        return mButtons.back().get();
    };
    CMyButton* profiles = make(kProfiles, "images/town_hud/button_profiles", 0);
    profiles->Resize(width / 2 - profiles->GetWidth() / 2, 0, profiles->GetWidth(), profiles->GetHeight());
    profiles->SetLabelStateOffsets(3, 2);
    CMyButton* play = make(kPlay, "images/town_hud/button_play", 0);
    play->Resize(width / 2 - play->GetWidth() / 2, height - play->GetHeight(), play->GetWidth(),
                 play->GetHeight());
    CMyButton* options = make(kOptions, "images/town_hud/button_menu", kOptionsText);
    // The two menu buttons hang on the middle of the screen, not on its edges: at a width of 1280
    // they start at x 234 and 867, at 1024 at x 106 and 739.
    options->Resize(width / 2 - 406, 687, options->GetWidth(), options->GetHeight());
    CMyButton* exit = make(kExit, "images/town_hud/button_menu", kExitText);
    exit->Resize(width / 2 + 227, 687, exit->GetWidth(), exit->GetHeight());
    CMyButton* more = make(kMoreGames, "images/town_hud/more_games", 0);
    // The button is made even when it is not shown, so GetButton finds it either way.
    more->SetVisible(gShowMoreGames);
}

void CTownStandIn::OnAttachedToManager(WidgetManagerBase* manager) {
    CBaseBoard::OnAttachedToManager(manager);
    // A later attachment adds the same buttons again instead of building new ones.
    if (mButtons.empty())
        MakeButtons();
    if (manager != nullptr)
        for (auto& button : mButtons)
            manager->AddWidget(button.get());
}

// The buttons leave the manager but stay in mButtons, so the manager keeps no pointers to them and
// the board can be attached again.
void CTownStandIn::OnDetachedFromManager(WidgetManagerBase* manager) {
    CBaseBoard::OnDetachedFromManager(manager);
    if (manager != nullptr)
        for (auto& button : mButtons)
            manager->RemoveWidget(button.get());
}

// Gives null for an unknown id, and for any id before the first attachment.
CMyButton* CTownStandIn::GetButton(int id) const {
    for (const auto& button : mButtons)
        if (button->GetId() == id)
            return button.get();
    return nullptr;
}

void CTownStandIn::Update() {
    // Set on each update, even while the board is dying or the window is inactive, unlike the
    // dialog dim below.
    if (RubaAppBase* application = GetApplication())
        application->SetCursorMode(kPointerCursor);
    CBaseBoard::Update();
    if (!dying_ && (CScreenInfo::Get().IsActive()))
        UpdateDialogDim();
}

void CTownStandIn::Draw(Graphics& graphics) {
    CBaseBoard::Draw(graphics);
    DrawFade(graphics);
}

void CTownStandIn::AddToDrawSignature(CDigestHasher& hasher) {
    // The board draws its scene and the fade over it, and nothing else.
    AddSceneToDrawSignature(hasher);
}

void CTownStandIn::OnButtonPress(int id) {
    // Once another board is requested, the dialogs and the exit are blocked too, and a further
    // click makes no sound.
    if (!requestedPath_.empty())
        return;
    switch (id) {
    case kPlay:
        PlayButtonClickSound();
        RequestBoard(kSelectLevelFile, 0.0f);
        break;
    case kMoreGames:
        PlayButtonClickSound();
        RequestBoard(kCreditsFile, 0.0f);
        break;
    case kOptions:
        PlayButtonClickSound();
        if (gApp != nullptr)
            gApp->ShowOptionsDialog(true, false);
        break;
    case kProfiles:
        PlayButtonClickSound();
        if (gApp != nullptr)
            gApp->ShowUserManagerDialog();
        break;
    case kExit:
        PlayButtonClickSound();
        if (RubaAppBase* application = GetApplication())
            application->RequestShutdown();
        break;
    default:
        break;
    }
}

void CTownStandIn::OnButtonEnter(int) {
    PlayButtonEnterSound();
}

} // namespace Ruba
