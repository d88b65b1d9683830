#pragma once
// The level run's own state as the world objects read it (the status role): the level id read
// from the level file's name, whether the player's first click has started the play, the
// abilities' speed factors and hard mode as the profile sets it. It holds the active profile
// (taken when the level is made; may be null): its flags, whether the level was won before, the
// level's result and the hero's sex. The goals, the win and the sheriff are asked of their own
// components.
#include <string>

#include "game/level/profile/CLevelProfile.h"
#include "game/world/roles/CLevelStatus.h"

class CUserProfile;

class CLevelState : public CLevelStatus, public CLevelProfile {
public:
    // Takes the active profile.
    CLevelState();
    CLevelState(const CLevelState&) = delete;
    CLevelState& operator=(const CLevelState&) = delete;

    // The number after the last underscore of the file name without its extension ("level_7.xml"
    // is level 7; malformed text is 0).
    void ReadLevelId(const std::string& file);
    // Hard mode follows the profile's setting now.
    void RefreshHardMode();
    void SetStarted(bool started) { started_ = started; }
    // The abilities' multipliers of running and of all work.
    void SetSpeedFactors(float run, float work);

    // The profile's flag "male" is "yes" (false without a profile).
    bool IsProfileMale() const;
    // The hero is a man once the level's set-up has read the profile's flag (a missing profile
    // keeps the default).
    void ReadHeroSex() {
        if (IsProfileMale())
            maleHero_ = true;
    }

    // CLevelStatus, read by the level's own components too.
    int GetLevelId() override { return levelId_; }
    bool IsStarted() override { return started_; }
    bool HasMaleHero() override { return maleHero_; }

    // CLevelProfile.
    bool HasProfile() override { return profile_ != nullptr; }
    bool IsProfileFlagSet(const std::string& name) override;
    void SetProfileFlag(const std::string& name) override;
    bool IsHardMode() override { return hardMode_; }
    bool IsFirstPlay() override;
    void StoreLevelResult(int levelId, int stars) override;

private:
    // CLevelStatus.
    float GetWorkSpeedFactor() override { return workSpeedFactor_; }
    float GetFastRunMultiplier() override { return runSpeedFactor_; }
    float GetFastWorkMultiplier() override { return workSpeedFactor_; }
    bool IsCheatFastWork() override;

    CUserProfile* profile_ = nullptr; // the active profile at construction; may be null
    int levelId_ = 0;
    bool started_ = false;
    float workSpeedFactor_ = 1.0f;
    float runSpeedFactor_ = 1.0f;
    bool hardMode_ = false;
    bool maleHero_ = false;
};
