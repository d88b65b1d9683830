#pragma once
// The town's purchases: a click buys a building or its next upgrade with stars, the purchase
// is written to the profile, paid and queued for the workers; finished buildings enable
// further town objects; and the end-of-game dialog is
// shown once per profile. It answers what a building asks of the purchases
// (CTownBuildingHost) and whether the first building's tutorial lets the pointer pick a
// building (CTownClickGate).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/town/buildings/CTownBuildingHost.h"
#include "game/town/buildings/CTownClickGate.h"
#include "game/town/economy/CTownPurchase.h"

class CDigestHasher;
class CFloatingText;
class CTownBuildings;
class CTownDialog;
class CTownHud;
class CTownStage;
class CTownWorkers;

namespace Ruba {
class CDrawableObject;
}

class CTownEconomy : public CTownBuildingHost, public CTownClickGate {
public:
    // Everything is borrowed and outlives the purchases.
    CTownEconomy(CTownStage& stage, CTownWorkers& workers, CTownBuildings& buildings, CTownDialog& dialog,
                 CTownHud& hud);
    ~CTownEconomy() override;
    CTownEconomy(const CTownEconomy&) = delete;
    CTownEconomy& operator=(const CTownEconomy&) = delete;

    // A visit's set-up: the town objects that finished buildings enable are found (those not
    // yet enabled hidden), and whether the first building stands is read.
    void SetUp();
    // The building under the mouse (hovered, may be null) takes a short click: unless it is
    // busy or its next step is already bought, it shows that stars are missing, or it becomes
    // the pressed building and the purchase of its next step is reported to the application,
    // which hands it to the town board while the town is the current board.
    void ClickBuilding(CTownBuilding* hovered);
    // The accepted purchase of the building's next step: queued for the workers, written to
    // the profile and paid; upgrade says which step the click bought (a report of another
    // step than the building's next one buys nothing). Whether it was recorded.
    bool Buy(CTownBuilding& building, bool upgrade);
    // The profile is about to change: the purchases waiting for workers are the old profile's.
    void ForgetQueue();
    // The queued purchases go to the workers, in the order they were bought.
    void DispatchWorkers();
    void UpdateFloatingTexts();
    void DrawFloatingTexts(Ruba::Graphics& graphics);
    // Once per visit, when the screen has faded in: the end-of-game dialog for a profile that
    // finished the last level and has not seen it.
    void CheckEndDialog();

    bool IsBuildingQueued(const CTownBuilding* building) const;
    // Some part of the building's next step is under way: it is in process, queued, or a
    // worker walks to it or serves it. A busy building takes no click.
    bool IsBuildingBusy(const CTownBuilding& building) const;
    bool IsFirstBuildingBuilt() const { return firstBuildingBuilt_; }
    bool WasEndDialogTested() const { return endDialogTested_; }
    const std::vector<CTownPurchase>& GetBuildQueue() const { return buildQueue_; }
    const std::vector<std::unique_ptr<CFloatingText>>& GetFloatingTexts() const { return floatingTexts_; }
    // The queue names its buildings by their place among the town's.
    void AddToDigest(CDigestHasher& hasher,
                     const std::vector<std::unique_ptr<CTownBuilding>>& buildings) const;

    // --- CTownClickGate.
    bool MayPick(const CTownBuilding& building) const override;

    // --- CTownBuildingHost.
    void DrawQueueMarkerIfPending(Ruba::Graphics& graphics, CTownBuilding* building) override;
    void OnTownBuildingFinished(const std::string& name) override;

private:
    // The first building's tutorial is open and not on the page that asks for the building.
    bool IsTutorialWaiting() const;
    // The profile that paid for the purchase is the active one.
    bool IsPayerActive(const CTownPurchase& purchase) const;

    CTownStage& stage_;
    CTownWorkers& workers_;
    CTownBuildings& buildings_;
    CTownDialog& dialog_;
    CTownHud& hud_;
    std::vector<CTownPurchase> buildQueue_;
    std::vector<std::unique_ptr<CFloatingText>> floatingTexts_;
    std::map<std::string, std::vector<Ruba::CDrawableObject*>> enablingObjects_; // owned by the scene
    bool firstBuildingBuilt_ = false;
    bool endDialogTested_ = false;
};
