#pragma once
// A Direct3D window's reach into the surfaces and vertex batches of its back end. Those hold
// device objects that must be released before every device reset and re-created after it, and
// some of them take part in every frame. The window calls them only through these hooks, which
// the surfaces and batches fill in when they start; an unset hook does nothing (and the
// render-target test passes untested). Each Direct3D version has its own set.
template <typename Api> struct ZD3DDeviceHooks {
    using Window = typename Api::Window;

    // Surfaces.
    void (*attachDevice)(Window* window) = nullptr;
    void (*releaseDeviceObjects)(bool all) = nullptr;
    void (*restoreRenderTargets)() = nullptr;
    void (*closeOpenRenderTarget)() = nullptr;
    // Ends every open render target and binds the back buffer again, before a device reset.
    void (*unbindRenderTargets)() = nullptr;
    // Paints a rectangle of game coordinates in one colour (channels 0..1) with alpha blending.
    // Unset, the window paints it itself.
    void (*drawFadeRect)(float x1, float y1, float x2, float y2, float r, float g, float b,
                         float a) = nullptr;
    // Makes a 256 x 256 render target on a fresh surface: 1 made, 0 failed, -1 no surface made.
    int (*testRenderTarget)() = nullptr;

    // Vertex batches.
    void (*setBatchDevice)(Window* window) = nullptr;
    void (*releaseBatchBuffers)() = nullptr;
    void (*restoreBatchBuffers)() = nullptr;
    // Restarts every batch's vertex ring at position 0 at the end of a frame.
    void (*resetBatchFrames)() = nullptr;

    // The text faces' shared batch, deleted when the window tears its device down.
    void (*deleteSharedTextBatch)() = nullptr;
    // Draws the engine's own pointer picture at the pointer (the input module's).
    void (*drawPointer)() = nullptr;

    static ZD3DDeviceHooks& instance();
};
