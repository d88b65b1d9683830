#pragma once
// Deterministic noise for textures (clouds, grass, wood grain, paper) and a small seeded
// generator for scattering things: the same seed gives the same picture on every machine.
#include <cstdint>

namespace sampledata {

// A 32-bit integer hash (well mixed).
uint32_t Hash(uint32_t x);
uint32_t Hash2(int x, int y, uint32_t seed);
// Smooth value noise in 0..1 on a unit lattice.
float ValueNoise(float x, float y, uint32_t seed);
// Fractal sum of octaves, in 0..1.
float Fbm(float x, float y, uint32_t seed, int octaves = 5, float lacunarity = 2.0f, float gain = 0.5f);

// A small deterministic generator (splitmix64). Draw each value in a statement of its own (or in
// a braced list, which runs left to right): the arguments of one call, or the two sides of an
// operator, are evaluated in an order each compiler chooses, and two compilers would draw
// different pictures from the same seed.
class Random {
public:
    explicit Random(uint64_t seed) : state_(seed) {}
    uint64_t Next();
    // In [0, 1).
    float Unit();
    float Range(float lo, float hi) { return lo + (hi - lo) * Unit(); }
    int Int(int lo, int hiInclusive);

private:
    uint64_t state_;
};

} // namespace sampledata
