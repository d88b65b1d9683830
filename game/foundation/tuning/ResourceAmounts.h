#pragma once
// Stocks, prices, payments and yields are plain ints that come from level and tuning files and
// grow over a level. Their sums, differences and products stop at the ends of int instead of
// overflowing, and an amount or count read from a file is bounded where it is read: far above
// anything a real level or tuning file holds, so such files play exactly as written.
#include <algorithm>
#include <climits>

#include "framework/util/Debug.h"

namespace amounts {

// The largest stock, price or yield a file may give, either way; values beyond are read as
// this (or its negative).
constexpr int kMaxFileAmount = 1000000;
// The most workers one building may ask for or hold.
constexpr int kMaxWorkersPerBuilding = 100;

inline int Saturated(long long value) {
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

inline int Add(int a, int b) {
    return Saturated(static_cast<long long>(a) + b);
}

inline int Subtract(int a, int b) {
    return Saturated(static_cast<long long>(a) - b);
}

// Two ints multiply within 64 bits, so only the result needs bounding.
inline int Multiply(int a, int b) {
    return Saturated(static_cast<long long>(a) * b);
}

// The value within [low, high]; a value outside is traced with the file and the key it came
// from, so a damaged file says what was changed.
inline int Bounded(int value, int low, int high, const char* file, const char* key) {
    if (value >= low && value <= high)
        return value;
    const int bounded = std::clamp(value, low, high);
    DebugTrace("Game: %s: %s %d is out of range [%d, %d]; %d is used, WARNING", file, key, value, low, high,
               bounded);
    return bounded;
}

// A stock or yield read from a file: within kMaxFileAmount either way, so a sum of a
// few of them, or one of them times a bounded count, stays far inside int.
inline int BoundedAmount(int value, const char* file, const char* key) {
    return Bounded(value, -kMaxFileAmount, kMaxFileAmount, file, key);
}

// A price read from a file: a price never pays out, so it is at least 0; at most
// kMaxFileAmount.
inline int BoundedPrice(int value, const char* file, const char* key) {
    return Bounded(value, 0, kMaxFileAmount, file, key);
}

} // namespace amounts
