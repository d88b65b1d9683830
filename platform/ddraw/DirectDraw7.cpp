/*
 * Creates DirectDraw objects for the default driver and answers their question for video memory.
 * The answer comes from the adapter's texture memory less the desktop picture, unless the test
 * seams set a figure or a failure.
 */
#include "platform/ddraw/DirectDraw7.h"

#include "platform/d3d9/Seams9.h"
#include "platform/window/Display.h"

namespace Platform::DDraw {

const InterfaceId IID_IDirectDraw7 = {
    0x15E65EC0u, 0x3B9C, 0x11D2, {0xB9, 0x2F, 0x00, 0x60, 0x97, 0x97, 0xEA, 0x5B}};

namespace {

uint32_t adapterVideoMemory() {
    const SeamsDDraw& seams = SeamsDDraw::instance();
    if (seams.videoMemory)
        return *seams.videoMemory;
    const uint64_t adapter = Platform::D3D9::Seams9::instance().availableTextureMemory;
    const Platform::DisplayMode desktop = Platform::desktopDisplayMode();
    // Negative sizes count as 0, since the cast would make them huge. A 1920 x 1080 desktop takes
    // 8294400 bytes, which leaves 260141056 of 256 MB.
    const uint64_t picture = static_cast<uint64_t>(desktop.width > 0 ? desktop.width : 0) *
                             static_cast<uint64_t>(desktop.height > 0 ? desktop.height : 0) * 4u;
    return adapter > picture ? static_cast<uint32_t>(adapter - picture) : 0;
}

} // namespace

HRESULT DirectDraw7::GetAvailableVidMem(const DDSCAPS2* caps, uint32_t* total, uint32_t* free) {
    if (!caps || (!total && !free))
        return DDERR_INVALIDPARAMS;
    if (SeamsDDraw::instance().failVideoMemoryQuery)
        return DDERR_GENERIC;
    // Without the video memory bit the query still succeeds, but reports 0. Total and free get the
    // same figure.
    const uint32_t memory = (caps->dwCaps & DDSCAPS_VIDEOMEMORY) ? adapterVideoMemory() : 0;
    if (total)
        *total = memory;
    if (free)
        *free = memory;
    return DD_OK;
}

HRESULT DirectDrawCreateEx(const void* driver, void** directDraw, const InterfaceId& iid, void*) {
    if (!directDraw)
        return DDERR_INVALIDPARAMS;
    *directDraw = nullptr;
    // The result is already null here, so each failure below leaves the caller no stale pointer.
    if (driver != nullptr || !(iid == IID_IDirectDraw7))
        return DDERR_INVALIDPARAMS;
    if (!SeamsDDraw::instance().available)
        return DDERR_NODIRECTDRAWHW;
    *directDraw = new DirectDraw7();
    return DD_OK;
}

SeamsDDraw& SeamsDDraw::instance() {
    static SeamsDDraw seams;
    return seams;
}

void SeamsDDraw::reset() {
    instance() = SeamsDDraw();
}

} // namespace Platform::DDraw
