/*
 * Implements surfaces in two forms: one that owns its pixels, and one that stands for a level of a
 * texture and passes locks on to that texture. Both keep a plain pointer to the image the device
 * draws into. Before pixels are handed out or freed, the device is made to finish the draws queued
 * on that image.
 */
#include "platform/d3d9/Surface9.h"

#include "platform/d3d9/Device9.h"
#include "platform/d3d9/Texture9.h"
#include "platform/raster/RasterFormat.h"

namespace Platform::D3D9 {

Surface9::Surface9(Device9* device, uint32_t width, uint32_t height, uint32_t format, uint32_t usage,
                   uint32_t pool)
    : Resource9(device, pool, usage, static_cast<size_t>(width) * height * Raster::bytesPerPixel(format)),
      own_(std::make_unique<Raster::RasterImage>(format, static_cast<int>(width), static_cast<int>(height))),
      image_(own_.get()) {
    // A new depth image starts at 1.0 everywhere, the far end of the depth range.
    if (Raster::isDepthFormat(format))
        own_->fillDepth(0, 0, own_->width(), own_->height(), 1.0f);
}

// A level surface is part of its texture: it is not counted as a separate resource.
Surface9::Surface9(Texture9* texture, uint32_t level)
    : Resource9(nullptr, texture->pool(), texture->usage(), 0), image_(texture->drawingLevel(level)),
      texture_(texture), level_(level) {
    // The texture owns the image behind image_, so this reference keeps the pointer valid until
    // the destructor gives it back.
    texture_->AddRef();
}

Surface9::~Surface9() {
    // own_ is freed after this body, so queued draws must end here, while the image still exists.
    if (texture_)
        texture_->Release();
    else if (device())
        device()->finishDrawing(image_);
}

Raster::RasterImage* Surface9::image() {
    if (texture_)
        return texture_->level(level_);
    if (device())
        device()->finishDrawing(image_);
    return image_;
}

HRESULT Surface9::GetDesc(D3DSURFACE_DESC* desc) const {
    if (!desc)
        return D3DERR_INVALIDCALL;
    *desc = D3DSURFACE_DESC();
    desc->Format = image_->format();
    desc->Type = D3DRTYPE_SURFACE;
    desc->Usage = usage();
    desc->Pool = pool();
    desc->Width = static_cast<uint32_t>(image_->width());
    desc->Height = static_cast<uint32_t>(image_->height());
    return D3D_OK;
}

HRESULT Surface9::LockRect(D3DLOCKED_RECT* locked, const RECT* rect, uint32_t flags) {
    if (texture_)
        return texture_->LockRect(level_, locked, rect, flags);
    // A default-pool surface can be locked only after setLockable(true), and a second lock needs
    // an unlock first.
    if (!locked || locked_ || (pool() == D3DPOOL_DEFAULT && !lockable_))
        return D3DERR_INVALIDCALL;
    if (device())
        device()->finishDrawing(image_);
    int x = 0, y = 0;
    if (rect) {
        if (rect->left < 0 || rect->top < 0 || rect->right > image_->width() ||
            rect->bottom > image_->height() || rect->left >= rect->right || rect->top >= rect->bottom)
            return D3DERR_INVALIDCALL;
        x = rect->left;
        y = rect->top;
    }
    // Set only after the rectangle has passed its checks, so a refused call leaves the surface
    // unlocked.
    locked_ = true;
    locked->Pitch = image_->pitch();
    // The pitch stays that of the whole image: at 4 bytes a pixel, left 10 and top 2 give row 2
    // plus 40 bytes.
    locked->pBits = image_->row(y) + x * image_->bytesPerPixel();
    return D3D_OK;
}

HRESULT Surface9::UnlockRect() {
    if (texture_)
        return texture_->UnlockRect(level_);
    if (!locked_)
        return D3DERR_INVALIDCALL;
    locked_ = false;
    image_->touch();
    return D3D_OK;
}

} // namespace Platform::D3D9
