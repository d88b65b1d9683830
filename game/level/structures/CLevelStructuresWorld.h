#pragma once
// What the level's buildings and producers ask of the rest of the level: what their maker needs,
// and whether the pointer rests on an action button (a highlighted building then shows no
// panels). The level board implements it.
#include "game/level/structures/CStructureMakerWorld.h"

class CLevelStructuresWorld : public CStructureMakerWorld {
public:
    // The pointer is on one of the action buttons.
    virtual bool IsMouseOverActionButton() = 0;
};
