/*
 * Produces a repeatable number sequence from 624 state words. Seed fills the state and marks it
 * used up, Next regenerates the whole block when it runs out and then tempers one word per call,
 * and the bounded and float draws each consume one Next, so every draw shifts those after it.
 */
#include "framework/math/RandomGenerator.h"

namespace {
constexpr int kN = 624;
constexpr int kM = 397;
constexpr uint32_t kMatrixA = 0x9908b0dfu;
constexpr uint32_t kUpperMask = 0x80000000u;
constexpr uint32_t kLowerMask = 0x7fffffffu;
} // namespace

void RandomGenerator::Seed(uint32_t seed) {
    if (seed == 0)
        seed = 4357;
    state_[0] = seed;
    // Relies on unsigned arithmetic wrapping modulo 2^32.
    for (int i = 1; i < kN; ++i)
        state_[i] = 1812433253u * (state_[i - 1] ^ (state_[i - 1] >> 30)) + static_cast<uint32_t>(i);
    // Forces Regenerate before the first draw, so raw seed words are never handed out.
    index_ = kN;
}

void RandomGenerator::Regenerate() {
    for (int i = 0; i < kN; ++i) {
        uint32_t y = (state_[i] & kUpperMask) | (state_[(i + 1) % kN] & kLowerMask);
        // Updating in place and in ascending order matters: from i = 227 on, (i + kM) % kN reaches
        // words already renewed in this pass.
        state_[i] = state_[(i + kM) % kN] ^ (y >> 1) ^ ((y & 1u) ? kMatrixA : 0u);
    }
    index_ = 0;
}

int RandomGenerator::Next() {
    if (index_ >= kN)
        Regenerate();
    uint32_t y = state_[index_++];
    y ^= y >> 11;
    y ^= (y << 7) & 0x9d2c5680u;
    y ^= (y << 15) & 0xefc60000u;
    y ^= y >> 18;
    // Clearing the top bit keeps the int non-negative.
    return static_cast<int>(y & 0x7fffffffu);
}

uint32_t RandomGenerator::NextBelow(uint32_t n) {
    // A draw below nothing gives 0; the value is still drawn so that the sequence stays the
    // same as with a valid bound.
    const uint32_t value = static_cast<uint32_t>(Next());
    return n == 0 ? 0u : value % n;
}

float RandomGenerator::NextFloat(float x) {
    long double value = static_cast<long double>(x) * (static_cast<long double>(Next()) / 2147483647.0L);
    return static_cast<float>(value);
}
