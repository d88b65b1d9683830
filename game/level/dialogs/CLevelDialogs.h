#pragma once
// The level's in-game dialogs and tutorial hints: the dialog slot (the open dialog and the
// ones waiting for their delay), the level file's start dialog opened by the first click, the
// tutorial pages the world's objects end or prolong, the tutorials shown once per player
// (queued so that none opens over another dialog), the robber tutorial shown when a robber
// first comes on screen, the "click to start" hint and the tutorial's hint arrow over
// something to order while the player idles. It is the owner its dialogs ask what they need of
// the level (CLevelDialogOwner). The component reads the level's state, its hint rules, the HUD
// and action buttons, the selection and the order queue, the persons, the buildings, the goals
// and the objects to order from the parts that own them (CLevelDialogs::Level), asks the win of
// CDialogWinRequests, and the board's size and scene of the stage (CLevelStage). The hint
// pictures live in the scene's list; the component only points at them.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/math/IntRect.h"
#include "game/level/actions/CActionTutorial.h"
#include "game/level/dialogs/CDialogOrderQueue.h"
#include "game/level/dialogs/CScriptDialogs.h"
#include "game/level/profile/CLevelTutorials.h"
#include "game/screens/gamedialog/CGameDialogSlot.h"
#include "game/screens/gamedialog/CLevelDialogOwner.h"

class CBuilding;
class CDialogWinRequests;
class CGameDialog;
class CLevelActionButtons;
class CLevelGoals;
class CLevelHintRules;
class CLevelHud;
class CLevelPopulation;
class CLevelProfile;
class CLevelRouteMeasures;
class CLevelStage;
class CLevelStatus;
class CLevelStructures;
class CSceneBoard;
class CInteractionObj;
class CXmlNode;

namespace Ruba {
class CDrawableObject;
} // namespace Ruba

class CLevelDialogs : public CScriptDialogs,
                      public CLevelDialogOwner,
                      public CActionTutorial,
                      public CLevelTutorials {
public:
    // The parts of the level the dialogs and hints read and ask.
    struct Level {
        CLevelStatus& status;          // whether the level has started or is won
        CLevelHintRules& rules;        // what the level's own content says of its hints
        CDialogWinRequests& win;       // the win a dialog's end shows
        CLevelHud& hud;                // the skip, yes and no buttons handed to a dialog
        CDialogOrderQueue& desk;       // the order queue the hint arrow waits for, the selection
        CLevelPopulation& population;  // the robber of the robber tutorial, the idle persons
        CLevelRouteMeasures& measures; // what the hint arrow and a dialog point at
        CLevelStructures& structures;  // the buildings a dialog points at
        CLevelActionButtons& actions;  // the action buttons a dialog points at
        CLevelGoals& goals;            // the goals a dialog enables
        CSceneBoard& scene;            // the scene objects a dialog brings back
    };

    // Everything handed outlives the dialogs, which are the owner of every dialog made here.
    CLevelDialogs(CLevelStage& stage, CLevelProfile& profile, Level level);
    ~CLevelDialogs() override;
    CLevelDialogs(const CLevelDialogs&) = delete;
    CLevelDialogs& operator=(const CLevelDialogs&) = delete;

    // --- The dialog slot.
    // The slot itself answers for the open dialog (null without one), the waiting ones and
    // their closing.
    CGameDialogSlot& Slot() { return slot_; }
    const CGameDialogSlot& Slot() const { return slot_; }
    // With a delay of 0 or less the dialog opens at once and is returned; else null.
    CGameDialog* StartDialog(const std::string& file, float delay) override;
    // Opens the dialog at once, its first page's arrow (when it has one) moved to (x, y).
    CGameDialog* StartDialogPointingAt(const std::string& file, float x, float y) override;
    // Opens the dialog of the file now with the skip button only (no yes and no buttons).
    CGameDialog* OpenSkipOnlyDialog(const std::string& file);
    // The delayed dialogs count down, and one that is due opens. A step of its own, early in
    // the level's update: a dialog due now is open before the robber tutorial looks for a
    // free slot, and the countdown runs while the options dialog holds the rest still.
    void UpdateDelayedDialogs();
    // One update of the open dialog and what follows its end; then the start dialog that
    // waited for it.
    void UpdateOpenDialog();
    // The open dialog's end actions run as for an end without a skip; it goes in a later
    // update.
    void FinishOpenDialog();

    // --- What the world's objects ask of the open dialog.
    // CWorldDialogs: the open page lets the persons go on; true without a dialog.
    bool IsDialogPageDone() override;
    void EndWolfTutorialPage() override;
    void EndAddWorkerTutorialPage(CBuilding* building) override;
    void ProlongWolfTutorial() override;
    void ProlongAddWorkerTutorial(CBuilding* building) override;

    // --- The start dialog: read from the level file's root, opened by the first click.
    void ReadStartDialog(const CXmlNode& root);
    // The level's first click: the start hint fades out and the start dialog opens, or waits
    // for the end of a dialog a start script opened.
    void OnFirstClick();
    // The start dialog's file; empty when the level has none for this profile.
    const std::string& GetStartDialog() const { return startDialog_; }
    bool IsStartDialogWaiting() const { return startDialogWaiting_; }

    // --- Tutorials shown once per player.
    // The tutorial of the file opens once no dialog is open and those asked for before it have
    // been shown, one after another: opened over another dialog, one of them would go unread.
    // Its profile flag is set as it opens (a tutorial that never opened stays unseen), so one
    // asked for again while it waits is not queued twice. withAnswerButtons: it gets the yes and
    // no buttons as well as the skip button. aim, when given, is called with the dialog as it
    // opens (to point its arrow). Once the level is complete no tutorial opens any more.
    void QueueTutorial(const std::string& file, const std::string& flag, bool withAnswerButtons,
                       std::function<void(CGameDialog&)> aim = {}) override;

    // --- Tutorials and hints.
    // The start hint is made (hidden) in the middle of the screen's width.
    void MakeStartHint();
    // After the level's start scripts: the robber tutorial only for a profile that has not
    // seen it, and the hint arrow on the tutorial level's first play.
    void SetUpTutorials();
    // The robber tutorial opens once a robber has come well on screen, with the robber
    // standing still under its arrow.
    void UpdateRobberTutorial();
    // The hint arrow shows over something the player can order once the player has idled a
    // while in the started level.
    void UpdateHintArrow();
    // The idle time starts again, and on the tutorial level's first play a shown hint arrow
    // fades out.
    void HideHintArrow() override;
    void HideStartHint() override;
    Ruba::CDrawableObject* MakeHintArrow() override;
    void SetHintTimer(float seconds) override { hintTimer_ = seconds; }

    Ruba::CDrawableObject* GetStartHint() const { return startHint_; }
    Ruba::CDrawableObject* GetHintArrow() const { return hintArrow_; }
    bool IsHintArrowMode() const { return hintArrowMode_; }
    float GetHintTimer() const { return hintTimer_; }
    bool IsRobberTutorialPending() const { return robberTutorialPending_; }

private:
    // CScriptDialogs: the open dialog and the hint arrow, as the scripts ask for them.
    CGameDialog* GetOpenDialog() override { return slot_.Get(); }
    Ruba::CDrawableObject* GetLevelHintArrow() override { return hintArrow_; }

    // --- CLevelDialogOwner: what the open dialog asks of the level.
    bool IsCurrentBoard() override;
    CInteractionObj* FindOrderableObject(const std::string& kind, int order) override;
    CInteractionObj* FindBuildingOfType(const std::string& type) override;
    bool GetActionButtonCenter(int action, float& x, float& y) override;
    void ClearSelection() override;
    void ActivateTask(int id, bool layOut) override;
    void WakeActiveRobber() override;
    void ReviveSceneObject(const std::string& name) override;

    // The dialogs are handed the skip, yes and no buttons as they are now.
    void RefreshDialogButtons();
    std::unique_ptr<CGameDialog> MakeDialog(const std::string& file);
    void OnOpenDialogEnded();
    void OpenStartDialog();
    void OpenNextTutorial();

    struct QueuedTutorial {
        std::string file;
        std::string flag;
        bool withAnswerButtons = false;
        std::function<void(CGameDialog&)> aim;
    };

    CLevelStage& stage_;
    CLevelProfile& profile_;
    Level level_;
    std::string startDialog_;
    bool startDialogWaiting_ = false;
    bool eternalDialog_ = false;
    bool robberTutorialPending_ = true;
    bool hintArrowMode_ = false;
    float hintTimer_ = 0.0f;
    std::vector<QueuedTutorial> tutorials_;
    Ruba::CDrawableObject* startHint_ = nullptr; // owned by the scene's list
    Ruba::CDrawableObject* hintArrow_ = nullptr; // owned by the scene's list
    // Declared last so that it goes first: a dialog's last actions still find the rest here.
    CGameDialogSlot slot_;
};
