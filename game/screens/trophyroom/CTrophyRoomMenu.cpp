#include "game/screens/trophyroom/CTrophyRoomMenu.h"

#include "framework/app/RubaAppBase.h"
#include "framework/fonts/ImageFont.h"
#include "framework/graphics/Graphics.h"
#include "framework/math/Color.h"
#include "framework/widgets/WidgetManagerBase.h"
#include "game/foundation/boards/CBoardKind.h"
#include "game/foundation/globals/GameGlobals.h"
#include "game/foundation/profiles/CProfileSource.h"
#include "game/foundation/profiles/CUserProfile.h"
#include "game/foundation/settings/CScreenInfo.h"
#include "game/foundation/texts/CTextSource.h"
#include "game/foundation/texts/TextFormat.h"
#include "game/foundation/ui/CFontSource.h"
#include "game/screens/widgets/BackButton.h"
#include "game/screens/widgets/CMyButton.h"
#include "game/world/objects/CDrawableObject.h"

namespace Ruba {

namespace {
constexpr int kPointerCursor = 4;
// "Level %i", as the level map names its levels (counted from 1).
constexpr int kLevelNameText = 162;
// The label stands this far below the trophy's lower edge.
constexpr int kLabelGap = 22;
// More levels than any game has: the search for trophies ends at the first missing number.
constexpr int kMostTrophies = 1000;
} // namespace

CTrophyRoomMenu::CTrophyRoomMenu(const std::string& file) : CBaseBoard(file, true) {
    LoadBackground();
    // The room's own pieces may stand in the board file itself, over the background's.
    LoadObjects(file_);
    ShowEarnedTrophies();
    Sounds().LoadListed();
    Music().AdoptCurrent();
}

void CTrophyRoomMenu::ShowEarnedTrophies() {
    const CUserProfile* profile = CProfileSource::Get().GetActiveProfile();
    for (int level = 0; level < kMostTrophies; ++level) {
        CDrawableObject* trophy = FindDrawableByProperties("trophy_level " + std::to_string(level));
        if (trophy == nullptr)
            break;
        const bool won = profile != nullptr && profile->HasLevelResult(level);
        trophy->SetHidden(!won);
        if (won)
            mShown.emplace_back(trophy, level);
    }
}

void CTrophyRoomMenu::DrawOverlay(Graphics& graphics) {
    ImageFont* font = CFontSource::Get().GetGameFont(CFontSource::kSimpleFont);
    if (font != nullptr && !mShown.empty()) {
        graphics.SetDrawMode(0);
        graphics.SetColorizeImages(true);
        graphics.SetColor(Color(255, 255, 255, 255));
        const std::u16string name = CTextSource::Get().GetGameText(kLevelNameText);
        for (const auto& [trophy, level] : mShown) {
            const IntRect bounds = trophy->GetBounds(0.0f, 0.0f);
            const std::u16string label = FormatTextNumbers(name, {level + 1});
            font->DrawStringAt(graphics, bounds.x + bounds.width / 2 - font->StringWidth(label) / 2,
                               bounds.y + bounds.height + kLabelGap, label, ImageFont::kNoWave);
        }
        graphics.SetColorizeImages(false);
    }
    CBaseBoard::DrawOverlay(graphics);
}

CTrophyRoomMenu::~CTrophyRoomMenu() = default;

int CTrophyRoomMenu::GetBoardKind() {
    return kBoardTrophyRoom;
}

void CTrophyRoomMenu::OnAttachedToManager(WidgetManagerBase* manager) {
    CBaseBoard::OnAttachedToManager(manager);
    if (!mBackButton) {
        mBackButton = MakeBackButton(this, "images/select_level");
        const int width = CScreenInfo::Get().GetWidth();
        const int height = CScreenInfo::Get().GetHeight();
        mBackButton->Resize(width / 2 - mBackButton->GetWidth() / 2, height - mBackButton->GetHeight() - 2,
                            mBackButton->GetWidth(), mBackButton->GetHeight());
    }
    if (manager != nullptr)
        manager->AddWidget(mBackButton.get());
}

void CTrophyRoomMenu::OnDetachedFromManager(WidgetManagerBase* manager) {
    CBaseBoard::OnDetachedFromManager(manager);
    if (mBackButton && manager != nullptr)
        manager->RemoveWidget(mBackButton.get());
}

void CTrophyRoomMenu::Update() {
    if (RubaAppBase* application = GetApplication())
        application->SetCursorMode(kPointerCursor);
    CBaseBoard::Update();
    if (!dying_ && (CScreenInfo::Get().IsActive()))
        UpdateDialogDim();
}

void CTrophyRoomMenu::OnMouseDown(int, int, int) {}

void CTrophyRoomMenu::OnButtonRelease(int id) {
    if (!requestedPath_.empty() || id != kBackButtonId)
        return;
    gSkipTownLoading = true;
    RequestBoard(kTownFile, 0.0f);
    PlayButtonClickSound();
}

void CTrophyRoomMenu::OnKeyDown(int key) {
    if (key == kKeyEscape)
        OnButtonRelease(kBackButtonId);
    else
        CBaseBoard::OnKeyDown(key);
}

void CTrophyRoomMenu::OnButtonEnter(int) {
    PlayButtonEnterSound();
}

} // namespace Ruba
