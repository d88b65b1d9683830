#include "game/level/board/CGameBoard.h"

#include <algorithm>
#include <cmath>

#include "framework/app/RubaAppBase.h"
#include "framework/widgets/WidgetManagerBase.h"
#include "game/foundation/boards/CBoardKind.h"
#include "game/foundation/catalogues/CImageSource.h"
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
#include "game/foundation/ui/CFontSource.h"
#include "game/foundation/xml/CXmlNode.h"
#include "game/screens/widgets/CMyButton.h"
#include "game/world/animals/CAnimal.h"
#include "game/world/animals/CButterfly.h"
#include "game/world/buildings/CBuilding.h"
#include "game/world/buildings/CBuildingLayouts.h"
#include "game/world/drawables/CSortedObject.h"
#include "game/world/effects/CFloatingText.h"
#include "game/world/effects/CFlyingIcon.h"
#include "game/world/effects/CSupplyPlane.h"
#include "game/world/effects/CSupplyPlaneWorld.h"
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
constexpr float kAbilityPulseSeconds = 5.0f;
constexpr float kHireSeconds = 1.5f;

CImageEntry LookUp(const std::string& name) {
    return CImageSource::Get().GetImage(name, false, true, false);
}

} // namespace

CGameBoard::CGameBoard(const std::string& file) : CBaseBoard(file, true) {
    profile_ = CProfileSource::Get().GetActiveProfile();

    for (Resource r : {Resource::kFood, Resource::kWood, Resource::kCoal, Resource::kGold})
        costIcons_[static_cast<size_t>(r)] =
            LookUp(std::string("images/buildings/") + ResourceName(r) + "_cost");
    workerIcon_ = LookUp("images/buildings/worker_icon");
    mainHeroIcon_ = LookUp("images/buildings/main_person_icon");
    hireProgressBack_ = LookUp("images/hud/buy_worker_progress_back");
    hireProgress_ = LookUp("images/hud/buy_worker_progress");
    hireIcon_ = LookUp("images/hud/buy_worker_icon");
    resourcesPanel_ = LookUp("images/hud/resources_panel");
    hudBack_ = LookUp(CScreenInfo::Get().IsWideScreen() ? "images/hud/hud_1280" : "images/hud/hud");
    infoFont_ = CFontSource::Get().GetGameFont(CFontSource::kHintFont);

    if (profile_ != nullptr && profile_->GetFlag("male") == "yes")
        mainHeroIcon_ = LookUp("images/buildings/main_person_man_icon");

    ReadLevelIdFromFileName();
    SetTip(ChooseLoadScreenTip(levelId_));
    PreloadLevelResources();
    RefreshProfileSettings();
    // The clock reads hard mode when it is made: its panel shows from the start only then.
    clock_ = std::make_unique<CLevelClock>(*this);
    SetPreloadList(&gLevelPreloadSet);
    BeginLoading();
    SetPickAddedByRect(true);
}

// The order matters: persons, buildings and producers point at one another and at the way
// points, and none of them may outlive what its destructor still touches.
CGameBoard::~CGameBoard() {
    leavingBoard_ = true;
    dialogs_.Close();
    // The to-menu, add-worker, remove-worker and upgrade-action buttons, then the path
    // finder, then the other HUD buttons.
    for (size_t i = 0; i < 4; ++i)
        hudButtons_[i].reset();
    wayGraphs_.DeletePathFinder();
    for (auto& button : hudButtons_)
        button.reset();
    supplyPlane_.reset();
    effects_.Clear();
    wayGraphs_.DeleteMainWayPoints();
    wayGraphs_.DeleteAnimalWayPoints();
    desk_.ClearRouteTrails();
    persons_.clear();
    butterflies_.clear();
    animals_.clear();
    sortWrappers_.clear();
    levelStock_.ClearItems();
    upgradeButtons_.clear();
    abilityButtons_.clear();
    producersByObject_.clear();
    producers_.clear();
    buildingsByObject_.clear();
    buildings_.clear();
}

int CGameBoard::GetBoardKind() {
    return kBoardLevel;
}

void CGameBoard::RefreshProfileSettings() {
    hardMode_ = profile_ != nullptr && profile_->GetFlag("hard_mode") == "yes";
}

void CGameBoard::OnMouseUp(int, int, int) {
    // Mouse-up events do nothing on this board.
}

void CGameBoard::OnButtonEnter(int) {
    if (!IsLoading())
        CSoundPlayer::Get().PlaySoundByName("sounds/button_enter", false, 100, 2);
}

void CGameBoard::OnLeave() {
    leavingBoard_ = true;
    dialogs_.Close();
}

void CGameBoard::RequestBoard(const std::string& file, float delay) {
    CBaseBoard::RequestBoard(file, delay);
    FinishOpenDialog();
}

void CGameBoard::AddToDigest(CDigestHasher& hasher) {
    CBaseBoard::AddToDigest(hasher);
    const ResourceAmount stock = levelStock_.GetStock();
    for (int value :
         {stock.Gold(), stock.Food(), stock.Wood(), stock.Coal(), workerCount_, freedWorkers_, workerLimit_})
        hasher.AddInt(value);
    hasher.AddBool(levelStarted_);
    goals_.AddToDigest(hasher);
    clock_->AddToDigest(hasher);
    abilities_.AddToDigest(hasher);
    hasher.AddInt(static_cast<int>(desk_.GetOrderQueue().size()));
    hasher.AddInt(static_cast<int>(persons_.size()));
    for (const auto& person : persons_) {
        hasher.AddString(person->GetKindName());
        hasher.AddFloat(person->position.x);
        hasher.AddFloat(person->position.y);
        hasher.AddInt(static_cast<int>(person->state));
    }
    hasher.AddInt(static_cast<int>(buildings_.size()));
    for (const auto& building : buildings_) {
        hasher.AddInt(static_cast<int>(building->GetState()));
        hasher.AddFloat(building->GetRawProgress());
    }
    hasher.AddInt(static_cast<int>(producers_.size()));
    for (const auto& producer : producers_) {
        hasher.AddInt(static_cast<int>(producer->GetState()));
        hasher.AddInt(producer->GetYields());
    }
    hasher.AddInt(static_cast<int>(levelStock_.GetItemCount()));
    AddSupplyPlaneToDigest(hasher);
}

void CGameBoard::Update() {
    RubaAppBase* application = GetApplication();
    if (application != nullptr) {
        application->SetCursorMode(kPointerCursor);
        if (desk_.GetHoveredObject() != nullptr)
            application->SetCursorMode(desk_.GetHoveredObject()->GetCursorType());
    }
    Invalidate();
    if (IsLoading()) {
        UpdateLoading(true);
        return;
    }
    // The level is set up and shown: only now are its goals read and counted.
    if (!goalsRead_ && !levelFileMissing_)
        ReadLevelGoals();
    if (!CScreenInfo::Get().IsActive())
        return;
    if (levelFileMissing_) {
        // Nothing of the level exists: the board only leaves for the town.
        CBaseBoard::Update();
        return;
    }
    if (!soundsStarted_) {
        LoadListedSounds();
        AdoptCurrentMusic();
        soundsStarted_ = true;
    }
    boardClock_ += gUpdateStep;
    if (inputLockTimer_ > 0.0f)
        inputLockTimer_ -= gUpdateStep;
    UpdateRobberTutorial();
    UpdateSupplyPlane();
    UpdateButterflies();
    UpdateDialogDim();
    UpdateTutorialHintArrow();
    desk_.PickHoveredObject();
    UpdateTaskPanel();
    UpdateLevelCompletion();
    UpdateParcels();
    scripts_.Update();
    desk_.UpdateMouseOverSelection();
    CBaseBoard::Update();
    CDialogHost* host = CDialogOpener::Get().GetDialogHost();
    if (host != nullptr && host->GetDialog(kOptionsDialog) != nullptr)
        return;
    UpdateWorkerHire();
    UpdateOpenDialog();
    if (startDialogWaiting_ && dialogs_.Get() == nullptr)
        OpenStartDialog();
    if (levelStarted_ && !goals_.AreAllGoalsDone() && (host == nullptr || host->GetDialogCount() == 0) &&
        dialogs_.Get() == nullptr) {
        UpdatePlayTimer();
        UpdateAbilities();
    }
    UpdateHudFades();
    UpdateActionButtonHints();
    UpdateAbilityTooltips();
    UpdatePersons();
    desk_.UpdateRouteTrails();
    desk_.DispatchOrderQueue();
    levelStock_.UpdateItems();
    UpdateResourceProducers();
    UpdateBuildingsAndOccupants();
    UpdateEffects();
    PlaceUpgradeButtons();
    UpdateBuildingButtons();
    SendSheriffToRobber();
    UpdateAnimals();
    if (workerButtonsDirty_) {
        workerButtonsDirty_ = false;
        UpdateWorkerButtons(false);
    }
    UpdateAbilityPulse();
}

void CGameBoard::UpdateAbilityPulse() {
    abilityPulseTimer_ -= gUpdateStep;
    if (abilityPulseTimer_ > 0.0f)
        return;
    abilityPulseTimer_ = kAbilityPulseSeconds;
    for (const auto& button : abilityButtons_)
        if (!button->IsDisabled())
            button->StartHighlightPulse(2, 2.0f, 2.0f);
}

float CGameBoard::GetWorkerHireProgress() {
    if (!hireRunning_)
        return 0.0f;
    return std::clamp(hireTimer_ / kHireSeconds, 0.01f, 1.0f);
}

void CGameBoard::HideHintArrow() {
    hintTimer_ = 0.0f;
    if (levelId_ != 0 || (profile_ != nullptr && profile_->HasLevelResult(0)))
        return;
    if (hintArrow_ != nullptr && hintArrow_->GetAlpha() != 0.0f && !hintArrow_->IsFadingOut())
        hintArrow_->StartFadeOut(4.0f, 0.0f);
}

CWayPoint* CGameBoard::TakeNextHappyPath() {
    if (happyPathIds_.empty())
        return nullptr;
    CWayPoint* node = wayGraphs_.FindWayPointById(happyPathIds_.front());
    happyPathIds_.erase(happyPathIds_.begin());
    return node;
}

int CGameBoard::CountPersonsOfKind(const std::string& kind) const {
    return static_cast<int>(std::count_if(persons_.begin(), persons_.end(),
                                          [&](const auto& person) { return person->GetKindName() == kind; }));
}

void CGameBoard::SetFadingObjectsFade(float fade) {
    fadingObjectsFade_ = std::isnan(fade) ? 1.0f : std::clamp(fade, 0.0f, 1.0f);
}

void CGameBoard::UpdateFadingObjects() {
    for (Medal& medal : medals_)
        if (medal.object != nullptr)
            medal.object->SetAlpha(fadingObjectsFade_ * clock_->GetMedalAlpha() * 255.0f);
}

void CGameBoard::DrawFadingObjects(Graphics& graphics) {
    for (int i = 2; i >= 0; --i)
        if (CDrawableObject* object = medals_[static_cast<size_t>(i)].object)
            object->DrawOnBoard(graphics, this, false);
}

void CGameBoard::ResetFadingObjects() {
    for (Medal& medal : medals_)
        if (medal.object != nullptr)
            medal.object->SetLifeTime(0.0f);
}

// The views are refilled on every call: the lists change during play (hired workers, new
// sheriffs), and a refill of the same list keeps the same storage, so a caller still walking
// an earlier answer of the same list is not disturbed.
const std::vector<CBuilding*>& CGameBoard::GetBuildings() {
    buildingsView_.clear();
    for (const auto& building : buildings_)
        buildingsView_.push_back(building.get());
    return buildingsView_;
}

const std::vector<CResourceProducer*>& CGameBoard::GetResourceProducers() {
    producersView_.clear();
    for (const auto& producer : producers_)
        producersView_.push_back(producer.get());
    return producersView_;
}

const std::vector<CPerson*>& CGameBoard::GetPersons() {
    personsView_.clear();
    for (const auto& person : persons_)
        personsView_.push_back(person.get());
    return personsView_;
}

bool CGameBoard::GetFirstSpawnedItemPosition(CVector2& position) {
    return levelStock_.GetFirstItemPosition(position);
}

CBuilding* CGameBoard::FindBuildingOf(const CDrawableObject* object) const {
    auto found = buildingsByObject_.find(object);
    return found == buildingsByObject_.end() ? nullptr : found->second;
}

CResourceProducer* CGameBoard::FindProducerOf(const CDrawableObject* object) const {
    auto found = producersByObject_.find(object);
    return found == producersByObject_.end() ? nullptr : found->second;
}

Ruba::CMyButton* CGameBoard::GetUpgradeButton(const CBuilding* building) const {
    for (const auto& entry : upgradeButtons_)
        if (entry.building == building)
            return entry.button.get();
    return nullptr;
}

} // namespace Ruba
