// The DirectDraw 7 stand-in: the video memory of the adapter, or failures where DirectDraw is
// missing or the query fails.
#include "platform/d3d9/Seams9.h"
#include "platform/ddraw/DirectDraw7.h"
#include "platform/window/Display.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace Platform::DDraw;

// Total video memory as the engine asks for it; -1 when DirectDraw could not be made.
int64_t measure(const InterfaceId& iid = IID_IDirectDraw7) {
    // Callers tell failures apart by sign: -1 when creation fails, -2 when the query does. A
    // 32-bit total widened to 64 bits is never negative, so no real figure can be mistaken for
    // either.
    void* made = nullptr;
    if (DirectDrawCreateEx(nullptr, &made, iid, nullptr) != DD_OK)
        return -1;
    auto* directDraw = static_cast<DirectDraw7*>(made);
    DDSCAPS2 caps;
    caps.dwCaps = DDSCAPS_VIDEOMEMORY;
    uint32_t total = 0;
    const HRESULT result = directDraw->GetAvailableVidMem(&caps, &total, nullptr);
    // Released before the result is looked at, so a failed query gives the object back too.
    directDraw->Release();
    return result == DD_OK ? static_cast<int64_t>(total) : -2;
}

// The desktop picture takes 1920 * 1080 * 4 = 8294400 bytes, so 64 MiB (67108864) leaves 58814464.
// With 1 MiB the difference would be negative, and the expected total is 0, not a wrapped unsigned
// value.
TEST(DirectDraw7, VideoMemoryOfTheAdapter) {
    struct Case {
        const char* name;
        std::function<void()> setup;
        int64_t expected;
    } cases[] = {
        {"the adapter less the desktop picture",
         [] { Platform::D3D9::Seams9::instance().availableTextureMemory = 64u << 20; },
         (64 << 20) - 1920 * 1080 * 4},
        {"less memory than the desktop needs",
         [] { Platform::D3D9::Seams9::instance().availableTextureMemory = 1u << 20; }, 0},
        {"a reported figure", [] { SeamsDDraw::instance().videoMemory = 12345678u; }, 12345678},
        {"no DirectDraw", [] { SeamsDDraw::instance().available = false; }, -1},
        {"the query fails", [] { SeamsDDraw::instance().failVideoMemoryQuery = true; }, -2},
    };
    Platform::setHeadlessDesktop(1920, 1080, 60);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both sets of seams are shared by the whole process, so they are reset before each setup;
        // otherwise the failure set by one case would carry into the next.
        Platform::D3D9::Seams9::reset();
        SeamsDDraw::reset();
        c.setup();
        EXPECT_EQ(measure(), c.expected);
    }
    SeamsDDraw::reset();
    Platform::D3D9::Seams9::reset();
    Platform::resetHeadlessDesktop();
}

TEST(DirectDraw7, OnlyTheDefaultDriverAndInterfaceAreMade) {
    SeamsDDraw::reset();
    InterfaceId other = IID_IDirectDraw7;
    // One flipped bit is enough to make an identifier that differs from the supported one.
    other.data1 ^= 1;
    EXPECT_EQ(measure(other), -1);
    void* made = nullptr;
    int driver = 0;
    EXPECT_EQ(DirectDrawCreateEx(&driver, &made, IID_IDirectDraw7, nullptr), DDERR_INVALIDPARAMS);
    EXPECT_EQ(made, nullptr);
    EXPECT_EQ(DirectDrawCreateEx(nullptr, nullptr, IID_IDirectDraw7, nullptr), DDERR_INVALIDPARAMS);
    ASSERT_EQ(DirectDrawCreateEx(nullptr, &made, IID_IDirectDraw7, nullptr), DD_OK);
    auto* directDraw = static_cast<DirectDraw7*>(made);
    // Starts at 1 so that the zero expected below proves the call wrote the total.
    uint32_t total = 1;
    DDSCAPS2 none;
    EXPECT_EQ(directDraw->GetAvailableVidMem(&none, &total, nullptr), DD_OK);
    EXPECT_EQ(total, 0u) << "no memory without the video-memory capability";
    EXPECT_EQ(directDraw->GetAvailableVidMem(nullptr, &total, nullptr), DDERR_INVALIDPARAMS);
    directDraw->Release();
}

} // namespace
