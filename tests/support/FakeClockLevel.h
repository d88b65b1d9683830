#pragma once
// A stand-in for the level as its clock sees it: the stage (its sounds), the level's status
// (status.levelId), the player's profile, the HUD's medals and the once-per-player tutorials.
// Hard mode and profile flags are set by the test; the sounds, medal drops, flags and tutorials
// asked for are recorded in order.
#include <functional>
#include <set>
#include <string>

#include "game/level/goals/CClockMedals.h"
#include "game/level/profile/CLevelProfile.h"
#include "game/level/profile/CLevelTutorials.h"
#include "support/FakeLevelStatus.h"
#include "support/RecordingLevelStage.h"

namespace testsupport {

class FakeClockLevel : public RecordingLevelStage,
                       public CLevelProfile,
                       public CClockMedals,
                       public CLevelTutorials {
public:
    bool IsHardMode() override { return hardMode; }
    void DropMedal(int index) override { calls.push_back("drop " + std::to_string(index)); }
    bool HasProfile() override { return hasProfile; }
    bool IsProfileFlagSet(const std::string& name) override { return flags.count(name) != 0; }
    void SetProfileFlag(const std::string& name) override {
        flags.insert(name);
        calls.push_back("flag " + name);
    }
    // The tutorial opens at once and is marked seen as it opens.
    void QueueTutorial(const std::string& file, const std::string& flag, bool,
                       std::function<void(CGameDialog&)>) override {
        SetProfileFlag(flag);
        calls.push_back("dialog " + file);
    }
    bool IsFirstPlay() override { return true; }
    void StoreLevelResult(int, int) override {}

    FakeLevelStatus status; // its levelId is 1
    bool hardMode = true;
    bool hasProfile = true;
    std::set<std::string> flags;
};

} // namespace testsupport
