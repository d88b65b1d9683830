#pragma once
// What the abilities ask of the level: sounds, the one-time tutorials remembered in the
// player's profile, the supply plane called by drop_resources, and how long the pointer has
// rested on an ability's button. The level board implements it.
#include <string>

class CAbilityWorld {
public:
    virtual ~CAbilityWorld() = default;

    // Plays a sound by name (volume 100, at most 2 at once).
    virtual void PlaySound(const std::string& name) = 0;
    // A player profile is active, and whether its flag is "yes".
    virtual bool HasProfile() = 0;
    virtual bool IsProfileFlagSet(const std::string& name) = 0;
    // Sets the profile's flag to "yes" and saves the profiles.
    virtual void SetProfileFlag(const std::string& name) = 0;
    // Opens the tutorial dialog of the file at once; when its first page has an arrow, the
    // arrow is moved across to the middle of the button with that id.
    virtual void StartAbilityTutorial(const std::string& file, int buttonId) = 0;
    // The supply plane starts a flight at once, and this flight drops its parcel.
    virtual void CallSupplyPlane() = 0;
    // Seconds the pointer has rested on the button with that id (0 when it is elsewhere).
    virtual float GetAbilityHoverTime(int buttonId) = 0;
};
