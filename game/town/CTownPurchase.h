#pragma once
// One bought step of a town building waiting in the town's build queue: the building, the
// profile flag the purchase set and the stars it took, so that a purchase the workers cannot
// carry out is undone and paid back exactly.
#include <string>

class CTownBuilding;

struct CTownPurchase {
    CTownBuilding* building = nullptr; // borrowed from the town
    std::string flag;                  // empty without a profile
    int paid = 0;
};
