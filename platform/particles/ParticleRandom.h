#pragma once
// The private random generator of one particle stream: a 32-bit permuted congruential
// generator. Integer arithmetic only, so every machine draws the same numbers from the same
// seed; it can also skip ahead over any number of draws at once, which lets an emitter pass
// over particles that would already be dead without drawing their values one by one.
#include <cstdint>

namespace Platform::Particles {

class ParticleRandom {
public:
    ParticleRandom() { seed(0, 0); }
    ParticleRandom(uint64_t seedValue, uint64_t stream) { seed(seedValue, stream); }

    void seed(uint64_t seedValue, uint64_t stream) {
        state_ = 0;
        increment_ = (stream << 1) | 1u;
        next();
        state_ += seedValue;
        next();
    }

    uint32_t next() {
        const uint64_t old = state_;
        state_ = old * kMultiplier + increment_;
        const uint32_t shifted = static_cast<uint32_t>(((old >> 18) ^ old) >> 27);
        const uint32_t rotation = static_cast<uint32_t>(old >> 59);
        return (shifted >> rotation) | (shifted << ((32u - rotation) & 31u));
    }

    // A float in [0, 1) with 24 bits of the draw.
    float unit() { return static_cast<float>(next() >> 8) * (1.0f / 16777216.0f); }
    // A float in [-1, 1).
    float signedUnit() { return unit() * 2.0f - 1.0f; }

    // Moves past count draws as if they had been made.
    void skip(uint64_t count) {
        uint64_t multiplier = 1, plus = 0;
        uint64_t stepMultiplier = kMultiplier, stepPlus = increment_;
        while (count > 0) {
            if (count & 1u) {
                multiplier *= stepMultiplier;
                plus = plus * stepMultiplier + stepPlus;
            }
            stepPlus = (stepMultiplier + 1) * stepPlus;
            stepMultiplier *= stepMultiplier;
            count >>= 1;
        }
        state_ = multiplier * state_ + plus;
    }

    bool operator==(const ParticleRandom& other) const {
        return state_ == other.state_ && increment_ == other.increment_;
    }

private:
    static constexpr uint64_t kMultiplier = 6364136223846793005ull;
    uint64_t state_ = 0;
    uint64_t increment_ = 1;
};

} // namespace Platform::Particles
