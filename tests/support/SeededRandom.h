#pragma once
// A stand-in for the recorded random generator, installed while it lives: answers within the
// bounds asked for and the same for the same seed on every machine, so that tests and
// benchmarks of walking people see the same walks.
#include <cstdint>

#include "game/foundation/recording/CRandomSource.h"

namespace testsupport {

class SeededRandom : public CRandomSource {
public:
    explicit SeededRandom(uint32_t seed) : state_(seed), previous_(CRandomSource::Install(this)) {}
    ~SeededRandom() override { CRandomSource::Install(previous_); }
    SeededRandom(const SeededRandom&) = delete;
    SeededRandom& operator=(const SeededRandom&) = delete;

    int RecordedRandomInt(int bound) override {
        return bound > 0 ? static_cast<int>(Next() % static_cast<uint32_t>(bound)) : 0;
    }
    float RecordedRandomFloat(float bound) override {
        return static_cast<float>(Next() % 10000u) / 10000.0f * bound;
    }

private:
    uint32_t Next() {
        state_ = state_ * 1664525u + 1013904223u;
        return state_ >> 8;
    }
    uint32_t state_;
    CRandomSource* previous_;
};

} // namespace testsupport
