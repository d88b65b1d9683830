// Hiring a worker at the main building: the hire takes its time, then a new worker steps out.
#include "game/foundation/globals/GameGlobals.h"
#include "game/foundation/sound/CSoundPlayer.h"
#include "game/level/board/CGameBoard.h"
#include "game/screens/gamedialog/CGameDialog.h"
#include "game/world/buildings/CBuilding.h"

namespace Ruba {

namespace {

constexpr float kHireTime = 1.5f;

} // namespace

void CGameBoard::UpdateWorkerHire() {
    if (!hireRunning_)
        return;
    hireTimer_ += gUpdateStep;
    // A small tolerance so that 150 steps of 0.01 s count as the full time.
    if (hireTimer_ < kHireTime - gUpdateStep * 0.5f && !cheatFastWork_)
        return;
    hireTimer_ = 0.0f;
    hireRunning_ = false;
    if (mainBuilding_ == nullptr)
        return;
    ++workerCount_;
    mainBuilding_->SetHousedCount("worker", workerCount_);
    AddPerson(mainBuilding_, "worker");
    CSoundPlayer::Get().PlaySoundByName("sounds/worker_hired", false, 100, 2);
    if (dialogs_.Get() != nullptr)
        dialogs_.Get()->OnWorkerHired();
    UpdateWorkerButtons(false);
    UpdateTaskProgress(mainBuilding_->position.x, mainBuilding_->position.y, false, -1);
}

} // namespace Ruba
