#include "game/foundation/timing/CUpdateCountdown.h"

#include <cmath>

#include "game/foundation/globals/GameGlobals.h"

int CUpdateCountdown::UpdatesFor(float seconds) {
    if (!(seconds > 0.0f))
        return 0;
    // Times the whole number of updates a second holds, not divided by the float step, whose
    // own error would add an update to long times; a thousandth of an update of tolerance
    // absorbs the float error of values like 1.2.
    const double perSecond = std::round(1.0 / static_cast<double>(gUpdateStep));
    const double updates = std::ceil(static_cast<double>(seconds) * perSecond - 1e-3);
    return updates >= kMaxUpdates ? kMaxUpdates : (updates < 1.0 ? 1 : static_cast<int>(updates));
}

float CUpdateCountdown::GetSeconds() const {
    return static_cast<float>(updates_) * gUpdateStep;
}
