#pragma once
// Fixed-function vertex work shared by the Direct3D fronts: reading flexible-vertex-format
// data, world/view/projection, simple lighting, clipping to the depth range, the viewport
// mapping with integer pixel centres, primitive assembly and back-face culling. Its output
// is screen-space primitives for the rasteriser.
#include "platform/raster/RasterState.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Platform::Raster {

// Flexible-vertex-format bits this processor reads.
enum FvfBits : uint32_t {
    kFvfXyz = 0x002,
    kFvfXyzRhw = 0x004,
    kFvfPositionMask = 0x00E,
    kFvfNormal = 0x010,
    kFvfDiffuse = 0x040,
    kFvfSpecular = 0x080,
    kFvfTexCountMask = 0xF00,
    kFvfTexCountShift = 8,
};

enum PrimitiveType : int {
    kPointList = 1,
    kLineList = 2,
    kLineStrip = 3,
    kTriangleList = 4,
    kTriangleStrip = 5,
    kTriangleFan = 6,
};

enum CullMode : int { kCullNone = 1, kCullClockwise = 2, kCullCounterClockwise = 3 };

struct FvfLayout {
    bool valid = false;
    bool pretransformed = false;
    int stride = 0;
    int normal = -1; // byte offsets, -1 when absent
    int diffuse = -1;
    int texCount = 0;
    int tex[8] = {};
};

// Offsets and size of one vertex of a format; invalid for formats without a position.
FvfLayout fvfLayout(uint32_t fvf);

struct Matrix4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
};
Matrix4 multiply(const Matrix4& a, const Matrix4& b); // a applies first

struct ViewportRect {
    int x = 0, y = 0, width = 0, height = 0;
    float minZ = 0, maxZ = 1;
};

struct LightParams {
    int type = 3; // 1 point, 2 spot, 3 directional
    float diffuse[4] = {1, 1, 1, 0};
    float specular[4] = {};
    float ambient[4] = {};
    float position[3] = {};
    float direction[3] = {0, 0, 1};
    float range = 0, falloff = 0, attenuation0 = 0, attenuation1 = 0, attenuation2 = 0, theta = 0, phi = 0;
    bool enabled = false;
};

struct MaterialParams {
    float diffuse[4] = {};
    float ambient[4] = {};
    float specular[4] = {};
    float emissive[4] = {};
    float power = 0;
};

constexpr int kMaxLights = 8;

struct TransformState {
    Matrix4 world, view, projection;
    ViewportRect viewport;
    bool lighting = false;
    uint32_t ambient = 0;
    bool colorVertex = true;
    int cullMode = kCullCounterClockwise;
    LightParams lights[kMaxLights];
    MaterialParams material;
};

// Screen-space primitives ready for the rasteriser.
struct AssembledPrimitives {
    std::vector<RasterVertex> triangles; // 3 per triangle
    std::vector<RasterVertex> lines;     // 2 per line
    std::vector<RasterVertex> points;
    void clear() {
        triangles.clear();
        lines.clear();
        points.clear();
    }
};

// Vertices needed for a primitive count, 0 for an unknown type.
size_t vertexCountFor(int primitiveType, size_t primitiveCount);

// Reads vertexCount vertices at data (stride bytes apart) and assembles them.
void assemblePrimitives(const TransformState& state, const FvfLayout& layout, const uint8_t* data,
                        size_t stride, int primitiveType, size_t primitiveCount, AssembledPrimitives& out);

} // namespace Platform::Raster
