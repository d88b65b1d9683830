#include "game/town/buildings/CTownPathPoint.h"

#include "framework/math/Random.h"

std::string CTownPathPoint::PickDialog() const {
    if (activeDialogs.empty())
        return std::string();
    if (activeDialogs.size() == 1)
        return activeDialogs[0];
    // The framework generator's next value, not a recorded one; the draw leaves out the last
    // name of the list.
    const int count = static_cast<int>(activeDialogs.size()) - 1;
    return activeDialogs[static_cast<size_t>(RandomBelow(count))];
}
