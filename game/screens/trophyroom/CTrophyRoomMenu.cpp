#include "game/screens/trophyroom/CTrophyRoomMenu.h"

#include "framework/app/RubaAppBase.h"
#include "framework/widgets/WidgetManagerBase.h"
#include "game/foundation/boards/BoardFiles.h"
#include "game/foundation/boards/CBoardKind.h"
#include "game/foundation/globals/GameGlobals.h"
#include "game/foundation/settings/CScreenInfo.h"
#include "game/screens/widgets/BackButton.h"
#include "game/screens/widgets/CMyButton.h"

namespace Ruba {

namespace {
constexpr int kTrophyRoomPointerCursor = 4;
} // namespace

CTrophyRoomMenu::CTrophyRoomMenu(const std::string& file) : CBaseBoard(file, true) {
    LoadBackground();
    // The room's own pieces may stand in the board file itself, over the background's.
    LoadObjects(file_);
    // The room stays where its files put it on either screen width: its scene is laid out so
    // that what it centres on stands over the back button on both.
    Sounds().LoadListed();
    Music().AdoptCurrent();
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
    if (!dying_ && CScreenInfo::Get().IsActive())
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

void CTrophyRoomMenu::OnButtonEnter(int) {
    PlayButtonEnterSound();
}

} // namespace Ruba
