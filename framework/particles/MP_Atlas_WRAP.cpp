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

constexpr int kMaxAtlasSide = 16384;
constexpr int32_t kMaxEmbeddedBytes = 64 << 20;
const char* const kTextureFolder = "images/particles/";

Ruba::Graphics* currentGraphics() {
    auto* device = dynamic_cast<MP_Device_WRAP*>(gParticleDevice);
    return device ? device->GetGraphics() : nullptr;
}

// The last part of a path: a name from a texture record never reaches another folder.
std::string bareName(const char* file) {
    std::string name = file ? file : "";
    const size_t cut = name.find_last_of("/\\");
    if (cut != std::string::npos)
        name = name.substr(cut + 1);
    if (name == "." || name == "..")
        name.clear();
    return name;
}

// The name without its extension (the image loader tries its own).
std::string withoutExtension(const std::string& name) {
    return name.size() > 4 ? name.substr(0, name.size() - 4) : name;
}

void reportMissing(const std::string& name) {
    const std::u16string text = ToWide(FormatString("TEXTURE WAS NOT LOADED := %s", name.c_str()));
    static OwnerlessMessageBoxHost plain;
    auto* device = dynamic_cast<MP_Device_WRAP*>(gParticleDevice);
    Ruba::MessageBoxHost* host = device ? device->GetMessageBoxHost() : &plain;
    host->ShowMessageBox(text, u"ERROR");
}

} // namespace

MP_Atlas_WRAP::MP_Atlas_WRAP(int width, int height, const char* file) : MP_Atlas(width, height, file) {
    const bool sized = width > 0 && height > 0 && width <= kMaxAtlasSide && height <= kMaxAtlasSide;
    const std::string name = bareName(file);
    if (file != nullptr && *file != 0) {
        if (!name.empty())
            image_.reset(LoadImageFile(kTextureFolder + withoutExtension(name), true));
        if (image_ != nullptr)
            image_->SetPurgeBits(false);
        return;
    }
    if (!sized)
        return;
    image_ = std::make_unique<Ruba::RubaImage>();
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
        if (!folder.empty() && !file.empty() && change->size <= kMaxEmbeddedBytes) {
            const std::u16string candidate = folder + ToWide(file);
            if (std::FILE* out = std::fopen(platform->ToUtf8(candidate.c_str()), "wb")) {
                const bool written = std::fwrite(change->data, 1, static_cast<size_t>(change->size), out) ==
                                     static_cast<size_t>(change->size);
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
    if (temporary && platform != nullptr)
        platform->RemoveFile(path.c_str());

    const int sw = picture->GetWidth(), sh = picture->GetHeight();
    const uint32_t* source = picture->GetBits();
    uint32_t* atlas = image_->GetBits();
    const int aw = image_->GetWidth(), ah = image_->GetHeight();
    const int w = change->width, h = change->height;
    if (source == nullptr || atlas == nullptr || sw <= 0 || sh <= 0 || w <= 0 || h <= 0)
        return;
    const float fx = static_cast<float>(w) / static_cast<float>(sw);
    const float fy = static_cast<float>(h) / static_cast<float>(sh);
    for (int r = 0; r < h; ++r) {
        const int ay = change->y + r;
        if (ay < 0 || ay >= ah)
            continue;
        const int py = std::min(sh - 1, static_cast<int>(static_cast<float>(r) / fy));
        for (int c = 0; c < w; ++c) {
            const int ax = change->x + c;
            if (ax < 0 || ax >= aw)
                continue;
            const int px = std::min(sw - 1, static_cast<int>(static_cast<float>(c) / fx));
            atlas[static_cast<size_t>(ay) * static_cast<size_t>(aw) + static_cast<size_t>(ax)] =
                source[static_cast<size_t>(py) * static_cast<size_t>(sw) + static_cast<size_t>(px)];
        }
    }
    image_->FlagBitsChanged();
}

void MP_Atlas_WRAP::ClearRect(const MagicAtlasChange* change) {
    if (change == nullptr || image_ == nullptr)
        return;
    uint32_t* atlas = image_->GetBits();
    if (atlas == nullptr)
        return;
    const int aw = image_->GetWidth(), ah = image_->GetHeight();
    const int x0 = std::max(0, change->x), x1 = std::min(aw, change->x + std::max(0, change->width));
    const int y0 = std::max(0, change->y), y1 = std::min(ah, change->y + std::max(0, change->height));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            atlas[static_cast<size_t>(y) * static_cast<size_t>(aw) + static_cast<size_t>(x)] = 0;
    image_->FlagBitsChanged();
}

void MP_Atlas_WRAP::FlushParticles() {
    Ruba::Graphics* graphics = currentGraphics();
    if (graphics != nullptr && image_ != nullptr && gParticleTriangleCount > 0)
        graphics->DrawTexturedTriangles(image_.get(), gParticleVertexBuffer, gParticleTriangleCount);
    gParticleTriangleCount = 0;
}

void MP_Atlas_WRAP::AddParticleQuad(const MagicParticleVertices* vertices, float intensity) {
    if (vertices == nullptr)
        return;
    Ruba::Graphics* graphics = currentGraphics();
    float i = std::isnan(intensity) ? 0.0f : std::clamp(intensity, 0.0f, 1.0f);
    uint32_t color = vertices->color;
    if (i != 1.0f) {
        const bool additive = graphics != nullptr && graphics->GetDrawMode() == 1;
        uint32_t out = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            const uint32_t part = (color >> shift) & 0xFFu;
            const bool scaled = additive || shift == 24;
            out |= (scaled ? static_cast<uint32_t>(i * static_cast<float>(part)) : part) << shift;
        }
        color = out;
    }
    const float dx = graphics ? graphics->GetTranslateX() : 0.0f;
    const float dy = graphics ? graphics->GetTranslateY() : 0.0f;
    if (gParticleTriangleCount > kParticleBufferTriangles - 2)
        FlushParticles();
    static const int kCorners[6] = {0, 1, 3, 1, 2, 3};
    Ruba::TexturedVertex* out = gParticleVertexBuffer + 3 * gParticleTriangleCount;
    for (int corner : kCorners) {
        const MagicVertex& v = vertices->corners[corner];
        *out++ = Ruba::TexturedVertex{v.x + dx, v.y + dy, v.u, v.v, color};
    }
    gParticleTriangleCount += 2;
    if (gParticleTriangleCount >= kParticleBufferTriangles)
        FlushParticles();
}

void MP_Atlas_WRAP::SetBlendMode(bool additive) {
    if (Ruba::Graphics* graphics = currentGraphics())
        graphics->SetDrawMode(additive ? 1 : 0);
}
