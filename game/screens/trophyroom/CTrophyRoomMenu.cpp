#include "game/screens/trophyroom/CTrophyRoomMenu.h"

#include <algorithm>

#include "framework/app/RubaAppBase.h"
#include "framework/fonts/ImageFont.h"
#include "framework/graphics/Graphics.h"
#include "framework/math/Color.h"
#include "framework/widgets/WidgetManagerBase.h"
#include "game/foundation/boards/BoardFiles.h"
#include "game/foundation/boards/CBoardKind.h"
#include "game/foundation/geometry/GameMath.h"
#include "game/foundation/globals/GameGlobals.h"
#include "game/foundation/profiles/CProfileSource.h"
#include "game/foundation/profiles/CUserProfile.h"
#include "game/foundation/recording/CDigestHasher.h"
#include "game/foundation/settings/CScreenInfo.h"
#include "game/foundation/texts/CTextSource.h"
#include "game/foundation/texts/PathNames.h"
#include "game/foundation/texts/TextFormat.h"
#include "game/foundation/ui/CFontSource.h"
#include "game/foundation/ui/HintBubble.h"
#include "game/foundation/ui/InfoPanels.h"
#include "game/foundation/xml/CXmlAttribute.h"
#include "game/foundation/xml/CXmlNode.h"
#include "game/foundation/xml/XmlTree.h"
#include "game/screens/widgets/BackButton.h"
#include "game/screens/widgets/CMyButton.h"
#include "game/world/objects/CDrawableObject.h"

namespace Ruba {

namespace {
constexpr int kTrophyRoomPointerCursor = 4;
// "Level %i", as the level map names its levels (counted from 1).
constexpr int kLevelNameText = 162;
// The label stands this far below the trophy's lower edge.
constexpr int kLabelGap = 22;
// More levels than any game has: the search for trophies ends at the first missing number.
constexpr int kMostTrophies = 1000;
// "Level %i: %i of 3 stars", the bubble over a trophy pointed at.
constexpr int kTrophyHintText = 164;
// The bubble's top stands this far above the trophy's upper edge.
constexpr float kTrophyHintRise = 45.0f;

// The looks listed by the board file, plain picture names only.
std::vector<std::string> ReadTrophyLooks(const std::string& file) {
    std::vector<std::string> looks;
    std::unique_ptr<CXmlNode> root = LoadXmlTree(file);
    if (!root)
        return looks;
    if (const CXmlAttribute* list = root->FindAttribute("trophy_looks")) {
        size_t at = 0;
        const std::string& text = list->value;
        while (at < text.size()) {
            const size_t end = std::min(text.find(' ', at), text.size());
            const std::string name = text.substr(at, end - at);
            if (!name.empty() && IsPlainFileName(name))
                looks.push_back(name);
            at = end + 1;
        }
    }
    return looks;
}
} // namespace

CTrophyRoomMenu::CTrophyRoomMenu(const std::string& file) : CBaseBoard(file, true) {
    LoadBackground();
    // The room's own pieces may stand in the board file itself, over the background's.
    LoadObjects(file_);
    ShowEarnedTrophies(ReadTrophyLooks(file_));
    Sounds().LoadListed();
    Music().AdoptCurrent();
}

void CTrophyRoomMenu::ShowEarnedTrophies(const std::vector<std::string>& looks) {
    const CUserProfile* profile = CProfileSource::Get().GetActiveProfile();
    for (int level = 0; level < kMostTrophies; ++level) {
        CDrawableObject* trophy = FindDrawableByProperties("trophy_level " + std::to_string(level));
        if (trophy == nullptr)
            break;
        int stars = 0;
        const bool won = profile != nullptr && profile->HasLevelResult(level, &stars);
        trophy->SetHidden(!won);
        if (!won)
            continue;
        if (!looks.empty() && stars > 0) {
            const size_t look = std::min(static_cast<size_t>(stars), looks.size()) - 1;
            trophy->ChangeImage(looks[look], 0.0f, false, false);
        }
        mShown.push_back(Trophy{trophy, level, stars, 0.0f});
    }
}

void CTrophyRoomMenu::DrawOverlay(Graphics& graphics) {
    ImageFont* font = CFontSource::Get().GetGameFont(CFontSource::kSimpleFont);
    if (font != nullptr && !mShown.empty()) {
        graphics.SetDrawMode(0);
        graphics.SetColorizeImages(true);
        graphics.SetColor(Color(255, 255, 255, 255));
        const std::u16string name = CTextSource::Get().GetGameText(kLevelNameText);
        for (const Trophy& trophy : mShown) {
            const IntRect bounds = trophy.object->GetBounds(0.0f, 0.0f);
            const std::u16string label = FormatTextNumbers(name, {trophy.level + 1});
            font->DrawStringAt(graphics, bounds.x + bounds.width / 2 - font->StringWidth(label) / 2,
                               bounds.y + bounds.height + kLabelGap, label, ImageFont::kNoWave);
        }
        graphics.SetColorizeImages(false);
    }
    DrawHints(graphics);
    CBaseBoard::DrawOverlay(graphics);
}

void CTrophyRoomMenu::DrawHints(Graphics& graphics) {
    ImageFont* font = CFontSource::Get().GetGameFont(CFontSource::kHintFont);
    const std::u16string format = CTextSource::Get().GetGameText(kTrophyHintText);
    graphics.SetDrawMode(0);
    graphics.SetLinearFilter(false);
    graphics.SetColorizeImages(true);
    for (const Trophy& trophy : mShown) {
        if (trophy.hint <= 0.0f)
            continue;
        const IntRect bounds = trophy.object->GetBounds(0.0f, 0.0f);
        const float centre = static_cast<float>(bounds.x) + static_cast<float>(bounds.width) / 2.0f;
        DrawHintBubble(graphics, font, FormatTextNumbers(format, {trophy.level + 1, trophy.stars}),
                       trophy.hint, centre, static_cast<float>(bounds.y) - kTrophyHintRise);
    }
    graphics.SetColorizeImages(false);
    graphics.SetColor(Color(255, 255, 255, 255));
}

void CTrophyRoomMenu::AddToDigest(CDigestHasher& hasher) {
    CBaseBoard::AddToDigest(hasher);
    hasher.AddInt(static_cast<int>(mShown.size()));
    for (const Trophy& trophy : mShown) {
        hasher.AddInt(trophy.level);
        hasher.AddInt(trophy.stars);
        hasher.AddFloat(trophy.hint);
    }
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
        application->SetCursorMode(kTrophyRoomPointerCursor);
    CBaseBoard::Update();
    if (dying_ || !CScreenInfo::Get().IsActive())
        return;
    // A trophy's bubble fades in while the pointer is on it and out once it has left.
    for (Trophy& trophy : mShown) {
        const bool inside = RectContainsPoint(trophy.object->GetBounds(0.0f, 0.0f), gMouseX, gMouseY);
        trophy.hint = StepHintBubble(trophy.hint, inside, gUpdateStep);
    }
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
