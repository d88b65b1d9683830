#pragma once
// Fixed-function state the rasteriser draws with. The numeric values are the ones both
// Direct3D fronts use, so a front copies its states across without translation.
#include <cstdint>

namespace Platform::Raster {

class RasterImage;

enum Blend : int {
    kBlendZero = 1,
    kBlendOne = 2,
    kBlendSrcColor = 3,
    kBlendInvSrcColor = 4,
    kBlendSrcAlpha = 5,
    kBlendInvSrcAlpha = 6,
    kBlendDestAlpha = 7,
    kBlendInvDestAlpha = 8,
    kBlendDestColor = 9,
    kBlendInvDestColor = 10,
    kBlendSrcAlphaSat = 11,
};

enum TextureOp : int {
    kTopDisable = 1,
    kTopSelectArg1 = 2,
    kTopSelectArg2 = 3,
    kTopModulate = 4,
    kTopModulate2x = 5,
    kTopModulate4x = 6,
    kTopAdd = 7,
};

enum TextureArg : int {
    kTaDiffuse = 0,
    kTaCurrent = 1,
    kTaTexture = 2,
    kTaTFactor = 3,
};

enum Filter : int { kFilterNone = 0, kFilterPoint = 1, kFilterLinear = 2 };
enum Address : int { kAddressWrap = 1, kAddressMirror = 2, kAddressClamp = 3 };
enum Compare : int {
    kCmpNever = 1,
    kCmpLess = 2,
    kCmpEqual = 3,
    kCmpLessEqual = 4,
    kCmpGreater = 5,
    kCmpNotEqual = 6,
    kCmpGreaterEqual = 7,
    kCmpAlways = 8,
};

constexpr int kMaxStages = 2;
constexpr int kMaxLevels = 16;

struct StageState {
    int colorOp = kTopDisable;
    int colorArg1 = kTaTexture;
    int colorArg2 = kTaCurrent;
    int alphaOp = kTopDisable;
    int alphaArg1 = kTaTexture;
    int alphaArg2 = kTaCurrent;
    int texCoordIndex = 0;
};

struct SamplerState {
    int magFilter = kFilterPoint;
    int minFilter = kFilterPoint;
    int mipFilter = kFilterNone;
    int addressU = kAddressWrap;
    int addressV = kAddressWrap;
};

// A texture as the rasteriser sees it: its mip levels, largest first.
struct TextureLevels {
    RasterImage* levels[kMaxLevels] = {};
    int count = 0;
};

struct Scissor {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0; // half-open pixel rectangle
};

struct DrawState {
    RasterImage* target = nullptr;
    RasterImage* depth = nullptr;
    Scissor scissor;
    bool blendEnable = false;
    int srcBlend = kBlendOne;
    int destBlend = kBlendZero;
    bool zEnable = false;
    bool zWrite = true;
    int zFunc = kCmpLessEqual;
    uint32_t textureFactor = 0xFFFFFFFFu;
    StageState stages[kMaxStages];
    SamplerState samplers[kMaxStages];
    const TextureLevels* textures[kMaxStages] = {};

    DrawState() {
        stages[0].colorOp = kTopModulate;
        stages[0].alphaOp = kTopSelectArg1;
        stages[1].texCoordIndex = 1;
    }
};

// A vertex in target pixels (y down): z in 0..1, rhw = 1 / w, colour channels in 0..255.
struct RasterVertex {
    float x = 0, y = 0, z = 0, rhw = 1;
    float r = 255, g = 255, b = 255, a = 255;
    float u[kMaxStages] = {};
    float v[kMaxStages] = {};
};

} // namespace Platform::Raster
