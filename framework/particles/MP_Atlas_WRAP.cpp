/*
 * Holds an atlas's pixels in memory and draws particles from them. Texture changes are stretched
 * into the image or cleared out of it, while particle quads gather as triangles in a global vertex
 * buffer until a flush hands them to the device's current drawing context. The buffer and its
 * triangle count are shared between atlases, so one atlas's quads must be flushed before another
 * atlas adds its own. Without an image or a context, a flush drops what was queued.
 */
#include "framework/particles/MP_Atlas_WRAP.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "framework/fonts/MessageBoxHost.h"
#include "framework/graphics/Graphics.h"
#include "framework/image/ImageOperations.h"
#include "framework/image/RubaImage.h"
#include "framework/particles/MP_Device_WRAP.h"
#include "framework/particles/MP_Manager.h"
#include "framework/particles/MP_Platform.h"
#include "framework/particles/OwnerlessMessageBoxHost.h"
#include "framework/particles/ParticleGlobals.h"
#include "framework/util/StringUtils.h"

namespace {

// At this limit an atlas has 16384 x 16384 = 268,435,456 pixels, which is 1 GiB at four bytes
// each.
constexpr int kMaxAtlasSide = 16384;
constexpr int32_t kMaxEmbeddedBytes = 64 << 20;
const char* const kTextureFolder = "images/particles/";

// The cast also gives null when there is no device or it is of another kind, so callers must check
// the result.
Ruba::Graphics* currentGraphics() {
    auto* device = dynamic_cast<MP_Device_WRAP*>(gParticleDevice);
    return device ? device->GetGraphics() : nullptr;
}

// The last part of a path: a name from a texture record never reaches another folder.
std::string bareName(const char* file) {
    std::string name = file ? file : "";
    // Both kinds of separator count: "a\b/c.png" gives "c.png", and a path ending in a separator
    // gives an empty name.
    const size_t cut = name.find_last_of("/\\");
    if (cut != std::string::npos)
        name = name.substr(cut + 1);
    // These two name folders rather than files, so they count as no name.
    if (name == "." || name == "..")
        name.clear();
    return name;
}

// The name without its extension (the image loader tries its own).
std::string withoutExtension(const std::string& name) {
    // The last four characters are taken as the extension: "spark.png" gives "spark", while a name
    // of four characters or fewer stays whole.
    return name.size() > 4 ? name.substr(0, name.size() - 4) : name;
}

void reportMissing(const std::string& name) {
    const std::u16string text = ToWide(FormatString("TEXTURE WAS NOT LOADED := %s", name.c_str()));
    // Serves only when no framework device exists; otherwise the device names the host.
    static OwnerlessMessageBoxHost plain;
    auto* device = dynamic_cast<MP_Device_WRAP*>(gParticleDevice);
    Ruba::MessageBoxHost* host = device ? device->GetMessageBoxHost() : &plain;
    host->ShowMessageBox(text, u"ERROR");
}

} // namespace

// With a file name the pixels come from that picture and the size arguments are only stored by the
// base. If the picture does not load or the size is out of range, image_ stays null, and loading,
// clearing and flushing then do nothing to it.
MP_Atlas_WRAP::MP_Atlas_WRAP(int width, int height, const char* file) : MP_Atlas(width, height, file) {
    const bool sized = width > 0 && height > 0 && width <= kMaxAtlasSide && height <= kMaxAtlasSide;
    const std::string name = bareName(file);
    if (file != nullptr && *file != 0) {
        if (!name.empty())
            image_.reset(LoadImageFile(kTextureFolder + withoutExtension(name), true));
        // The pixels must stay in memory, because LoadTexture and ClearRect write straight into
        // them later.
        if (image_ != nullptr)
            image_->SetPurgeBits(false);
        return;
    }
    if (!sized)
        return;
    image_ = std::make_unique<Ruba::RubaImage>();
    // The atlas starts with zero pixels, the same value ClearRect writes back.
    std::vector<uint32_t> clear(static_cast<size_t>(width) * static_cast<size_t>(height), 0u);
    image_->SetBits(clear.data(), width, height);
    image_->SetPurgeBits(false);
}

MP_Atlas_WRAP::~MP_Atlas_WRAP() = default;

void MP_Atlas_WRAP::ReleaseTexture() {
    image_.reset();
}

void MP_Atlas_WRAP::LoadTexture(const MagicAtlasChange* change) {
    if (change == nullptr || image_ == nullptr)
        return;
    const std::string file = bareName(change->file);
    const std::string name = withoutExtension(file);
    MP_Platform* platform = gParticleManager ? gParticleManager->GetPlatform() : nullptr;
    std::u16string path;
    bool temporary = false;
    if (change->data != nullptr && change->size > 0) {
        // An embedded picture goes through a file of the private temporary folder; when that
        // file cannot be written, nothing is loaded.
        const std::u16string folder = platform ? platform->GetTempFolder() : u"";
        // Failing any of these tests leaves the path empty, which ends in the report below. The
        // temporary file keeps its full name with the extension, unlike the folder path further
        // down.
        if (!folder.empty() && !file.empty() && change->size <= kMaxEmbeddedBytes) {
            const std::u16string candidate = folder + ToWide(file);
            if (std::FILE* out = std::fopen(platform->ToUtf8(candidate.c_str()), "wb")) {
                const bool written = std::fwrite(change->data, 1, static_cast<size_t>(change->size), out) ==
                                     static_cast<size_t>(change->size);
                // Closing writes out buffered data, so a failed close counts as a failed write
                // too, and the partial file is removed.
                if (std::fclose(out) == 0 && written) {
                    path = candidate;
                    temporary = true;
                } else {
                    platform->RemoveFile(candidate.c_str());
                }
            }
        }
    } else if (!file.empty()) {
        path = ToWide(kTextureFolder + name);
    }
    std::unique_ptr<Ruba::RubaImage> picture(path.empty() ? nullptr : LoadImageFileWide(path, true));
    if (picture == nullptr) {
        reportMissing(name);
        return;
    }
    // The picture is already in memory, so its temporary file can go.
    if (temporary && platform != nullptr)
        platform->RemoveFile(path.c_str());

    const int sw = picture->GetWidth(), sh = picture->GetHeight();
    const uint32_t* source = picture->GetBits();
    uint32_t* atlas = image_->GetBits();
    const int aw = image_->GetWidth(), ah = image_->GetHeight();
    const int w = change->width, h = change->height;
    if (source == nullptr || atlas == nullptr || sw <= 0 || sh <= 0 || w <= 0 || h <= 0)
        return;
    // Only the part of the rectangle inside the atlas, read from inside the picture.
    const float fx = static_cast<float>(w) / static_cast<float>(sw);
    // The factors are atlas pixels per picture pixel, and dividing by them leads back to the
    // picture: 64 columns stretched over 128 give fx = 2, so column 100 reads picture column 50.
    const float fy = static_cast<float>(h) / static_cast<float>(sh);
    // Sums and negations in 64 bits cannot overflow for extreme positions.
    const int64_t x = change->x, y = change->y;
    // Rows count from the top of the rectangle. With y = -5 and h = 20 the loop runs from row 5 to
    // 19; with y = 250 in an atlas 256 high it stops after row 5. A rectangle wholly outside gives
    // an empty range.
    const int64_t r0 = std::max<int64_t>(0, -y), r1 = std::min<int64_t>(h, ah - y);
    const int64_t c0 = std::max<int64_t>(0, -x), c1 = std::min<int64_t>(w, aw - x);
    for (int64_t r = r0; r < r1; ++r) {
        // Takes the nearest lower picture row without blending; the minimum keeps float rounding
        // from reaching past the last row.
        const int py = std::min(sh - 1, static_cast<int>(static_cast<float>(r) / fy));
        uint32_t* row = atlas + static_cast<size_t>(y + r) * static_cast<size_t>(aw);
        const uint32_t* from = source + static_cast<size_t>(py) * static_cast<size_t>(sw);
        for (int64_t c = c0; c < c1; ++c)
            row[x + c] = from[std::min(sw - 1, static_cast<int>(static_cast<float>(c) / fx))];
    }
    // Not flagged as changed: textures arrive only while the atlases are built, at start-up or
    // into the fresh atlases a device restore makes, before the atlas is first drawn; a fresh
    // atlas goes to the device whole at its first use.
}

void MP_Atlas_WRAP::ClearRect(const MagicAtlasChange* change) {
    if (change == nullptr || image_ == nullptr)
        return;
    uint32_t* atlas = image_->GetBits();
    if (atlas == nullptr)
        return;
    const int64_t aw = image_->GetWidth(), ah = image_->GetHeight();
    // Clips to the atlas as LoadTexture does, but in atlas coordinates: x = -10 with width 30
    // clears columns 0 to 19. A negative size counts as zero and clears nothing.
    const int64_t x0 = std::max<int64_t>(0, change->x);
    const int64_t x1 = std::min<int64_t>(aw, static_cast<int64_t>(change->x) + std::max(0, change->width));
    const int64_t y0 = std::max<int64_t>(0, change->y);
    const int64_t y1 = std::min<int64_t>(ah, static_cast<int64_t>(change->y) + std::max(0, change->height));
    for (int64_t y = y0; y < y1; ++y)
        for (int64_t x = x0; x < x1; ++x)
            atlas[static_cast<size_t>(y * aw + x)] = 0;
    // The atlas may have been drawn already, so the image must learn that its pixels differ from
    // what the device got.
    image_->FlagBitsChanged();
}

void MP_Atlas_WRAP::FlushParticles() {
    Ruba::Graphics* graphics = currentGraphics();
    if (graphics != nullptr && image_ != nullptr && gParticleTriangleCount > 0)
        graphics->DrawTexturedTriangles(image_.get(), gParticleVertexBuffer, gParticleTriangleCount);
    // The count is reset even when nothing could be drawn; otherwise the buffer would stay full
    // and the next quad would be written past its end.
    gParticleTriangleCount = 0;
}

void MP_Atlas_WRAP::AddParticleQuad(const MagicParticleVertices* vertices, float intensity) {
    if (vertices == nullptr)
        return;
    Ruba::Graphics* graphics = currentGraphics();
    // NaN is tested first because clamp would pass it through, and converting it to an integer
    // later is undefined.
    float i = std::isnan(intensity) ? 0.0f : std::clamp(intensity, 0.0f, 1.0f);
    uint32_t color = vertices->color;
    if (i != 1.0f) {
        // The draw mode decides how the colour fades, so SetBlendMode has to be called before the
        // quads of a list are added.
        const bool additive = graphics != nullptr && graphics->GetDrawMode() == 1;
        uint32_t out = 0;
        // Goes through the four colour bytes, with alpha at bit 24. Additive drawing scales them
        // all, other drawing only alpha: 0xFF804020 at intensity 0.5 becomes 0x7F402010 when
        // additive and 0x7F804020 otherwise.
        for (int shift = 0; shift < 32; shift += 8) {
            const uint32_t part = (color >> shift) & 0xFFu;
            const bool scaled = additive || shift == 24;
            out |= (scaled ? static_cast<uint32_t>(i * static_cast<float>(part)) : part) << shift;
        }
        color = out;
    }
    // The context's translation goes into the corners as they are queued, so the value at this
    // moment counts, not the one at the flush.
    const float dx = graphics ? graphics->GetTranslateX() : 0.0f;
    const float dy = graphics ? graphics->GetTranslateY() : 0.0f;
    // A quad needs room for two triangles, so a buffer without it is emptied before the write
    // position is computed.
    if (gParticleTriangleCount > kParticleBufferTriangles - 2)
        FlushParticles();
    // Splits the quad along the diagonal from corner 1 to corner 3 into triangles 0-1-3 and 1-2-3.
    static const int kCorners[6] = {0, 1, 3, 1, 2, 3};
    // Each triangle takes three vertices, so with 10 triangles queued writing starts at vertex 30.
    Ruba::TexturedVertex* out = gParticleVertexBuffer + 3 * gParticleTriangleCount;
    for (int corner : kCorners) {
        const MagicVertex& v = vertices->corners[corner];
        *out++ = Ruba::TexturedVertex{v.x + dx, v.y + dy, v.u, v.v, color};
    }
    gParticleTriangleCount += 2;
    if (gParticleTriangleCount >= kParticleBufferTriangles)
        FlushParticles();
}

// The mode belongs to the context and is not stored with the quads, so quads queued under the old
// mode must be flushed before it changes.
void MP_Atlas_WRAP::SetBlendMode(bool additive) {
    if (Ruba::Graphics* graphics = currentGraphics())
        graphics->SetDrawMode(additive ? 1 : 0);
}
