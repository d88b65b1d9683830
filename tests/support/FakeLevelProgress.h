#pragma once
// A stand-in for the level's goals as world objects move them on: whether all are done is a
// field the test sets; every recount asked for is recorded.
#include <vector>

#include "game/world/roles/CLevelProgress.h"

namespace testsupport {

class FakeLevelProgress : public CLevelProgress {
public:
    struct Recount {
        float x = 0.0f;
        float y = 0.0f;
        bool finishAll = false;
        int onlyIndex = 0;
    };

    void RecountGoals(float x, float y, bool finishAll, int onlyIndex) override {
        recounts.push_back(Recount{x, y, finishAll, onlyIndex});
    }
    bool AreAllGoalsDone() const override { return allGoalsDone; }

    bool allGoalsDone = false;
    std::vector<Recount> recounts;
};

} // namespace testsupport
