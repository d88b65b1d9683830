#pragma once
// A stand-in for the level as its abilities see it (and for the player's profile, the HUD's
// buttons and the supply plane): profile flags and hover times the test sets, and a record, in
// order, of the sounds, flags, tutorials and plane calls asked for.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/level/abilities/CAbilityButtonHover.h"
#include "game/level/abilities/CAbilityWorld.h"
#include "game/level/abilities/CSupplyPlaneCall.h"
#include "game/level/profile/CLevelProfile.h"

namespace testsupport {

class FakeAbilityWorld : public CAbilityWorld,
                         public CLevelProfile,
                         public CAbilityButtonHover,
                         public CSupplyPlaneCall {
public:
    void PlaySound(const std::string& name) override { calls.push_back("sound " + name); }
    bool HasProfile() override { return hasProfile; }
    bool IsProfileFlagSet(const std::string& name) override { return flags.count(name) != 0; }
    bool IsHardMode() override { return false; }
    void SetProfileFlag(const std::string& name) override {
        flags.insert(name);
        calls.push_back("flag " + name);
    }
    // The level marks the tutorial seen as it opens it.
    void StartAbilityTutorial(const std::string& file, const std::string& flag, int buttonId) override {
        SetProfileFlag(flag);
        calls.push_back("tutorial " + file + " " + std::to_string(buttonId));
    }
    void Launch() override { calls.push_back("plane"); }
    bool IsFirstPlay() override { return true; }
    void StoreLevelResult(int, int) override {}
    float GetAbilityHoverTime(int buttonId) override {
        auto found = hoverTimes.find(buttonId);
        return found == hoverTimes.end() ? 0.0f : found->second;
    }

    bool hasProfile = true;
    std::set<std::string> flags;
    std::map<int, float> hoverTimes;
    std::vector<std::string> calls;
};

} // namespace testsupport
