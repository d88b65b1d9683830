#pragma once
// Everything a triangle needs before its pixels are walked: vertices snapped to 1/256
// pixel, edge functions with the top-left fill rule, attribute planes and the mip level
// and filter of each texture stage.
#include "platform/raster/PixelMath.h"

#include <cstdint>

namespace Platform::Raster {

constexpr int kSubPixelBits = 8;
constexpr float kSubPixelScale = 256.0f;

// Sampling views of every level of the textures bound for one draw.
struct PreparedTextures {
    SampleView levels[kMaxStages][kMaxLevels];
    int count[kMaxStages] = {};
    SamplerState samplers[kMaxStages];
};

PreparedTextures prepareTextures(const DrawState& state);

// Vertex position to fixed point (1/256 pixel, rounded to nearest).
inline int64_t snapCoordinate(float v) {
    // Beyond this the edge products could overflow; callers clip long before.
    constexpr float kLimit = 1048576.0f;
    if (!(v > -kLimit))
        v = -kLimit;
    if (v > kLimit)
        v = kLimit;
    // The floor without a library call: within the limits the sum is exact, and so is its
    // truncation.
    const double scaled = static_cast<double>(v) * kSubPixelScale + 0.5;
    const auto truncated = static_cast<int64_t>(scaled);
    return static_cast<double>(truncated) > scaled ? truncated - 1 : truncated;
}

// What shading a row reads comes first, ahead of the edges that only walking a triangle
// needs: a rectangle's rows read the first three cache lines alone.
struct alignas(64) TriangleSetup {
    float refX = 0, refY = 0; // reference point of the planes (top-left of the vertex bounds)
    StageSampler samplers[kMaxStages];
    Plane planes[kAttrCount];
    bool perspective = false;                     // planes other than z and q hold attribute x q
    int64_t X[3] = {}, Y[3] = {};                 // fixed point, ordered so the signed area is positive
    int minX = 0, minY = 0, maxX = -1, maxY = -1; // pixel bounds inside the scissor, inclusive
    bool topLeft[3] = {};                         // edge i runs from vertex i to vertex (i + 1) % 3
    bool valid = false;

    // Edge function of edge i at a pixel centre; inside when >= 0 after the fill-rule bias.
    int64_t edgeAt(int i, int px, int py) const {
        int j = (i + 1) % 3;
        int64_t cx = static_cast<int64_t>(px) << kSubPixelBits, cy = static_cast<int64_t>(py)
                                                                     << kSubPixelBits;
        return (X[j] - X[i]) * (cy - Y[i]) - (Y[j] - Y[i]) * (cx - X[i]);
    }
    bool covers(int px, int py) const {
        for (int i = 0; i < 3; ++i) {
            int64_t e = edgeAt(i, px, py);
            if (e < 0 || (e == 0 && !topLeft[i]))
                return false;
        }
        return true;
    }
    // The attributes of one pixel, the same way for every walker.
    PixelInputs inputsAt(int px, int py) const {
        float fx = static_cast<float>(px) - refX, fy = static_cast<float>(py) - refY;
        float values[kAttrCount];
        for (int i = 0; i < kAttrCount; ++i)
            values[i] = planes[i].at(planes[i].rowBase(fy), fx);
        return inputsFrom(values);
    }
    PixelInputs inputsFrom(const float* values) const {
        PixelInputs in;
        in.z = values[kAttrZ];
        float scale = 1.0f;
        if (perspective)
            scale = 1.0f / values[kAttrQ];
        in.r = values[kAttrR] * scale;
        in.g = values[kAttrG] * scale;
        in.b = values[kAttrB] * scale;
        in.a = values[kAttrA] * scale;
        in.u[0] = values[kAttrU0] * scale;
        in.v[0] = values[kAttrV0] * scale;
        in.u[1] = values[kAttrU1] * scale;
        in.v[1] = values[kAttrV1] * scale;
        return in;
    }
};

TriangleSetup setupTriangle(const RasterVertex& a, const RasterVertex& b, const RasterVertex& c,
                            const DrawState& state, const PreparedTextures& textures);
// The same in place; returns whether the triangle covers a pixel (t.valid).
bool setupTriangle(TriangleSetup& t, const RasterVertex& a, const RasterVertex& b, const RasterVertex& c,
                   const DrawState& state, const PreparedTextures& textures);

} // namespace Platform::Raster
