#pragma once
// The state of the level run that world objects and the level's components read: which level,
// whether play has started, the hero's sex, the speed of work and running and the cheat that ends
// work at once (the goals, the win and the sheriff are asked of their owners: CLevelProgress,
// CLevelWin, CWorldSheriff). The level's state implements it.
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
};
