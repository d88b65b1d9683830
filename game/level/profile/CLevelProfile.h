#pragma once
// What the level reads of the player's profile and remembers in it: whether a profile is
// active, its flags (the one-time tutorials and hints), its hard-mode setting, whether this level
// is played the first time, and the stars a won level keeps. The level's state, which holds the active
// profile, implements it.
#include <string>

class CLevelProfile {
public:
    virtual ~CLevelProfile() = default;

    virtual bool HasProfile() = 0;
    // The active profile's flag is "yes" (false without a profile).
    virtual bool IsProfileFlagSet(const std::string& name) = 0;
    // Sets the profile's flag to "yes" and saves the profiles (nothing without a profile).
    virtual void SetProfileFlag(const std::string& name) = 0;
    // The profile's hard-mode setting as the level holds it now.
    virtual bool IsHardMode() = 0;
    // No active profile, or one without a result for this level.
    virtual bool IsFirstPlay() = 0;
    // The profile (when there is one) keeps the level's stars.
    virtual void StoreLevelResult(int levelId, int stars) = 0;
};
