#pragma once
// The surfaces' blend modes and blend-factor kinds as device blend factors, and the packing of
// float colour channels into a vertex colour.
#include <cstdint>

namespace ZGraphicBlend {

// Device blend factors.
constexpr int32_t kZero = 1;
constexpr int32_t kOne = 2;
constexpr int32_t kSourceColor = 3;
constexpr int32_t kInverseSourceColor = 4;
constexpr int32_t kSourceAlpha = 5;
constexpr int32_t kInverseSourceAlpha = 6;
constexpr int32_t kDestinationAlpha = 7;
constexpr int32_t kInverseDestinationAlpha = 8;
constexpr int32_t kDestinationColor = 9;
constexpr int32_t kInverseDestinationColor = 10;
constexpr int32_t kSourceAlphaSaturate = 11;

struct Factors {
    int32_t source;
    int32_t destination;
};

// The factors of a blend mode: 0 and 4 additive, 1 alpha blending, 2 premultiplied alpha,
// 3 erase by the source alpha, 5 multiply. Other modes give false and leave out unchanged.
bool factorsForMode(int mode, Factors& out);

// The factor of one blend kind (0..10); outside the table the source side falls back to
// source alpha and the destination side to one.
int32_t sourceFactorForKind(int kind);
int32_t destinationFactorForKind(int kind);

// A channel in 0..1 becomes the integer part of c x 255, keeping its low 8 bits.
uint32_t channelByte(float c);
// 0xAARRGGBB.
uint32_t packColor(float r, float g, float b, float a);

} // namespace ZGraphicBlend
