/*
 * Holds one producer kind's times, yield and display values as a plain record; by default it gives
 * 10 of a resource whose name is still empty.
 */
#pragma once
// One resource producer kind of the game tuning ("resource_producers_settings").
#include <string>

#include "game/foundation/geometry/CVector2.h"

struct CResourceProducerSettings {
    float interactionTime = 10.0f;
    float chargeTime = 10.0f;
    std::string resourceName;
    int resourceCount = 10;
    int spawnResourceBatchCount = 1;
    std::string interactionAnimName;
    std::u16string drawName;
    int chargeAfterNUsings = 1;
    bool canBeRobberTarget = false;
    CVector2 spawnResourceShift{0.0f, 0.0f};
    int cursorType = 4; // pointer
};
