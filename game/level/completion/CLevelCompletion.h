#pragma once
// The end of a won level: the completion sequence that starts once every goal is done (sound,
// silence, items gone, the win after the level's pause), the win with its stars kept in the
// profile and the result dialog, the medals that fly into it as stars, and the fireworks over
// it. What it needs of the rest of the level it asks of its world.
//
// The win is shown once per board: it may be asked for by the sequence itself and by the end
// of an in-game dialog in the same or a later update, and each request after the first would
// otherwise store the result and open the result dialog again.
class CCompletionWorld;
class CLevelProfile;

class CLevelCompletion {
public:
    // world and profile outlive the completion.
    CLevelCompletion(CCompletionWorld& world, CLevelProfile& profile);
    CLevelCompletion(const CLevelCompletion&) = delete;
    CLevelCompletion& operator=(const CLevelCompletion&) = delete;

    // One update of the completion sequence once every goal is done: its start and the
    // fireworks after the win. Nothing while an in-game dialog is open.
    void Update();
    // The goals report all done: the hint arrow goes (the sequence runs from the next update).
    void OnAllGoalsDone();
    // Shows the win once: hostiles leave, the stars are stored in the profile, the result
    // dialog opens after delay seconds and the medals left fly into it as stars.
    void ShowLevelWin(float delay);
    // The tutorial level ended under the placeholder profile, which is being asked for a name:
    // the win follows once no game dialog is open any more.
    void ShowWinAfterNaming() { winAwaitsNaming_ = true; }
    bool IsWinShown() const { return winShown_; }

private:
    void FireVolley();
    void StartStarFlights(float delay);

    CCompletionWorld& world_;
    CLevelProfile& profile_;
    bool completionStarted_ = false;
    bool winShown_ = false;
    bool winAwaitsNaming_ = false;
    float completionTimer_ = 0.0f;
    float fireworksTimer_ = 0.0f;
    int volleyCount_ = 0;
    float volleyInterval_ = 0.7f;
};
