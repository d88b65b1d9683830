#pragma once
// One ability of the level board ("abilities"); the cleared fields are the run-time state of
// its button.
#include <string>

struct CAbilitySettings {
    std::string name;
    int availableLevel = 100;
    float chargeTime = 60.0f;
    float chargeProgress = 0.0f;
    float workTime = 10.0f;
    float workProgress = 0.0f;
    float maxMultValue = 2.0f;
    bool running = false;
    int index = 0; // position in gAbilities
    bool charged = false;
};
