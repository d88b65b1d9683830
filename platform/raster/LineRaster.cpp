#include "platform/raster/LineRaster.h"
#include "platform/raster/TriangleSetup.h"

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
    // Endpoints on the same 1/256-pixel grid as triangle vertices: a coordinate that the
    // transforms leave a rounding error away from a pixel centre takes that centre, so the
    // end pixels of a line do not depend on the error's sign.
    auto snap = [](float v) { return static_cast<float>(snapCoordinate(v)) / kSubPixelScale; };
    float x0 = snap(va.x), y0 = snap(va.y), x1 = snap(vb.x), y1 = snap(vb.y);
    bool xMajor = std::fabs(x1 - x0) >= std::fabs(y1 - y0);
    if (!xMajor) {
        std::swap(x0, y0);
        std::swap(x1, y1);
    }
    float length = x1 - x0;
    if (!(std::fabs(length) > 0.0f))
        return;
    // The pixel centres the line passes along its major axis, its start included and its end
    // not, in the direction it is drawn: the four sides of an outline then meet without a
    // gap or a doubled corner.
    int first, last; // inclusive, in increasing order
    if (length > 0.0f) {
        first = ceilInt(x0);
        last = ceilInt(x1) - 1;
    } else {
        first = floorInt(x1) + 1;
        last = floorInt(x0);
    }
    // Limit the walk to the scissor along the major axis.
    first = std::max(first, xMajor ? state.scissor.x0 : state.scissor.y0);
    last = std::min(last, (xMajor ? state.scissor.x1 : state.scissor.y1) - 1);
    float slope = (y1 - y0) / length;
    for (int major = first; major <= last; ++major) {
        float t = (static_cast<float>(major) - x0) / length;
        int minor = floorInt(y0 + (static_cast<float>(major) - x0) * slope + 0.5f);
        int px = xMajor ? major : minor, py = xMajor ? minor : major;
        if (!inScissor(state, px, py))
            continue;
        shadeAndWrite(state, samplers, px, py, lerpInputs(ia, ib, t));
    }
}

} // namespace Platform::Raster
