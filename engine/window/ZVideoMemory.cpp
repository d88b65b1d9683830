/*
 * Asks DirectDraw 7 for the total video memory through an object created just for this one query.
 */
#include "engine/window/ZVideoMemory.h"

#include "engine/graphic/ZDeviceRef.h"
#include "platform/ddraw/DirectDraw7.h"

uint32_t getAvailableVideoMemory() {
    using namespace Platform::DDraw;
    void* created = nullptr;
    if (DirectDrawCreateEx(nullptr, &created, IID_IDirectDraw7, nullptr) != DD_OK || created == nullptr)
        return 0;
    ZDeviceRef<DirectDraw7> directDraw(static_cast<DirectDraw7*>(created));
    DDSCAPS2 caps;
    caps.dwCaps = DDSCAPS_VIDEOMEMORY;
    uint32_t total = 0;
    uint32_t free = 0;
    // Cleared because a failed call gives no promise about what it left in total.
    if (directDraw->GetAvailableVidMem(&caps, &total, &free) != DD_OK)
        total = 0;
    return total;
}
