#pragma once
// Test seams of the software Direct3D 9 device: what the adapter reports, which formats it
// supports, failures to inject, the call recorder and the strict mode. Process-wide, since
// the engine creates the Direct3D object itself; tests reset it between cases.
#include "platform/d3d9/CallRecorder9.h"
#include "platform/d3d9/D3D9Types.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <set>
#include <string>

namespace Platform::D3D9 {

// What a format may be used for.
enum class FormatUse { Texture, RenderTarget, DepthStencil, Display };

struct Seams9 {
    // Adapter.
    std::string adapterDescription = "Software Rasteriser";
    std::string adapterDriver = "softraster.drv";
    uint32_t vendorId = 0x1AF4, deviceId = 0x0D39, subSysId = 0x00010001;
    bool failAdapterIdentifier = false;
    D3DDISPLAYMODE displayMode{1920, 1080, 60, D3DFMT_X8R8G8B8};
    // Capabilities.
    D3DCAPS9 caps = defaultCaps();
    bool failDeviceCaps = false;
    uint32_t availableTextureMemory = 256u * 1024 * 1024;
    // Format support per use; a pair in this set is refused.
    std::set<std::pair<FormatUse, uint32_t>> unsupported;
    // Failures to inject.
    int failCreateDevice = 0;              // the next N CreateDevice calls fail
    bool failHardwareProcessing = false;   // CreateDevice refuses hardware vertex processing
    std::deque<HRESULT> cooperativeLevels; // results TestCooperativeLevel returns first, in order
    int failResets = 0;                    // the next N Reset calls fail
    HRESULT resetFailure = D3DERR_DEVICELOST;
    int outOfVideoMemoryTextures = 0; // the next N CreateTexture calls run out of video memory
    int failVertexBuffers = 0;        // the next N CreateVertexBuffer calls fail
    int queryBusyPolls = 1;           // GetData answers S_FALSE this often after each Issue
    // Strict mode: Present fills the back buffer with noise, as a discarding swap may.
    bool strict = false;
    // Shading threads of devices created from now on; 0 lets the device choose by the machine.
    int rasterThreads = 0;
    CallRecorder9 recorder;

    static D3DCAPS9 defaultCaps() {
        D3DCAPS9 c;
        c.DevCaps = D3DDEVCAPS_HWTRANSFORMANDLIGHT;
        c.TextureCaps = D3DPTEXTURECAPS_MIPMAP;
        c.MaxTextureWidth = 4096;
        c.MaxTextureHeight = 4096;
        c.MaxActiveLights = 8;
        c.VertexProcessingCaps = D3DVTXPCAPS_DIRECTIONALLIGHTS | D3DVTXPCAPS_POSITIONALLIGHTS;
        c.MaxSimultaneousTextures = 2;
        c.MaxPrimitiveCount = 0xFFFFF;
        c.MaxStreams = 1;
        c.PresentationIntervals = D3DPRESENT_INTERVAL_ONE | D3DPRESENT_INTERVAL_IMMEDIATE;
        return c;
    }
    bool supports(FormatUse use, uint32_t format) const;

    static Seams9& instance();
    // Back to the defaults (a working adapter, every format supported, no failures).
    static void reset();
};

} // namespace Platform::D3D9
