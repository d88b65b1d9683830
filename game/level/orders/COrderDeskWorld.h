#pragma once
// What the level's order desk asks of the rest of the level beyond the parts it is handed:
// whether an order first asks for a route to the camp, the hero's sex, whether the pointer may
// pick at all, and the paid icons' flights over the HUD. The level board implements it.
#include <cstdint>
#include <vector>

#include "game/foundation/tuning/ResourceAmount.h"

class COrderDeskWorld {
public:
    virtual ~COrderDeskWorld() = default;

    // --- The level.
    // Whether an order to a hostile or a producer first asks for a route to the camp.
    virtual bool OrdersNeedRouteToCamp() = 0;
    virtual bool IsHeroMale() = 0;
    // A dialog of the application is open, the board is leaving or the input is locked: the
    // pointer picks nothing.
    virtual bool IsPickingLocked() = 0;

    // --- The flying icons of a resource concentration's payment.
    virtual bool IsFlyingIconActive(uint64_t flight) = 0;
    // One icon per paid resource flies from the resource panel to (x, y); their flight numbers.
    virtual std::vector<uint64_t> LaunchPaidIcons(const ResourceAmount& paid, float x, float y) = 0;
};
