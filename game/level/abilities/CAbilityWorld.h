#pragma once
// What the abilities ask of the level: sounds and their one-time tutorials (whether one was
// shown lives in the player's profile, asked of CLevelProfile). The level board implements it.
#include <string>

class CAbilityWorld {
public:
    virtual ~CAbilityWorld() = default;

    // Plays a sound by name (volume 100, at most 2 at once).
    virtual void PlaySound(const std::string& name) = 0;
    // Opens the tutorial dialog of the file at once; when its first page has an arrow, the
    // arrow is moved across to the middle of the button with that id.
    virtual void StartAbilityTutorial(const std::string& file, int buttonId) = 0;
};
