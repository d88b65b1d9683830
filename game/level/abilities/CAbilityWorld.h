#pragma once
// What the abilities ask of the level: sounds, their one-time tutorials (whether one was shown
// lives in the player's profile, asked of CLevelProfile), the supply plane called by
// drop_resources, and how long the pointer has rested on an ability's button. The level board
// implements it.
#include <string>

class CAbilityWorld {
public:
    virtual ~CAbilityWorld() = default;

    // Plays a sound by name (volume 100, at most 2 at once).
    virtual void PlaySound(const std::string& name) = 0;
    // Opens the tutorial dialog of the file at once; when its first page has an arrow, the
    // arrow is moved across to the middle of the button with that id.
    virtual void StartAbilityTutorial(const std::string& file, int buttonId) = 0;
    // The supply plane starts a flight at once, and this flight drops its parcel.
    virtual void CallSupplyPlane() = 0;
    // Seconds the pointer has rested on the button with that id (0 when it is elsewhere).
    virtual float GetAbilityHoverTime(int buttonId) = 0;
};
