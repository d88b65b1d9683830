/*
 * Draws the pixels xl to xr of one target row, both ends included, one at a time. The triangle's
 * planes are evaluated once for the row, then given their x part at each pixel, with positions
 * measured from refX and refY. genericRow hands the values to shadeAndWrite, while fastRow itself
 * makes the diffuse colour, multiplies in the texel, blends and stores. Its template arguments
 * replace run-time tests, so they must agree with the triangle and draw state passed in.
 */
#pragma once
// Scalar rows: the general pixel pipeline, and the modulate pipeline specialised on the
// blend, texture, filter and colour slope.
#include "platform/raster/RowSupport.h"

namespace Platform::Raster::SpanRows {

inline uint32_t modulate(uint32_t t, uint32_t d) {
    return packArgb(mul8(t >> 24, d >> 24), mul8((t >> 16) & 255, (d >> 16) & 255),
                    mul8((t >> 8) & 255, (d >> 8) & 255), mul8(t & 255, d & 255));
}

// Every channel, alpha included, is weighted by the source's alpha and its complement. With alpha
// 128, a source channel of 200 over a target of 100 gives 100 + 50 = 150.
inline uint32_t blendAlpha(uint32_t s, uint32_t d) {
    uint32_t a = s >> 24, ia = 255 - a;
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        uint32_t v = mul8((s >> shift) & 255, a) + mul8((d >> shift) & 255, ia);
        out |= std::min<uint32_t>(v, 255) << shift;
    }
    return out;
}

inline uint32_t blendAdditive(uint32_t s, uint32_t d) {
    uint32_t a = s >> 24;
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        // The target keeps its full weight, so a sum can pass 255: 200 at alpha 128 adds 100 to a
        // target of 180. Clamping the 280 keeps its carry out of the next channel.
        uint32_t v = mul8((s >> shift) & 255, a) + mul8((d >> shift) & 255, 255);
        out |= std::min<uint32_t>(v, 255) << shift;
    }
    return out;
}

inline void genericRow(const DrawState& st, const TriangleSetup& t, int py, int xl, int xr) {
    float fy = static_cast<float>(py) - t.refY;
    float base[kAttrCount];
    for (int a = 0; a < kAttrCount; ++a)
        base[a] = t.planes[a].rowBase(fy);
    for (int px = xl; px <= xr; ++px) {
        float fx = static_cast<float>(px) - t.refX;
        float values[kAttrCount];
        for (int a = 0; a < kAttrCount; ++a)
            values[a] = t.planes[a].at(base[a], fx);
        shadeAndWrite(st, t.samplers, px, py, t.inputsFrom(values));
    }
}

template <BlendKind Blend, bool Textured, bool Linear, bool ConstColor>
void fastRow(const DrawState& st, const TriangleSetup& t, int py, int xl, int xr) {
    float fy = static_cast<float>(py) - t.refY;
    const Plane& pu = t.planes[kAttrU0];
    const Plane& pv = t.planes[kAttrV0];
    float ub = pu.rowBase(fy), vb = pv.rowBase(fy);
    float cb[4];
    for (int c = 0; c < 4; ++c)
        cb[c] = t.planes[kAttrR + c].rowBase(fy);
    uint32_t constDiffuse = rowDiffuse(t, fy);
    uint32_t alphaOr = targetAlphaOr(st);
    auto* row = reinterpret_cast<uint32_t*>(st.target->row(py));
    const StageSampler& sampler = t.samplers[0];
    for (int px = xl; px <= xr; ++px) {
        float fx = static_cast<float>(px) - t.refX;
        uint32_t diffuse;
        if constexpr (ConstColor) {
            diffuse = constDiffuse;
        } else {
            // cb is filled counting up from kAttrR and alpha is taken from cb[3], so the colour
            // attributes must stay in the order R, G, B, A.
            diffuse = packArgb(channelFromFloat(t.planes[kAttrA].at(cb[3], fx)),
                               channelFromFloat(t.planes[kAttrR].at(cb[0], fx)),
                               channelFromFloat(t.planes[kAttrG].at(cb[1], fx)),
                               channelFromFloat(t.planes[kAttrB].at(cb[2], fx)));
        }
        uint32_t color = diffuse;
        if constexpr (Textured) {
            float u = pu.at(ub, fx), v = pv.at(vb, fx);
            uint32_t texel;
            const SampleView& view = *sampler.view;
            float su = texelSpace(u, view.width), sv = texelSpace(v, view.height);
            if constexpr (Linear) {
                // The low eight bits are the weight of the next texel, the bits above them the
                // texel index. The shift floors negatives too: -64 gives texel -1 with weight 192.
                int tu = bilinearFixed(su), tv = bilinearFixed(sv);
                int x0 = tu >> 8, y0 = tv >> 8;
                int xa = wrapCoord(x0, view.width, sampler.addressU);
                int xb = wrapCoord(x0 + 1, view.width, sampler.addressU);
                int ya = wrapCoord(y0, view.height, sampler.addressV);
                int yb = wrapCoord(y0 + 1, view.height, sampler.addressV);
                texel = lerpTexels(fetchTexel(view, xa, ya), fetchTexel(view, xb, ya),
                                   fetchTexel(view, xa, yb), fetchTexel(view, xb, yb),
                                   static_cast<uint32_t>(tu & 255), static_cast<uint32_t>(tv & 255));
            } else {
                texel = fetchTexel(view, wrapCoord(floorInt(su), view.width, sampler.addressU),
                                   wrapCoord(floorInt(sv), view.height, sampler.addressV));
            }
            color = modulate(texel, diffuse);
        }
        uint32_t& dst = row[px];
        // BlendKind::None takes no branch and stores the colour unblended. Only the generic blend
        // gets the target with alphaOr already set, since its factors may depend on target alpha;
        // in the other two that alpha reaches nothing but the alpha channel.
        if constexpr (Blend == BlendKind::Alpha)
            color = blendAlpha(color, dst);
        else if constexpr (Blend == BlendKind::Additive)
            color = blendAdditive(color, dst);
        else if constexpr (Blend == BlendKind::Generic)
            color = blendPixel(st.srcBlend, st.destBlend, color, dst | alphaOr);
        dst = color | alphaOr;
    }
}

} // namespace Platform::Raster::SpanRows
