/*
 * Turns raw vertex bytes into screen-space points, lines and triangles for the rasteriser. The
 * format bits are first resolved into a layout, which then guides the reading of each vertex into
 * clip space with its colour worked out. Assembly reads all vertices of a draw before it builds
 * primitives, so strips and fans share the transformed results. Triangles are clipped, projected
 * and culled as needed, while points and lines are kept or dropped whole. Pretransformed vertices
 * bypass matrices, lighting and depth clipping but still meet culling and the guard band.
 */
#include "platform/raster/VertexProcessor.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Platform::Raster {

// Adds up offsets in the fixed order attributes have in memory, so the order of the tests matters.
// Position, normal, diffuse and one texture set give normal at 12, diffuse at 24, texture at 28
// and a stride of 36. An unsupported position type or too many texture sets returns before valid
// is set.
FvfLayout fvfLayout(uint32_t fvf) {
    FvfLayout l;
    int offset = 0;
    switch (fvf & kFvfPositionMask) {
    case kFvfXyz:
        offset = 12;
        break;
    case kFvfXyzRhw:
        offset = 16;
        l.pretransformed = true;
        break;
    default:
        return l;
    }
    if (fvf & kFvfNormal) {
        l.normal = offset;
        offset += 12;
    }
    if (fvf & kFvfDiffuse) {
        l.diffuse = offset;
        offset += 4;
    }
    // Specular is not recorded, but its four bytes must be counted or the texture offsets after it
    // would be wrong.
    if (fvf & kFvfSpecular)
        offset += 4;
    l.texCount = static_cast<int>((fvf & kFvfTexCountMask) >> kFvfTexCountShift);
    if (l.texCount > 8)
        return l;
    for (int i = 0; i < l.texCount; ++i) {
        l.tex[i] = offset;
        offset += 8;
    }
    l.stride = offset;
    l.valid = true;
    return l;
}

// Vectors are rows here (see transformPoint), so the product applies a first and then b.
Matrix4 multiply(const Matrix4& a, const Matrix4& b) {
    Matrix4 out;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            float s = 0;
            for (int k = 0; k < 4; ++k)
                s += a.m[r * 4 + k] * b.m[k * 4 + c];
            out.m[r * 4 + c] = s;
        }
    return out;
}

// Four triangles take 12 vertices as a list but 6 as a strip or fan. Zero primitives is handled
// first because the strip formulas would otherwise ask for one or two vertices.
size_t vertexCountFor(int type, size_t n) {
    if (n == 0)
        return 0;
    switch (type) {
    case kPointList:
        return n;
    case kLineList:
        return n * 2;
    case kLineStrip:
        return n + 1;
    case kTriangleList:
        return n * 3;
    case kTriangleStrip:
    case kTriangleFan:
        return n + 2;
    default:
        return 0;
    }
}

namespace {

// Clipping works on this form because attributes vary linearly with position before the divide by
// w, so one t serves them all.
struct ClipVertex {
    float cx = 0, cy = 0, cz = 0, cw = 1; // clip space (pretransformed: screen x, y, z and w = 1 / rhw)
    RasterVertex v;                       // colour and texture coordinates (position filled later)
};

// Copying the bytes avoids any alignment demand on the vertex data.
float readFloat(const uint8_t* p) {
    float f;
    std::memcpy(&f, p, 4);
    return f;
}

// Elements 12 to 14 hold the translation: w = 1 applies it to points, w = 0 leaves it out for
// normals.
void transformPoint(const Matrix4& m, const float* in, float w, float* out) {
    for (int c = 0; c < 4; ++c)
        out[c] = in[0] * m.m[c] + in[1] * m.m[4 + c] + in[2] * m.m[8 + c] + w * m.m[12 + c];
}

float unpackChannel(uint32_t c, int shift) {
    return static_cast<float>((c >> shift) & 255);
}

// Alpha is the top byte, then red, green and blue: 0xFF804000 gives red 128/255, green 64/255,
// blue 0 and alpha 1.
void colorFromPacked(uint32_t c, float* rgba) {
    rgba[0] = unpackChannel(c, 16) / 255.0f;
    rgba[1] = unpackChannel(c, 8) / 255.0f;
    rgba[2] = unpackChannel(c, 0) / 255.0f;
    rgba[3] = unpackChannel(c, 24) / 255.0f;
}

// Diffuse lighting with the material (vertex colour as diffuse material when asked).
void light(const TransformState& st, const float* worldPos, const float* worldNormal,
           const float* vertexDiffuse, float* out) {
    float ambient[4];
    colorFromPacked(st.ambient, ambient);
    const float* matDiffuse = vertexDiffuse ? vertexDiffuse : st.material.diffuse;
    float sum[3];
    for (int c = 0; c < 3; ++c)
        sum[c] = st.material.emissive[c] + ambient[c] * st.material.ambient[c];
    for (const LightParams& l : st.lights) {
        if (!l.enabled)
            continue;
        float dir[3];
        float attenuation = 1.0f;
        // A directional light has no position, so range and attenuation don't apply; the direction
        // is negated to point from the surface towards the light.
        if (l.type == 3) {
            for (int i = 0; i < 3; ++i)
                dir[i] = -l.direction[i];
        } else {
            float d2 = 0;
            for (int i = 0; i < 3; ++i) {
                dir[i] = l.position[i] - worldPos[i];
                d2 += dir[i] * dir[i];
            }
            float d = std::sqrt(d2);
            // A range of zero or less means no limit.
            if (l.range > 0 && d > l.range)
                continue;
            float att = l.attenuation0 + l.attenuation1 * d + l.attenuation2 * d2;
            // Factors 1, 0 and 0.25 at distance 2 sum to 2, which halves the light. A sum of zero
            // or less falls back to full strength instead of dividing by it.
            attenuation = att > 0 ? 1.0f / att : 1.0f;
        }
        float len = std::sqrt(dir[0] * dir[0] + dir[1] * dir[1] + dir[2] * dir[2]);
        // A light exactly at the vertex, or one with a zero direction, has no usable angle and is
        // skipped along with its ambient part.
        if (len <= 0)
            continue;
        float ndotl = (worldNormal[0] * dir[0] + worldNormal[1] * dir[1] + worldNormal[2] * dir[2]) / len;
        // Surfaces facing away get zero diffuse, yet the light's ambient part is still added
        // below, without attenuation.
        ndotl = std::max(ndotl, 0.0f) * attenuation;
        for (int c = 0; c < 3; ++c)
            sum[c] += l.ambient[c] * st.material.ambient[c] + l.diffuse[c] * matDiffuse[c] * ndotl;
    }
    for (int c = 0; c < 3; ++c)
        out[c] = std::clamp(sum[c], 0.0f, 1.0f);
    // Alpha comes from the diffuse source alone; lights don't change it.
    out[3] = std::clamp(matDiffuse[3], 0.0f, 1.0f);
}

ClipVertex readVertex(const TransformState& st, const FvfLayout& l, const Matrix4& worldViewProj,
                      const uint8_t* p) {
    ClipVertex cv;
    float pos[3] = {readFloat(p), readFloat(p + 4), readFloat(p + 8)};
    // Opaque white stands in when the format carries no diffuse colour.
    uint32_t diffuse = 0xFFFFFFFFu;
    if (l.diffuse >= 0)
        std::memcpy(&diffuse, p + l.diffuse, 4);
    for (int s = 0; s < kMaxStages; ++s) {
        if (s < l.texCount) {
            cv.v.u[s] = readFloat(p + l.tex[s]);
            cv.v.v[s] = readFloat(p + l.tex[s] + 4);
        }
    }
    float rgba[4];
    if (l.pretransformed) {
        float rhw = readFloat(p + 12);
        cv.cx = pos[0];
        cv.cy = pos[1];
        cv.cz = pos[2];
        // The fallback for a zero rhw keeps cw finite, since emitTriangle and visibleDepth reject
        // vertices with infinite components.
        cv.cw = rhw != 0.0f ? 1.0f / rhw : 1.0f;
        cv.v.rhw = rhw;
        colorFromPacked(diffuse, rgba);
    } else {
        float clip[4];
        transformPoint(worldViewProj, pos, 1.0f, clip);
        cv.cx = clip[0];
        cv.cy = clip[1];
        cv.cz = clip[2];
        cv.cw = clip[3];
        if (st.lighting && l.normal >= 0) {
            float n[3] = {readFloat(p + l.normal), readFloat(p + l.normal + 4), readFloat(p + l.normal + 8)};
            float wp[4], wn[4];
            transformPoint(st.world, pos, 1.0f, wp);
            transformPoint(st.world, n, 0.0f, wn);
            float len = std::sqrt(wn[0] * wn[0] + wn[1] * wn[1] + wn[2] * wn[2]);
            // A zero-length normal stays zero, so every light's diffuse term comes out as zero
            // instead of NaN.
            if (len > 0)
                for (int i = 0; i < 3; ++i)
                    wn[i] /= len;
            float vd[4];
            colorFromPacked(diffuse, vd);
            light(st, wp, wn, (st.colorVertex && l.diffuse >= 0) ? vd : nullptr, rgba);
        } else if (st.lighting) {
            // No normal: only the ambient and emissive terms reach the vertex.
            float ambient[4];
            colorFromPacked(st.ambient, ambient);
            for (int c = 0; c < 3; ++c)
                rgba[c] =
                    std::clamp(st.material.emissive[c] + ambient[c] * st.material.ambient[c], 0.0f, 1.0f);
            float vd[4];
            colorFromPacked(diffuse, vd);
            rgba[3] = (st.colorVertex && l.diffuse >= 0) ? vd[3] : st.material.diffuse[3];
        } else {
            colorFromPacked(diffuse, rgba);
        }
    }
    // Raster vertices carry colour on a 0 to 255 scale.
    cv.v.r = rgba[0] * 255.0f;
    cv.v.g = rgba[1] * 255.0f;
    cv.v.b = rgba[2] * 255.0f;
    cv.v.a = rgba[3] * 255.0f;
    return cv;
}

// Screen position and rhw are left out because project fills them in after clipping.
ClipVertex lerpClip(const ClipVertex& a, const ClipVertex& b, float t) {
    ClipVertex o;
    auto mix = [t](float x, float y) { return x + (y - x) * t; };
    o.cx = mix(a.cx, b.cx);
    o.cy = mix(a.cy, b.cy);
    o.cz = mix(a.cz, b.cz);
    o.cw = mix(a.cw, b.cw);
    o.v.r = mix(a.v.r, b.v.r);
    o.v.g = mix(a.v.g, b.v.g);
    o.v.b = mix(a.v.b, b.v.b);
    o.v.a = mix(a.v.a, b.v.a);
    for (int s = 0; s < kMaxStages; ++s) {
        o.v.u[s] = mix(a.v.u[s], b.v.u[s]);
        o.v.v[s] = mix(a.v.v[s], b.v.v[s]);
    }
    return o;
}

// Clips a polygon in clip space against plane distance d(v) >= 0.
template <typename Distance> void clipPolygon(std::vector<ClipVertex>& poly, Distance distance) {
    if (poly.empty())
        return;
    std::vector<ClipVertex> out;
    out.reserve(poly.size() + 2);
    // Walks the edges a to b in order, which preserves the winding. A vertex on the plane counts
    // as inside.
    for (size_t i = 0; i < poly.size(); ++i) {
        const ClipVertex& a = poly[i];
        const ClipVertex& b = poly[(i + 1) % poly.size()];
        float da = distance(a), db = distance(b);
        if (da >= 0)
            out.push_back(a);
        // The distances have different signs here, so the divisor can't be zero. With da = 1 and
        // db = -3 the crossing lies at t = 0.25.
        if ((da >= 0) != (db >= 0))
            out.push_back(lerpClip(a, b, da / (da - db)));
    }
    poly.swap(out);
}

// Expects cw to be clear of zero for untransformed vertices; both callers test or clip for that
// first. Clip y points up and screen y down, hence the minus sign for y.
RasterVertex project(const TransformState& st, const FvfLayout& l, const ClipVertex& c) {
    RasterVertex r = c.v;
    if (l.pretransformed) {
        r.x = c.cx;
        r.y = c.cy;
        r.z = c.cz;
        return r;
    }
    float invW = 1.0f / c.cw;
    const ViewportRect& vp = st.viewport;
    r.x = static_cast<float>(vp.x) + (1.0f + c.cx * invW) * static_cast<float>(vp.width) * 0.5f;
    r.y = static_cast<float>(vp.y) + (1.0f - c.cy * invW) * static_cast<float>(vp.height) * 0.5f;
    r.z = vp.minZ + c.cz * invW * (vp.maxZ - vp.minZ);
    r.rhw = invW;
    return r;
}

// Screen-space clip against the guard band, interpolating in the screen-linear form.
constexpr float kGuard = 16384.0f;

RasterVertex lerpScreen(const RasterVertex& a, const RasterVertex& b, float t) {
    auto mix = [t](float x, float y) { return x + (y - x) * t; };
    RasterVertex o;
    o.x = mix(a.x, b.x);
    o.y = mix(a.y, b.y);
    o.z = mix(a.z, b.z);
    o.rhw = mix(a.rhw, b.rhw);
    float q = o.rhw != 0 ? o.rhw : 1.0f;
    // Attributes are not linear on screen, but attribute times rhw is. Halfway between u = 0 with
    // rhw 1 and u = 1 with rhw 0.5, the mix is 0.25 over 0.75, so u is one third.
    auto attr = [&](float x, float y) { return mix(x * a.rhw, y * b.rhw) / q; };
    o.r = attr(a.r, b.r);
    o.g = attr(a.g, b.g);
    o.b = attr(a.b, b.b);
    o.a = attr(a.a, b.a);
    for (int s = 0; s < kMaxStages; ++s) {
        o.u[s] = attr(a.u[s], b.u[s]);
        o.v[s] = attr(a.v[s], b.v[s]);
    }
    return o;
}

// Keeps coordinates within 16384 pixels of the origin, far inside the limit where snapCoordinate
// would clamp and bend the edges. Each side clips the result of the previous one.
void guardClip(std::vector<RasterVertex>& poly) {
    bool inside = true;
    for (const auto& v : poly)
        inside = inside && std::fabs(v.x) < kGuard && std::fabs(v.y) < kGuard;
    if (inside)
        return;
    for (int side = 0; side < 4; ++side) {
        std::vector<RasterVertex> out;
        auto dist = [side](const RasterVertex& v) {
            switch (side) {
            case 0:
                return v.x + kGuard;
            case 1:
                return kGuard - v.x;
            case 2:
                return v.y + kGuard;
            default:
                return kGuard - v.y;
            }
        };
        for (size_t i = 0; i < poly.size(); ++i) {
            const RasterVertex& a = poly[i];
            const RasterVertex& b = poly[(i + 1) % poly.size()];
            float da = dist(a), db = dist(b);
            if (da >= 0)
                out.push_back(a);
            if ((da >= 0) != (db >= 0))
                out.push_back(lerpScreen(a, b, da / (da - db)));
        }
        poly.swap(out);
        if (poly.empty())
            return;
    }
}

bool culled(int cullMode, const std::vector<RasterVertex>& poly) {
    if (cullMode != kCullClockwise && cullMode != kCullCounterClockwise)
        return false;
    // Shoelace sum, twice the signed area; only its sign matters. Doubles limit rounding when
    // large products nearly cancel.
    double area = 0;
    for (size_t i = 0; i < poly.size(); ++i) {
        const RasterVertex& a = poly[i];
        const RasterVertex& b = poly[(i + 1) % poly.size()];
        area += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    // Screen y points down, so a positive area is clockwise as seen on screen.
    return cullMode == kCullClockwise ? area > 0 : area < 0;
}

bool finite(const ClipVertex& c) {
    return std::isfinite(c.cx) && std::isfinite(c.cy) && std::isfinite(c.cz) && std::isfinite(c.cw);
}

void emitTriangle(const TransformState& st, const FvfLayout& l, const ClipVertex& a, const ClipVertex& b,
                  const ClipVertex& c, AssembledPrimitives& out) {
    // One bad position drops the whole triangle, since clipping would spread NaN into new
    // vertices.
    if (!finite(a) || !finite(b) || !finite(c))
        return;
    // The common case needs no clipping at all: no allocation, the same result.
    auto inDepth = [](const ClipVertex& v) { return v.cz >= 0 && v.cw - v.cz >= 0 && v.cw - 1e-6f >= 0; };
    // These are the same three distances that clipPolygon tests below, so passing them all means
    // nothing would be cut.
    if (l.pretransformed || (inDepth(a) && inDepth(b) && inDepth(c))) {
        RasterVertex tri[3] = {project(st, l, a), project(st, l, b), project(st, l, c)};
        bool inside = true;
        for (const RasterVertex& v : tri)
            inside = inside && std::fabs(v.x) < kGuard && std::fabs(v.y) < kGuard;
        if (inside) {
            double area = 0;
            for (int i = 0; i < 3; ++i) {
                const RasterVertex& p = tri[i];
                const RasterVertex& q = tri[(i + 1) % 3];
                area += static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y;
            }
            // Must agree with the sign rule in culled, or a triangle's visibility would depend on
            // which path it took.
            bool drop = (st.cullMode == kCullClockwise && area > 0) ||
                        (st.cullMode == kCullCounterClockwise && area < 0);
            if (!drop)
                out.triangles.insert(out.triangles.end(), tri, tri + 3);
            return;
        }
    }
    std::vector<ClipVertex> poly{a, b, c};
    if (!l.pretransformed) {
        clipPolygon(poly, [](const ClipVertex& v) { return v.cz; });
        clipPolygon(poly, [](const ClipVertex& v) { return v.cw - v.cz; });
        // The first two planes still admit w = 0 when z is 0 too; this one keeps w large enough
        // for project to divide by.
        clipPolygon(poly, [](const ClipVertex& v) { return v.cw - 1e-6f; });
        if (poly.size() < 3)
            return;
    }
    std::vector<RasterVertex> screen;
    screen.reserve(poly.size());
    for (const auto& p : poly)
        screen.push_back(project(st, l, p));
    if (culled(st.cullMode, screen))
        return;
    guardClip(screen);
    for (const auto& v : screen)
        if (!std::isfinite(v.x) || !std::isfinite(v.y))
            return;
    // The clipped polygon is convex, so a fan from its first vertex covers it: five vertices give
    // three triangles. An empty result from guardClip emits nothing.
    for (size_t i = 1; i + 1 < screen.size(); ++i) {
        out.triangles.push_back(screen[0]);
        out.triangles.push_back(screen[i]);
        out.triangles.push_back(screen[i + 1]);
    }
}

// Points and lines are not clipped, so a line with one end outside the depth range disappears
// entirely.
bool visibleDepth(const FvfLayout& l, const ClipVertex& c) {
    if (!finite(c))
        return false;
    return l.pretransformed || (c.cw > 1e-6f && c.cz >= 0 && c.cz <= c.cw);
}

} // namespace

void assemblePrimitives(const TransformState& st, const FvfLayout& l, const uint8_t* data, size_t stride,
                        int type, size_t primitiveCount, AssembledPrimitives& out) {
    // Clearing comes first so that a rejected draw leaves no primitives from an earlier one.
    out.clear();
    size_t count = vertexCountFor(type, primitiveCount);
    if (!l.valid || count == 0)
        return;
    Matrix4 wvp = multiply(multiply(st.world, st.view), st.projection);
    // Kept per thread so its capacity is reused from draw to draw.
    static thread_local std::vector<ClipVertex> verts;
    verts.clear();
    // The data must hold count vertices spaced by the stride argument, which may differ from the
    // layout's own stride.
    for (size_t i = 0; i < count; ++i)
        verts.push_back(readVertex(st, l, wvp, data + i * stride));
    switch (type) {
    case kPointList:
        for (const auto& v : verts)
            if (visibleDepth(l, v))
                out.points.push_back(project(st, l, v));
        break;
    case kLineList:
    case kLineStrip: {
        // Four vertices make two separate lines as a list, or three joined ones as a strip.
        size_t step = type == kLineList ? 2 : 1;
        for (size_t i = 0; i + 1 < count; i += step)
            if (visibleDepth(l, verts[i]) && visibleDepth(l, verts[i + 1])) {
                out.lines.push_back(project(st, l, verts[i]));
                out.lines.push_back(project(st, l, verts[i + 1]));
            }
        break;
    }
    case kTriangleList:
        for (size_t i = 0; i + 2 < count; i += 3)
            emitTriangle(st, l, verts[i], verts[i + 1], verts[i + 2], out);
        break;
    case kTriangleStrip:
        // Odd triangles swap their first two vertices so every triangle keeps the winding.
        for (size_t i = 0; i + 2 < count; ++i) {
            // Triangle 1 goes out as vertices 2, 1, 3; unswapped, culling would treat alternate
            // triangles as facing the other way.
            if (i % 2 == 0)
                emitTriangle(st, l, verts[i], verts[i + 1], verts[i + 2], out);
            else
                emitTriangle(st, l, verts[i + 1], verts[i], verts[i + 2], out);
        }
        break;
    case kTriangleFan:
        for (size_t i = 1; i + 1 < count; ++i)
            emitTriangle(st, l, verts[0], verts[i], verts[i + 1], out);
        break;
    default:
        break;
    }
}

} // namespace Platform::Raster
