#pragma once
// How much a building is lit over its layout: it rises while the building is highlighted (the
// pointer is on it, or has only just left it while it stays selected) and may be selected, up
// to 120/255, and falls otherwise; a pulse of a few swings calls the player's eye to it (the
// source of a resource the player lacks, a building a goal names). The layout and the attention
// icon are drawn with both.
#include "game/foundation/timing/CValueOscillator.h"

class CBuildingHighlight {
public:
    CBuildingHighlight();

    // One update of the pulse and of the highlight flag.
    void Update(bool highlighted);
    // The building went out: the level hovers only active buildings.
    void ClearHighlight() { highlighted_ = false; }
    // One update of the level: it rises while highlighted and shown (the building may be
    // selected in its state), else falls.
    void UpdateLevel(bool shown);
    void StartPulse(int swings) { pulse_.SetPulseCount(swings); }

    const CValueOscillator& GetPulse() const { return pulse_; }
    // The pointer is on the building (the level's hovered object), or it is the selection the
    // pointer has only just left (see CBuilding::UpdateFrame).
    bool IsHighlighted() const { return highlighted_; }
    // 0 .. 120/255.
    float GetLevel() const { return level_; }
    // The pulse and the level together, on the 0 .. 255 scale of a highlight alpha (above 255
    // while both are high: the drawing clamps it).
    float GetLight() const { return (pulse_.GetValue() + level_) * 255.0f; }

private:
    CValueOscillator pulse_;
    bool highlighted_ = false;
    float level_ = 0.0f;
};
