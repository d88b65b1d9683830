// The level's events that span several components: each component that cares follows them.
#include <string>

#include "game/foundation/sound/CSoundPlayer.h"
#include "game/level/board/CGameBoard.h"
#include "game/screens/gamedialog/CGameDialog.h"
#include "game/world/buildings/CBuilding.h"
#include "game/world/items/CSpawnedResource.h"
#include "game/world/persons/CPerson.h"

namespace Ruba {

namespace {

constexpr const char* kResourcePanelTutorial = "data/game_dialogs/tutorial_resource_panel.xml";
constexpr const char* kResourcePanelTutorialFlag = "resource_panel_tutorial";

} // namespace

void CGameBoard::OnItemSpawned(float delay) {
    dialogs_.HideHintArrow();
    const std::string sound = "sounds/spawn_resourse/spawn_resourse_0000";
    if (delay <= 0.0f)
        CSoundPlayer::Get().PlayOnce(sound);
    else
        ScheduleSound(sound, delay, 2);
}

void CGameBoard::AfterResourceCollected(CSpawnedResource& /*item*/) {
    // The first item a profile collects in the tutorial level explains the resource panel,
    // once: without a profile there is nowhere to remember that it was shown.
    if (scripts_.ExplainsResourcePanel() && state_.HasProfile() &&
        !state_.IsProfileFlagSet("tutorial_skiped") && !state_.IsProfileFlagSet(kResourcePanelTutorialFlag)) {
        dialogs_.QueueTutorial(kResourcePanelTutorial, kResourcePanelTutorialFlag, true);
    }
    // What the new stock pays for shows at once: the buttons, and the warnings of buildings
    // whose price could not be paid.
    actions_.UpdateWorkerButtons(/*later=*/false);
    structures_.RefreshPriceWarnings();
    // A bear still waiting for its food shows what is missing until the stock suffices.
    for (const auto& person : population_.GetPersonList())
        person->Panels().CheckBearFeeding();
}

void CGameBoard::OnWorkerHired() {
    const int workers = population_.AddHiredWorker();
    CBuilding* home = structures_.GetMainBuilding();
    if (home != nullptr)
        home->SetHousedCount("worker", workers);
    population_.AddPerson(home, "worker");
    CSoundPlayer::Get().PlayOnce("sounds/worker_hired");
    if (dialogs_.Slot().Get() != nullptr)
        dialogs_.Slot().Get()->OnWorkerHired();
}

} // namespace Ruba
