// What the Direct3D 9 window does its own way; everything else is ZWindowDirect3D.
#include "engine/window/ZWindowD3D9.h"

#include "engine/graphic/ZDeviceRef.h"
#include "engine/system/DebugTrace.h"
#include "platform/d3d9/Device9.h"
#include "platform/d3d9/Query9.h"
#include "platform/d3d9/Surface9.h"
#include "platform/d3d9/Texture9.h"

using namespace Platform::D3D9;

ZWindowDirect3D<ZD3D9Api>* gWindowD3D9 = nullptr;

// Register constants are vectors of four floats, so the count of 1 sends one register and values
// must point at four floats. Without a device, or with null values, the call does nothing and the
// constants are not kept for later.
void ZWindowD3D9::setPixelShaderConstant(unsigned registerIndex, const float values[4]) {
    if (getDevice() != nullptr && values != nullptr)
        getDevice()->SetPixelShaderConstantF(registerIndex, values, 1);
}

ZPictureLayout ZWindowD3D9::correctPicture(int gameWidth, int gameHeight, int desktopWidth, int desktopHeight,
                                           bool fullScreen, bool aspectCorrection) {
    return ZPictureLayout::correctD3D9(gameWidth, gameHeight, desktopWidth, desktopHeight, fullScreen,
                                       aspectCorrection);
}

void ZWindowD3D9::traceCreateDeviceFailure(HRESULT result) {
    DebugTrace("D3D9: CreateDevice returned 0x%08X, ERROR", static_cast<unsigned>(result));
}

// Waits for full-screen frames unless the frame limit is negative. It runs after Present in
// flipBackBuffer, which has already checked the device, so the event is queued behind the frame's
// commands. Whether Present succeeded makes no difference here.
void ZWindowD3D9::flushRetrace(bool) {
    if (maxFrameRate() < 0 || !isFullScreen())
        return;
    ZDeviceRef<Query9> query;
    if (succeeded(getDevice()->CreateQuery(D3DQUERYTYPE_EVENT, query.put())) && query) {
        query->Issue(D3DISSUE_END);
        // D3DGETDATA_FLUSH pushes queued commands to the device; without it the event could stay
        // in the buffer while the loop spins. An error ends the loop too, since it goes on for
        // S_FALSE alone.
        uint32_t data = 0;
        // Bounded: a device that never reports the frame done must not hang the game.
        for (int poll = 0; poll < 1000000 && query->GetData(&data, sizeof data, D3DGETDATA_FLUSH) == S_FALSE;
             ++poll) {
        }
    }
}

// Takes over the caller's reference to backBuffer, on failure as well: getBackBufferAsImage does
// not release it after this call.
bool ZWindowD3D9::lockBackBufferPixels(Surface9* backBuffer, uint32_t width, uint32_t height, uint32_t format,
                                       BackBufferPixels& pixels) {
    // The back buffer is not lockable: it is copied into a system-memory texture first.
    ZDeviceRef<Surface9> source(backBuffer);
    ZDeviceRef<Texture9> copy;
    // Size and format match the back buffer because GetRenderTargetData copies without converting
    // or scaling.
    HRESULT result =
        getDevice()->CreateTexture(width, height, 1, 0, format, D3DPOOL_SYSTEMMEM, copy.put(), nullptr);
    if (succeeded(result) && copy) {
        ZDeviceRef<Surface9> level;
        result = copy->GetSurfaceLevel(0, level.put());
        if (succeeded(result) && level)
            result = getDevice()->GetRenderTargetData(source.get(), level.get());
    }
    source.reset();
    if (failed(result) || !copy) {
        DebugTrace("D3D9: CreateTexture returned 0x%X for getBackBufferAsImage, ERROR",
                   static_cast<unsigned>(result));
        return false;
    }
    D3DLOCKED_RECT locked;
    result = copy->LockRect(0, &locked, nullptr, 0);
    if (failed(result)) {
        DebugTrace("D3D9: LockRect returned 0x%X for getBackBufferAsImage, ERROR",
                   static_cast<unsigned>(result));
        return false;
    }
    pixels.bits = static_cast<const uint8_t*>(locked.pBits);
    pixels.pitch = locked.Pitch;
    // The texture must stay locked and alive after this function, since pixels.bits points into
    // it.
    pixels.copy = copy.detach(); // given back by releaseBackBufferPixels
    return true;
}

void ZWindowD3D9::releaseBackBufferPixels(BackBufferPixels& pixels) {
    if (pixels.copy != nullptr) {
        pixels.copy->UnlockRect(0);
        pixels.copy->Release();
        pixels.copy = nullptr;
    }
    pixels.bits = nullptr;
}
