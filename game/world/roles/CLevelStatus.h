#pragma once
// The state of the level run that world objects and the level's components read: which level,
// whether play has started, the hero's sex, the speed of work and running, the cheat that ends
// work at once, the sheriff, and the goals and the win. The level's state implements it.
class CLevelStatus {
public:
    virtual ~CLevelStatus() = default;

    virtual int GetLevelId() = 0;
    // Set by the player's first click on the level.
    virtual bool IsStarted() = 0;
    // The hero is a man (his sounds), as the profile says once the level is set up.
    virtual bool HasMaleHero() = 0;
    // The multiplier of all work (1 at the start; the fast_work ability raises it).
    virtual float GetWorkSpeedFactor() = 0;
    // The fast_run and fast_work multipliers: 1 normally, moving towards the abilities' most
    // while they run.
    virtual float GetFastRunMultiplier() = 0;
    virtual float GetFastWorkMultiplier() = 0;
    // The cheat key's fast work: work and the hero's actions on hostiles end at once.
    virtual bool IsCheatFastWork() = 0;
    // A sheriff is on the level.
    virtual bool IsSheriffPresent() = 0;
    virtual void SetSheriffPresent(bool present) = 0;
    // Recounts the open goals, completes those that are met, starts their dialogs and flags
    // the level's completion; (x, y) is where the event happened ((-1, -1): nowhere). World
    // objects pass (x, y, false, -1).
    virtual void UpdateTaskProgress(float x, float y, bool finishAll, int onlyIndex) = 0;
    // Every goal of the level is done.
    virtual bool IsLevelCompleted() = 0;
    // The level-win display has started.
    virtual bool IsLevelWinShown() = 0;
};
