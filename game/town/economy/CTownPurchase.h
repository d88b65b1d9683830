#pragma once
// One bought step of a town building waiting in the town's build queue: the building, the
// profile that paid and the profile flag the purchase set.
#include <string>

class CTownBuilding;
class CUserProfile;

struct CTownPurchase {
    CTownBuilding* building = nullptr; // borrowed from the town
    // The profile active at the purchase (null without one). Only compared with the active
    // profile, never followed: the profile may have been deleted since.
    const CUserProfile* payer = nullptr;
    std::string flag; // empty without a profile
};
