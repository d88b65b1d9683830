#pragma once
// Where the level's stock shows a change of a stock: the HUD floats the amount up with the
// resource's cost icon.
#include <string>

class CFloatingAmounts {
public:
    virtual ~CFloatingAmounts() = default;

    // A rising "+n" or "-n" with the resource's cost icon, delay seconds from now; nothing for an
    // unknown resource.
    virtual void ShowResourceChangeText(float x, float y, int amount, const std::string& resourceName,
                                        float delay) = 0;
};
