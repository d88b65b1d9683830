#include "platform/raster/LineRaster.h"

#include <cmath>
#include <utility>

namespace Platform::Raster {

namespace {

bool inScissor(const DrawState& st, int px, int py) {
    return px >= st.scissor.x0 && px < st.scissor.x1 && py >= st.scissor.y0 && py < st.scissor.y1;
}

void samplersFor(const PreparedTextures& textures, StageSampler* out) {
    for (int s = 0; s < kMaxStages; ++s) {
        const SamplerState& ss = textures.samplers[s];
        out[s].addressU = ss.addressU;
        out[s].addressV = ss.addressV;
        out[s].filter = ss.magFilter == kFilterLinear ? kFilterLinear : kFilterPoint;
        out[s].view = textures.count[s] > 0 ? &textures.levels[s][0] : nullptr;
    }
}

PixelInputs inputsOf(const RasterVertex& v) {
    PixelInputs in;
    in.z = v.z;
    in.r = v.r;
    in.g = v.g;
    in.b = v.b;
    in.a = v.a;
    for (int s = 0; s < kMaxStages; ++s) {
        in.u[s] = v.u[s];
        in.v[s] = v.v[s];
    }
    return in;
}

PixelInputs lerpInputs(const PixelInputs& a, const PixelInputs& b, float t) {
    PixelInputs in;
    in.z = a.z + (b.z - a.z) * t;
    in.r = a.r + (b.r - a.r) * t;
    in.g = a.g + (b.g - a.g) * t;
    in.b = a.b + (b.b - a.b) * t;
    in.a = a.a + (b.a - a.a) * t;
    for (int s = 0; s < kMaxStages; ++s) {
        in.u[s] = a.u[s] + (b.u[s] - a.u[s]) * t;
        in.v[s] = a.v[s] + (b.v[s] - a.v[s]) * t;
    }
    return in;
}

} // namespace

void rasterPoint(const DrawState& state, const PreparedTextures& textures, const RasterVertex& v) {
    if (!state.target || !std::isfinite(v.x) || !std::isfinite(v.y))
        return;
    int px = ceilInt(v.x - 0.5f), py = ceilInt(v.y - 0.5f);
    if (!inScissor(state, px, py))
        return;
    StageSampler samplers[kMaxStages];
    samplersFor(textures, samplers);
    shadeAndWrite(state, samplers, px, py, inputsOf(v));
}

void rasterLine(const DrawState& state, const PreparedTextures& textures, const RasterVertex& va,
                const RasterVertex& vb) {
    if (!state.target)
        return;
    if (!std::isfinite(va.x) || !std::isfinite(va.y) || !std::isfinite(vb.x) || !std::isfinite(vb.y))
        return;
    StageSampler samplers[kMaxStages];
    samplersFor(textures, samplers);
    PixelInputs ia = inputsOf(va), ib = inputsOf(vb);
    float x0 = va.x, y0 = va.y, x1 = vb.x, y1 = vb.y;
    bool xMajor = std::fabs(x1 - x0) >= std::fabs(y1 - y0);
    if (!xMajor) {
        std::swap(x0, y0);
        std::swap(x1, y1);
    }
    if (x1 < x0) {
        std::swap(x0, x1);
        std::swap(y0, y1);
        std::swap(ia, ib);
    }
    float length = x1 - x0;
    if (!(length > 0.0f))
        return;
    // Limit the walk to the scissor along the major axis.
    int lo = xMajor ? state.scissor.x0 : state.scissor.y0;
    int hi = xMajor ? state.scissor.x1 : state.scissor.y1;
    int first = std::max(ceilInt(x0), lo);
    int last = std::min(ceilInt(x1), hi); // exclusive
    float slope = (y1 - y0) / length;
    for (int major = first; major < last; ++major) {
        float t = (static_cast<float>(major) - x0) / length;
        int minor = floorInt(y0 + (static_cast<float>(major) - x0) * slope + 0.5f);
        int px = xMajor ? major : minor, py = xMajor ? minor : major;
        if (!inScissor(state, px, py))
            continue;
        shadeAndWrite(state, samplers, px, py, lerpInputs(ia, ib, t));
    }
}

} // namespace Platform::Raster
