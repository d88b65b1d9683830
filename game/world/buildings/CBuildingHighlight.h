#pragma once
// How much a building is lit over its layout: it rises while the pointer is on it (the level's
// hovered object) and the building may be selected, up to 120/255, and falls otherwise; a
// pulse of a few swings calls the player's eye to it (the source of a resource the player
// lacks, a building a goal names). The layout and the attention icon are drawn with both.
#include "game/foundation/timing/CValueOscillator.h"

class CBuildingHighlight {
public:
    CBuildingHighlight();

    // One update of the pulse; hovered: the level's hovered object is the building.
    void Update(bool hovered);
    // The building went out: the level hovers only active buildings.
    void ClearHover() { hovered_ = false; }
    // One update of the level: it rises while hovered and shown (the building may be
    // selected in its state), else falls.
    void UpdateLevel(bool shown);
    void StartPulse(int swings) { pulse_.SetPulseCount(swings); }

    const CValueOscillator& GetPulse() const { return pulse_; }
    // The pointer is on the building (the level's hovered object).
    bool IsHovered() const { return hovered_; }
    // 0 .. 120/255.
    float GetLevel() const { return level_; }
    // The pulse and the level together, on the 0 .. 255 scale of a highlight alpha (above 255
    // while both are high: the drawing clamps it).
    float GetLight() const { return (pulse_.GetValue() + level_) * 255.0f; }

private:
    CValueOscillator pulse_;
    bool hovered_ = false;
    float level_ = 0.0f;
};
