// The town's purchases: a click buys a building or its next upgrade with stars, the purchase
// is written to the profile and queued for the workers, finished buildings enable further town
// objects, and the end-of-game dialog is shown once per profile.
//
// A purchase changes the profile in one step: the flag of the bought step and the stars it
// cost are both set before the one save they ask for, and the profile store replaces its file
// whole, so the file holds both changes or neither. The step stays bought whatever becomes of
// it in this visit: one that no worker can go and build leaves the queue unbuilt, and the next
// visit shows it finished from the profile.
//
// A purchase belongs to the profile that paid for it: nothing is planned for it once another
// profile is active. The step stays bought in the payer's profile, so the payer's next visit
// shows it finished.
#include "game/town/economy/CTownEconomy.h"

#include <algorithm>

#include "framework/util/Debug.h"
#include "game/foundation/boards/CBoardSwitcher.h"
#include "game/foundation/boards/CScreenFader.h"
#include "game/foundation/catalogues/CImageSource.h"
#include "game/foundation/profiles/CProfileSource.h"
#include "game/foundation/profiles/CUserProfile.h"
#include "game/foundation/profiles/TownBuildingFlags.h"
#include "game/foundation/queries/SettingsQueries.h"
#include "game/foundation/recording/CDigestHasher.h"
#include "game/foundation/texts/PathNames.h"
#include "game/foundation/tuning/GameSettings.h"
#include "game/screens/gamedialog/CGameDialog.h"
#include "game/town/buildings/CTownBuilding.h"
#include "game/town/buildings/CTownBuildings.h"
#include "game/town/buildings/TownBuildingIndex.h"
#include "game/town/dialog/CTownDialog.h"
#include "game/town/hud/CTownHud.h"
#include "game/town/stage/CTownStage.h"
#include "game/town/workers/CTownWorkers.h"
#include "game/world/effects/CFloatingText.h"
#include "game/world/objects/CDrawableObject.h"

namespace {

constexpr const char* kEconomyFirstBuilding = "building_1";
constexpr const char* kTutorialDialog = "data/game_dialogs/town_dialogs/building_1_tutorial.xml";
// The page of the tutorial dialog at which the first building may be clicked.
constexpr int kTutorialBuildPage = 2;
constexpr const char* kEndDialog = "data/game_dialogs/game_finished_dialog.xml";
constexpr const char* kEndDialogFlag = "was_end_dialog";
constexpr int kLastLevelId = 39;

int TownBuildingCount() {
    const CUserProfile* profile = CProfileSource::Get().GetActiveProfile();
    return profile != nullptr ? profile->CountBuiltBuildings() + profile->CountUpgradedBuildings() : 0;
}

} // namespace

CTownEconomy::CTownEconomy(CTownStage& stage, CTownWorkers& workers, CTownBuildings& buildings,
                           CTownDialog& dialog, CTownHud& hud)
    : stage_(stage), workers_(workers), buildings_(buildings), dialog_(dialog), hud_(hud) {}

CTownEconomy::~CTownEconomy() = default;

void CTownEconomy::SetUp() {
    const int count = TownBuildingCount();
    for (Ruba::CDrawableObject* object : stage_.GetTownSceneObjects()) {
        const std::string& name = object->GetName();
        if (!IsTownObjectListed(name))
            continue;
        enablingObjects_[name].push_back(object);
        if (!IsTownObjectEnabled(name, count))
            object->SetLifeTime(0.0f);
    }
    firstBuildingBuilt_ = IsTownBuildingBuilt(kEconomyFirstBuilding);
}

bool CTownEconomy::IsTutorialWaiting() const {
    const CGameDialog* dialog = dialog_.Slot().Get();
    return dialog != nullptr && IsSamePath(dialog->GetFile(), kTutorialDialog) &&
           dialog->GetCurrentPageIndex() != kTutorialBuildPage;
}

bool CTownEconomy::MayPick(const CTownBuilding& building) const {
    // The tutorial holds every building while it stands on a page that does not ask for the
    // first one, whether or not that one is built yet.
    if (IsTutorialWaiting())
        return false;
    return firstBuildingBuilt_ || building.GetName() == kEconomyFirstBuilding;
}

bool CTownEconomy::IsBuildingBusy(const CTownBuilding& building) const {
    return building.IsInProcess() || workers_.IsBuildingAssigned(&building) || IsBuildingQueued(&building) ||
           workers_.IsBuildingWorked(&building);
}

void CTownEconomy::ClickBuilding(CTownBuilding* hovered) {
    if (hovered == nullptr || IsBuildingBusy(*hovered))
        return;
    CTownBuilding& building = *hovered;
    if (building.IsBuilt() && (!building.IsUpgradeAllowed() || !building.IsUpgradeButtonHovered()))
        return;
    const CTownBuildingStep step = building.GetNextStep();
    // A town file may place one building twice; its step is still bought and paid once.
    const CUserProfile* profile = CProfileSource::Get().GetActiveProfile();
    if (profile != nullptr && profile->GetFlag(step.flag) == "yes")
        return;
    const int stars = profile != nullptr ? profile->GetStars() : 0;
    if (stars < step.cost) {
        building.ShowNotEnoughStars(step.cost, true);
        hud_.ShakeStarIcon();
        return;
    }
    // The building bought is passed on to the buildings in the next update; the purchase
    // itself reaches the town through the application.
    buildings_.Press(&building);
    CBoardSwitcher::Get().NotifyTownBuildingChange(building.GetName(), step.upgrade);
}

bool CTownEconomy::Buy(CTownBuilding& building, bool upgrade) {
    // A purchase reported twice is queued and paid once.
    const CTownBuildingStep step = building.GetNextStep();
    CUserProfile* profile = CProfileSource::Get().GetActiveProfile();
    if (step.upgrade != upgrade || IsBuildingQueued(&building) ||
        (profile != nullptr && profile->GetFlag(step.flag) == "yes"))
        return false;
    CTownPurchase purchase;
    purchase.building = &building;
    int cost = 0;
    if (profile != nullptr) {
        purchase.payer = profile;
        purchase.flag = step.flag;
        cost = step.cost;
        // One save for both: the flag is set without one, the payment asks for it.
        profile->SetFlag(purchase.flag, "yes", false);
        profile->SpendStars(cost);
    }
    buildQueue_.push_back(purchase);
    const CVector2 at = building.GetInfoPanelPos(0, 1);
    const CImageEntry star = CImageSource::Get().GetShownImage("images/buildings/star_cost");
    floatingTexts_.push_back(
        std::make_unique<CFloatingText>(at.x + 10.0f, at.y + 10.0f, -cost, star.image, 0.0f));
    return true;
}

void CTownEconomy::ForgetQueue() {
    // What waits in the queue was paid by the profile that is going: it keeps the bought steps
    // (its next visit shows them finished) and nothing more is planned for it here.
    buildQueue_.clear();
}

bool CTownEconomy::IsPayerActive(const CTownPurchase& purchase) const {
    return purchase.payer == CProfileSource::Get().GetActiveProfile();
}

void CTownEconomy::DispatchWorkers() {
    for (size_t i = 0; i < buildQueue_.size();) {
        const CTownPurchase& purchase = buildQueue_[i];
        CTownWorkers::Crew crew = CTownWorkers::Crew::kSent;
        if (IsPayerActive(purchase))
            crew = workers_.SendCrew(*purchase.building);
        if (crew == CTownWorkers::Crew::kWaiting) {
            ++i;
            continue;
        }
        // Sent or not, the building leaves the queue.
        if (crew == CTownWorkers::Crew::kNobody)
            DebugTrace("Town: no worker goes to build %s; it stands built at the next visit",
                       purchase.building->GetName().c_str());
        buildQueue_.erase(buildQueue_.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

bool CTownEconomy::IsBuildingQueued(const CTownBuilding* building) const {
    return std::any_of(buildQueue_.begin(), buildQueue_.end(),
                       [&](const CTownPurchase& purchase) { return purchase.building == building; });
}

void CTownEconomy::DrawQueueMarkerIfPending(Ruba::Graphics& graphics, CTownBuilding* building) {
    if (building != nullptr && (workers_.IsBuildingAssigned(building) || IsBuildingQueued(building)))
        building->DrawQueueMarker(graphics);
}

void CTownEconomy::UpdateFloatingTexts() {
    for (size_t i = 0; i < floatingTexts_.size();) {
        if (floatingTexts_[i]->Update())
            floatingTexts_.erase(floatingTexts_.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
    }
}

void CTownEconomy::DrawFloatingTexts(Ruba::Graphics& graphics) {
    for (const auto& text : floatingTexts_)
        text->Draw(graphics);
}

// --- Finished buildings and the objects they enable.

void CTownEconomy::OnTownBuildingFinished(const std::string& name) {
    if (name == kEconomyFirstBuilding)
        firstBuildingBuilt_ = true;
    if (CGameDialog* dialog = dialog_.Slot().Get())
        dialog->OnTownBuildingFinished(name);
    const int count = TownBuildingCount();
    for (const auto& [objectName, objects] : enablingObjects_) {
        if (!IsTownObjectEnabled(objectName, count))
            continue;
        for (Ruba::CDrawableObject* object : objects) {
            if (object->IsAlive())
                continue;
            object->Revive();
            object->Fade().StartIn(1.5f, 0.0f, true);
        }
    }
}

// --- The end of the game.

void CTownEconomy::CheckEndDialog() {
    if (endDialogTested_ || !CScreenFader::GetInstance()->IsIdle())
        return;
    endDialogTested_ = true;
    CUserProfile* profile = CProfileSource::Get().GetActiveProfile();
    if (profile == nullptr || !profile->HasLevelResult(kLastLevelId) ||
        profile->GetFlag(kEndDialogFlag) == "yes")
        return;
    profile->SetFlag(kEndDialogFlag, "yes", true);
    dialog_.Open(kEndDialog, false);
}

void CTownEconomy::AddToDigest(CDigestHasher& hasher,
                               const std::vector<std::unique_ptr<CTownBuilding>>& buildings) const {
    hasher.AddBool(firstBuildingBuilt_);
    hasher.AddBool(endDialogTested_);
    hasher.AddU32(static_cast<uint32_t>(buildQueue_.size()));
    for (const CTownPurchase& purchase : buildQueue_) {
        hasher.AddInt(TownBuildingIndex(buildings, purchase.building));
        hasher.AddString(purchase.flag);
    }
    hasher.AddU32(static_cast<uint32_t>(floatingTexts_.size()));
}
