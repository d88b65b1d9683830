/*
 * Holds one person kind's speeds, times and drawing offsets as plain values, whose defaults stand
 * until something assigns them.
 */
#pragma once
// One person kind of the game tuning ("person_settings").
#include <string>

#include "game/foundation/geometry/CVector2.h"

struct CPersonSettings {
    float runSpeed = 1.0f;
    float walkSpeed = 1.0f;
    float frameRate = 15.0f;
    float stayTime = 1.5f;
    float drawScale = 1.0f;
    float interactionWithHeroTime = 10.0f;
    int drawShiftY = 12;
    CVector2 progressPanelShift{0.0f, 60.0f};
    CVector2 attentionIconAddShift{0.0f, 0.0f};
    std::u16string drawName;
};
