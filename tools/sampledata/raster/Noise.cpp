/*
 * Turns integer coordinates and a seed into repeatable pseudo-random values. Fbm layers
 * ValueNoise, which blends four lattice corners hashed by Hash2; these functions keep no state.
 * Random stands apart: each draw advances its own state, so the order of draws decides the
 * results.
 */
#include "sampledata/raster/Noise.h"

#include <cmath>

namespace sampledata {

uint32_t Hash(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

uint32_t Hash2(int x, int y, uint32_t seed) {
    return Hash(static_cast<uint32_t>(x) * 0x9E3779B1U ^ Hash(static_cast<uint32_t>(y) * 0x85EBCA77U ^ seed));
}

float ValueNoise(float x, float y, uint32_t seed) {
    const float fx = std::floor(x), fy = std::floor(y);
    const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    float tx = x - fx, ty = y - fy;
    // Smoothstep weights have zero slope at 0 and 1, so neighbouring cells meet without a crease;
    // 0.25 becomes 0.15625.
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    auto v = [&](int dx, int dy) {
        return static_cast<float>(Hash2(ix + dx, iy + dy, seed) & 0xFFFFFF) / 16777215.0f;
    };
    const float a = v(0, 0) + (v(1, 0) - v(0, 0)) * tx;
    const float b = v(0, 1) + (v(1, 1) - v(0, 1)) * tx;
    return a + (b - a) * ty;
}

float Fbm(float x, float y, uint32_t seed, int octaves, float lacunarity, float gain) {
    float sum = 0, amplitude = 0.5f, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += ValueNoise(x, y, seed + static_cast<uint32_t>(i) * 1013U) * amplitude;
        norm += amplitude;
        x *= lacunarity;
        y *= lacunarity;
        amplitude *= gain;
    }
    // Dividing by the summed amplitudes keeps the range at 0..1; octaves must be at least 1, or
    // this is 0/0.
    return sum / norm;
}

uint64_t Random::Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

float Random::Unit() {
    // Keeps the top 24 bits, which a float holds exactly, so the largest result is
    // 16777215/16777216.
    return static_cast<float>(Next() >> 40) / 16777216.0f;
}

int Random::Int(int lo, int hiInclusive) {
    const uint64_t span = static_cast<uint64_t>(hiInclusive - lo + 1);
    return lo + static_cast<int>(Next() % span);
}

} // namespace sampledata
