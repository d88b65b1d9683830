#pragma once
// The level's action buttons: the HUD buttons of the selected building's actions (borrowed from
// the HUD, which makes them), the upgrade buttons over the buildings (owned here), the hints and
// requirement panels that explain them, the presses that turn them into orders, and the worker
// hire at the main building. It is handed the parts of the level it reads and asks: the level's
// status, goals, persons, stock, buildings and routes, the order desk, the tutorial, the HUD's
// pictures, and the level events a finished hire tells.
//
// The buttons follow the stock and the selection: UpdateWorkerButtons(true) only marks them, and
// the board's update refreshes them once at its fixed place (RefreshWorkerButtonsIfDirty).
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/foundation/geometry/CVector2.h"
#include "game/level/actions/ActionInfoRecord.h"
#include "game/level/actions/ActionTooltipRecord.h"
#include "game/level/stock/CStockWatcher.h"
#include "game/world/roles/CWorldActionButtons.h"

class CActionOrders;
class CActionTutorial;
class CBuilding;
class CGameDialog;
class CHudPictures;
class CInteractionObj;
class CLevelEvents;
class CLevelPersons;
class CLevelProgress;
class CLevelResources;
class CLevelRouteMeasures;
class CLevelStatus;
class CLevelStructures;
namespace Ruba {
class ButtonListener;
class CMyButton;
class Graphics;
class WidgetManagerBase;
} // namespace Ruba

class CLevelActionButtons : public CStockWatcher, public CWorldActionButtons {
public:
    // An upgrade button and the building it stands over.
    struct UpgradeButton {
        CBuilding* building = nullptr;
        std::unique_ptr<Ruba::CMyButton> button;
    };

    // The parts of the level the buttons read and change; all outlive them, and none is used
    // before the level is loaded.
    struct Parts {
        CLevelStatus& status;
        CLevelProgress& progress;
        CLevelPersons& persons;
        CLevelResources& stock;
        CLevelStructures& structures;
        CLevelRouteMeasures& measures; // the way point of an order, the free worker nearest
        CActionOrders& orders;
        CActionTutorial& tutorial;
        CHudPictures& pictures; // what the hints and panels are drawn with
        CLevelEvents& events;   // a finished hire
    };

    explicit CLevelActionButtons(const Parts& parts);
    ~CLevelActionButtons() override;
    CLevelActionButtons(const CLevelActionButtons&) = delete;
    CLevelActionButtons& operator=(const CLevelActionButtons&) = delete;

    // --- The buttons.
    // The HUD's button of the action (borrowed; it outlives the level's play).
    void AddActionButton(int action, Ruba::CMyButton* button) { actionButtons_[action] = button; }
    // Makes the upgrade button over the building (owned from now on, in creation order, ids from
    // 100 on). The board draws it over its building, so it starts hidden; the widget manager,
    // when there is one, only passes it input; listener hears its presses.
    void AddUpgradeButton(CBuilding& building, Ruba::ButtonListener* listener,
                          Ruba::WidgetManagerBase* manager);
    // The upgrade buttons of the level's buildings that this level lets upgrade, in file order.
    void AddUpgradeButtons(Ruba::ButtonListener* listener, Ruba::WidgetManagerBase* manager);
    const std::vector<UpgradeButton>& GetUpgradeButtons() const { return upgradeButtons_; }
    size_t GetUpgradeButtonCount() const { return upgradeButtons_.size(); }
    // The upgrade button over the building, or null.
    Ruba::CMyButton* GetUpgradeButton(const CBuilding* building) const;
    void ClearUpgradeButtons();
    // The button of the action (null for none), and the action of a button (13 none).
    Ruba::CMyButton* GetActionButton(int action) const;
    int GetActionIdOfButton(const Ruba::CMyButton* button) const;
    // The middle of the action's button; (0, 0) when there is none.
    CVector2 GetActionButtonCenter(int action) const;
    // The size of the button of the action; 0 when there is none.
    int GetActionButtonWidth(int action) const override;
    int GetActionButtonHeight(int action) const override;
    // The pointer is over a visible, fully shown action button.
    bool IsMouseOverActionButton() const override;
    // The action buttons leave the mouse and fade out (or vanish at once).
    void HideActionButtons(bool atOnce);
    // The buttons fade out, still taking the pointer while they fade.
    void FadeOutActionButtons();
    // The pointer is on an action button that takes it; widened, the button's rect reaches a
    // little further up and down.
    bool IsPointerOnActionButton(bool widened) const;

    // --- The selected building's buttons.
    // Makes the building the selected object (a click's selection speaks at once) with
    // whether an order can reach it, shows its buttons at once and fills their hints. A building
    // whose buttons were used shows none in that refresh; the selection then lifts the mark.
    void SelectBuilding(CBuilding* building, bool reachable);
    // The buttons of the selected building's actions: shown where the building puts them,
    // enabled when the action can be taken now; the building's reach is looked at afresh.
    // "later" only marks them for the board's update.
    void UpdateWorkerButtons(bool later) override;
    // The update step that refreshes buttons marked for it.
    void RefreshWorkerButtonsIfDirty();
    // CStockWatcher: what can be paid has changed. The action buttons refresh at the update's
    // end; the upgrade buttons at once, so that a click right after a pick-up or a payment
    // (before the next update) meets the button as the new stock has it.
    void OnStockChanged() override {
        workerButtonsDirty_ = true;
        UpdateBuildingButtons();
    }
    // An action button of the selected object was used: a building selected by a click hides
    // its buttons until it is selected again (the building keeps the mark).
    void NoteButtonsUsed();
    // The selected building opened its click dialog (the open dialog now; null when none
    // opened): its buttons fade out, unless the dialog's first page keeps them
    // ("dont_hide_building_buttons"), which refreshes them at the next update. Either way later
    // refreshes show them as for any selected building.
    void OnClickDialogOpened(CGameDialog* dialog);
    // Upgrade buttons placed over their buildings and enabled from their prices. A click on a
    // visible, disabled one shows what its upgrade lacks and is taken (true).
    void PlaceUpgradeButtons();
    void UpdateBuildingButtons();
    bool OnUpgradeButtonClicked();
    // The press of the upgrade button of the id: the upgrade is paid and queued first, or the
    // blocked route or the missing resources show. False when no upgrade button has the id.
    bool PressUpgradeButton(int id);

    // --- Presses of the selected object's buttons.
    void PressAddWorker(Ruba::CMyButton* button);
    void PressTrade(int action, Ruba::CMyButton* button);
    // Starts the hire of a worker at the main building when it is selected and can pay.
    void PressBuyWorker(Ruba::CMyButton* button);

    // --- The worker hire: it takes its time, then a new worker steps out of the main building.
    void UpdateWorkerHire();
    // 0 while no hire runs, else the part done (at least 0.01).
    float GetWorkerHireProgress() const override;

    // --- Hints and requirement panels. A selected building's action buttons carry a hint each
    // (price and yield) that fades in while the pointer rests on the button; a click on a
    // disabled one shows a panel of what it lacks, kept while the pointer stays on the button.
    void FillActionInfoPanels(CBuilding* building);
    // The action's name over its panels; empty for a button that is no action button.
    std::u16string GetActionButtonTitle(const Ruba::CMyButton* button) const;
    // The hint of the action's button (null before the button had one), and the panels shown.
    const ActionInfoRecord* GetActionInfo(int action) const;
    const std::vector<ActionTooltipRecord>& GetActionTooltips() const { return actionTooltips_; }
    // A click on a visible, opaque but disabled action button shows what it lacks.
    bool OnDisabledActionButtonClick();
    void ShowActionRequirements(CInteractionObj* selected, Ruba::CMyButton* button);
    // The hints' and panels' fades.
    void UpdateActionButtonHints();
    void DrawActionInfoPanels(Ruba::Graphics& graphics);
    void DrawActionTooltips(Ruba::Graphics& graphics);

private:
    CLevelStatus& status_;
    CLevelProgress& progress_;
    CLevelPersons& persons_;
    CLevelResources& stock_;
    CLevelStructures& structures_;
    CLevelRouteMeasures& measures_;
    CActionOrders& orders_;
    CActionTutorial& tutorial_;
    CHudPictures& pictures_;
    CLevelEvents& events_;
    std::map<int, Ruba::CMyButton*> actionButtons_;   // the HUD buttons by action; not owned
    std::vector<UpgradeButton> upgradeButtons_;       // creation order
    std::map<int, ActionInfoRecord> actionInfos_;     // by action id
    std::vector<ActionTooltipRecord> actionTooltips_; // in the order they were shown
    bool workerButtonsDirty_ = false;
    bool hireRunning_ = false;
    float hireTimer_ = 0.0f;
};
