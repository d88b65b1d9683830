// The level's input: mouse-down on the map in its fixed order, and the presses of the HUD
// buttons, whose listener is the board.
#include <string>

#include "framework/math/IntRect.h"
#include "game/foundation/dialogs/CDialogOpener.h"
#include "game/foundation/globals/GameGlobals.h"
#include "game/foundation/profiles/CUserProfile.h"
#include "game/foundation/sound/CSoundPlayer.h"
#include "game/foundation/texts/CTextSource.h"
#include "game/foundation/tuning/GameSettings.h"
#include "game/level/board/CGameBoard.h"
#include "game/screens/gamedialog/CGameDialog.h"
#include "game/screens/widgets/CMyButton.h"
#include "game/world/buildings/CBuilding.h"
#include "game/world/drawables/PanelText.h"
#include "game/world/drawables/TooltipPanel.h"
#include "game/world/objects/CDrawableObject.h"
#include "game/world/persons/CPerson.h"
#include "game/world/route/CWayPoint.h"

namespace Ruba {

namespace {

constexpr int kDoubleClick = 2;
constexpr int kRightClick = -1;
// Clicks in the HUD strip (this row and below) leave the selection alone.
constexpr int kHudStripTop = 675;
constexpr float kStartHintFadeStep = 2.5f;
constexpr float kStartHintLife = 3.0f;
constexpr float kWayPointRadius = 100.0f;
// Game texts of the requirement panel: its title, and the reasons that replace it.
constexpr int kRequirementsText = 105;
constexpr int kNobodyToRemoveText = 121;
constexpr int kWorkersCompleteText = 122;
constexpr int kWorkerLimitText = 124;
constexpr int kTradeUnavailableText = 128;
constexpr int kPanelItemGap = 10;

void Play(const char* sound) {
    CSoundPlayer::Get().PlaySoundByName(sound, false, 100, 2);
}

bool IsTradeAction(int action) {
    return action >= kActionBuyFood1 && action <= kActionBuyCoal3;
}

bool Opaque(const CMyButton* button) {
    return button != nullptr && button->GetAlpha() >= 1.0f;
}

bool Holds(const IntRect& rect, int x, int y) {
    return x >= rect.x && x < rect.x + rect.width && y >= rect.y && y < rect.y + rect.height;
}

} // namespace

void CGameBoard::OnMouseDown(int x, int y, int buttonCode) {
    if (IsLoading()) {
        if (IsPreloaded())
            AcknowledgeTip();
        return;
    }
    if (inputLockTimer_ > 0.0f || buttonCode == kDoubleClick)
        return;
    gMouseX = x;
    gMouseY = y;
    // A click on a task entry shows what the task needs; the click goes on all the same.
    goals_.OnTaskClicked(x, y);
    if (dialogs_.Get() != nullptr) {
        desk_.PickHoveredObject();
        if (desk_.GetHoveredObject() != nullptr)
            dialogs_.Get()->OnObjectClicked(desk_.GetHoveredObject());
        if (dialogs_.Get() != nullptr && dialogs_.Get()->HandleMapInput(desk_.GetHoveredObject(), true)) {
            Play("sounds/dialog_click");
            return;
        }
    }
    if (!levelStarted_) {
        if (startHint_ != nullptr) {
            startHint_->StartFadeOut(kStartHintFadeStep, 0.0f);
            startHint_->SetLifeTime(kStartHintLife);
        }
        levelStarted_ = true;
        // A dialog a start script opened is not cut short: the start dialog waits for its end.
        if (!startDialog_.empty()) {
            if (dialogs_.Get() == nullptr)
                OpenStartDialog();
            else
                startDialogWaiting_ = true;
        }
        if (scripts_.OnFirstClick() || dialogs_.Get() != nullptr)
            return;
    }
    if (goals_.AreAllGoalsDone())
        return;
    if (buttonCode == kRightClick) {
        desk_.ClearOrderQueue();
        return;
    }
    if (OnUpgradeButtonClicked() || OnDisabledActionButtonClick())
        return;
    ScareAnimalsNearCursor();
    desk_.PickHoveredObject();
    if (desk_.SendMainHero() || PickUpResourceAtMouse() || desk_.SendWorker() || desk_.OrderBuildingAction())
        return;
    if (y < kHudStripTop) {
        desk_.SetSelectedObject(nullptr);
        HideActionButtons(false);
    }
}

void CGameBoard::OnMouseMove(int x, int y) {
    if (IsLoading())
        return;
    CBaseBoard::OnMouseMove(x, y);
    gMouseX = x;
    gMouseY = y;
    // Lying items are collected by merely moving the pointer over them.
    PickUpResourcesUnderMouse();
    desk_.PickHoveredObject();
}

void CGameBoard::OpenStartDialog() {
    startDialogWaiting_ = false;
    // Unlike the dialogs the level starts later, the start dialog asks nothing: it gets the
    // skip button only.
    dialogs_.Adopt(MakeDialog(startDialog_));
}

bool CGameBoard::OnDisabledActionButtonClick() {
    if (desk_.GetSelectedObject() == nullptr)
        return false;
    for (const auto& [action, button] : actionButtons_) {
        if (!button->IsVisible() || !button->IsDisabled() || button->GetAlpha() < 1.0f)
            continue;
        if (!Holds(IntRect(button->GetX(), button->GetY(), button->GetWidth(), button->GetHeight()), gMouseX,
                   gMouseY))
            continue;
        ShowActionRequirements(desk_.GetSelectedObject(), button);
        Play("sounds/not_enough_res");
        return true;
    }
    return false;
}

void CGameBoard::ShowActionRequirements(CInteractionObj* selected, CMyButton* button) {
    if (selected == nullptr || button == nullptr)
        return;
    button->StartHighlightPulse(2, 6.0f, 6.0f);
    const int action = GetActionIdOfButton(button);
    ActionTooltipRecord panel;
    panel.button = button;
    panel.title = CTextSource::Get().GetGameText(kRequirementsText);
    const ResourceAmount price = selected->GetActionCost(action);
    std::u16string* texts[4] = {&panel.goldText, &panel.foodText, &panel.woodText, &panel.coalText};
    const auto addToLine = [&](const std::u16string& text, const CImageEntry& icon) {
        panel.extraWidth += tooltippanel::TextWidth(infoFont_, text) + icon.frameRect.width + kPanelItemGap;
    };
    std::string missing;
    bool anyMissing = false;
    const ResourceAmount stock = levelStock_.GetStock();
    for (Resource r : kResources) {
        if (price[r] <= stock[r])
            continue;
        std::u16string& text = *texts[static_cast<size_t>(r)];
        text = paneltext::Number(price[r] - stock[r]);
        addToLine(text, CostIcon(r));
        missing = ResourceName(r); // the last one missing is the one shown
        anyMissing = true;
    }
    const auto clearLine = [&] {
        for (std::u16string* text : texts)
            text->clear();
        panel.workerText.clear();
        panel.extraWidth = 0;
    };
    if (action == kActionAddWorker) {
        const int limit =
            selected->IsLongConstruction() ? selected->GetWorkersNeeded() : selected->GetWorkerCapacity();
        if (CountPersonsTargeting(selected, true) == limit) {
            panel.title = CTextSource::Get().GetGameText(kWorkersCompleteText);
        } else {
            panel.workerText = paneltext::Number(1);
            addToLine(panel.workerText, workerIcon_);
        }
    }
    if (action == kActionRemoveWorker)
        panel.title = CTextSource::Get().GetGameText(kNobodyToRemoveText);
    if (action == kActionBuyWorker && workerCount_ >= workerLimit_) {
        panel.title = CTextSource::Get().GetGameText(kWorkerLimitText);
        clearLine();
        missing.clear();
    }
    if (IsTradeAction(action)) {
        const bool allowed = selected->IsActionAllowed(action);
        if (!allowed)
            missing.clear();
        if (!allowed || !anyMissing) {
            panel.title = CTextSource::Get().GetGameText(kTradeUnavailableText);
            clearLine();
        }
    }
    if (!missing.empty() && (IsTradeAction(action) || action == kActionBuyWorker))
        HighlightResourceSources(missing);
    // One panel per button: a second click renews the one shown rather than stacking another
    // over it.
    for (ActionTooltipRecord& shown : actionTooltips_) {
        if (shown.button != button)
            continue;
        panel.alpha = shown.alpha;
        shown = panel;
        return;
    }
    actionTooltips_.push_back(panel);
}

void CGameBoard::OnButtonPress(int id) {
    if (IsLoading()) {
        if (IsPreloaded())
            AcknowledgeTip();
        return;
    }
    if (dialogs_.Get() != nullptr)
        dialogs_.Get()->OnButtonPressed();
    for (const UpgradeButton& entry : upgradeButtons_) {
        if (entry.button == nullptr || entry.button->GetId() != id)
            continue;
        CBuilding* building = entry.building;
        CVector2 point;
        CWayPoint* wayPoint = ChooseOrderWayPoint(building, &point, 0);
        if (wayPoint == nullptr) {
            building->ClearMissingResources();
            if (mainBuilding_ != nullptr && !mainBuilding_->useWayPoints.empty() &&
                !building->useWayPoints.empty())
                desk_.ShowBlockedRoute(mainBuilding_->useWayPoints.front(), building->useWayPoints.front());
            return;
        }
        const ResourceAmount price = building->GetActionCost(kActionUpgrade);
        if (!levelStock_.HasResources(price, 0)) {
            // A press that arrived while the button was still enabled but the stock has gone.
            building->ShowMissingResources(price, 0, true);
            return;
        }
        HideHintArrow();
        SetBuildingOccupant(building, nullptr);
        building->RequestRelease(false);
        building->PayForAction(kActionUpgrade);
        if (!desk_.RemoveFromOrderQueue(building, false, false))
            StopPersonsHeadingTo(building, nullptr);
        desk_.QueueOrderFirst(building, kActionUpgrade);
        building->SetPendingAction(kActionUpgrade);
        Play("sounds/worker_start_action/worker_start_action_0000");
        UpdateWorkerButtons(true);
        return;
    }
    // An ability's press ends here once it has used the charges; any other goes on to the HUD
    // buttons, which know no ability id.
    if (ActivateAbility(id))
        return;
    CMyButton* pressed = GetHudButton(id);
    switch (id) {
    case kToMenuButton: {
        Play("sounds/button_click");
        const bool tutorial = levelId_ == 0 && (profile_ == nullptr || !profile_->HasLevelResult(0));
        CDialogOpener::Get().ShowOptionsDialog(false, !tutorial);
        return;
    }
    case kYesButton:
    case kNoButton:
    case kSkipButton:
        Play("sounds/button_click");
        if (dialogs_.Get() == nullptr)
            return;
        if (id == kYesButton)
            dialogs_.Get()->AnswerYes();
        else if (id == kNoButton)
            dialogs_.Get()->AnswerNo();
        else
            dialogs_.Get()->Finish(true);
        return;
    case kAddWorkerButton:
        if (Opaque(pressed))
            PressAddWorker(pressed);
        return;
    case kRemoveWorkerButton:
        if (!Opaque(pressed) || desk_.GetSelectedObject() == nullptr)
            return;
        Play("sounds/button_click");
        desk_.GetSelectedObject()->RequestRelease(false);
        NoteButtonsUsed();
        UpdateWorkerButtons(true);
        return;
    case kUpgradeActionButton:
        if (desk_.GetSelectedObject() == nullptr)
            return;
        Play("sounds/button_click");
        desk_.EmptyActionHook(desk_.GetSelectedObject());
        UpdateWorkerButtons(true);
        return;
    case kBuyWorkerButton:
        if (!Opaque(pressed) || desk_.GetSelectedObject() == nullptr ||
            desk_.GetSelectedObject() != mainBuilding_ || hireRunning_)
            return;
        if (!CanPayAction(*desk_.GetSelectedObject(), kActionBuyWorker) || workerCount_ >= workerLimit_) {
            ShowActionRequirements(desk_.GetSelectedObject(), pressed);
            Play("sounds/not_enough_res");
            return;
        }
        Play("sounds/button_click");
        HideHintArrow();
        mainBuilding_->PayForAction(kActionBuyWorker);
        hireTimer_ = 0.0f;
        hireRunning_ = true;
        UpdateWorkerButtons(true);
        return;
    default:
        break;
    }
    const int action = GetActionIdOfButton(pressed);
    if (!IsTradeAction(action) || !Opaque(pressed) || desk_.GetSelectedObject() == nullptr)
        return;
    PressTrade(action, pressed);
}

bool CGameBoard::CanPayAction(CInteractionObj& object, int action) {
    return levelStock_.HasResources(object.GetActionCost(action), 0);
}

void CGameBoard::PressAddWorker(CMyButton* button) {
    CBuilding* building = AsBuilding(desk_.GetSelectedObject());
    if (building == nullptr) {
        HideActionButtons(true);
        return;
    }
    const CVector2 workPoint =
        building->workPoints.empty() ? building->position : building->workPoints.front();
    CPerson* worker = FindNearestFreeWorker(workPoint.x, workPoint.y);
    if (worker == nullptr) {
        Play("sounds/not_enough_res");
        ShowActionRequirements(building, button);
        return;
    }
    if (building->useWayPoints.empty())
        return;
    const int sent = building->IsLongConstruction() ? CountPersonsTargeting(building, true) : 0;
    CVector2 usePoint;
    CWayPoint* goal = ChooseOrderWayPoint(building, &usePoint, sent);
    CLevelOrderDesk::PersonErrand errand(worker, building, goal, usePoint);
    errand.startRadius = kWayPointRadius;
    errand.orderAction = kActionAddWorker;
    errand.sound = "sounds/worker_start_action/worker_start_action_0000";
    if (!desk_.SendPersonTo(errand))
        return;
    NoteButtonsUsed();
    UpdateWorkerButtons(true);
    // A tutorial page that asked for a worker here has been answered.
    EndAddWorkerTutorialPage(building);
}

void CGameBoard::NoteButtonsUsed() {
    if (!gSelectBuildingByMouseOver)
        desk_.NoteButtonsUsedOnSelection();
}

void CGameBoard::PressTrade(int action, CMyButton* button) {
    CVector2 usePoint;
    CWayPoint* wayPoint = ChooseOrderWayPoint(desk_.GetSelectedObject(), &usePoint, 0);
    if (wayPoint == nullptr) {
        if (!desk_.GetSelectedObject()->useWayPoints.empty() && mainBuilding_ != nullptr &&
            !mainBuilding_->useWayPoints.empty())
            desk_.ShowBlockedRoute(desk_.GetSelectedObject()->useWayPoints.front(),
                                   mainBuilding_->useWayPoints.front());
        return;
    }
    // The button may still be enabled for a stock a queued order has just taken: the price is
    // paid only when it can be, so the counters never go below zero.
    if (!desk_.GetSelectedObject()->IsActionAllowed(action) ||
        !CanPayAction(*desk_.GetSelectedObject(), action)) {
        ShowActionRequirements(desk_.GetSelectedObject(), button);
        Play("sounds/not_enough_res");
        return;
    }
    HideHintArrow();
    desk_.QueueOrder(desk_.GetSelectedObject(), action);
    desk_.GetSelectedObject()->PayForAction(action);
    desk_.GetSelectedObject()->SetPendingAction(action);
    NoteButtonsUsed();
    UpdateWorkerButtons(true);
    Play(maleHero_ ? "sounds/mh_male_start_action/mh_start_action_0000"
                   : "sounds/mh_start_action/mh_start_action_0000");
}

} // namespace Ruba
