// What the Direct3D 8 window does its own way; everything else is ZWindowDirect3D.
#include "engine/window/ZWindowD3D.h"

#include "engine/graphic/ZDeviceRef.h"
#include "engine/system/DebugTrace.h"
#include "engine/window/ZD3DDeviceHooks.h"
#include "platform/d3d8/Device8.h"
#include "platform/d3d8/Surface8.h"
#include "platform/system/Modules.h"
#include "platform/window/Display.h"
#include "platform/window/FlashWindowEx.h"
#include "platform/window/WindowConstants.h"

using namespace Platform::D3D8;

// ZPixelShader deletes its Direct3D 8 handles through this window's device and checks the pointer
// for null first.
ZWindowDirect3D<ZD3D8Api>* gWindowD3D8 = nullptr;

namespace {

// FlashWindowEx from user32.dll, loaded when needed; false when it cannot be found.
bool stopFlashing(Platform::WindowHandle window) {
    Platform::ModuleHandle user32 = Platform::loadLibrary(u"user32.dll");
    if (user32 == nullptr)
        return false;
    using FlashWindowEx = int32_t (*)(const Platform::FlashWindowInfo*);
    const auto flash = reinterpret_cast<FlashWindowEx>(Platform::getProcAddress(user32, "FlashWindowEx"));
    if (flash != nullptr) {
        Platform::FlashWindowInfo info;
        info.hwnd = window;
        info.dwFlags = Platform::kFlashwStop;
        flash(&info);
    }
    // The library is freed only after the call, because the function pointer is good only while
    // the module is loaded.
    Platform::freeLibrary(user32);
    return flash != nullptr;
}

} // namespace

ZPictureLayout ZWindowD3D::correctPicture(int gameWidth, int gameHeight, int desktopWidth, int desktopHeight,
                                          bool fullScreen, bool aspectCorrection) {
    return ZPictureLayout::correctD3D8(gameWidth, gameHeight, desktopWidth, desktopHeight, fullScreen,
                                       aspectCorrection);
}

uint32_t ZWindowD3D::fullScreenFormatUsage() const {
    return D3DUSAGE_RENDERTARGET;
}

void ZWindowD3D::traceCreateDeviceFailure(HRESULT result) {
    DebugTrace("D3D8: CreateDevice returned 0x%08X for pixel format %d, ERROR", static_cast<unsigned>(result),
               static_cast<int>(presentParameters().BackBufferFormat));
}

void ZWindowD3D::defaultRenderStatesSet() {
    // limiterRate uses this stored value, so a changed display mode counts only once this has run
    // again.
    mLimiterFrequency = Platform::currentDisplayMode().refreshRate;
}

// In a window with no maximum set, a 60 Hz display gives 60; a maximum of 30 gives 30. In full
// screen the maximum is returned as it is, even when it is 0.
int ZWindowD3D::limiterRate() const {
    if (maxFrameRate() == 0 && !isFullScreen())
        return mLimiterFrequency;
    return maxFrameRate();
}

void ZWindowD3D::flushRetrace(bool presented) {
    if (!presented || !isFullScreen())
        return;
    // Reading a corner of the back buffer makes the device finish the frame first.
    ZDeviceRef<Surface8> backBuffer;
    if (failed(getDevice()->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, backBuffer.put())) || !backBuffer)
        return;
    const RECT corner{0, 0, 32, 32};
    D3DLOCKED_RECT locked;
    const uint32_t flags = D3DLOCK_READONLY | D3DLOCK_NO_DIRTY_UPDATE;
    // The whole surface is tried only when locking the corner fails. At most one lock is therefore
    // held, and the single UnlockRect matches it.
    if (succeeded(backBuffer->LockRect(&locked, &corner, flags)) ||
        succeeded(backBuffer->LockRect(&locked, nullptr, flags)))
        backBuffer->UnlockRect();
}

void ZWindowD3D::afterFlipMessages() {
    const Platform::WindowHandle window = getWindowHandle();
    if (!isFullScreen() || window == nullptr || !Platform::isWindow(window) ||
        Platform::getForegroundWindow() == window)
        return;
    // Switched away in full screen: give the display back and step aside. The flip that finds the
    // window in front again resets the device.
    setDeviceLostFlag();
    // When the application is quitting, only the lost flag is set; the reset and the minimizing
    // are skipped.
    if (isQuitRequested())
        return;
    // A Direct3D 8 reset fails while resources in the default pool are still held, so they must go
    // before Reset.
    releaseDeviceObjectsForReset();
    getDevice()->Reset(&presentRecord());
    stopFlashing(window);
    Platform::showWindow(window, Platform::kSwMinimize);
}

// Takes over the caller's reference to backBuffer. On failure it is released here; on success it
// moves into pixels with the surface still locked, and releaseBackBufferPixels must end both.
bool ZWindowD3D::lockBackBufferPixels(Surface8* backBuffer, uint32_t, uint32_t, uint32_t,
                                      BackBufferPixels& pixels) {
    // The back buffer was made lockable: it is read where it is.
    D3DLOCKED_RECT locked;
    const HRESULT result = backBuffer->LockRect(&locked, nullptr, D3DLOCK_READONLY);
    if (failed(result)) {
        DebugTrace("D3D8: LockRect returned 0x%X for getBackBufferAsImage, ERROR",
                   static_cast<unsigned>(result));
        backBuffer->Release();
        return false;
    }
    pixels.bits = static_cast<const uint8_t*>(locked.pBits);
    // The pitch is the distance in bytes from one row to the next and can be larger than the
    // visible row, so readers must step by it.
    pixels.pitch = locked.Pitch;
    pixels.surface = backBuffer;
    return true;
}

void ZWindowD3D::releaseBackBufferPixels(BackBufferPixels& pixels) {
    // Unlocking comes before Release, which may drop the last reference. Clearing the pointer
    // makes a second call do nothing to the surface.
    if (pixels.surface != nullptr) {
        pixels.surface->UnlockRect();
        pixels.surface->Release();
        pixels.surface = nullptr;
    }
    pixels.bits = nullptr;
}
