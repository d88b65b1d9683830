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
    return static_cast<int64_t>(std::floor(static_cast<double>(v) * kSubPixelScale + 0.5));
}

namespace {

// The plane through three vertex values. Its value at the anchor is the barycentric mix
// of the vertex values, with weights from exact edge functions: where the anchor is the
// fourth corner of a parallelogram the weights are exactly 1, -1 and 1, so both halves
// of a quad with one affine mapping get the same anchor value bit for bit.
Plane makePlane(const double* x, const double* y, const double* value, double invDet, const double* weight) {
    double x10 = x[1] - x[0], y10 = y[1] - y[0], x20 = x[2] - x[0], y20 = y[2] - y[0];
    double a10 = value[1] - value[0], a20 = value[2] - value[0];
    Plane p;
    p.a0 = static_cast<float>(weight[0] * value[0] + weight[1] * value[1] + weight[2] * value[2]);
    p.ax = static_cast<float>((a10 * y20 - a20 * y10) * invDet);
    p.ay = static_cast<float>((x10 * a20 - x20 * a10) * invDet);
    return p;
}

} // namespace

TriangleSetup setupTriangle(const RasterVertex& va, const RasterVertex& vb, const RasterVertex& vc,
                            const DrawState& state, const PreparedTextures& textures) {
    TriangleSetup t;
    const RasterVertex* v[3] = {&va, &vb, &vc};
    for (int i = 0; i < 3; ++i) {
        t.X[i] = snapCoordinate(v[i]->x);
        t.Y[i] = snapCoordinate(v[i]->y);
    }
    int64_t area = (t.X[1] - t.X[0]) * (t.Y[2] - t.Y[0]) - (t.Y[1] - t.Y[0]) * (t.X[2] - t.X[0]);
    if (area == 0)
        return t;
    if (area < 0) {
        std::swap(t.X[1], t.X[2]);
        std::swap(t.Y[1], t.Y[2]);
        std::swap(v[1], v[2]);
    }
    for (int i = 0; i < 3; ++i) {
        int j = (i + 1) % 3;
        int64_t dx = t.X[j] - t.X[i], dy = t.Y[j] - t.Y[i];
        t.topLeft[i] = (dy == 0 && dx > 0) || dy < 0;
    }

    double x[3], y[3];
    for (int i = 0; i < 3; ++i) {
        x[i] = static_cast<double>(t.X[i]) / kSubPixelScale;
        y[i] = static_cast<double>(t.Y[i]) / kSubPixelScale;
    }
    // The planes are anchored at the top-left corner of the vertex bounds rather than at a
    // vertex: the two halves of a quad share that corner, so when they carry one affine
    // mapping their planes come out identical and a row can be drawn across both at once.
    int64_t anchorX = std::min({t.X[0], t.X[1], t.X[2]}), anchorY = std::min({t.Y[0], t.Y[1], t.Y[2]});
    t.refX = static_cast<float>(static_cast<double>(anchorX) / kSubPixelScale);
    t.refY = static_cast<float>(static_cast<double>(anchorY) / kSubPixelScale);
    double weight[3];
    for (int k = 0; k < 3; ++k) {
        // Vertex k's weight: the opposite edge's function at the anchor over its value at k.
        int i = (k + 1) % 3, j = (k + 2) % 3;
        auto edge = [&](int64_t px, int64_t py) {
            return (t.X[j] - t.X[i]) * (py - t.Y[i]) - (t.Y[j] - t.Y[i]) * (px - t.X[i]);
        };
        weight[k] = static_cast<double>(edge(anchorX, anchorY)) / static_cast<double>(edge(t.X[k], t.Y[k]));
    }
    double det = (x[1] - x[0]) * (y[2] - y[0]) - (x[2] - x[0]) * (y[1] - y[0]);

    double q[3];
    for (int i = 0; i < 3; ++i)
        q[i] = v[i]->rhw;
    t.perspective = !(v[0]->rhw == v[1]->rhw && v[1]->rhw == v[2]->rhw);
    double invDet = 1.0 / det;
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
        if (!used[attr])
            continue;
        double value[3];
        for (int i = 0; i < 3; ++i) {
            const RasterVertex& s = *v[i];
            double a = 0;
            switch (attr) {
            case kAttrZ:
                a = s.z;
                break;
            case kAttrQ:
                a = s.rhw;
                break;
            case kAttrR:
                a = s.r;
                break;
            case kAttrG:
                a = s.g;
                break;
            case kAttrB:
                a = s.b;
                break;
            case kAttrA:
                a = s.a;
                break;
            case kAttrU0:
                a = s.u[0];
                break;
            case kAttrV0:
                a = s.v[0];
                break;
            case kAttrU1:
                a = s.u[1];
                break;
            default:
                a = s.v[1];
                break;
            }
            if (t.perspective && attr >= kAttrR)
                a *= q[i];
            value[i] = a;
        }
        t.planes[attr] = makePlane(x, y, value, invDet, weight);
    }

    // Pixel bounds: centres that can lie inside, cut to the scissor.
    int64_t minXf = std::min({t.X[0], t.X[1], t.X[2]}), maxXf = std::max({t.X[0], t.X[1], t.X[2]});
    int64_t minYf = std::min({t.Y[0], t.Y[1], t.Y[2]}), maxYf = std::max({t.Y[0], t.Y[1], t.Y[2]});
    auto ceilDiv = [](int64_t a) { return static_cast<int>((a + 255) >> kSubPixelBits); };
    auto floorDiv = [](int64_t a) { return static_cast<int>(a >> kSubPixelBits); };
    t.minX = std::max(ceilDiv(minXf), state.scissor.x0);
    t.maxX = std::min(floorDiv(maxXf), state.scissor.x1 - 1);
    t.minY = std::max(ceilDiv(minYf), state.scissor.y0);
    t.maxY = std::min(floorDiv(maxYf), state.scissor.y1 - 1);
    if (t.minX > t.maxX || t.minY > t.maxY)
        return t;

    // Mip level and filter per stage, from the texture-coordinate gradients.
    for (int s = 0; s < kMaxStages; ++s) {
        StageSampler& sampler = t.samplers[s];
        const SamplerState& ss = textures.samplers[s];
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
            double q0 = q[0] != 0 ? q[0] : 1.0;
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
    return t;
}

} // namespace Platform::Raster
