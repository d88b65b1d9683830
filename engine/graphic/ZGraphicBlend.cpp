/*
 * Maps the surfaces' blend modes and factor kinds to device factor pairs, and packs float channels
 * into a vertex colour. The functions share no state: factorsForMode chooses a pair by switch, the
 * two kind lookups read one table, and packColor runs channelByte four times.
 */
#include "engine/graphic/ZGraphicBlend.h"

#include <cmath>

namespace ZGraphicBlend {
namespace {

// Indexed by kind, whose order differs from the factor values: kind 2 gives kDestinationColor,
// which is 9, while kind 9 gives kSourceColor, which is 3.
constexpr int32_t kKindFactors[11] = {
    kZero,
    kOne,
    kDestinationColor,
    kInverseDestinationColor,
    kSourceAlpha,
    kInverseSourceAlpha,
    kDestinationAlpha,
    kInverseDestinationAlpha,
    kSourceAlphaSaturate,
    kSourceColor,
    kInverseSourceColor,
};

} // namespace

bool factorsForMode(int mode, Factors& out) {
    switch (mode) {
    case 0:
    case 4:
        out = {kSourceAlpha, kOne};
        return true;
    case 1:
        out = {kSourceAlpha, kInverseSourceAlpha};
        return true;
    case 2:
        out = {kOne, kInverseSourceAlpha};
        return true;
    case 3:
        out = {kZero, kInverseSourceAlpha};
        return true;
    case 5:
        out = {kZero, kSourceColor};
        return true;
    default:
        return false;
    }
}

int32_t sourceFactorForKind(int kind) {
    return kind >= 0 && kind < 11 ? kKindFactors[kind] : kSourceAlpha;
}

int32_t destinationFactorForKind(int kind) {
    return kind >= 0 && kind < 11 ? kKindFactors[kind] : kOne;
}

uint32_t channelByte(float c) {
    float scaled = c * 255.0f;
    // Out-of-range floats would make the conversion undefined; the low byte is what counts.
    if (!(scaled > -2147483648.0f && scaled < 2147483648.0f))
        return 0;
    // The value wraps instead of clamping: 1.5 scales to 382.5, truncates to 382 (0x17E) and gives
    // 0x7E.
    return static_cast<uint32_t>(static_cast<int32_t>(scaled)) & 0xFFu;
}

uint32_t packColor(float r, float g, float b, float a) {
    return channelByte(a) << 24 | channelByte(r) << 16 | channelByte(g) << 8 | channelByte(b);
}

} // namespace ZGraphicBlend
