#pragma once
// The step a purchase of a town building buys now: its build (for an obstacle, its clearing)
// while it is not built, else its next upgrade; the profile flag that marks the step bought and
// its price in stars. The click, the purchase and the price panel all ask the building for it.
#include <string>

struct CTownBuildingStep {
    bool upgrade = false;
    std::string flag;
    int cost = 0;
};
