// The board's side of the goals and the hard-mode clock: it answers what they ask of the level.
#include "game/foundation/sound/CSoundPlayer.h"
#include "game/level/board/CGameBoard.h"
#include "game/level/goals/CGoalParticleEffect.h"
#include "game/screens/gamedialog/CGameDialog.h"
#include "game/world/buildings/CBuilding.h"
#include "game/world/persons/CPerson.h"
#include "game/world/route/CWayPoint.h"

namespace Ruba {

// --- CGoalWorld.

int CGameBoard::CountReachableBears() {
    int count = 0;
    for (const auto& person : population_.GetPersonList()) {
        const CWayPoint* wayPoint = person->IsBear() ? person->GetFirstLinkedObject() : nullptr;
        if (wayPoint != nullptr && !wayPoint->blocked)
            ++count;
    }
    return count;
}

void CGameBoard::PlaySound(const std::string& name) {
    CSoundPlayer::Get().PlaySoundByName(name, false, 100, 2);
}

std::unique_ptr<CGoalEffect> CGameBoard::SpawnCompletionEffect(float x, float y, float toX, float toY) {
    return std::make_unique<CGoalParticleEffect>(x, y, toX, toY);
}

void CGameBoard::PulseCutOffWorkers(int swings) {
    for (const auto& person : population_.GetPersonList())
        if (person->cutOff)
            person->StartHighlightPulse(swings);
}

} // namespace Ruba
