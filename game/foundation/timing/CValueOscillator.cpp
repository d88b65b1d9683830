/*
 * Moves a value up and down between two limits, one step per Update, for as many pulses as were
 * asked for. direction_ selects the phase, and holdTimer_ serves both ends, so it is zeroed when a
 * hold completes.
 */
#include "game/foundation/timing/CValueOscillator.h"

#include "game/foundation/globals/GameGlobals.h"

void CValueOscillator::Init(float maximum, float minimum) {
    value_ = 0.0f;
    pulses_ = 0;
    holdTimer_ = 0.0f;
    direction_ = 1;
    maximum_ = maximum;
    minimum_ = minimum;
}

bool CValueOscillator::IsActive() const {
    // The exact comparison works because Update assigns minimum_ itself when the value reaches it.
    return pulses_ > 0 || value_ != minimum_;
}

void CValueOscillator::SetPulseCount(int count) {
    // Read before pulses_ changes, since a new count would by itself make the oscillator active.
    const bool wasActive = IsActive();
    pulses_ = count;
    if (!wasActive)
        direction_ = 1;
}

void CValueOscillator::Update() {
    if (!IsActive())
        return;
    if (direction_ > 0) {
        value_ += kSpeed * gUpdateStep;
        if (value_ >= maximum_) {
            // Each held update steps past the top again and is set back here.
            value_ = maximum_;
            holdTimer_ += gUpdateStep;
            if (holdTimer_ >= kHoldSeconds) {
                direction_ = -1;
                holdTimer_ = 0.0f;
            }
        }
    } else if (direction_ < 0) {
        value_ -= kSpeed * gUpdateStep;
        if (value_ <= minimum_) {
            value_ = minimum_;
            holdTimer_ += gUpdateStep;
            if (holdTimer_ >= kHoldSeconds) {
                holdTimer_ = 0.0f;
                // The current pulse is counted off only after the bottom hold, so IsActive stays
                // true while that hold runs.
                if (--pulses_ > 0) {
                    direction_ = 1;
                } else {
                    pulses_ = 0;
                    direction_ = 0;
                }
            }
        }
    }
}
