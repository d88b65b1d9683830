#pragma once
// A stand-in for the level as its clock sees it (and for the player's profile and the HUD's
// medals): the level id, hard mode and profile flags the test sets, and a record, in order, of
// the sounds, medal drops and dialogs asked for.
#include <set>
#include <string>
#include <vector>

#include "game/level/goals/CClockMedals.h"
#include "game/level/goals/CLevelClockWorld.h"
#include "game/level/profile/CLevelProfile.h"

namespace testsupport {

class FakeLevelClockWorld : public CLevelClockWorld, public CLevelProfile, public CClockMedals {
public:
    int GetLevelId() override { return levelId; }
    bool IsHardMode() override { return hardMode; }
    void PlaySound(const std::string& name) override { calls.push_back("sound " + name); }
    void DropMedal(int index) override { calls.push_back("drop " + std::to_string(index)); }
    bool HasProfile() override { return hasProfile; }
    bool IsProfileFlagSet(const std::string& name) override { return flags.count(name) != 0; }
    void SetProfileFlag(const std::string& name) override {
        flags.insert(name);
        calls.push_back("flag " + name);
    }
    // The level marks the tutorial seen as it opens it.
    void ShowTutorialDialog(const std::string& file, const std::string& flag) override {
        SetProfileFlag(flag);
        calls.push_back("dialog " + file);
    }
    bool IsFirstPlay() override { return true; }
    void StoreLevelResult(int, int) override {}

    int levelId = 1;
    bool hardMode = true;
    bool hasProfile = true;
    std::set<std::string> flags;
    std::vector<std::string> calls;
};

} // namespace testsupport
