#pragma once
// A value that pulses between a minimum and a maximum a given number of times: it rises at
// 3.5 units a second, holds 0.15 s at the top, falls at the same speed and holds 0.15 s at the
// bottom, once per pulse. Buildings, persons and resource producers use it for their
// highlight and attention effects and read the value as an alpha or a scale.
//
// One Update per step of its owner: a game update, or a drawn frame for a person's highlight,
// which only the drawing reads. A hold is timed as a float sum of the 0.01 s steps, which
// reaches 0.15 at the 16th update, so each end holds 16 updates.
class CValueOscillator {
public:
    // Value 0, rising, no pulses. With a minimum other than 0 the oscillator is active at once
    // and runs one rise and fall before it rests at the minimum.
    void Init(float maximum, float minimum);
    // Pulses remain, or the value is not yet back at the minimum.
    bool IsActive() const;
    // The pulses still to run; an oscillator at rest starts rising, a running one goes on.
    void SetPulseCount(int count);
    void Update();

    float GetValue() const { return value_; }
    int GetPulses() const { return pulses_; }
    // 1 rising, -1 falling, 0 at rest.
    int GetDirection() const { return direction_; }
    float GetHoldTimer() const { return holdTimer_; }
    float GetMaximum() const { return maximum_; }
    float GetMinimum() const { return minimum_; }

    static constexpr float kSpeed = 3.5f;        // units per second, both ways
    static constexpr float kHoldSeconds = 0.15f; // at each end

private:
    float value_ = 0.0f;
    int pulses_ = 0;
    float holdTimer_ = 0.0f;
    int direction_ = 1;
    float maximum_ = 0.0f;
    float minimum_ = 0.0f;
};
