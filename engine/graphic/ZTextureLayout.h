#pragma once
// How a picture is laid into device textures: texture formats, power-of-two sizes, mip
// levels and the textures a tile table needs. Pure arithmetic, shared by the back ends.
#include <cstdint>
#include <functional>

#include "engine/tiles/ZTileRow.h"

namespace ZTextureLayout {

// Device texture formats.
constexpr uint32_t kFormatR8G8B8 = 20;
constexpr uint32_t kFormatA8R8G8B8 = 21;
constexpr uint32_t kFormatX8R8G8B8 = 22;
constexpr uint32_t kFormatR5G6B5 = 23;
constexpr uint32_t kFormatX1R5G5B5 = 24;
constexpr uint32_t kFormatA1R5G5B5 = 25;
constexpr uint32_t kFormatA4R4G4B4 = 26;

constexpr int kMaxTextures = 8;
constexpr int kMaxTileRows = 16;
// Tile rows may name textures 0 to 6 only.
constexpr int kTileTextureLimit = 7;
constexpr int kMinTiledSize = 64;

// The best format the device accepts for the wishes; A4R4G4B4 and X1R5G5B5 are the untested
// fallbacks.
uint32_t chooseFormat(bool trueColor, bool alpha, bool oneBitAlpha,
                      const std::function<bool(uint32_t format)>& accepted);

// Smallest power of two not below n (1 for n below 1, at most 2^30).
int powerOfTwoAtLeast(int n);

// Allocated size of an untiled picture.
void untiledSize(int width, int height, bool nonSquare, bool mipmapping, int& textureWidth,
                 int& textureHeight);
// Allocated size of a render target or of one texture of a tiled picture (at least 64).
void paddedSize(int width, int height, bool nonSquare, int& textureWidth, int& textureHeight);
// 1 + the number of halvings that bring the width down to 64 or below.
int mipLevels(int allocatedWidth);

// Copies the rows of a caller's table while x1 is below x2, at most 16; rows that name a
// texture outside 0..6 are dropped. Returns the number kept.
int copyTileTable(const ZTileRow* table, ZTileRow* out);

struct TiledPlan {
    int textureCount = 0;
    int width[kMaxTextures] = {};
    int height[kMaxTextures] = {};
};
// The textures a tile table needs and their allocated sizes.
TiledPlan planTiled(const ZTileRow* rows, int count, bool nonSquare);

} // namespace ZTextureLayout
