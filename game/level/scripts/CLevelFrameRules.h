#pragma once
// The level's rules for scene objects that set something off at a frame of their animation,
// in a table keyed by image path and frame: the coal mine's mechanism drops coal at frame 22 of
// its work animation (plain and upgraded).
#include "game/world/roles/CSceneFrameRules.h"

class CLevelFrameRules : public CSceneFrameRules {
public:
    void OnFrameReached(Ruba::CDrawableObject& object, int frame) override;
};
