#pragma once
// The image font's integer arithmetic: values from font descriptors and callers are scaled in
// double precision and truncated toward zero, held inside the int range.
#include <cmath>
#include <limits>

namespace Ruba {

// trunc(value) as an int; NaN gives 0, values beyond the range its ends.
inline int TruncInt(double value) {
    if (std::isnan(value))
        return 0;
    if (value >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (value <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

// trunc(value x numerator / denominator).
inline int ScaledInt(int value, double numerator, double denominator) {
    return TruncInt(static_cast<double>(value) * numerator / denominator);
}

inline int SaturatingAdd(int a, int b) {
    const long long sum = static_cast<long long>(a) + b;
    if (sum > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}

} // namespace Ruba
