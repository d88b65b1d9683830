#pragma once
// The role of a board that takes the town's purchases: the town board. The application passes
// a bought town building on to it only while it is the current board
// (CBoardSwitcher::NotifyTownBuildingChange).
#include <string>

class CTownBuildingChanges {
public:
    virtual ~CTownBuildingChanges() = default;

    // A purchase of the building of that name was accepted (upgrade: its next upgrade, else its
    // build or clearing). 1 when the board recorded the purchase, else 0.
    virtual int OnBuildingBuilt(const std::string& name, bool upgrade) = 0;
};
