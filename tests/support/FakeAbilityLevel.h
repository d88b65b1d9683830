#pragma once
// A stand-in for the level as its abilities see it: the stage (its sounds), the player's
// profile, the once-per-player tutorials, the HUD's ability buttons and the supply plane.
// Profile flags and hover times are set by the test; the sounds, flags, tutorials (with the
// button their arrow was pointed at) and plane calls asked for are recorded in order.
#include <functional>
#include <map>
#include <set>
#include <string>

#include "game/level/abilities/CAbilityButtonHover.h"
#include "game/level/abilities/CSupplyPlaneCall.h"
#include "game/level/profile/CLevelProfile.h"
#include "game/level/profile/CLevelTutorials.h"
#include "game/screens/gamedialog/CGameDialog.h"
#include "support/FakeGameDialogOwner.h"
#include "support/RecordingLevelStage.h"

namespace testsupport {

class FakeAbilityLevel : public RecordingLevelStage,
                         public CLevelProfile,
                         public CLevelTutorials,
                         public CAbilityButtonHover,
                         public CSupplyPlaneCall {
public:
    bool HasProfile() override { return hasProfile; }
    bool IsProfileFlagSet(const std::string& name) override { return flags.count(name) != 0; }
    bool IsHardMode() override { return false; }
    void SetProfileFlag(const std::string& name) override {
        flags.insert(name);
        calls.push_back("flag " + name);
    }
    // The tutorial opens at once and is marked seen as it opens; its aim is run on a dialog
    // without pages, so that the button its arrow is pointed at is recorded with it.
    void QueueTutorial(const std::string& file, const std::string& flag, bool,
                       std::function<void(CGameDialog&)> aim) override {
        SetProfileFlag(flag);
        std::string call = "tutorial " + file;
        if (aim) {
            arrowButton = -1;
            CGameDialog dialog(nullptr, file, dialogOwner, nullptr, false);
            aim(dialog);
            call += " " + std::to_string(arrowButton);
        }
        calls.push_back(call);
    }
    void PointArrowAtAbilityButton(CGameDialog*, int buttonId) const override { arrowButton = buttonId; }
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

private:
    FakeGameDialogOwner dialogOwner;
    mutable int arrowButton = -1;
};

} // namespace testsupport
