#pragma once
// What the level's goals read of the level and ask of it: the buildings in file order, the
// counters they count beyond the resources (asked of CResourceTally), and the dialogs, sounds,
// highlights and effects a finished or clicked goal sets off. The level board implements it.
#include <memory>
#include <string>

#include "game/level/goals/CGoalBuilding.h"
#include "game/level/goals/CGoalEffect.h"

class CGoalWorld {
public:
    virtual ~CGoalWorld() = default;

    virtual int GetLevelId() = 0;
    // The board's width in logical pixels; entries wrap before width - 80.
    virtual int GetBoardWidth() = 0;

    // Buildings in the level file's order.
    virtual int GetBuildingCount() = 0;
    virtual CGoalBuilding GetBuilding(int index) = 0;
    // Bears whose way point exists and is not blocked (they can be reached and fed).
    virtual int CountReachableBears() = 0;
    virtual int GetWorkerCount() = 0;
    // Cut-off workers that have rejoined the camp.
    virtual int GetFreedWorkerCount() = 0;

    // Starts the in-game dialog file delay seconds from now.
    virtual void StartGoalDialog(const std::string& file, float delay) = 0;
    // Plays a sound by name (volume 100, at most 2 at once).
    virtual void PlaySound(const std::string& name) = 0;
    // The completion effect, placed at (x, y) and flying to (toX, toY) along an arc; null when
    // none can be made (the goal then goes straight to its crossing line).
    virtual std::unique_ptr<CGoalEffect> SpawnCompletionEffect(float x, float y, float toX, float toY) = 0;
    // Every goal is done: called exactly once per level.
    virtual void OnAllGoalsDone() = 0;

    // What a click on an entry highlights: a building's pulse (by its index), every source of
    // a resource, and the workers cut off from the camp.
    virtual void PulseBuilding(int index, int swings) = 0;
    virtual void HighlightResourceSources(const std::string& name) = 0;
    virtual void PulseCutOffWorkers(int swings) = 0;
};
