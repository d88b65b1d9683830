#pragma once
// What the Direct3D surfaces and batches need from the window that owns the device: the
// device itself, its lost flag, the formats it accepts, the placement of the game picture and
// the 2D view. The window is reached only through this, so that the drawing code does not
// depend on the window's own layout. One interface per Direct3D version (ZD3D9Api, ZD3D8Api).
#include <cstdint>

#include "engine/batch/ZBatchGeometry.h"

class ZImage;

template <typename Api> class ZD3DHost {
public:
    virtual ~ZD3DHost() = default;

    virtual typename Api::Device* device() = 0;
    virtual bool isDeviceLost() = 0;
    virtual void setDeviceLost() = 0;
    // Pumps messages and tries to reset a lost device (the window's flip with waiting).
    virtual void waitForDevice() = 0;

    virtual bool textureFormatSupported(uint32_t format) = 0;
    virtual bool renderTargetFormatSupported(uint32_t format) = 0;
    virtual bool nonSquareTextures() = 0;
    virtual bool depthBufferWanted() = 0;

    // The 4:3 correction of the game picture (picture-corrected flag, scales, offsets).
    virtual ZBatchGeometry::Correction pictureCorrection() = 0;
    virtual int gameWidth() = 0;
    virtual int gameHeight() = 0;
    virtual int offsetX() = 0;
    virtual int offsetY() = 0;
    virtual int actualWidth() = 0;
    virtual int actualHeight() = 0;

    // The size of the area drawn into and of its texture, and whether it is a render target.
    virtual void setDrawArea(int viewWidth, int viewHeight, int viewTextureWidth, int viewTextureHeight,
                             bool intoTarget) = 0;
    virtual uint32_t clearColor() = 0;
    virtual void setClearColorPacked(uint32_t argb) = 0;
    virtual void setWorldView(float x, float y, float angle, float zoom, bool clear) = 0;

    // The top-left width x height pixels of the back buffer as an engine image.
    virtual bool backBufferAsImage(int width, int height, ZImage& image) = 0;
};
