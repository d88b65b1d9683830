#pragma once
// One ability a level offers, with the state of its button: charging (disabled, the charge
// rising), charged (enabled, the charge held at 0) and running (disabled, the run time falling).
//
// The charge and the run time are float seconds moved by the update step and compared as they
// stand, so an ability is charged and ends in the update where the float sum gets there.
#include <string>

enum class AbilityKind { FastRun, FastWork, FastRes, FrozeTime, DropResources };

struct GameAbility {
    std::string name;
    AbilityKind kind = AbilityKind::FastRes;
    int availableLevel = 100;
    float chargeTime = 60.0f; // seconds to charge
    float chargeTimer = 0.0f; // charge collected, seconds
    float workTime = 10.0f;   // seconds the ability runs
    float runTimer = 0.0f;    // time left while running, seconds
    float maxFactor = 2.0f;   // speed factor reached by fast_run and fast_work
    bool active = false;
    int order = 0; // the settings index until the button is placed, then kPlacedOrder
    bool endWarned = false;
    int buttonId = 0;
    bool charged = false; // the button is enabled
    float tooltipAlpha = 0.0f;
    int tooltipText = -1; // game text id; -1 for none

    static constexpr int kPlacedOrder = 100;
};
