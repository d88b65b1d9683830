#pragma once
// What the abilities ask of the level: sounds and their one-time tutorials (whether one was
// shown lives in the player's profile, asked of CLevelProfile). The level board implements it.
#include <string>

class CAbilityWorld {
public:
    virtual ~CAbilityWorld() = default;

    // Plays a sound by name (volume 100, at most 2 at once).
    virtual void PlaySound(const std::string& name) = 0;
    // The tutorial dialog of the file, shown once per player: it opens once no other in-game
    // dialog is open, and the profile flag is set as it opens; when its first page has an
    // arrow, the arrow is moved across to the middle of the button with that id.
    virtual void StartAbilityTutorial(const std::string& file, const std::string& flag, int buttonId) = 0;
};
