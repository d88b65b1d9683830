#pragma once
// The framework's Mersenne Twister (MT19937) with a 31-bit output: the tempered value with
// its top bit cleared.
#include <cstdint>

class RandomGenerator {
public:
    RandomGenerator() { Seed(4357); }

    // A seed of 0 means 4357.
    void Seed(uint32_t seed);
    int Next();
    // Next() modulo n; 0 for n = 0 (the value is drawn all the same).
    uint32_t NextBelow(uint32_t n);
    // x times Next() / 2147483647, so x itself can come out.
    float NextFloat(float x);

private:
    void Regenerate();

    uint32_t state_[624];
    int index_ = 624;
};

// The one process-wide generator, seeded with 4357 before the program starts.
extern RandomGenerator gRandom;
