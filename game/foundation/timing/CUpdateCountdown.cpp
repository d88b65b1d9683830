#include "game/foundation/timing/CUpdateCountdown.h"

#include <cmath>

#include "game/foundation/globals/GameGlobals.h"

void CUpdateCountdown::Set(float seconds) {
    if (!(seconds > 0.0f)) {
        updates_ = 0;
        return;
    }
    // A thousandth of an update of tolerance absorbs the float error of values like 1.2.
    const double updates = std::ceil(static_cast<double>(seconds) / static_cast<double>(gUpdateStep) - 1e-3);
    updates_ = updates >= kMaxUpdates ? kMaxUpdates : (updates < 1.0 ? 1 : static_cast<int>(updates));
}

float CUpdateCountdown::GetSeconds() const {
    return static_cast<float>(updates_) * gUpdateStep;
}
