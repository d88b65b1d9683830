/*
 * Builds a chain of mip images and hands them out as locked memory, as surfaces or as a view for
 * the rasteriser. levels_ owns the images, view_ holds plain pointers to the same ones, and
 * locked_ has a flag for each, so levels are locked independently. Access to pixels first waits
 * for the device's queued draws, while drawingLevel skips that wait.
 */
#include "platform/d3d9/Texture9.h"

#include "platform/d3d9/Device9.h"
#include "platform/d3d9/Seams9.h"
#include "platform/d3d9/Surface9.h"
#include "platform/raster/RasterFormat.h"

#include <algorithm>

namespace Platform::D3D9 {

// Both sides are halved but stay at least 1, so 256 x 64 runs through 128 x 32 and so on to 4 x 1,
// 2 x 1 and 1 x 1: 9 levels.
uint32_t Texture9::fullChain(uint32_t width, uint32_t height) {
    uint32_t levels = 1;
    while (width > 1 || height > 1) {
        width = std::max(width / 2, 1u);
        height = std::max(height / 2, 1u);
        ++levels;
    }
    return levels;
}

// Follows the same halving as the constructor: 4 x 2 at 4 bytes a pixel with 3 levels takes 32 + 8
// + 4 = 44 bytes.
size_t Texture9::bytesFor(uint32_t width, uint32_t height, uint32_t levels, uint32_t format) {
    size_t total = 0;
    int bpp = Raster::bytesPerPixel(format);
    for (uint32_t l = 0; l < levels; ++l) {
        total += static_cast<size_t>(width) * height * bpp;
        width = std::max(width / 2, 1u);
        height = std::max(height / 2, 1u);
    }
    return total;
}

Texture9::Texture9(Device9* device, uint32_t width, uint32_t height, uint32_t levels, uint32_t usage,
                   uint32_t format, uint32_t pool)
    : Resource9(device, pool, usage, bytesFor(width, height, levels, format)), format_(format) {
    // A count of 0 is not turned into a full chain here; it makes a texture without levels.
    levels = std::min<uint32_t>(levels, Raster::kMaxLevels);
    for (uint32_t l = 0; l < levels; ++l) {
        levels_.push_back(
            std::make_unique<Raster::RasterImage>(format, static_cast<int>(width), static_cast<int>(height)));
        // This pointer survives growth of levels_, because the vector moves the owning pointers
        // and not the images.
        view_.levels[l] = levels_.back().get();
        width = std::max(width / 2, 1u);
        height = std::max(height / 2, 1u);
    }
    view_.count = static_cast<int>(levels_.size());
    locked_.assign(levels_.size(), false);
}

// Queued draws may still use these images, so they must end before levels_ frees them.
Texture9::~Texture9() {
    if (device())
        for (const auto& level : levels_)
            device()->finishDrawing(level.get());
}

// Returns null for an index past the last level, without waiting for anything.
Raster::RasterImage* Texture9::level(uint32_t index) {
    Raster::RasterImage* image = drawingLevel(index);
    if (image && device())
        device()->finishDrawing(image);
    return image;
}

bool Texture9::anyLevelLocked() const {
    return std::find(locked_.begin(), locked_.end(), true) != locked_.end();
}

HRESULT Texture9::GetLevelDesc(uint32_t level, D3DSURFACE_DESC* desc) const {
    if (!desc || level >= levels_.size())
        return D3DERR_INVALIDCALL;
    *desc = D3DSURFACE_DESC();
    desc->Format = format_;
    desc->Type = D3DRTYPE_SURFACE;
    desc->Usage = usage();
    desc->Pool = pool();
    desc->Width = static_cast<uint32_t>(levels_[level]->width());
    desc->Height = static_cast<uint32_t>(levels_[level]->height());
    return D3D_OK;
}

// Each call makes a new surface whose first reference belongs to the caller. The surface in turn
// holds the texture, so the texture outlives it.
HRESULT Texture9::GetSurfaceLevel(uint32_t level, Surface9** surface) {
    if (!surface || level >= levels_.size())
        return D3DERR_INVALIDCALL;
    *surface = new Surface9(this, level);
    return D3D_OK;
}

HRESULT Texture9::LockRect(uint32_t level, D3DLOCKED_RECT* locked, const RECT* rect, uint32_t flags) {
    // Recorded before the checks, so refused locks show up as well.
    Seams9::instance().recorder.record("Texture9::LockRect", {level, flags});
    if (!locked || level >= levels_.size() || locked_[level])
        return D3DERR_INVALIDCALL;
    // Default-pool textures live in video memory and cannot be locked unless dynamic.
    if (pool() == D3DPOOL_DEFAULT && !(usage() & D3DUSAGE_DYNAMIC))
        return D3DERR_INVALIDCALL;
    Raster::RasterImage& image = *levels_[level];
    // Earlier draws must finish with the present pixels before the caller writes or a discard
    // renews the image.
    if (device())
        device()->finishDrawing(&image);
    int x = 0, y = 0;
    if (rect) {
        if (rect->left < 0 || rect->top < 0 || rect->right > image.width() || rect->bottom > image.height() ||
            rect->left >= rect->right || rect->top >= rect->bottom)
            return D3DERR_INVALIDCALL;
        x = rect->left;
        y = rect->top;
    }
    // A managed texture keeps its content under DISCARD; a dynamic one gets fresh memory.
    if ((flags & D3DLOCK_DISCARD) && pool() == D3DPOOL_DEFAULT)
        image.renew();
    locked_[level] = true;
    locked->Pitch = image.pitch();
    locked->pBits = image.row(y) + x * image.bytesPerPixel();
    return D3D_OK;
}

HRESULT Texture9::UnlockRect(uint32_t level) {
    if (level >= levels_.size() || !locked_[level])
        return D3DERR_INVALIDCALL;
    locked_[level] = false;
    levels_[level]->touch();
    return D3D_OK;
}

} // namespace Platform::D3D9
