#pragma once
// The DirectDraw 7 stand-in: only what the Direct3D windows ask of it, the total video memory
// of the display adapter. The adapter is the software device's; its memory less what the
// desktop's own picture takes is what DirectDraw reports.
#include <cstdint>
#include <optional>

#include "platform/d3d9/Unknown9.h"

namespace Platform::DDraw {

using HRESULT = int32_t;

constexpr HRESULT DD_OK = 0;
constexpr HRESULT DDERR_GENERIC = static_cast<HRESULT>(0x80004005u);
constexpr HRESULT DDERR_INVALIDPARAMS = static_cast<HRESULT>(0x80070057u);
constexpr HRESULT DDERR_NODIRECTDRAWHW = static_cast<HRESULT>(0x88760255u);

constexpr uint32_t DDSCAPS_VIDEOMEMORY = 0x4000;

struct DDSCAPS2 {
    uint32_t dwCaps = 0, dwCaps2 = 0, dwCaps3 = 0, dwCaps4 = 0;
};

// Interface ids: only IDirectDraw7 is made.
struct InterfaceId {
    uint32_t data1 = 0;
    uint16_t data2 = 0, data3 = 0;
    uint8_t data4[8] = {};
    bool operator==(const InterfaceId&) const = default;
};
extern const InterfaceId IID_IDirectDraw7;

class DirectDraw7 : public Platform::D3D9::Unknown9 {
public:
    // Total and free bytes of the memory with the given capabilities (video memory here).
    HRESULT GetAvailableVidMem(const DDSCAPS2* caps, uint32_t* total, uint32_t* free);
};

// A DirectDraw object for the default driver (a null driver id); fails when DirectDraw is not
// available or the interface is not IDirectDraw7.
HRESULT DirectDrawCreateEx(const void* driver, void** directDraw, const InterfaceId& iid, void* outer);

// Test seams.
struct SeamsDDraw {
    bool available = true;
    bool failVideoMemoryQuery = false;
    // The total to report instead of the adapter's memory less the desktop picture.
    std::optional<uint32_t> videoMemory;

    static SeamsDDraw& instance();
    static void reset();
};

} // namespace Platform::DDraw
