/*
 * Update stores the highlight flag that UpdateLevel then reads to ramp the level.
 */
#include "game/world/buildings/CBuildingHighlight.h"
#include "game/foundation/globals/GameGlobals.h"

#include <algorithm>

namespace {} // namespace

CBuildingHighlight::CBuildingHighlight() {
    pulse_.Init(0.3f, 0.0f);
}

void CBuildingHighlight::Update(bool highlighted) {
    pulse_.Update();
    highlighted_ = highlighted;
}

void CBuildingHighlight::UpdateLevel(bool shown) {
    constexpr float kTop = 120.0f / 255.0f;
    // At 2.5 per second the full rise to about 0.47 takes roughly 0.19 s.
    constexpr float kStep = 2.5f * gUpdateStep;
    const bool up = highlighted_ && shown;
    level_ = up ? std::min(kTop, level_ + kStep) : std::max(0.0f, level_ - kStep);
}
