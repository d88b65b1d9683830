#pragma once
// What the hard-mode clock reads of the level and asks of it: the level id and hard mode,
// sounds, and the one-time tutorial about a lost medal (whether it was
// shown lives in the player's profile, asked of CLevelProfile). The level board implements it.
#include <string>

class CLevelClockWorld {
public:
    virtual ~CLevelClockWorld() = default;

    virtual int GetLevelId() = 0;
    // The profile's hard-mode setting as the board holds it now.
    virtual bool IsHardMode() = 0;
    // Plays a sound by name (volume 100, at most 2 at once).
    virtual void PlaySound(const std::string& name) = 0;
    // The tutorial of this file, shown once per player with only the skip button: it opens
    // once no other in-game dialog is open, and the profile flag is set as it opens.
    virtual void ShowTutorialDialog(const std::string& file, const std::string& flag) = 0;
};
