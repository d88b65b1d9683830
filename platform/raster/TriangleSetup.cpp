#include "platform/raster/TriangleSetup.h"

#include <algorithm>
#include <cmath>
#include <emmintrin.h>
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
    // Two attributes at a time, each with the same double operations in the same order as
    // one at a time, so the planes are the same to the bit.
    static_assert(kAttrCount % 2 == 0 && kAttrR % 2 == 0);
    const __m128d w0 = _mm_set1_pd(weight[0]), w1 = _mm_set1_pd(weight[1]), w2 = _mm_set1_pd(weight[2]);
    const __m128d vx10 = _mm_set1_pd(x10), vy10 = _mm_set1_pd(y10), vx20 = _mm_set1_pd(x20),
                  vy20 = _mm_set1_pd(y20), vInvDet = _mm_set1_pd(invDet);
    const __m128d q0 = _mm_set1_pd(values[0][kAttrQ]), q1 = _mm_set1_pd(values[1][kAttrQ]),
                  q2 = _mm_set1_pd(values[2][kAttrQ]);
    for (int attr = 0; attr < kAttrCount; attr += 2) {
        __m128d a0 = _mm_loadu_pd(&values[0][attr]), a1 = _mm_loadu_pd(&values[1][attr]),
                a2 = _mm_loadu_pd(&values[2][attr]);
        if (t.perspective && attr >= kAttrR) {
            a0 = _mm_mul_pd(a0, q0);
            a1 = _mm_mul_pd(a1, q1);
            a2 = _mm_mul_pd(a2, q2);
        }
        const __m128d a10 = _mm_sub_pd(a1, a0), a20 = _mm_sub_pd(a2, a0);
        const __m128d base =
            _mm_add_pd(_mm_add_pd(_mm_mul_pd(w0, a0), _mm_mul_pd(w1, a1)), _mm_mul_pd(w2, a2));
        const __m128d ax = _mm_mul_pd(_mm_sub_pd(_mm_mul_pd(a10, vy20), _mm_mul_pd(a20, vy10)), vInvDet);
        const __m128d ay = _mm_mul_pd(_mm_sub_pd(_mm_mul_pd(vx10, a20), _mm_mul_pd(vx20, a10)), vInvDet);
        // Lanes: base0 base1 ax0 ax1 / ay0 ay1, to floats.
        const __m128 baseAx = _mm_movelh_ps(_mm_cvtpd_ps(base), _mm_cvtpd_ps(ax));
        const __m128 ayF = _mm_cvtpd_ps(ay);
        alignas(16) float lanes[8];
        _mm_store_ps(lanes, baseAx);
        _mm_store_ps(lanes + 4, ayF);
        for (int k = 0; k < 2; ++k) {
            Plane& p = t.planes[attr + k];
            if (used[attr + k]) {
                p.a0 = lanes[k];
                p.ax = lanes[2 + k];
                p.ay = lanes[4 + k];
            } else {
                p = Plane();
            }
        }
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
            double firstQ = values[0][kAttrQ] != 0 ? values[0][kAttrQ] : 1.0;
            double u0 = v[0]->u[tci], v0 = v[0]->v[tci];
            dudx = (pu.ax - u0 * pq.ax) / firstQ;
            dudy = (pu.ay - u0 * pq.ay) / firstQ;
            dvdx = (pv.ax - v0 * pq.ax) / firstQ;
            dvdy = (pv.ay - v0 * pq.ay) / firstQ;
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
