#pragma once
// The end of a won level: the completion sequence that starts once every goal is done (sound,
// silence, items gone, the win after the level's pause), the win with its stars kept in the
// profile and the result dialog, the medals that fly into it as stars, and the fireworks over
// it. It reads the level's state, dialogs, content, resource items and persons from the parts
// that own them (CLevelCompletion::Level), the stars of the hard-mode clock, and the board's
// music, sounds, emitters and width of the stage.
//
// The win is shown once per board: it may be asked for by the sequence itself and by the end
// of an in-game dialog in the same or a later update, and each request after the first would
// otherwise store the result and open the result dialog again.
#include <string>

#include "game/level/dialogs/CDialogWinRequests.h"
#include "game/world/roles/CLevelWin.h"

class CLevelClock;
class CLevelDialogs;
class CLevelHud;
class CLevelPopulation;
class CLevelProfile;
class CLevelProgress;
class CLevelScriptRunner;
class CLevelStage;
class CLevelStatus;
class CLevelStock;
namespace Ruba {
class CBoardMusic;
} // namespace Ruba

class CLevelCompletion : public CDialogWinRequests, public CLevelWin {
public:
    // The parts of the level the end reads and asks.
    struct Level {
        CLevelStatus& status;         // the level id
        CLevelProgress& progress;     // whether every goal is done
        CLevelDialogs& dialogs;       // the open and waiting dialogs, the closing one, the hint arrow
        CLevelScriptRunner& scripts;  // the level's own pause and closing dialog
        CLevelStock& stock;           // the lying resource items
        CLevelPopulation& population; // the hostiles that leave
        CLevelHud& hud;               // the medals that turn into stars
        Ruba::CBoardMusic& music;     // the level's tracks, dropped as the win begins
    };

    // Everything handed outlives the completion. The hard-mode clock is handed once it is made
    // (UseClock).
    CLevelCompletion(CLevelStage& stage, CLevelProfile& profile, Level level);
    CLevelCompletion(const CLevelCompletion&) = delete;
    CLevelCompletion& operator=(const CLevelCompletion&) = delete;

    // The clock whose stars a win keeps (3 without one).
    void UseClock(CLevelClock& clock) { clock_ = &clock; }

    // One update of the completion sequence once every goal is done: its start and the
    // fireworks after the win. Nothing while an in-game dialog is open.
    void Update();
    // Shows the win once: hostiles leave, the stars are stored in the profile, the result
    // dialog opens after delay seconds and the medals left fly into it as stars.
    void ShowLevelWin(float delay) override;
    // The tutorial level ended under the placeholder profile, which is being asked for a name:
    // the win follows once no game dialog is open any more.
    void ShowWinAfterNaming() override { winAwaitsNaming_ = true; }
    bool EndLeadsToWin(const std::string& endedFile) override;
    // CLevelWin.
    bool IsWinShown() const override { return winShown_; }

private:
    void FireVolley();
    void StartStarFlights(float delay);

    CLevelStage& stage_;
    CLevelProfile& profile_;
    Level level_;
    CLevelClock* clock_ = nullptr; // borrowed
    bool completionStarted_ = false;
    bool winShown_ = false;
    bool winAwaitsNaming_ = false;
    // The level's closing dialog was opened, and it has run to its end.
    bool closingOpened_ = false;
    bool closingEnded_ = false;
    float completionTimer_ = 0.0f;
    float fireworksTimer_ = 0.0f;
    int volleyCount_ = 0;
    float volleyInterval_ = 0.7f;
};
