/*
 * Serves the level's run state from public fields, with defaults for a started level 1 that is
 * neither completed nor won. Reads leave no trace; the two operations that change something are
 * logged by name in calls. Setting the sheriff's presence also updates the field that later reads
 * return, whereas a goal recount is only recorded.
 */
#pragma once
// A stand-in for the level's run state: answers the test sets, and a record of the sheriff
// changes and the goal recounts asked for.
#include <string>
#include <vector>

#include "game/world/roles/CLevelStatus.h"

namespace testsupport {

class FakeLevelStatus : public CLevelStatus {
public:
    struct TaskUpdate {
        float x = 0.0f;
        float y = 0.0f;
        bool finishAll = false;
        int onlyIndex = 0;
    };

    int GetLevelId() override { return levelId; }
    bool IsStarted() override { return started; }
    bool HasMaleHero() override { return maleHero; }
    float GetWorkSpeedFactor() override { return workSpeedFactor; }
    float GetFastRunMultiplier() override { return fastRunMultiplier; }
    float GetFastWorkMultiplier() override { return fastWorkMultiplier; }
    bool IsCheatFastWork() override { return cheatFastWork; }
    bool IsSheriffPresent() override { return sheriffPresent; }
    void SetSheriffPresent(bool present) override {
        calls.push_back("SetSheriffPresent");
        // The log holds just the name, so after several changes only the last value can be seen
        // here.
        sheriffPresent = present;
    }
    void UpdateTaskProgress(float x, float y, bool finishAll, int onlyIndex) override {
        calls.push_back("UpdateTaskProgress");
        // Both lists grow together: the second "UpdateTaskProgress" in calls belongs to
        // taskUpdates[1]. Even with finishAll true, levelCompleted stays as the test set it.
        taskUpdates.push_back(TaskUpdate{x, y, finishAll, onlyIndex});
    }
    bool IsLevelCompleted() override { return levelCompleted; }
    bool IsLevelWinShown() override { return levelWinShown; }

    int levelId = 1;
    bool started = true;
    bool maleHero = false;
    float workSpeedFactor = 1.0f;
    float fastRunMultiplier = 1.0f;
    float fastWorkMultiplier = 1.0f;
    bool cheatFastWork = false;
    bool sheriffPresent = false;
    // Independent of levelWinShown; setting one does not change the other.
    bool levelCompleted = false;
    bool levelWinShown = false;

    std::vector<std::string> calls; // the operations that change something, in order
    std::vector<TaskUpdate> taskUpdates;
};

} // namespace testsupport
