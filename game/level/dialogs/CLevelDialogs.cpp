#include "game/level/dialogs/CLevelDialogs.h"

#include "game/foundation/dialogs/CDialogHost.h"
#include "game/foundation/dialogs/CDialogOpener.h"
#include "game/foundation/globals/GameGlobals.h"
#include "game/foundation/settings/CScreenInfo.h"
#include "game/foundation/xml/XmlAttributes.h"
#include "game/level/actions/CLevelActionButtons.h"
#include "game/level/dialogs/CDialogWinRequests.h"
#include "game/level/dialogs/CLevelHintRules.h"
#include "game/level/goals/CLevelGoals.h"
#include "game/level/hud/CLevelHud.h"
#include "game/level/population/CLevelPopulation.h"
#include "game/level/profile/CLevelProfile.h"
#include "game/level/routes/CLevelRouteMeasures.h"
#include "game/level/stage/CLevelStage.h"
#include "game/level/structures/CLevelStructures.h"
#include "game/screens/gamedialog/CGameDialog.h"
#include "game/screens/widgets/CMyButton.h"
#include "game/world/animation/AnimationFiles.h"
#include "game/world/buildings/CBuilding.h"
#include "game/world/objects/CDrawableObject.h"
#include "game/world/objects/CSceneBoard.h"
#include "game/world/persons/CPerson.h"
#include "game/world/roles/CLevelStatus.h"

namespace {

constexpr int kDialogsLevelResultDialog = 0;
// HUD button ids of the dialog's buttons.
constexpr int kSkipButtonId = 12;
constexpr int kYesButtonId = 16;
constexpr int kNoButtonId = 17;
// The wolf tutorial page stays 5 s longer once the hero has scared a wolf off.
constexpr float kWolfTutorialProlongSeconds = 5.0f;
// Once the worker it asked for has arrived, the add-worker page stays this long.
constexpr float kAddWorkerTutorialProlongSeconds = 5.0f;

constexpr const char* kRobberTutorial = "data/game_dialogs/tutorial_robber.xml";
constexpr const char* kRobberTutorialFlag = "was_robber_tutorial";
// A robber this close to the screen's edge has not come into view yet.
constexpr float kRobberTutorialMargin = 50.0f;
// The tutorial's arrow points down at the robber from this far above it.
constexpr float kRobberArrowRise = 120.0f;

// The start hint stands this far down the screen; it leaves with the first click and comes
// back with the end of a dialog the level opened before it.
constexpr float kStartHintY = 384.0f;
constexpr float kStartHintFadeStep = 2.5f;
constexpr float kStartHintLife = 3.0f;

constexpr float kHintArrowFadeInStep = 4.0f;
constexpr float kHintArrowFadeOutStep = 4.0f;
constexpr float kHintIdleSeconds = 3.5f;
// Where the hint arrow stands from the object it points at.
constexpr float kArrowAbove = -90.0f;
constexpr const char* kHintArrowImage = "images/dialogs/arrow_tutorial";
constexpr const char* kHintArrowAnimation = "data/animations/tutorial_arrow.anm";

} // namespace

CLevelDialogs::CLevelDialogs(CLevelStage& stage, CLevelProfile& profile, Level level)
    : stage_(stage), profile_(profile), level_(level), slot_(*this, false) {}

CLevelDialogs::~CLevelDialogs() = default;

// --- The dialog slot.

void CLevelDialogs::RefreshDialogButtons() {
    // The buttons are made with the HUD, which may come after the first dialog is asked for;
    // a dialog copes with any of them missing.
    slot_.SetButtons(level_.hud.GetHudButton(kSkipButtonId), level_.hud.GetHudButton(kYesButtonId),
                     level_.hud.GetHudButton(kNoButtonId));
}

std::unique_ptr<CGameDialog> CLevelDialogs::MakeDialog(const std::string& file) {
    return std::make_unique<CGameDialog>(file, *this, level_.hud.GetHudButton(kSkipButtonId), false);
}

CGameDialog* CLevelDialogs::StartDialog(const std::string& file, float delay) {
    RefreshDialogButtons();
    return slot_.Start(file, delay);
}

CGameDialog* CLevelDialogs::StartDialogPointingAt(const std::string& file, float x, float y) {
    CGameDialog* dialog = StartDialog(file, 0.0f);
    if (dialog != nullptr && dialog->GetPageCount() > 0) {
        CGameDialogPage& first = dialog->GetPage(0);
        if (first.arrow)
            first.arrow->SetPosition(x, y);
    }
    return dialog;
}

CGameDialog* CLevelDialogs::OpenSkipOnlyDialog(const std::string& file) {
    return slot_.Adopt(MakeDialog(file));
}

void CLevelDialogs::UpdateDelayedDialogs() {
    RefreshDialogButtons();
    slot_.UpdateDelayed();
}

void CLevelDialogs::UpdateOpenDialog() {
    RefreshDialogButtons();
    if (slot_.UpdateOpen())
        OnOpenDialogEnded();
    if (startDialogWaiting_ && slot_.Get() == nullptr)
        OpenStartDialog();
    OpenNextTutorial();
}

void CLevelDialogs::OnOpenDialogEnded() {
    // The win never comes over the level's closing words, nor before them.
    if (level_.goals.AreAllGoalsDone() && !level_.win.EndLeadsToWin(slot_.GetEndedFile()))
        return;
    CDialogHost* host = CDialogOpener::Get().GetDialogHost();
    if (level_.rules.NamesProfileBeforeWin() && level_.goals.AreAllGoalsDone()) {
        // The automatically made placeholder profile is named first; any other wins at once.
        if (profile_.IsProfileFlagSet("tech_user")) {
            CDialogOpener::Get().ShowCreateUserDialog(1);
            level_.win.ShowWinAfterNaming();
        } else
            level_.win.ShowLevelWin(2.0f);
    } else if (level_.rules.ShowsStartHintAfterDialog() && !level_.status.IsStarted()) {
        if (startHint_ != nullptr)
            startHint_->Fade().StartIn(kStartHintFadeStep, 0.0f, true);
    } else if ((host == nullptr || host->GetDialog(kDialogsLevelResultDialog) == nullptr) &&
               level_.goals.AreAllGoalsDone()) {
        level_.win.ShowLevelWin(4.0f);
    }
}

void CLevelDialogs::FinishOpenDialog() {
    if (CGameDialog* dialog = slot_.Get())
        dialog->Finish(false);
}

// --- What the world's objects ask of the open dialog.

bool CLevelDialogs::IsDialogPageDone() {
    const CGameDialog* dialog = slot_.Get();
    return dialog == nullptr || dialog->AllowsPersonsUpdate();
}

void CLevelDialogs::EndWolfTutorialPage() {
    if (CGameDialog* dialog = slot_.Get())
        dialog->OnHeroActsOnWolf();
}

void CLevelDialogs::EndAddWorkerTutorialPage(CBuilding* building) {
    if (CGameDialog* dialog = slot_.Get())
        dialog->OnWorkerAdded(building);
}

void CLevelDialogs::ProlongWolfTutorial() {
    CGameDialog* dialog = slot_.Get();
    CGameDialogPage* page = dialog != nullptr ? dialog->GetCurrentPage() : nullptr;
    if (page != nullptr && page->specialMarker == "tutorial_wolf")
        page->duration += kWolfTutorialProlongSeconds;
}

void CLevelDialogs::ProlongAddWorkerTutorial(CBuilding* building) {
    if (CGameDialog* dialog = slot_.Get())
        dialog->ProlongAddWorkerPage(building, kAddWorkerTutorialProlongSeconds);
}

// --- The start dialog.

void CLevelDialogs::ReadStartDialog(const CXmlNode& root) {
    eternalDialog_ = GetBoolAttribute(&root, "eternal_dialog");
    // The start dialog only for a profile that has not won the level yet, or always when the
    // file says so.
    const std::string dialog = GetStringAttribute(&root, "dialog");
    if (!dialog.empty() && IsInsideDataFolder(dialog) && profile_.HasProfile() &&
        (eternalDialog_ || profile_.IsFirstPlay()))
        startDialog_ = dialog;
}

void CLevelDialogs::OnFirstClick() {
    if (startHint_ != nullptr) {
        startHint_->Fade().StartOut(kStartHintFadeStep, 0.0f);
        startHint_->SetLifeTime(kStartHintLife);
    }
    // A dialog a start script opened is not cut short: the start dialog waits for its end.
    if (!startDialog_.empty()) {
        if (slot_.Get() == nullptr)
            OpenStartDialog();
        else
            startDialogWaiting_ = true;
    }
}

void CLevelDialogs::OpenStartDialog() {
    startDialogWaiting_ = false;
    // Unlike the dialogs the level starts later, the start dialog asks nothing: it gets the
    // skip button only.
    OpenSkipOnlyDialog(startDialog_);
}

// --- Tutorials shown once per player.

void CLevelDialogs::QueueTutorial(const std::string& file, const std::string& flag, bool withAnswerButtons,
                                  std::function<void(CGameDialog&)> aim) {
    if (flag.empty() || profile_.IsProfileFlagSet(flag) || level_.goals.AreAllGoalsDone())
        return;
    for (const QueuedTutorial& queued : tutorials_)
        if (queued.flag == flag)
            return;
    tutorials_.push_back(QueuedTutorial{file, flag, withAnswerButtons, std::move(aim)});
    OpenNextTutorial();
}

void CLevelDialogs::OpenNextTutorial() {
    // After the win a tutorial would only stand between the player and the level's end.
    if (level_.goals.AreAllGoalsDone())
        tutorials_.clear();
    while (!tutorials_.empty() && slot_.Get() == nullptr && !startDialogWaiting_) {
        QueuedTutorial next = std::move(tutorials_.front());
        tutorials_.erase(tutorials_.begin());
        if (profile_.IsProfileFlagSet(next.flag))
            continue;
        profile_.SetProfileFlag(next.flag);
        CGameDialog* dialog =
            next.withAnswerButtons ? StartDialog(next.file, 0.0f) : OpenSkipOnlyDialog(next.file);
        if (dialog != nullptr && next.aim)
            next.aim(*dialog);
        // One at a time: the next waits for this one's end.
        return;
    }
}

// --- Tutorials and hints.

void CLevelDialogs::MakeStartHint() {
    const float width = static_cast<float>(CScreenInfo::Get().GetWidth());
    startHint_ = stage_.MakeSceneObject(
        "images/hud/click_to_start", "data/animations/levels/click_to_start.anm", width / 2.0f, kStartHintY);
    startHint_->SetHidden(true);
}

void CLevelDialogs::SetUpTutorials() {
    if (profile_.IsProfileFlagSet(kRobberTutorialFlag))
        robberTutorialPending_ = false;
    if (level_.rules.HasTutorialHintArrow() && profile_.IsFirstPlay()) {
        hintArrowMode_ = true;
        if (hintArrow_ == nullptr) {
            hintArrow_ = stage_.MakeSceneObject(kHintArrowImage, kHintArrowAnimation, 0.0f, 0.0f);
            hintArrow_->SetHidden(true);
            hintArrow_->SetAlpha(0.0f);
        }
    }
}

void CLevelDialogs::UpdateRobberTutorial() {
    if (!robberTutorialPending_ || slot_.Get() != nullptr)
        return;
    CPerson* robber = level_.population.FindActiveRobber(true);
    if (robber == nullptr)
        return;
    const CVector2 at = robber->GetPosition();
    const float right = static_cast<float>(stage_.GetBoardWidth()) - kRobberTutorialMargin;
    const float bottom = static_cast<float>(stage_.GetBoardHeight()) - kRobberTutorialMargin;
    if (at.x < kRobberTutorialMargin || at.x >= right || at.y < kRobberTutorialMargin || at.y >= bottom)
        return;
    robber->StandStill(true);
    robberTutorialPending_ = false;
    profile_.SetProfileFlag(kRobberTutorialFlag);
    CGameDialog* dialog = OpenSkipOnlyDialog(kRobberTutorial);
    if (dialog != nullptr && dialog->GetPageCount() > 0) {
        CGameDialogPage& first = dialog->GetPage(0);
        if (first.arrow)
            first.arrow->SetPosition(at.x, at.y - kRobberArrowRise);
    }
}

void CLevelDialogs::UpdateHintArrow() {
    if (!hintArrowMode_ || level_.goals.AreAllGoalsDone() || hintArrow_ == nullptr)
        return;
    if (slot_.Get() != nullptr || level_.desk.HasQueuedOrders()) {
        hintTimer_ = 0.0f;
        return;
    }
    if (!level_.status.IsStarted())
        return;
    if (hintArrow_->GetAlpha() == 0.0f && level_.population.AreAllPersonsIdle()) {
        hintTimer_ += gUpdateStep;
        if (hintTimer_ > kHintIdleSeconds) {
            CInteractionObj* object = nullptr;
            const CVector2 at = level_.measures.FindOrderableObject("", &object, false);
            if (at.x != 0.0f || at.y != 0.0f) {
                hintArrow_->Revive();
                hintArrow_->SetPosition(at.x, at.y + kArrowAbove);
                hintArrow_->Fade().StartIn(kHintArrowFadeInStep, 0.0f, true);
            } else {
                hintTimer_ *= 0.5f; // nothing to point at: look again sooner
            }
        }
        return;
    }
    hintTimer_ = 0.0f;
}

void CLevelDialogs::HideHintArrow() {
    hintTimer_ = 0.0f;
    if (!level_.rules.HasTutorialHintArrow() || !profile_.IsFirstPlay())
        return;
    if (hintArrow_ != nullptr && hintArrow_->GetAlpha() != 0.0f && !hintArrow_->Fade().IsFadingOut())
        hintArrow_->Fade().StartOut(kHintArrowFadeOutStep, 0.0f);
}

void CLevelDialogs::HideStartHint() {
    if (startHint_ != nullptr)
        startHint_->SetAlpha(0.0f);
}

Ruba::CDrawableObject* CLevelDialogs::MakeHintArrow() {
    hintArrow_ = stage_.MakeSceneObject(kHintArrowImage, kHintArrowAnimation, 0.0f, 0.0f);
    return hintArrow_;
}

// --- What the dialog asks of the level.

bool CLevelDialogs::IsCurrentBoard() {
    return stage_.IsBoardOnScreen();
}

CInteractionObj* CLevelDialogs::FindOrderableObject(const std::string& kind, int order) {
    CInteractionObj* object = nullptr;
    level_.measures.FindOrderableObject(kind, &object, order != 0);
    return object;
}

CInteractionObj* CLevelDialogs::FindBuildingOfType(const std::string& type) {
    return level_.structures.FindBuildingByType(type);
}

bool CLevelDialogs::GetActionButtonCenter(int action, float& x, float& y) {
    const Ruba::CMyButton* button = level_.actions.GetActionButton(action);
    if (button == nullptr || !button->IsVisible())
        return false;
    const CVector2 center = level_.actions.GetActionButtonCenter(action);
    x = center.x;
    y = center.y;
    return true;
}

void CLevelDialogs::ClearSelection() {
    level_.desk.ClearSelection(nullptr);
}

void CLevelDialogs::ActivateTask(int id, bool layOut) {
    level_.goals.ActivateTask(id, true, layOut);
}

void CLevelDialogs::WakeActiveRobber() {
    // The robber stood still while the player read about it: it takes up its raid at once.
    if (CPerson* robber = level_.population.FindActiveRobber(false))
        robber->WakeRobber();
}

void CLevelDialogs::ReviveSceneObject(const std::string& name) {
    if (Ruba::CDrawableObject* object = level_.scene.FindDrawableByName(name))
        object->Revive();
}
