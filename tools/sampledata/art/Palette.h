/*
 * Gives the sample pictures one shared set of named colours, each written as red, green and blue
 * in six hexadecimal digits and turned into a Color at compile time. The constants are inline, so
 * many source files can include the header and still share one definition of each. The drawing
 * code pulls the namespace in with a using directive and then shades, fades or blends the entries,
 * so changing a value here recolours all the pictures that name it. A new name must not clash with
 * one those files already use.
 */
#pragma once
// The one palette of the sample artwork: moorland dusk and dawn, weathered timber, warm
// lamplight, parchment and old gold.
#include "sampledata/raster/Color.h"

namespace sampledata::palette {

// Skies.
inline constexpr Color kNight = Hex(0x10152b);
inline constexpr Color kIndigo = Hex(0x1f2547);
inline constexpr Color kDuskViolet = Hex(0x4a3866);
inline constexpr Color kDuskRose = Hex(0xb0607a);
inline constexpr Color kHorizonAmber = Hex(0xf0a04e);
inline constexpr Color kSunGold = Hex(0xffe2a3);
inline constexpr Color kDawnBlue = Hex(0x5f86b8);
inline constexpr Color kDawnLilac = Hex(0xa99ac0);
inline constexpr Color kDawnPeach = Hex(0xf4c49a);
inline constexpr Color kMist = Hex(0xe6dccb);

// Land.
inline constexpr Color kFarHills = Hex(0x6a7b98);
inline constexpr Color kMoorBlue = Hex(0x4d6274);
inline constexpr Color kMoorGreen = Hex(0x476a4e);
inline constexpr Color kMoorDark = Hex(0x2a4234);
inline constexpr Color kHeather = Hex(0x8a5478);
inline constexpr Color kGrass = Hex(0x7d9c55);
inline constexpr Color kEarth = Hex(0x8a6a48);
inline constexpr Color kRoad = Hex(0xb99a72);
inline constexpr Color kSilhouette = Hex(0x15171f);

// Settlement.
inline constexpr Color kWoodDark = Hex(0x4a2f1c);
inline constexpr Color kWood = Hex(0x7a4f2c);
inline constexpr Color kWoodLight = Hex(0xab7842);
inline constexpr Color kRoofRed = Hex(0x8c3a2b);
inline constexpr Color kSlate = Hex(0x4b5163);
inline constexpr Color kStone = Hex(0x8d8779);
inline constexpr Color kCanvasCloth = Hex(0xeee3c8);
inline constexpr Color kLamp = Hex(0xffc861);
inline constexpr Color kFire = Hex(0xff8a2a);

// Paper and trim.
inline constexpr Color kParchment = Hex(0xf1e3c2);
// The profile panels lay this over their parchment at 0.55 strength to make white text readable,
// so a lighter ink would weaken that contrast.
inline constexpr Color kInk = Hex(0x2a1d14);
inline constexpr Color kGold = Hex(0xe7b84c);
inline constexpr Color kGoldLight = Hex(0xfff0b8);
inline constexpr Color kGoldDeep = Hex(0x9a6a1c);
inline constexpr Color kRaven = Hex(0x171b26);
inline constexpr Color kRuby = Hex(0xc0283a);
inline constexpr Color kWhite = Hex(0xffffff);
inline constexpr Color kBlack = Hex(0x000000);

} // namespace sampledata::palette
