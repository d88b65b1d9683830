#include "framework/math/Random.h"

#include <cmath>

int RandomBelow(int n) {
    int value = gRandom.Next();
    // A draw below nothing has no answer; the value is still drawn so that the sequence
    // stays the same as with a valid bound.
    return n > 0 ? value % n : 0;
}

float RandomFloat(float x) {
    return gRandom.NextFloat(x);
}

void SeedRandom(unsigned seed) {
    gRandom.Seed(seed);
}

float CeilF(float x) {
    return std::ceil(x);
}
