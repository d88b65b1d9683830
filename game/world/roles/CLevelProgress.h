#pragma once
// The level's goals as world objects move them on: a recount after something happened, and
// whether every goal is done. The level's goals implement it.
class CLevelProgress {
public:
    virtual ~CLevelProgress() = default;

    // Recounts the open goals (every one for onlyIndex -1, else only that 0-based goal),
    // completes those that are met, starts their dialogs and flags the level's completion; (x, y)
    // is where the event happened ((-1, -1): nowhere). Nothing is counted before the goals are
    // read. World objects pass (x, y, false, -1).
    virtual void RecountGoals(float x, float y, bool finishAll, int onlyIndex) = 0;
    // Every goal of the level is done.
    virtual bool AreAllGoalsDone() const = 0;
};
