// The level board's developer cheat keys and the robber tutorial.
#include "game/foundation/profiles/CUserManager.h"
#include "game/foundation/profiles/CUserProfile.h"
#include "game/foundation/tuning/ResourceAmounts.h"
#include "game/level/board/CGameBoard.h"
#include "game/screens/gamedialog/CGameDialog.h"
#include "game/world/objects/CDrawableObject.h"
#include "game/world/persons/CPerson.h"

namespace Ruba {

namespace {

// Engine key ids of the developer keys.
constexpr int kKeyF2 = 11;
constexpr int kKeyF3 = 12;
constexpr int kKeyF4 = 13;
constexpr int kCheatStock = 100;
constexpr const char* kRobberTutorial = "data/game_dialogs/tutorial_robber.xml";
constexpr const char* kRobberTutorialFlag = "was_robber_tutorial";
// A robber this close to the screen's edge has not come into view yet.
constexpr float kRobberTutorialMargin = 50.0f;
// The tutorial's arrow points down at the robber from this far above it.
constexpr float kRobberArrowRise = 120.0f;

} // namespace

bool CGameBoard::IsCheatFastWork() {
    return gCheatFastWork;
}

void CGameBoard::OnKeyDown(int key) {
    if (!gCheatMode)
        return;
    switch (key) {
    case kKeyF2:
        // Straight into the stocks: goals and buttons catch up at the next change.
        levelStock_.SetStock(levelStock_.GetStock() +
                             ResourceAmount({kCheatStock, kCheatStock, kCheatStock, kCheatStock}));
        return;
    case kKeyF3:
        gCheatFastWork = !gCheatFastWork;
        return;
    case kKeyF4:
        if (gCheatFastWork)
            UpdateTaskProgress(0.0f, 0.0f, true, -1);
        return;
    default:
        return;
    }
}

void CGameBoard::UpdateRobberTutorial() {
    if (!robberTutorialPending_ || dialogs_.Get() != nullptr)
        return;
    CPerson* robber = population_.FindActiveRobber(true);
    if (robber == nullptr)
        return;
    const CVector2 at = robber->position;
    const float right = static_cast<float>(mWidth) - kRobberTutorialMargin;
    const float bottom = static_cast<float>(mHeight) - kRobberTutorialMargin;
    if (at.x < kRobberTutorialMargin || at.x >= right || at.y < kRobberTutorialMargin || at.y >= bottom)
        return;
    robber->StandStill(true);
    robberTutorialPending_ = false;
    if (profile_ != nullptr)
        profile_->SetFlag(kRobberTutorialFlag, "yes", true);
    CGameDialog* dialog = dialogs_.Adopt(MakeDialog(kRobberTutorial));
    if (dialog != nullptr && dialog->GetPageCount() > 0) {
        CGameDialogPage& first = dialog->GetPage(0);
        if (first.arrow)
            first.arrow->SetPosition(at.x, at.y - kRobberArrowRise);
    }
}

} // namespace Ruba
