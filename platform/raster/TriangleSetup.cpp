#include "platform/raster/TriangleSetup.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Platform::Raster {

PreparedTextures prepareTextures(const DrawState& state) {
    PreparedTextures prepared;
    for (int s = 0; s < kMaxStages; ++s) {
        prepared.samplers[s] = state.samplers[s];
        const TextureLevels* tex = state.textures[s];
        if (!tex)
            continue;
        int count = std::min(tex->count, kMaxLevels);
        for (int l = 0; l < count; ++l) {
            if (!tex->levels[l])
                break;
            prepared.levels[s][l] = tex->levels[l]->sampleView();
            prepared.count[s] = l + 1;
        }
    }
    return prepared;
}

int64_t snapCoordinate(float v) {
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

namespace {

// A vertex's attributes in plane order.
void attributesOf(const RasterVertex& v, double* out) {
    out[kAttrZ] = v.z;
    out[kAttrQ] = v.rhw;
    out[kAttrR] = v.r;
    out[kAttrG] = v.g;
    out[kAttrB] = v.b;
    out[kAttrA] = v.a;
    out[kAttrU0] = v.u[0];
    out[kAttrV0] = v.v[0];
    out[kAttrU1] = v.u[1];
    out[kAttrV1] = v.v[1];
}

} // namespace

TriangleSetup setupTriangle(const RasterVertex& a, const RasterVertex& b, const RasterVertex& c,
                            const DrawState& state, const PreparedTextures& textures) {
    TriangleSetup t;
    setupTriangle(t, a, b, c, state, textures);
    return t;
}

bool setupTriangle(TriangleSetup& t, const RasterVertex& va, const RasterVertex& vb, const RasterVertex& vc,
                   const DrawState& state, const PreparedTextures& textures) {
    t.valid = false;
    const RasterVertex* v[3] = {&va, &vb, &vc};
    for (int i = 0; i < 3; ++i) {
        t.X[i] = snapCoordinate(v[i]->x);
        t.Y[i] = snapCoordinate(v[i]->y);
    }
    int64_t area = (t.X[1] - t.X[0]) * (t.Y[2] - t.Y[0]) - (t.Y[1] - t.Y[0]) * (t.X[2] - t.X[0]);
    if (area == 0)
        return false;
    if (area < 0) {
        std::swap(t.X[1], t.X[2]);
        std::swap(t.Y[1], t.Y[2]);
        std::swap(v[1], v[2]);
        area = -area;
    }
    for (int i = 0; i < 3; ++i) {
        int j = i == 2 ? 0 : i + 1;
        int64_t dx = t.X[j] - t.X[i], dy = t.Y[j] - t.Y[i];
        t.topLeft[i] = (dy == 0 && dx > 0) || dy < 0;
    }

    // Pixel bounds: centres that can lie inside, cut to the scissor.
    const int64_t minXf = std::min({t.X[0], t.X[1], t.X[2]}), maxXf = std::max({t.X[0], t.X[1], t.X[2]});
    const int64_t minYf = std::min({t.Y[0], t.Y[1], t.Y[2]}), maxYf = std::max({t.Y[0], t.Y[1], t.Y[2]});
    auto ceilDiv = [](int64_t a) { return static_cast<int>((a + 255) >> kSubPixelBits); };
    auto floorDiv = [](int64_t a) { return static_cast<int>(a >> kSubPixelBits); };
    t.minX = std::max(ceilDiv(minXf), state.scissor.x0);
    t.maxX = std::min(floorDiv(maxXf), state.scissor.x1 - 1);
    t.minY = std::max(ceilDiv(minYf), state.scissor.y0);
    t.maxY = std::min(floorDiv(maxYf), state.scissor.y1 - 1);
    if (t.minX > t.maxX || t.minY > t.maxY)
        return false;

    double x[3], y[3];
    for (int i = 0; i < 3; ++i) {
        x[i] = static_cast<double>(t.X[i]) / kSubPixelScale;
        y[i] = static_cast<double>(t.Y[i]) / kSubPixelScale;
    }
    // The planes are anchored at the top-left corner of the vertex bounds rather than at a
    // vertex: the two halves of a quad share that corner, so when they carry one affine
    // mapping their planes come out identical and a row can be drawn across both at once.
    const int64_t anchorX = minXf, anchorY = minYf;
    t.refX = static_cast<float>(static_cast<double>(anchorX) / kSubPixelScale);
    t.refY = static_cast<float>(static_cast<double>(anchorY) / kSubPixelScale);
    // The value of each plane at the anchor is the barycentric mix of the vertex values,
    // with weights from exact edge functions: where the anchor is the fourth corner of a
    // parallelogram the weights are exactly 1, -1 and 1, so both halves of a quad with one
    // affine mapping get the same anchor value bit for bit. Vertex k's weight is the
    // opposite edge's function at the anchor over its value at k, which is the area.
    double weight[3];
    for (int k = 0; k < 3; ++k) {
        int i = k == 2 ? 0 : k + 1, j = i == 2 ? 0 : i + 1;
        int64_t edge = (t.X[j] - t.X[i]) * (anchorY - t.Y[i]) - (t.Y[j] - t.Y[i]) * (anchorX - t.X[i]);
        weight[k] = static_cast<double>(edge) / static_cast<double>(area);
    }
    const double x10 = x[1] - x[0], y10 = y[1] - y[0], x20 = x[2] - x[0], y20 = y[2] - y[0];
    const double det = x10 * y20 - x20 * y10;
    const double invDet = 1.0 / det;

    double values[3][kAttrCount];
    for (int i = 0; i < 3; ++i)
        attributesOf(*v[i], values[i]);
    t.perspective = !(v[0]->rhw == v[1]->rhw && v[1]->rhw == v[2]->rhw);
    // Attributes nothing reads keep a zero plane: depth without a depth test, 1 / w
    // without perspective, the second coordinates without a second texture.
    bool used[kAttrCount];
    for (int attr = 0; attr < kAttrCount; ++attr)
        used[attr] = true;
    used[kAttrZ] = state.zEnable && state.depth;
    used[kAttrQ] = t.perspective;
    bool second = false;
    for (int st = 0; st < kMaxStages; ++st)
        second = second || (textures.count[st] > 0 && (state.stages[st].texCoordIndex & 1) == 1);
    used[kAttrU1] = used[kAttrV1] = second;
    for (int attr = 0; attr < kAttrCount; ++attr) {
        Plane& p = t.planes[attr];
        if (!used[attr]) {
            p = Plane();
            continue;
        }
        double a0 = values[0][attr], a1 = values[1][attr], a2 = values[2][attr];
        if (t.perspective && attr >= kAttrR) {
            a0 *= values[0][kAttrQ];
            a1 *= values[1][kAttrQ];
            a2 *= values[2][kAttrQ];
        }
        double a10 = a1 - a0, a20 = a2 - a0;
        p.a0 = static_cast<float>(weight[0] * a0 + weight[1] * a1 + weight[2] * a2);
        p.ax = static_cast<float>((a10 * y20 - a20 * y10) * invDet);
        p.ay = static_cast<float>((x10 * a20 - x20 * a10) * invDet);
    }

    // Mip level and filter per stage, from the texture-coordinate gradients.
    for (int s = 0; s < kMaxStages; ++s) {
        StageSampler& sampler = t.samplers[s];
        const SamplerState& ss = textures.samplers[s];
        sampler = StageSampler();
        sampler.addressU = ss.addressU;
        sampler.addressV = ss.addressV;
        if (textures.count[s] == 0)
            continue;
        int tci = state.stages[s].texCoordIndex & 1;
        const Plane& pu = t.planes[kAttrU0 + 2 * tci];
        const Plane& pv = t.planes[kAttrV0 + 2 * tci];
        double dudx = pu.ax, dudy = pu.ay, dvdx = pv.ax, dvdy = pv.ay;
        if (t.perspective) {
            const Plane& pq = t.planes[kAttrQ];
            double q0 = values[0][kAttrQ] != 0 ? values[0][kAttrQ] : 1.0;
            double u0 = v[0]->u[tci], v0 = v[0]->v[tci];
            dudx = (pu.ax - u0 * pq.ax) / q0;
            dudy = (pu.ay - u0 * pq.ay) / q0;
            dvdx = (pv.ax - v0 * pq.ax) / q0;
            dvdy = (pv.ay - v0 * pq.ay) / q0;
        }
        const SampleView& base = textures.levels[s][0];
        double w = base.width, h = base.height;
        double rx2 = dudx * w * dudx * w + dvdx * h * dvdx * h,
               ry2 = dudy * w * dudy * w + dvdy * h * dvdy * h;
        double rho2 = std::max(rx2, ry2); // squared footprint; minified above 1 texel per pixel
        bool minify = rho2 > 1.0000028;   // lod above 1e-6
        int filter = minify ? ss.minFilter : ss.magFilter;
        sampler.filter = filter == kFilterLinear ? kFilterLinear : kFilterPoint;
        int level = 0;
        if (minify && ss.mipFilter != kFilterNone && textures.count[s] > 1) {
            double lod = 0.5 * std::log2(rho2);
            if (std::isnan(lod))
                lod = 0.0;
            lod = std::min(lod, 64.0);
            level = std::clamp(static_cast<int>(std::floor(lod + 0.5)), 0, textures.count[s] - 1);
        }
        sampler.view = &textures.levels[s][level];
    }
    t.valid = true;
    return true;
}

} // namespace Platform::Raster
