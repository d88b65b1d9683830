#pragma once
// The sounds the level's buildings start (a selected building's greeting, work and build
// sounds), played through the game's sound player: once, at full volume, at most two at once.
#include <string>

#include "game/world/buildings/CBuildingEffects.h"

class CLevelBuildingEffects : public CBuildingEffects {
public:
    void PlaySound(const std::string& name) override;
};
