/*
 * Sets up a level behind its loading screen, steps it once per update and takes it down in a fixed
 * order. Update is a chain of gates: loading, an inactive screen, a missing level file and the
 * options dialog each end the frame early, so what a step's place in the chain decides is when it
 * stands still. The phases hold little logic of their own; they call the components, which share
 * the play clock, the level state and the hovered object. Later phases read what earlier ones left
 * in the same frame, so moving a call can shift its effect by one update.
 */
#include "game/level/board/CGameBoard.h"

#include <algorithm>
#include <cmath>

#include "framework/app/RubaAppBase.h"
#include "framework/widgets/WidgetManagerBase.h"
#include "game/foundation/boards/CBoardKind.h"
#include "game/foundation/catalogues/CatalogueTables.h"
#include "game/foundation/dialogs/CDialogHost.h"
#include "game/foundation/dialogs/CDialogOpener.h"
#include "game/foundation/globals/GameGlobals.h"
#include "game/foundation/profiles/CProfileSource.h"
#include "game/foundation/profiles/CUserProfile.h"
#include "game/foundation/queries/SettingsQueries.h"
#include "game/foundation/recording/CDigestHasher.h"
#include "game/foundation/recording/CRandomSource.h"
#include "game/foundation/settings/CScreenInfo.h"
#include "game/foundation/sound/CSoundPlayer.h"
#include "game/foundation/xml/CXmlNode.h"
#include "game/level/preload/LevelPreloadSet.h"
#include "game/screens/widgets/CMyButton.h"
#include "game/world/buildings/CBuilding.h"
#include "game/world/buildings/CBuildingLayouts.h"
#include "game/world/drawables/CSortedObject.h"
#include "game/world/effects/CFloatingText.h"
#include "game/world/effects/CFlyingIcon.h"
#include "game/world/items/CSpawnedResource.h"
#include "game/world/objects/CDrawableObject.h"
#include "game/world/persons/CPerson.h"
#include "game/world/producers/CResourceProducer.h"
#include "game/world/route/CRouteTrail.h"
#include "game/world/route/CWayPoint.h"

namespace Ruba {

namespace {

constexpr int kPointerCursor = 4;
constexpr int kOptionsDialog = 1;

} // namespace

CGameBoard::CGameBoard(const std::string& file) : CBaseBoard(file, true) {
    hud_.LoadPictures(state_.IsProfileMale());

    // The loading tip is chosen by the level id, so the id has to be read from the file first.
    state_.ReadLevelId(file_);
    Loading().SetTip(ChooseLoadScreenTip(state_.GetLevelId()));
    FillLevelPreloadSet(file_, scripts_.HasMainHero());
    RefreshProfileSettings();
    // The clock reads hard mode when it is made: its panel shows from the start only then.
    clock_ = std::make_unique<CLevelClock>(state_, state_, hud_, dialogs_);
    // These components are built as fields while clock_ is still null, so they receive the clock
    // here rather than through their constructors.
    hud_.UseClock(*clock_);
    completion_.UseClock(*clock_);
    cheats_.UseClock(*clock_);
    Loading().SetPreloadList(&gLevelPreloadSet);
    Loading().Begin();
    SetPickAddedByRect(true);
}

// The order matters: persons, buildings and producers point at one another and at the way
// points, and none of them may outlive what its destructor still touches.
CGameBoard::~CGameBoard() {
    // Set before the dialog closes, so that whatever the closing sets off already finds the board
    // leaving.
    leavingBoard_ = true;
    dialogs_.Slot().Close();
    // The to-menu, add-worker, remove-worker and upgrade-action buttons, then the path
    // finder, then the other HUD buttons.
    hud_.ReleaseHudButtons(4);
    wayGraphs_.DeletePathFinder();
    // The argument is the whole button count, not what remains after the first 4.
    hud_.ReleaseHudButtons(CLevelHud::kHudButtonCount);
    supplyPlane_.Clear();
    effects_.Clear();
    // Both graphs go before the persons, buildings and producers, whose destructors therefore must
    // not follow a pointer to a way point.
    wayGraphs_.DeleteMainWayPoints();
    wayGraphs_.DeleteAnimalWayPoints();
    desk_.ClearRouteTrails();
    population_.Clear();
    sortWrappers_.clear();
    levelStock_.ClearItems();
    actions_.ClearUpgradeButtons();
    hud_.ClearAbilityButtons();
    structures_.Clear();
}

int CGameBoard::GetBoardKind() {
    return kBoardLevel;
}

void CGameBoard::RefreshProfileSettings() {
    state_.RefreshHardMode();
}

void CGameBoard::OnMouseUp(int, int, int) {
    // Mouse-up events do nothing on this board.
}

int CGameBoard::GetUpdateCount() const {
    const WidgetManagerBase* manager = GetManager();
    // Without a manager the count is 0, so the difference of two counts measures time only while
    // the board stays attached to the same one.
    return manager != nullptr ? manager->GetUpdateCounter() : 0;
}

void CGameBoard::OnButtonEnter(int) {
    if (!Loading().IsActive())
        CSoundPlayer::Get().PlayOnce("sounds/button_enter");
}

void CGameBoard::OnLeave() {
    leavingBoard_ = true;
    dialogs_.Slot().Close();
}

void CGameBoard::RequestBoard(const std::string& file, float delay) {
    // The request is made first, so anything that finishing the dialog sets off comes after it.
    CBaseBoard::RequestBoard(file, delay);
    dialogs_.FinishOpenDialog();
}

void CGameBoard::AddToDigest(CDigestHasher& hasher) {
    CBaseBoard::AddToDigest(hasher);
    const ResourceAmount stock = levelStock_.GetStock();
    for (int value : {stock.Gold(), stock.Food(), stock.Wood(), stock.Coal(), population_.GetWorkerCount(),
                      population_.GetFreedWorkerCount(), population_.GetMaxWorkers()})
        hasher.AddInt(value);
    hasher.AddBool(state_.IsStarted());
    goals_.AddToDigest(hasher);
    clock_->AddToDigest(hasher);
    abilities_.AddToDigest(hasher);
    // Only the length is hashed: two runs that each queue 2 orders for different targets add the
    // same 2 here, and part only when other hashed state differs. The item count below works the
    // same way.
    hasher.AddInt(static_cast<int>(desk_.GetOrderQueue().size()));
    population_.AddToDigest(hasher);
    structures_.AddToDigest(hasher);
    hasher.AddInt(static_cast<int>(levelStock_.GetItemCount()));
    supplyPlane_.AddToDigest(hasher);
}

void CGameBoard::Update() {
    // Runs ahead of the gates, so the board is redrawn during loading and on an inactive screen
    // too.
    StartFrame();
    if (Loading().IsActive()) {
        Loading().Update(true);
        return;
    }
    if (!CScreenInfo::Get().IsActive())
        return;
    if (levelFileMissing_) {
        // Nothing of the level exists: the board only leaves for the town.
        CBaseBoard::Update();
        return;
    }
    StartSoundsOnce();
    UpdateClocksAndWaitingDialogs();
    UpdateSceneExtras();
    UpdateHoverAndPanels();
    CBaseBoard::Update();
    // The scene has already been updated at this point. With the options open, the play clock,
    // persons, orders and buildings stand still, while the board clock and the input lock have
    // moved on.
    if (IsOptionsDialogOpen())
        return;
    UpdateHireDialogAndClock();
    UpdateFades();
    UpdateWorld();
    UpdateButtons();
}

void CGameBoard::StartFrame() {
    RubaAppBase* application = GetApplication();
    if (application != nullptr) {
        application->SetCursorMode(kPointerCursor);
        // This is the object from an earlier pick, because PickHoveredObject runs later in the
        // frame.
        if (desk_.GetHoveredObject() != nullptr)
            application->SetCursorMode(desk_.GetHoveredObject()->GetCursorType());
    }
    Invalidate();
}

void CGameBoard::StartSoundsOnce() {
    if (soundsStarted_)
        return;
    Sounds().LoadListed();
    Music().AdoptCurrent();
    soundsStarted_ = true;
}

void CGameBoard::UpdateClocksAndWaitingDialogs() {
    goals_.AdvanceBoardClock(gUpdateStep);
    // The timer may end below zero: with a step of 0.02, a lock of 0.05 goes 0.03, 0.01, -0.01 and
    // then stays. Test it with > 0, not for equality with 0. LockInput replaces the value, so a
    // shorter new lock cuts a longer one.
    if (inputLockTimer_ > 0.0f)
        inputLockTimer_ -= gUpdateStep;
    dialogs_.UpdateDelayedDialogs();
    dialogs_.UpdateRobberTutorial();
}

void CGameBoard::UpdateSceneExtras() {
    supplyPlane_.UpdatePlane();
    population_.GetWildlife().UpdateButterflies();
    UpdateDialogDim();
    dialogs_.UpdateHintArrow();
}

void CGameBoard::UpdateHoverAndPanels() {
    desk_.PickHoveredObject();
    // The amounts of a payment keep rising while the options dialog holds the rest still.
    effects_.UpdateTexts();
    goals_.UpdateTaskPanel(gMouseX, gMouseY);
    completion_.Update();
    supplyPlane_.UpdateParcels();
    scripts_.Update();
    desk_.UpdateMouseOverSelection();
}

bool CGameBoard::IsOptionsDialogOpen() const {
    CDialogHost* host = CDialogOpener::Get().GetDialogHost();
    // A missing dialog host counts as no dialog open.
    return host != nullptr && host->GetDialog(kOptionsDialog) != nullptr;
}

void CGameBoard::UpdateHireDialogAndClock() {
    actions_.UpdateWorkerHire();
    dialogs_.UpdateOpenDialog();
    CDialogHost* host = CDialogOpener::Get().GetDialogHost();
    // Dialogs live in two places, the host and the level's own slot, and both must be empty. The
    // test follows the open dialog's update and so sees what that left. An open in-game dialog
    // holds just the clock and the abilities; UpdateWorld still runs in this frame.
    if (state_.IsStarted() && !goals_.AreAllGoalsDone() && (host == nullptr || host->GetDialogCount() == 0) &&
        dialogs_.Slot().Get() == nullptr) {
        clock_->Update();
        // Comes after the clock's update, so a freeze that starts or ends here first affects the
        // clock in its next update.
        UpdateAbilities();
    }
}

void CGameBoard::UpdateFades() {
    hud_.UpdateFades();
    actions_.UpdateActionButtonHints();
    abilities_.UpdateTooltips();
}

void CGameBoard::UpdateWorld() {
    population_.UpdatePersons(desk_.GetHoveredObject());
    desk_.UpdateRouteTrails();
    // The persons have already been updated, so one who gets an order here has the next
    // UpdatePersons in the following frame.
    desk_.DispatchOrderQueue();
    levelStock_.UpdateItems();
    structures_.UpdateProducers();
    structures_.UpdateBuildings();
    population_.SendOccupantsIn();
    // Unlike the floating texts, the icons are stepped with the world and so stop while the
    // options dialog is open.
    effects_.UpdateIcons();
    actions_.PlaceUpgradeButtons();
    actions_.UpdateBuildingButtons();
    sheriff_.SendAfterRobber();
    population_.GetWildlife().UpdateAnimals();
}

void CGameBoard::UpdateButtons() {
    // Comes after the world phase, so marks set there are served in the same frame, with one
    // refresh however many there were.
    actions_.RefreshWorkerButtonsIfDirty();
    hud_.UpdateAbilityPulse();
}

} // namespace Ruba
