#pragma once
// A surface: a back buffer or depth buffer the device owns, or one level of a texture
// (which it keeps alive while it exists).
#include "platform/d3d9/Resource9.h"
#include "platform/raster/RasterImage.h"

#include <memory>

namespace Platform::D3D9 {

class Texture9;

class Surface9 : public Resource9 {
public:
    // A stand-alone surface with its own pixels.
    Surface9(Device9* device, uint32_t width, uint32_t height, uint32_t format, uint32_t usage,
             uint32_t pool);
    // A texture level; holds a reference on the texture.
    Surface9(Texture9* texture, uint32_t level);
    ~Surface9() override;

    HRESULT GetDesc(D3DSURFACE_DESC* desc) const;
    HRESULT LockRect(D3DLOCKED_RECT* locked, const RECT* rect, uint32_t flags);
    HRESULT UnlockRect();

    // The pixels, with every queued draw that touches them done.
    Raster::RasterImage* image();
    // The image the device draws into, draws perhaps still queued.
    Raster::RasterImage* drawingImage() { return image_; }
    Texture9* texture() const { return texture_; }
    bool isRenderTarget() const { return (usage() & D3DUSAGE_RENDERTARGET) != 0; }
    bool isDepthStencil() const { return (usage() & D3DUSAGE_DEPTHSTENCIL) != 0; }
    // A back buffer made with D3DPRESENTFLAG_LOCKABLE_BACKBUFFER may be locked although it
    // lives in the default pool.
    void setLockable(bool lockable) { lockable_ = lockable; }

private:
    std::unique_ptr<Raster::RasterImage> own_;
    Raster::RasterImage* image_ = nullptr;
    Texture9* texture_ = nullptr;
    uint32_t level_ = 0;
    bool locked_ = false;
    bool lockable_ = false;
};

} // namespace Platform::D3D9
