#pragma once
// The random front end over the process-wide generator gRandom.
#include "framework/math/RandomGenerator.h"

// The next 31-bit value modulo n (n above 0).
int RandomBelow(int n);
// x times (the next 31-bit value / 2147483647), within 0..x.
float RandomFloat(float x);
// Re-seeds the generator (0 means 4357).
void SeedRandom(unsigned seed);

float CeilF(float x);
