#pragma once
// A 2D texture with its mip levels, each a raster image in the texture's format.
#include "platform/d3d9/Resource9.h"
#include "platform/raster/RasterImage.h"
#include "platform/raster/RasterState.h"

#include <memory>
#include <vector>

namespace Platform::D3D9 {

class Surface9;

class Texture9 : public Resource9 {
public:
    Texture9(Device9* device, uint32_t width, uint32_t height, uint32_t levels, uint32_t usage,
             uint32_t format, uint32_t pool);
    ~Texture9() override;

    uint32_t GetLevelCount() const { return static_cast<uint32_t>(levels_.size()); }
    HRESULT GetLevelDesc(uint32_t level, D3DSURFACE_DESC* desc) const;
    HRESULT GetSurfaceLevel(uint32_t level, Surface9** surface);
    HRESULT LockRect(uint32_t level, D3DLOCKED_RECT* locked, const RECT* rect, uint32_t flags);
    HRESULT UnlockRect(uint32_t level);

    uint32_t format() const { return format_; }
    // A level's pixels, with every queued draw that touches them done.
    Raster::RasterImage* level(uint32_t index);
    // The level the device draws with, draws perhaps still queued.
    Raster::RasterImage* drawingLevel(uint32_t index) {
        return index < levels_.size() ? levels_[index].get() : nullptr;
    }
    const Raster::TextureLevels& rasterLevels() const { return view_; }
    bool anyLevelLocked() const;

    // Bytes all levels take.
    static size_t bytesFor(uint32_t width, uint32_t height, uint32_t levels, uint32_t format);
    // Levels of a full chain down to 1 x 1.
    static uint32_t fullChain(uint32_t width, uint32_t height);

private:
    uint32_t format_;
    std::vector<std::unique_ptr<Raster::RasterImage>> levels_;
    std::vector<bool> locked_;
    Raster::TextureLevels view_;
};

} // namespace Platform::D3D9
