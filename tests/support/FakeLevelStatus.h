#pragma once
// A stand-in for the level's run state: answers the test sets.
#include "game/world/roles/CLevelStatus.h"

namespace testsupport {

class FakeLevelStatus : public CLevelStatus {
public:
    int GetLevelId() override { return levelId; }
    bool IsStarted() override { return started; }
    bool HasMaleHero() override { return maleHero; }
    float GetWorkSpeedFactor() override { return workSpeedFactor; }
    float GetFastRunMultiplier() override { return fastRunMultiplier; }
    float GetFastWorkMultiplier() override { return fastWorkMultiplier; }
    bool IsCheatFastWork() override { return cheatFastWork; }

    int levelId = 1;
    bool started = true;
    bool maleHero = false;
    float workSpeedFactor = 1.0f;
    float fastRunMultiplier = 1.0f;
    float fastWorkMultiplier = 1.0f;
    bool cheatFastWork = false;
};

} // namespace testsupport
