/*
 * Runs the game window and its Direct3D device for both Api versions, which supply the types and
 * calls that differ. createGameWindow builds library, interface, window and device in that order,
 * cleanup takes them down, and flipBackBuffer closes, presents and reopens the frame. Mode
 * switches, resizes and changes of presentation share one path: beginReset frees what would block
 * a reset, the device is reset with mPresent, then default states, finishReset and openFrame bring
 * drawing back. mInScene and mDeviceLost tell the drawing methods whether a scene is open and
 * whether the device may be used. Surfaces and batches are reached through ZD3DDeviceHooks, whose
 * entries may be null.
 */
#include "engine/window/ZWindowDirect3D.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>

#include "engine/graphic/ZD3D8Api.h"
#include "engine/graphic/ZD3D9Api.h"
#include "engine/image/ZImage.h"
#include "engine/input/ZInput.h"
#include "engine/system/DebugTrace.h"
#include "engine/system/ZSystem.h"
#include "engine/window/ZBackBufferPixels.h"
#include "engine/window/ZD3DDeviceHooks.h"
#include "engine/window/ZLight.h"
#include "engine/window/ZMatrixHelpers.h"
#include "engine/window/ZMessageTranslation.h"
#include "engine/window/ZPictureLayout.h"
#include "engine/window/ZPixelShader.h"
#include "engine/window/ZTouchTranslation.h"
#include "engine/window/ZVideoMemory.h"
#include "engine/window/ZWindowD3D.h"
#include "engine/window/ZWindowD3D9.h"
#include "engine/window/ZWindowMessages.h"
#include "engine/window/ZWindowText.h"
#include "platform/d3d8/Device8.h"
#include "platform/d3d8/Direct3D8.h"
#include "platform/d3d8/Surface8.h"
#include "platform/d3d8/Texture8.h"
#include "platform/d3d9/Device9.h"
#include "platform/d3d9/Direct3D9.h"
#include "platform/d3d9/Surface9.h"
#include "platform/d3d9/Texture9.h"
#include "platform/d3d9/WindowPresentTarget.h"
#include "platform/system/Clock.h"
#include "platform/system/FileSystem.h"
#include "platform/window/Accelerator.h"
#include "platform/window/Display.h"
#include "platform/window/DropFiles.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Pointer.h"
#include "platform/window/ProgramIcons.h"
#include "platform/window/WindowConstants.h"

using namespace Platform::D3D;
using Platform::WindowHandle;

namespace {

constexpr uint32_t kOpaqueBlack = 0xFF000000u;
// The icon resource of the window class.
constexpr int kWindowIconResource = 160;

// One colour channel: the integer part of value x 255, taken modulo 256. Values that do not fit an int (or
// are not numbers) count as 0.
uint32_t packChannel(float value) {
    // The cast truncates and the mask wraps instead of clamping: 0.5 gives 127, 1.5 gives 382 and
    // so 126, and -0.5 gives -127 and so 129.
    const float scaled = value * 255.0f;
    // Written as a negated test so that a NaN, which fails both comparisons, is caught as well;
    // casting it or a value outside the range of int is undefined in C++.
    if (!(scaled > -2147483648.0f && scaled < 2147483647.0f))
        return 0;
    return static_cast<uint32_t>(static_cast<int>(scaled)) & 0xFFu;
}

// Packs in the D3DCOLOR order, alpha highest and blue lowest: r 1, g 0.5, b 0, a 1 becomes
// 0xFFFF7F00.
uint32_t packColor(float r, float g, float b, float a) {
    return (packChannel(a) << 24) | (packChannel(r) << 16) | (packChannel(g) << 8) | packChannel(b);
}

// The bytes are copied unchanged, so ZMatrix must keep its floats in the order of D3DMATRIX; a
// change to its layout would break the transforms sent through here.
D3DMATRIX toDevice(const ZMatrix& matrix) {
    D3DMATRIX out;
    std::memcpy(out.m, matrix.m, sizeof out.m);
    return out;
}

D3DCOLORVALUE colorValue(float r, float g, float b, float a) {
    D3DCOLORVALUE c;
    c.r = r;
    c.g = g;
    c.b = b;
    c.a = a;
    return c;
}

// The neutral material: full diffuse and ambient reflection leave the light colours untinted, and
// there is no glow of its own. setMaterialColor starts from it, and end3D goes back to it.
template <typename Api> typename Api::Material whiteMaterial() {
    typename Api::Material material;
    material.Diffuse = colorValue(1, 1, 1, 1);
    material.Ambient = colorValue(1, 1, 1, 1);
    material.Specular = colorValue(1, 1, 1, 1);
    material.Emissive = colorValue(0, 0, 0, 0);
    material.Power = 0;
    return material;
}

// The 24-bit format is reported as 32 as well, and whatever is neither of the two counts as 16,
// X1R5G5B5 included.
int depthOfFormat(uint32_t format) {
    return (format == D3DFMT_R8G8B8 || format == D3DFMT_X8R8G8B8) ? 32 : 16;
}

// Position, colour and one (unused) texture coordinate pair: the batches' vertex layout.
struct FadeVertex {
    // The member order must stay position, colour, texture pair, since drawFadeRect describes it
    // with D3DFVF_XYZ, D3DFVF_DIFFUSE and D3DFVF_TEX1, and passes the size of this struct as the
    // stride: 12 + 4 + 8 = 24 bytes.
    float x, y, z;
    uint32_t color;
    float u, v;
};

} // namespace

// Only the wish for a depth buffer is recorded; the window and the device come with
// createGameWindow.
template <typename Api> ZWindowDirect3D<Api>::ZWindowDirect3D(bool depthBuffer) : mDepthWanted(depthBuffer) {}

template <typename Api> ZWindowDirect3D<Api>::~ZWindowDirect3D() {
    // No event may reach the application while the window is torn down.
    mEventCallback = nullptr;
    mMessageFilter = nullptr;
    cleanup();
    if (gCurrentWindow == this)
        gCurrentWindow = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Creation and teardown

template <typename Api> void ZWindowDirect3D<Api>::setAspectCorrection(bool enabled) {
    // Takes effect the next time applyAspectCorrection runs, at creation or at a switch to full
    // screen; the current picture stays as it is.
    mAspectCorrection = enabled;
}

// The limits are stored here and tested at the end of createGameWindow, so they have to be set
// before it. Of renderTargets, bit 0 alone is looked at: 1 or 3 demands render targets, 0 or 2
// does not.
template <typename Api>
void ZWindowDirect3D<Api>::setMinimumRequirements(int textureSize, uint32_t videoMemoryBytes,
                                                  int32_t renderTargets) {
    mMinTextureSize = textureSize;
    mMinVideoMemory = videoMemoryBytes;
    mRenderTargetsRequired = renderTargets;
}

// Fills the parameters for a new device from mDesktopFormat, mFullScreen and mMaxFrameRate, which
// must be current. The depth-stencil fields are left alone; chooseDepthFormat owns them.
template <typename Api>
void ZWindowDirect3D<Api>::fillPresentParameters(int backBufferWidth, int backBufferHeight) {
    mPresent.BackBufferWidth = static_cast<uint32_t>(backBufferWidth);
    mPresent.BackBufferHeight = static_cast<uint32_t>(backBufferHeight);
    mPresent.BackBufferFormat = mDesktopFormat;
    mPresent.BackBufferCount = 1;
    mPresent.MultiSampleType = D3DMULTISAMPLE_NONE;
    // With a null device window Direct3D presents to the focus window given to CreateDevice.
    mPresent.hDeviceWindow = nullptr;
    mPresent.Windowed = mFullScreen ? 0 : 1;
    // Zero asks for the default refresh rate, and is the value a windowed device needs.
    mPresent.FullScreen_RefreshRateInHz = 0;
    Api::setPresentation(mPresent, mFullScreen, mMaxFrameRate);
}

// The common way out of createGameWindow. It works from any step because cleanup tests each object
// before releasing it. The window class is given back after cleanup has destroyed the window,
// since a class with a living window cannot be unregistered. It returns false so that callers can
// return its result directly.
template <typename Api> bool ZWindowDirect3D<Api>::failCreation() {
    cleanup();
    if (mClassRegistered) {
        Platform::unregisterWindowClass(mClassName);
        mClassRegistered = false;
    }
    if (gCurrentWindow == this)
        gCurrentWindow = nullptr;
    return false;
}

// Builds everything anew, after taking down what an earlier call left. Each step uses the results
// of those before it, and a failure at any point goes through failCreation, so the caller gets
// either a window with an open frame or nothing. The minimum requirements come last because they
// need the capabilities of the finished device.
template <typename Api>
bool ZWindowDirect3D<Api>::createGameWindow(int width, int height, int depth, bool windowed,
                                            const char* title, int32_t, bool resizable) {
    // 1. Class name, video memory, previous device and window.
    const std::u16string className = ZSystem::getWindowClassName();
    const uint32_t measuredVideoMemory = getAvailableVideoMemory();
    // A fixed window ignores the wish.
    mResizable = resizable && !isFixedWindow();
    cleanup();
    DebugTrace("%s: creating %dx%d game window (%s mode)", Api::kName, width, height,
               windowed ? "windowed" : "fullscreen");

    // 2. The library, its entry point and the Direct3D interface.
    mLibrary = Platform::loadLibrary(Api::kLibrary);
    if (mLibrary == nullptr) {
        DebugTrace("%s: couldn't open %s, ERROR", Api::kName, Api::kLibraryName);
        return failCreation();
    }
    const auto create =
        reinterpret_cast<typename Api::CreateFunction>(Platform::getProcAddress(mLibrary, Api::kCreateEntry));
    if (create == nullptr) {
        DebugTrace("%s: couldn't map %s, ERROR", Api::kName, Api::kCreateEntry);
        return failCreation();
    }
    // A null result usually means that the runtime does not accept the SDK version passed in.
    mDirect3D = create(Api::kSdkVersion);
    if (mDirect3D == nullptr) {
        DebugTrace("%s: failed to initialize %s interface, ERROR", Api::kName, Api::kInterfaceName);
        return failCreation();
    }

    // 3. Window class.
    if (!ZWindowMessages::registerClass(className, &ZWindowDirect3D::windowProcedure)) {
        DebugTrace("%s: RegisterClassEx ERROR", Api::kName);
        return failCreation();
    }
    // Recorded as soon as the registration succeeds, because failCreation unregisters by this name
    // on the later failures.
    mClassName = className;
    mClassRegistered = true;

    // 4. Window state.
    mScaleX = mScaleY = 1.0f;
    mFullScreen = !windowed;
    mGameWidth = mActualWidth = width;
    mGameHeight = mActualHeight = height;
    mOffsetX = mOffsetY = 0;
    mPictureCorrected = mReturnToFullScreen = mSkipNextInactiveWait = false;
    mRequestedDepth = mColorDepth = depth;

    // 5. Back-buffer size and display frequency.
    const int screenWidth = Platform::getSystemMetrics(Platform::kSmCxScreen);
    const int screenHeight = Platform::getSystemMetrics(Platform::kSmCyScreen);
    // The back buffer starts at the game size, and applyAspectCorrection changes it only for a
    // corrected picture. The outer window size further down is still worked out from the game
    // size.
    int backBufferWidth = width;
    int backBufferHeight = height;
    applyAspectCorrection(screenWidth, screenHeight, backBufferWidth, backBufferHeight);
    mDisplayFrequency = Platform::currentDisplayMode().refreshRate;

    // 6. Style, size and title.
    const uint32_t style = mFullScreen ? Platform::kWsPopup : kWindowedStyle;
    Platform::Rect outer{0, 0, width, height};
    Platform::adjustWindowRect(outer, style);
    const int windowWidth = outer.right - outer.left;
    const int windowHeight = outer.bottom - outer.top;
    const std::u16string wideTitle = ZWindowText::widenTitle(title);

    // 7. The window (a fixed window gets its accelerator table first).
    if (isFixedWindow())
        mAccelerators = Platform::AcceleratorTable::makeGameWindowTable();
    if (mResizable) {
        mWindow = Platform::createWindow(className, wideTitle,
                                         Platform::kWsMinimize | Platform::kWsCaption | Platform::kWsSysMenu |
                                             Platform::kWsThickFrame | Platform::kWsMinimizeBox,
                                         0, 0, windowWidth, windowHeight);
        if (mWindow != nullptr)
            Platform::dragAcceptFiles(mWindow, true);
    } else if (mFullScreen) {
        // Made where it will stay: a desktop without a window manager keeps the place a window
        // was made at when it is later moved before it is first shown.
        mWindow = Platform::createWindow(className, wideTitle, style, 0, 0, windowWidth, windowHeight);
    } else {
        mWindow = Platform::createWindow(className, wideTitle, style, (screenWidth - windowWidth) / 2,
                                         (screenHeight - windowHeight) / 2, windowWidth, windowHeight);
    }
    if (mWindow == nullptr) {
        DebugTrace("%s: CreateWindowEx ERROR", Api::kName);
        return failCreation();
    }
    // Ties the handle to this object for windowProcedure. Messages sent while the window was being
    // created found no user data and got default handling.
    Platform::setWindowUserData(mWindow, reinterpret_cast<intptr_t>(this));
    // The class icon: the program's icon resource, when it has one.
    Platform::applyProgramIcon(mWindow, kWindowIconResource);

    // 8. Presentation parameters.
    D3DDISPLAYMODE mode;
    // Read before fillPresentParameters, which takes mDesktopFormat as the back-buffer format; for
    // full screen chooseFullScreenFormat then replaces it.
    mDirect3D->GetAdapterDisplayMode(D3DADAPTER_DEFAULT, &mode);
    mDesktopFormat = mode.Format;
    fillPresentParameters(backBufferWidth, backBufferHeight);

    // 9. Adapter.
    typename Api::AdapterIdentifier identifier;
    if (succeeded(mDirect3D->GetAdapterIdentifier(D3DADAPTER_DEFAULT, 0, &identifier))) {
        DebugTrace("%s: display adapter is '%s': vendor 0x%04X, device 0x%04X, "
                   "subsystem 0x%08X",
                   Api::kName, identifier.Description, identifier.VendorId, identifier.DeviceId,
                   identifier.SubSysId);
        ZWindowText::copyAdapterName(mAdapterName, static_cast<int>(sizeof mAdapterName),
                                     identifier.Description);
        DebugTrace("%s: display driver is '%s'", Api::kName, identifier.Driver);
    }

    // 10. Formats.
    if (mFullScreen)
        chooseFullScreenFormat();
    // Comes after the full-screen format is settled, because a depth format is tested against the
    // back-buffer format in mPresent. Unlike a mode switch, creation fails when no depth format
    // fits.
    if (mDepthWanted && chooseDepthFormat() == 0) {
        DebugTrace("%s: couldn't find suitable depth buffer format for "
                   "backbuffer format 0x%X, ERROR",
                   Api::kName, mPresent.BackBufferFormat);
        return failCreation();
    }

    // 11. The device.
    typename Api::Caps caps;
    HRESULT result = mDirect3D->GetDeviceCaps(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, &caps);
    if (failed(result)) {
        DebugTrace("%s: GetDeviceCaps returned 0x%X, ERROR", Api::kName, static_cast<unsigned>(result));
        return failCreation();
    }
    // Hardware vertex processing is tried when the capabilities report any, and a failed attempt
    // is repeated in software. The adapter matched by name below starts in software whatever it
    // reports, so for it there is no second attempt.
    uint32_t processing = caps.VertexProcessingCaps != 0 ? D3DCREATE_HARDWARE_VERTEXPROCESSING
                                                         : D3DCREATE_SOFTWARE_VERTEXPROCESSING;
    if (std::strstr(mAdapterName, "Mobile Intel(R) 965") != nullptr)
        processing = D3DCREATE_SOFTWARE_VERTEXPROCESSING;
    result =
        mDirect3D->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, mWindow, processing, &mPresent, &mDevice);
    if (failed(result) && processing == D3DCREATE_HARDWARE_VERTEXPROCESSING) {
        mDevice = nullptr;
        result = mDirect3D->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, mWindow,
                                         D3DCREATE_SOFTWARE_VERTEXPROCESSING, &mPresent, &mDevice);
    }
    // A device pointer still null after a success code is treated as a failure too, because the
    // steps below use it without further checks.
    if (failed(result) || mDevice == nullptr) {
        mDevice = nullptr;
        traceCreateDeviceFailure(result);
        return failCreation();
    }
    connectPresentation();

    // 12. What was made.
    DebugTrace("%s: device created successfully", Api::kName);
    mColorDepth = depthOfFormat(mPresent.BackBufferFormat);
    if (mFullScreen) {
        DebugTrace("%s: switched to fullscreen mode, %dx%dx%d", Api::kName, backBufferWidth, backBufferHeight,
                   mColorDepth);
        // Runs once the device exists and compares the final back-buffer size with the desktop's.
        // A windowed start has no display change to make.
        updateDisplayMode();
    }
    if (mDepthWanted)
        DebugTrace("%s: created %d bits depth buffer", Api::kName, mDepthBits);
    D3DDEVICE_CREATION_PARAMETERS creation;
    if (succeeded(mDevice->GetCreationParameters(&creation))) {
        DebugTrace("%s: display adapter uses %s vertex processing", Api::kName,
                   (creation.BehaviorFlags & D3DCREATE_HARDWARE_VERTEXPROCESSING) != 0 ? "hardware"
                                                                                       : "software");
    }

    // 13. Device capabilities.
    result = mDevice->GetDeviceCaps(&caps);
    if (failed(result)) {
        DebugTrace("%s: GetDeviceCaps returned 0x%X, ERROR", Api::kName, static_cast<unsigned>(result));
        return failCreation();
    }
    mNonSquareTextures = (caps.TextureCaps & D3DPTEXTURECAPS_SQUAREONLY) == 0;
    DebugTrace("%s: non-square textures are %s", Api::kName,
               mNonSquareTextures ? "supported" : "NOT supported");
    mMaxTextureWidth = static_cast<int>(caps.MaxTextureWidth);
    mMaxTextureHeight = static_cast<int>(caps.MaxTextureHeight);
    DebugTrace("%s: display adapter supports %dx%d textures", Api::kName, mMaxTextureWidth,
               mMaxTextureHeight);
    mAvailableTextureMemory = mDevice->GetAvailableTextureMem();
    // The measurement made before the device existed wins; the device's own estimate stands in
    // when the measurement gave 0. If both are 0, the memory requirement below is not tested.
    const uint32_t videoMemory = measuredVideoMemory != 0 ? measuredVideoMemory : mAvailableTextureMemory;
    // The megabytes are rounded up in 64 bits. In 32 bits a size near 4 GB would wrap when 1048575
    // is added; here 4294967295 bytes gives 4096 MB.
    DebugTrace("%s: %u bytes (%u MB) of VRAM available", Api::kName, videoMemory,
               static_cast<unsigned>((static_cast<uint64_t>(videoMemory) + 1048575u) / 1048576u));

    // 14. Texture and render-target formats.
    for (int i = 0; i < kFormatCount; ++i) {
        mTextureFormatSupported[i] = succeeded(mDirect3D->CheckDeviceFormat(
            D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, mPresent.BackBufferFormat, 0, D3DRTYPE_TEXTURE, kFormats[i]));
        DebugTrace("%s: %s textures are %s", Api::kName, kFormatNames[i],
                   mTextureFormatSupported[i] ? "supported" : "NOT supported");
    }
    for (int i = 0; i < kFormatCount; ++i) {
        mRenderTargetFormatSupported[i] = succeeded(
            mDirect3D->CheckDeviceFormat(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, mPresent.BackBufferFormat,
                                         D3DUSAGE_RENDERTARGET, D3DRTYPE_TEXTURE, kFormats[i]));
        DebugTrace("%s: %s render targets are %s", Api::kName, kFormatNames[i],
                   mRenderTargetFormatSupported[i] ? "supported" : "NOT supported");
    }

    // 15. Show the window; default states; the view is the game screen.
    if (mFullScreen)
        Platform::setWindowPos(mWindow, nullptr, 0, 0, backBufferWidth, backBufferHeight,
                               Platform::kSwpNoZOrder | Platform::kSwpNoRedraw);
    Platform::showWindow(mWindow, Platform::kSwShowNormal);
    Platform::setFocus(mWindow);
    setDefaultRenderStates();
    mViewWidth = mViewTextureWidth = mGameWidth;
    mViewHeight = mViewTextureHeight = mGameHeight;
    mDrawingIntoTarget = false;

    // 16. Both buffers cleared; the viewport of the picture.
    clearBothBuffers(0);
    // The viewport is the picture and not the whole back buffer: with an offset of 240 and an
    // actual width of 1440, drawing covers columns 240 to 1679.
    typename Api::Viewport viewport;
    viewport.X = static_cast<uint32_t>(mOffsetX);
    viewport.Y = static_cast<uint32_t>(mOffsetY);
    viewport.Width = static_cast<uint32_t>(mActualWidth);
    viewport.Height = static_cast<uint32_t>(mActualHeight);
    result = mDevice->SetViewport(&viewport);
    if (failed(result)) {
        DebugTrace("%s: SetViewport returned 0x%X, ERROR", Api::kName, static_cast<unsigned>(result));
        return failCreation();
    }
    setWorldView(0.0f, 0.0f, 0.0f, 1.0f, false);

    // 17. Pointer clip.
    Platform::clipCursor(nullptr);
    // Remembers which clip was chosen, so that after ZInput::initialize the mouse gets the
    // matching scale. Clip and scale belong together: a clip to the picture without its scale
    // would report desktop distances as game distances.
    bool clippedToPicture = false;
    if (mFullScreen) {
        if (pointerFollowsPicture()) {
            const Platform::Rect clip{mOffsetX, mOffsetY, mOffsetX + mActualWidth - 1,
                                      mOffsetY + mActualHeight - 1};
            Platform::clipCursor(&clip);
            clippedToPicture = true;
        } else {
            const Platform::Rect clip{0, 0, mGameWidth - 1, mGameHeight - 1};
            Platform::clipCursor(&clip);
        }
    }

    // 18. Surfaces, batches and input follow this window.
    ZD3DDeviceHooks<Api>& hooks = ZD3DDeviceHooks<Api>::instance();
    if (hooks.attachDevice != nullptr)
        hooks.attachDevice(self());
    if (hooks.setBatchDevice != nullptr)
        hooks.setBatchDevice(self());
    Api::liveWindow() = this;
    ZInput::initialize(this, mWindow);
    if (clippedToPicture)
        ZInput::setMouseScale(mOffsetX, mOffsetY, static_cast<float>(mGameWidth) / mActualWidth,
                              static_cast<float>(mGameHeight) / mActualHeight);
    gCurrentWindow = this;

    // 19. Minimum requirements.
    if (mMaxTextureWidth > 0 && mMaxTextureHeight > 0 &&
        (mMaxTextureWidth < mMinTextureSize || mMaxTextureHeight < mMinTextureSize)) {
        DebugTrace("%s: minimum requirement of %dx%d textures not met, ERROR", Api::kName, mMinTextureSize,
                   mMinTextureSize);
        return failCreation();
    }
    if (videoMemory != 0 && videoMemory < mMinVideoMemory) {
        DebugTrace("%s: minimum requirement of %d MB of VRAM not met, ERROR", Api::kName,
                   static_cast<int>((static_cast<uint64_t>(mMinVideoMemory) + 1048575u) / 1048576u));
        return failCreation();
    }
    if ((mRenderTargetsRequired & 1) != 0 && hooks.testRenderTarget != nullptr) {
        // The result is 1 for supported and 0 for not supported; a negative one gives no verdict,
        // so it is neither traced nor held against the adapter.
        const int made = hooks.testRenderTarget();
        if (made >= 0) {
            DebugTrace("%s: render targets are %s", Api::kName, made == 1 ? "supported" : "NOT supported");
            if (made == 0) {
                DebugTrace("%s: minimum requirement of render targets support not "
                           "met, ERROR",
                           Api::kName);
                return failCreation();
            }
        }
    }

    // 20. A frame is open.
    DebugTrace("%s: game window successfully created, actual size is %dx%d", Api::kName, mActualWidth,
               mActualHeight);
    resetFrameTiming();
    // Messages raised by showing the window are handled before the scene opens. One of them may
    // resize the back buffer, and a reset must not happen inside a scene.
    processEvents();
    openFrame();
    return true;
}

template <typename Api> void ZWindowDirect3D<Api>::connectPresentation() {
    mDevice->setAreaPresentTarget(Platform::D3D9::windowAreaPresentTarget(mWindow));
}

// Takes down device, interface, library and window, and can be called when any of them is missing,
// as createGameWindow does on first use. Objects go before the device that made them, the device
// before its interface, and the interface before the library that holds its code. The window
// outlives the device that presents to it. The window class stays registered; failCreation handles
// that.
template <typename Api> void ZWindowDirect3D<Api>::cleanup() {
    Platform::clipCursor(nullptr);
    ZD3DDeviceHooks<Api>& hooks = ZD3DDeviceHooks<Api>::instance();
    if (hooks.deleteSharedTextBatch != nullptr)
        hooks.deleteSharedTextBatch();
    if (ZInput::getInputWindow() == this)
        ZInput::releaseWindow();
    if (mDevice != nullptr) {
        // The pointer picture's textures belong to this device.
        ZInput::releasePointerPicture();
        Api::releasePixelShaders(mDevice);
        if (hooks.releaseBatchBuffers != nullptr)
            hooks.releaseBatchBuffers();
        // True is passed for the final release of the device; the reset paths pass false, as their
        // objects are wanted again afterwards.
        if (hooks.releaseDeviceObjects != nullptr)
            hooks.releaseDeviceObjects(true);
        // Surfaces and batches made after this must not reach the device released here.
        if (hooks.attachDevice != nullptr)
            hooks.attachDevice(nullptr);
        if (hooks.setBatchDevice != nullptr)
            hooks.setBatchDevice(nullptr);
        mDevice->Release();
        mDevice = nullptr;
    }
    // These are cleared even without a device, so that a later createGameWindow does not start
    // with an old shader or a scene that counts as open.
    mCurrentPixelShader = nullptr;
    mInScene = false;
    if (mDirect3D != nullptr) {
        mDirect3D->Release();
        mDirect3D = nullptr;
    }
    if (mLibrary != nullptr) {
        Platform::freeLibrary(mLibrary);
        mLibrary = nullptr;
    }
    mAccelerators.reset();
    // The desktop mode is put back only if updateDisplayMode really changed it.
    if (mDisplayModeChanged) {
        Platform::changeDisplaySettings(nullptr, 0);
        mDisplayModeChanged = false;
    }
    if (mWindow != nullptr) {
        // Detached first: the messages of the destruction are not this window's business.
        Platform::setWindowUserData(mWindow, 0);
        if (Platform::isWindow(mWindow))
            Platform::destroyWindow(mWindow);
        mWindow = nullptr;
        DebugTrace("%s: cleaned up", Api::kName);
    }
    // Another window may have become the live one since, and it must not lose its place.
    if (Api::liveWindow() == this)
        Api::liveWindow() = nullptr;
}

// Sets the shared states and then calls defaultRenderStatesSet, where the derived window adds its
// own step. It has to run after every Reset, which puts the device's states back to Direct3D's
// defaults.
template <typename Api> void ZWindowDirect3D<Api>::setDefaultRenderStates() {
    if (mDevice == nullptr)
        return;
    applyDefaultRenderStates(mDevice);
    defaultRenderStatesSet();
}

// The starting point for flat pictures: no depth test, no culling, no lighting, and blending off
// until a draw turns it on. It takes the device as a parameter and reads no window state.
template <typename Api> void ZWindowDirect3D<Api>::applyDefaultRenderStates(Device* device) {
    if (device == nullptr)
        return;
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, 0);
    device->SetRenderState(D3DRS_DITHERENABLE, 0);
    device->SetRenderState(D3DRS_SPECULARENABLE, 0);
    device->SetRenderState(D3DRS_LIGHTING, 0);
    device->SetRenderState(D3DRS_COLORVERTEX, 1);
    device->SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);
    device->SetRenderState(D3DRS_ZWRITEENABLE, 0);
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    // Alpha is the texture's times the current value, which at stage 0 is the vertex colour's
    // alpha. A texel alpha of 0.5 under a vertex alpha of 0.5 gives 0.25.
    device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    device->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    device->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_CURRENT);
    device->SetTextureStageState(0, D3DTSS_TEXCOORDINDEX, 0);
    // Stage 1 is switched off, which ends the texture cascade after the first texture.
    device->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
    device->SetTextureStageState(1, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
    device->SetTextureStageState(1, D3DTSS_TEXCOORDINDEX, 1);
    Api::setPixelShader(device, nullptr);
}

// Leaves its choice in mPresent.BackBufferFormat. A requested depth of 24 or 32 tries the two
// large formats first. Any other depth, or a failure of both, goes on to R5G6B5, and X1R5G5B5 is
// taken without a test as the last resort.
template <typename Api> void ZWindowDirect3D<Api>::chooseFullScreenFormat() {
    // The candidate is written to mPresent before it is tested, so the first one that passes is
    // already in place when the search stops.
    auto passes = [this](uint32_t format) {
        mPresent.BackBufferFormat = format;
        return mDirect3D != nullptr &&
               succeeded(mDirect3D->CheckDeviceFormat(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, format,
                                                      fullScreenFormatUsage(), D3DRTYPE_SURFACE, format));
    };
    if ((mRequestedDepth == 24 || mRequestedDepth == 32) &&
        (passes(D3DFMT_X8R8G8B8) || passes(D3DFMT_R8G8B8)))
        return;
    if (passes(D3DFMT_R5G6B5))
        return;
    mPresent.BackBufferFormat = D3DFMT_X1R5G5B5;
}

// Finds a depth format for the current back-buffer format, writes it to mPresent and returns its
// bits, or 0 when none fits. EnableAutoDepthStencil doubles as the mark that a choice exists:
// while it is set, the earlier answer is returned without a search, so a caller that wants a new
// search clears it first.
template <typename Api> int ZWindowDirect3D<Api>::chooseDepthFormat() {
    if (mPresent.EnableAutoDepthStencil != 0)
        return mDepthBits;
    // The order is the preference: with both D16 and D24X8 available, D16 is taken.
    static const struct {
        uint32_t format;
        int bits;
    } kDepthFormats[] = {{D3DFMT_D16, 16}, {D3DFMT_D15S1, 15}, {D3DFMT_D24X8, 24},
                         {D3DFMT_D32, 32}, {D3DFMT_D24S8, 24}, {D3DFMT_D24X4S4, 24}};
    if (mDirect3D == nullptr)
        return 0;
    const uint32_t backBuffer = mPresent.BackBufferFormat;
    for (const auto& candidate : kDepthFormats) {
        // Two conditions have to hold: the adapter offers the format as a depth surface in this
        // display mode, and it can be paired with a render target of the back-buffer format.
        if (succeeded(mDirect3D->CheckDeviceFormat(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, backBuffer,
                                                   D3DUSAGE_DEPTHSTENCIL, D3DRTYPE_SURFACE,
                                                   candidate.format)) &&
            succeeded(mDirect3D->CheckDepthStencilMatch(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, backBuffer,
                                                        backBuffer, candidate.format))) {
            mPresent.EnableAutoDepthStencil = 1;
            mPresent.AutoDepthStencilFormat = candidate.format;
            mDepthBits = candidate.bits;
            return mDepthBits;
        }
    }
    return 0;
}

// Copies the layout chosen by the derived window into the fields that viewport, pointer and
// read-back code use. The two size references are written for a corrected picture only, so the
// caller must fill them with the uncorrected size beforehand.
template <typename Api>
void ZWindowDirect3D<Api>::applyAspectCorrection(int desktopWidth, int desktopHeight, int& backBufferWidth,
                                                 int& backBufferHeight) {
    const ZPictureLayout layout =
        correctPicture(mGameWidth, mGameHeight, desktopWidth, desktopHeight, mFullScreen, mAspectCorrection);
    mScaleX = layout.scaleX;
    mScaleY = layout.scaleY;
    mActualWidth = layout.actualWidth;
    mActualHeight = layout.actualHeight;
    mOffsetX = layout.offsetX;
    mOffsetY = layout.offsetY;
    mPictureCorrected = layout.pictureCorrected;
    mWidescreenCorrected = layout.widescreenCorrected;
    if (layout.pictureCorrected) {
        backBufferWidth = layout.backBufferWidth;
        backBufferHeight = layout.backBufferHeight;
    }
}

// mDisplayModeChanged records that the desktop has to be put back later. Going full screen at the
// desktop's own size changes nothing, but it does undo a change left from an earlier size.
template <typename Api> void ZWindowDirect3D<Api>::updateDisplayMode() {
    // The stand-in's display follows a full-screen back buffer of another size than the desktop; a windowed
    // device leaves the desktop as it is.
    const Platform::DisplayMode desktop = Platform::desktopDisplayMode();
    const int width = static_cast<int>(mPresent.BackBufferWidth);
    const int height = static_cast<int>(mPresent.BackBufferHeight);
    if (mFullScreen && (width != desktop.width || height != desktop.height)) {
        Platform::DisplayMode mode = desktop;
        mode.width = width;
        mode.height = height;
        mDisplayModeChanged = Platform::changeDisplaySettings(&mode, Platform::kCdsFullScreen) ==
                              Platform::kDispChangeSuccessful;
    } else if (mDisplayModeChanged) {
        Platform::changeDisplaySettings(nullptr, 0);
        mDisplayModeChanged = false;
    }
}

// ---------------------------------------------------------------------------------------------
// Simple queries and window calls

template <typename Api> int ZWindowDirect3D<Api>::getDisplayFrequency() {
    // Full screen answers with the rate recorded when the mode was entered. A windowed window asks
    // each time, as the desktop's rate can change while it is open.
    if (mFullScreen)
        return mDisplayFrequency;
    return Platform::currentDisplayMode().refreshRate;
}

template <typename Api> void ZWindowDirect3D<Api>::setTitle(const char* title) {
    if (mWindow != nullptr)
        Platform::setWindowText(mWindow, ZWindowText::widenTitle(title));
}

// Gives the estimate stored at creation in kilobytes, rounded up, so 1 byte counts as 1 KB. The
// sum is made in 64 bits because adding 1023 to a value near 4 GB would wrap in 32.
template <typename Api> int ZWindowDirect3D<Api>::getVideoMemory() {
    return static_cast<int>((static_cast<uint64_t>(mAvailableTextureMemory) + 1023u) / 1024u);
}

// Asks the device each time, unlike getVideoMemory, so the number falls as textures are made.
template <typename Api> int ZWindowDirect3D<Api>::getAvailableTextureMemory() {
    if (mDevice == nullptr)
        return 0;
    return static_cast<int>((static_cast<uint64_t>(mDevice->GetAvailableTextureMem()) + 1023u) / 1024u);
}

template <typename Api> void ZWindowDirect3D<Api>::getAdapterName(char* buffer, int length) {
    ZWindowText::copyAdapterName(buffer, length, mAdapterName);
}

// Either pointer may be null when that side is not wanted. The result is true even before a device
// exists, when the sizes are just the stored values.
template <typename Api> bool ZWindowDirect3D<Api>::getMaxTextureSize(int* width, int* height) {
    if (width != nullptr)
        *width = mMaxTextureWidth;
    if (height != nullptr)
        *height = mMaxTextureHeight;
    return true;
}

// The index is a position in kFormats, not a Direct3D format number; one out of range counts as
// unsupported.
template <typename Api> bool ZWindowDirect3D<Api>::isTextureFormatSupported(int index) const {
    return index >= 0 && index < kFormatCount && mTextureFormatSupported[index];
}

template <typename Api> bool ZWindowDirect3D<Api>::isRenderTargetFormatSupported(int index) const {
    return index >= 0 && index < kFormatCount && mRenderTargetFormatSupported[index];
}

template <typename Api> void ZWindowDirect3D<Api>::setClearColor(float r, float g, float b, float a) {
    mClearColor = packColor(r, g, b, a);
}

// Uses two of the conditions flipBackBuffer tests before drawing the pointer; it does not say
// whether the application asked for an own pointer at all.
template <typename Api> bool ZWindowDirect3D<Api>::isOwnPointerVisible() {
    return !mSystemPointerOverFrame && hasFocus();
}

// The shader is remembered even without a device, but then nothing is bound. The pointer is not
// owned here, and cleanup merely forgets it.
template <typename Api> void ZWindowDirect3D<Api>::setPixelShader(ZPixelShader* shader) {
    mCurrentPixelShader = shader;
    if (mDevice != nullptr)
        Api::setPixelShader(mDevice, shader);
}

// Nothing is sent to the device here. The new view size reaches the transforms when setWorldView,
// setWorldMatrix or setClipRect next copies it into mView, so one of them has to follow.
template <typename Api>
void ZWindowDirect3D<Api>::setDrawingIntoTarget(bool intoTarget, int viewWidth, int viewHeight,
                                                int textureWidth, int textureHeight) {
    mDrawingIntoTarget = intoTarget;
    mViewWidth = viewWidth;
    mViewHeight = viewHeight;
    mViewTextureWidth = textureWidth;
    mViewTextureHeight = textureHeight;
}

// ---------------------------------------------------------------------------------------------
// View, clip and 3D states

template <typename Api> void ZWindowDirect3D<Api>::syncViewGeometry() {
    mView.setGeometry(mGameWidth, mGameHeight, mViewWidth, mViewHeight, mActualWidth, mActualHeight, mOffsetX,
                      mOffsetY, mDrawingIntoTarget);
}

// Negative values become 0 before the cast: -1 as an unsigned number would be 4294967295. The
// depth range is set to 0 to 1 along with the rectangle.
template <typename Api> void ZWindowDirect3D<Api>::setViewport(int x, int y, int width, int height) {
    if (mDevice == nullptr)
        return;
    typename Api::Viewport viewport;
    viewport.X = static_cast<uint32_t>(std::max(x, 0));
    viewport.Y = static_cast<uint32_t>(std::max(y, 0));
    viewport.Width = static_cast<uint32_t>(std::max(width, 0));
    viewport.Height = static_cast<uint32_t>(std::max(height, 0));
    viewport.MinZ = 0.0f;
    viewport.MaxZ = 1.0f;
    mDevice->SetViewport(&viewport);
}

// Returns from a clip to the whole view. An open scene is closed around the viewport change and
// opened again, so mInScene stays true throughout. The matrices are left to the caller, and the
// device must exist.
template <typename Api> void ZWindowDirect3D<Api>::restoreFullViewport() {
    syncViewGeometry();
    if (mInScene)
        mDevice->EndScene();
    const ZViewport full = mView.fullViewport();
    setViewport(full.x, full.y, full.width, full.height);
    if (mInScene)
        mDevice->BeginScene();
    mView.clearClip();
}

// Sends projection and view but not the world matrix. Callers have already tested the device.
template <typename Api> void ZWindowDirect3D<Api>::applyTransforms(const ZViewState::Transforms& transforms) {
    const D3DMATRIX projection = toDevice(transforms.projection);
    const D3DMATRIX view = toDevice(transforms.view);
    mDevice->SetTransform(D3DTS_PROJECTION, &projection);
    mDevice->SetTransform(D3DTS_VIEW, &view);
}

// Sets the camera for the current view, window or target. An active clip is dropped first, since
// its smaller viewport would not fit the full-view matrices computed next. The world matrix goes
// back to identity, which removes what setTransform may have left there. Only the colour buffer is
// cleared on request, not the depth buffer.
template <typename Api>
void ZWindowDirect3D<Api>::setWorldView(float x, float y, float angleDegrees, float zoom, bool clear) {
    if (mDevice == nullptr)
        return;
    if (mView.clipActive())
        restoreFullViewport();
    syncViewGeometry();
    applyTransforms(mView.worldView(x, y, angleDegrees, zoom));
    ZMatrix identity;
    identity.setIdentity();
    const D3DMATRIX world = toDevice(identity);
    mDevice->SetTransform(D3DTS_WORLD, &world);
    if (clear)
        mDevice->Clear(0, nullptr, D3DCLEAR_TARGET, mClearColor, 1.0f, 0);
}

// Replaces the view matrix alone, so the projection set by the last setWorldView, setClipRect or
// setTransform stays in force.
template <typename Api> void ZWindowDirect3D<Api>::setWorldMatrix(const ZMatrix& matrix) {
    if (mDevice == nullptr)
        return;
    syncViewGeometry();
    const D3DMATRIX view = toDevice(mView.worldMatrix(matrix));
    mDevice->SetTransform(D3DTS_VIEW, &view);
}

// Turns a clip on or off through viewport and matrices together: the smaller viewport cuts the
// picture, and the new matrices keep what lies inside at its place and scale. Turning off a clip
// that is not active does nothing. The call is ignored while the device is lost.
template <typename Api>
void ZWindowDirect3D<Api>::setClipRect(bool enable, float x1, float y1, float x2, float y2) {
    if (mDevice == nullptr || mDeviceLost)
        return;
    syncViewGeometry();
    if (enable) {
        ZViewState::Transforms transforms;
        const ZViewport viewport = mView.enableClip(x1, y1, x2, y2, transforms);
        if (mInScene)
            mDevice->EndScene();
        setViewport(viewport.x, viewport.y, viewport.width, viewport.height);
        if (mInScene)
            mDevice->BeginScene();
        applyTransforms(transforms);
    } else if (mView.clipActive()) {
        restoreFullViewport();
        applyTransforms(mView.disableClip());
    }
}

// Switches from the flat states to 3D drawing; end3D is the way back. A cullMode of 1 drops
// clockwise faces, 2 drops counter-clockwise ones, and other values draw both sides. Depth is
// cleared to 1.0, the far end, which needs a window created with a depth buffer.
template <typename Api>
void ZWindowDirect3D<Api>::set3DStates(bool clearDepth, bool depthWrite, int cullMode) {
    if (mDevice == nullptr)
        return;
    mDevice->SetRenderState(D3DRS_ZENABLE, D3DZB_TRUE);
    mDevice->SetRenderState(D3DRS_ZWRITEENABLE, depthWrite ? 1 : 0);
    mDevice->SetRenderState(D3DRS_CULLMODE,
                            cullMode == 1 ? D3DCULL_CW : (cullMode == 2 ? D3DCULL_CCW : D3DCULL_NONE));
    if (clearDepth)
        mDevice->Clear(0, nullptr, D3DCLEAR_ZBUFFER, 0, 1.0f, 0);
}

// The kinds are 0 for projection, 1 for view and 2 for world. Another kind changes nothing and
// still reports success, while a missing device reports E_FAIL. These matrices bypass mView, so a
// later setWorldView overwrites them.
template <typename Api> int32_t ZWindowDirect3D<Api>::setTransform(int kind, const ZMatrix& matrix) {
    if (mDevice == nullptr)
        return E_FAIL;
    switch (kind) {
    case 0: {
        // Direct3D puts pixel centres on whole coordinates: half a pixel left and up.
        ZMatrix shift;
        matrixTranslation(shift, -0.5f, 0.5f, 0.0f);
        ZMatrix projection;
        shift.multiply(projection, matrix);
        const D3DMATRIX device = toDevice(projection);
        return mDevice->SetTransform(D3DTS_PROJECTION, &device);
    }
    case 1: {
        const D3DMATRIX device = toDevice(matrix);
        return mDevice->SetTransform(D3DTS_VIEW, &device);
    }
    case 2: {
        const D3DMATRIX device = toDevice(matrix);
        return mDevice->SetTransform(D3DTS_WORLD, &device);
    }
    default:
        return D3D_OK;
    }
}

// Turns lighting on and puts the white material back, so the ambient colour arrives untinted. A
// material colour set before this call is lost; setMaterialColor has to come after it.
template <typename Api> void ZWindowDirect3D<Api>::setAmbientLight(float r, float g, float b, float a) {
    if (mDevice == nullptr)
        return;
    mDevice->SetRenderState(D3DRS_LIGHTING, 1);
    mDevice->SetRenderState(D3DRS_AMBIENT, packColor(r, g, b, a));
    const typename Api::Material material = whiteMaterial<Api>();
    mDevice->SetMaterial(&material);
}

// Fills one of the light slots 0 to 7; a higher index is ignored. A null light switches that slot
// off but leaves lighting itself on, so the scene can still show ambient light.
template <typename Api> void ZWindowDirect3D<Api>::setLight(unsigned index, const ZLight* light) {
    if (mDevice == nullptr || index > 7)
        return;
    if (light == nullptr) {
        mDevice->LightEnable(index, 0);
        return;
    }
    typename Api::Light device;
    device.Type = light->type == 1 ? D3DLIGHT_DIRECTIONAL : D3DLIGHT_POINT;
    device.Diffuse = colorValue(light->diffuse[0], light->diffuse[1], light->diffuse[2], light->diffuse[3]);
    device.Specular = colorValue(1, 1, 1, 1);
    device.Ambient = colorValue(0, 0, 0, 0);
    device.Position.x = light->position[0];
    device.Position.y = light->position[1];
    device.Position.z = light->position[2];
    // Direct3D wants the direction in which the light travels, the opposite of the stored one: a
    // stored (0, 0, 1) is sent as (0, 0, -1).
    device.Direction.x = -light->direction[0];
    device.Direction.y = -light->direction[1];
    device.Direction.z = -light->direction[2];
    // The largest range Direct3D accepts, about 1.8e19, so the light fades by its attenuation
    // values and is not cut off at a distance.
    device.Range = std::sqrt(std::numeric_limits<float>::max());
    device.Falloff = 1.0f;
    device.Attenuation0 = light->attenuation[0];
    device.Attenuation1 = light->attenuation[1];
    device.Attenuation2 = light->attenuation[2];
    device.Theta = 0.0f;
    device.Phi = 0.0f;
    mDevice->SetLight(index, &device);
    mDevice->LightEnable(index, 1);
    mDevice->SetRenderState(D3DRS_LIGHTING, 1);
}

template <typename Api> void ZWindowDirect3D<Api>::setMaterialColor(float r, float g, float b, float a) {
    if (mDevice == nullptr)
        return;
    // Built from the white material each time, so colours do not add up over several calls, and
    // the ambient part stays white whatever the diffuse colour is.
    typename Api::Material material = whiteMaterial<Api>();
    material.Diffuse = colorValue(r, g, b, a);
    mDevice->SetMaterial(&material);
}

// Puts depth test, depth writing, culling and lighting back to the values of
// applyDefaultRenderStates, so flat drawing works again. Lights stay enabled in their slots and
// would shine again once lighting is turned on; the matrices are not touched either.
template <typename Api> void ZWindowDirect3D<Api>::end3D() {
    if (mDevice == nullptr)
        return;
    mDevice->SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);
    mDevice->SetRenderState(D3DRS_ZWRITEENABLE, 0);
    mDevice->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    mDevice->SetRenderState(D3DRS_LIGHTING, 0);
    mDevice->SetRenderState(D3DRS_AMBIENT, 0);
    const typename Api::Material material = whiteMaterial<Api>();
    mDevice->SetMaterial(&material);
}

// ---------------------------------------------------------------------------------------------
// Messages

template <typename Api> void ZWindowDirect3D<Api>::translateAndDispatch(Platform::Message& message) {
    // Keys of the accelerator table become a command for the window and go no further.
    if (mAccelerators != nullptr && mAccelerators->translate(mWindow, message))
        return;
    Platform::translateMessage(message);
    Platform::dispatchMessage(message);
}

// Empties the queue without waiting. A null window handle takes the messages of the whole thread.
// mWindow is tested again for each message because handling one may have taken the window down.
template <typename Api> void ZWindowDirect3D<Api>::processEvents() {
    Platform::Message message;
    while (mWindow != nullptr && Platform::peekMessage(message, nullptr, Platform::kPmRemove))
        translateAndDispatch(message);
}

// The entry point for the system, which knows no object; the pointer stored by createGameWindow
// leads to it. Without one, before it is stored or after cleanup has cleared it, the message gets
// default handling.
template <typename Api>
intptr_t ZWindowDirect3D<Api>::windowProcedure(WindowHandle window, unsigned message, uintptr_t wParam,
                                               intptr_t lParam) {
    auto* self = reinterpret_cast<ZWindowDirect3D*>(Platform::getWindowUserData(window));
    if (self == nullptr)
        return Platform::defWindowProc(window, message, wParam, lParam);
    return self->handleMessage(window, message, wParam, lParam);
}

template <typename Api> void ZWindowDirect3D<Api>::takeDroppedFiles(Platform::DropHandle drop) {
    // The whole path is kept: one cut to a fixed length would name another file.
    Platform::Point point;
    // Position and paths are read before dragFinish, which frees the memory behind the handle.
    // Each file of a drop gets the same position.
    Platform::dragQueryPoint(drop, point);
    for (std::u16string& path : Platform::dragQueryFiles(drop))
        addDroppedFile(ZDroppedFile{std::move(path), point.x, point.y});
    Platform::dragFinish(drop);
}

// A message passes through up to four stages: the application's filter, the window's own
// reactions, the events for the application, and the answer to the system. A filter that returns
// false suppresses the reactions and the events, but the system still gets its answer.
template <typename Api>
intptr_t ZWindowDirect3D<Api>::handleMessage(WindowHandle window, unsigned message, uintptr_t wParam,
                                             intptr_t lParam) {
    using namespace Platform;
    const bool buildEvent = mMessageFilter == nullptr || mMessageFilter(window, message, wParam, lParam);
    if (buildEvent) {
        // The window's reactions that come with the event.
        switch (message) {
        case kWmSize:
            if (mResizable) {
                // The low word is the width and the high word the height: 0x02580320 means 800 by
                // 600. A minimised window reports 0 by 0, and the test below keeps such sizes from
                // reaching the device.
                const int width = static_cast<int>(static_cast<uintptr_t>(lParam) & 0xFFFF);
                const int height = static_cast<int>((static_cast<uintptr_t>(lParam) >> 16) & 0xFFFF);
                if (width > 10 && height > 10)
                    resizeBackBuffer(width, height);
            }
            break;
        case kWmActivate:
            ZWindowMessages::activate(window, wParam, mFullScreen, mSkipNextInactiveWait);
            break;
        case kWmGetMinMaxInfo:
            if (mResizable && lParam != 0) {
                auto* info = reinterpret_cast<MinMaxInfo*>(lParam);
                info->minTrackSize.x = 930;
                info->minTrackSize.y = 250;
            }
            break;
        case kWmDropFiles:
            if (mResizable)
                takeDroppedFiles(reinterpret_cast<DropHandle>(wParam));
            break;
        default:
            break;
        }
        // A fixed window makes no event of a system key (Alt held, or F10).
        if (ZWindowMessages::deliverEvents(mEventCallback, mTouchMode, isFixedWindow(), message, wParam,
                                           lParam))
            return 0;
    }
    intptr_t result = 0;
    if (ZWindowMessages::answer(*this, message, wParam, mFullScreen, mQuitRequested, mSystemPointerOverFrame,
                                result))
        return result;
    return defWindowProc(window, message, wParam, lParam);
}

// ---------------------------------------------------------------------------------------------
// Device reset

template <typename Api> void ZWindowDirect3D<Api>::clearBothBuffers(uint32_t color) {
    for (int i = 0; i < 2; ++i) {
        mDevice->BeginScene();
        mDevice->Clear(0, nullptr, D3DCLEAR_TARGET, color, 1.0f, 0);
        mDevice->EndScene();
        mDevice->Present(nullptr, nullptr, nullptr, nullptr);
    }
}

// The first half of every reset. It closes the scene and sets mDeviceLost, which makes
// setClipRect, drawFadeRect and beginRegionFrame do nothing until the caller clears the flag. Both
// branches free the same three groups, surfaces, batches and shaders, in a different order.
template <typename Api> void ZWindowDirect3D<Api>::beginReset(bool surfacesFirst) {
    // An image still bound as the render target keeps its surface alive in the device, and a
    // device refuses to reset while such a surface lives: the back buffer is bound again first.
    // The image's content counts as lost, so its owner begins it again on its next draw.
    ZD3DDeviceHooks<Api>& hooks = ZD3DDeviceHooks<Api>::instance();
    if (hooks.unbindRenderTargets != nullptr)
        hooks.unbindRenderTargets();
    mDeviceLost = true;
    if (mInScene) {
        mDevice->EndScene();
        mInScene = false;
    }
    if (surfacesFirst) {
        if (hooks.releaseDeviceObjects != nullptr)
            hooks.releaseDeviceObjects(false);
        if (hooks.releaseBatchBuffers != nullptr)
            hooks.releaseBatchBuffers();
        Api::releasePixelShaders(mDevice);
    } else {
        releaseDeviceObjectsForReset();
    }
}

template <typename Api> void ZWindowDirect3D<Api>::releaseDeviceObjectsForReset() {
    ZD3DDeviceHooks<Api>& hooks = ZD3DDeviceHooks<Api>::instance();
    Api::releasePixelShaders(mDevice);
    if (hooks.releaseBatchBuffers != nullptr)
        hooks.releaseBatchBuffers();
    if (hooks.releaseDeviceObjects != nullptr)
        hooks.releaseDeviceObjects(false);
}

// Polls until the device is usable or says it can be reset; a device that is still lost would
// refuse. Messages are handled between attempts so the window stays responsive. After
// kMaxResetAttempts it gives up and returns false, leaving mDeviceLost set for flipBackBuffer to
// deal with.
template <typename Api> bool ZWindowDirect3D<Api>::waitForResettableDevice(const char* caller) {
    bool traced = false;
    for (int attempt = 0; attempt < kMaxResetAttempts; ++attempt) {
        const HRESULT level = mDevice->TestCooperativeLevel();
        if (succeeded(level) || level == D3DERR_DEVICENOTRESET)
            return true;
        // One trace for the whole wait, as the loop may run every few milliseconds.
        if (!traced) {
            DebugTrace("%s: waiting for device in %s, TestCooperativeLevel returned 0x%X", Api::kName, caller,
                       static_cast<unsigned>(level));
            traced = true;
        }
        processEvents();
        Platform::sleepMs(3);
    }
    DebugTrace("%s: device did not come back in %s, ERROR", Api::kName, caller);
    return false;
}

// Repeats Reset with the current mPresent under the same limit and pauses as
// waitForResettableDevice. The objects must have been freed by beginReset, or Reset would be
// refused each time.
template <typename Api> bool ZWindowDirect3D<Api>::resetUntilAccepted(const char* caller) {
    bool traced = false;
    for (int attempt = 0; attempt < kMaxResetAttempts; ++attempt) {
        const HRESULT result = mDevice->Reset(&mPresent);
        if (succeeded(result))
            return true;
        if (!traced) {
            DebugTrace("%s: waiting for device in %s, Reset returned 0x%X", Api::kName, caller,
                       static_cast<unsigned>(result));
            traced = true;
        }
        processEvents();
        Platform::sleepMs(3);
    }
    DebugTrace("%s: Reset kept failing in %s, ERROR", Api::kName, caller);
    return false;
}

// The second half of a reset, called after setDefaultRenderStates. The viewport is opened to the
// whole back buffer for the clearing, since Clear does not reach past it and the bars beside the
// picture would keep old contents. Then it returns to the picture, and render targets, batch
// buffers and shaders are made again. No scene is open on return; the caller opens the frame.
template <typename Api> void ZWindowDirect3D<Api>::finishReset(uint32_t clearColor) {
    setViewport(0, 0, static_cast<int>(mPresent.BackBufferWidth),
                static_cast<int>(mPresent.BackBufferHeight));
    clearBothBuffers(clearColor);
    setViewport(mOffsetX, mOffsetY, mActualWidth, mActualHeight);
    mView.clearClip();
    setWorldView(0.0f, 0.0f, 0.0f, 1.0f, false);
    ZD3DDeviceHooks<Api>& hooks = ZD3DDeviceHooks<Api>::instance();
    if (hooks.restoreRenderTargets != nullptr)
        hooks.restoreRenderTargets();
    if (hooks.restoreBatchBuffers != nullptr)
        hooks.restoreBatchBuffers();
    Api::restorePixelShaders(mDevice);
    if (hooks.attachDevice != nullptr)
        hooks.attachDevice(self());
    if (hooks.setBatchDevice != nullptr)
        hooks.setBatchDevice(self());
    Api::liveWindow() = this;
}

// Expects a usable device with no scene open. mInScene must follow the real state, as the methods
// that change the viewport close and reopen the scene by it.
template <typename Api> void ZWindowDirect3D<Api>::openFrame() {
    mInScene = true;
    mDevice->BeginScene();
}

// After a reset the pointer is taken to be over the game again: the flag for the frame is dropped,
// and the system pointer is hidden if the application had hidden it.
template <typename Api> void ZWindowDirect3D<Api>::hideSystemPointerAgain() {
    if (mSystemPointerOverFrame) {
        if (gSystemCursorHidden)
            ZWindowMessages::hideSystemPointer();
        mSystemPointerOverFrame = false;
    }
}

// A positive change is just a matter of the timer. Crossing between negative and not negative
// changes how frames are presented, which is part of mPresent and needs a device reset: from 60 to
// 30 there is none, from 60 to -1 there is one.
template <typename Api> void ZWindowDirect3D<Api>::setMaxFrameRate(int framesPerSecond) {
    const bool wasImmediate = mMaxFrameRate < 0;
    mMaxFrameRate = framesPerSecond;
    mFrameTimer.setMaxFrameRate(framesPerSecond);
    if (wasImmediate == (framesPerSecond < 0) || mDevice == nullptr)
        return;
    Api::setPresentation(mPresent, mFullScreen, mMaxFrameRate);
    beginReset(false);
    const HRESULT result = mDevice->Reset(&mPresent);
    if (failed(result))
        DebugTrace("%s: Reset returned 0x%X for setMaxFrameRate, ERROR", Api::kName,
                   static_cast<unsigned>(result));
    setDefaultRenderStates();
    finishReset(0);
    mDeviceLost = false;
    openFrame();
}

// Switches the same device and window between the two modes. When the mode already fits it returns
// true at once. On a false result after beginReset, mFullScreen and mPresent already describe the
// new mode and mDeviceLost stays set, so flipBackBuffer tries that mode's reset again.
template <typename Api> bool ZWindowDirect3D<Api>::toggleFullScreen(bool fullScreen) {
    if (fullScreen == mFullScreen)
        return true;
    if (mDevice == nullptr || mWindow == nullptr)
        return false;
    // 2. Style, size, pointer.
    const uint32_t windowedStyle = Platform::kWsVisible | kWindowedStyle;
    const uint32_t style = fullScreen ? Platform::kWsPopup : windowedStyle;
    Platform::Rect outer{0, 0, mGameWidth, mGameHeight};
    Platform::adjustWindowRect(outer, style);
    const int windowWidth = outer.right - outer.left;
    const int windowHeight = outer.bottom - outer.top;
    const int screenWidth = Platform::getSystemMetrics(Platform::kSmCxScreen);
    const int screenHeight = Platform::getSystemMetrics(Platform::kSmCyScreen);
    // Set before the layout, the presentation and the format are chosen, since the first two read
    // it.
    mFullScreen = fullScreen;
    // Read under the old scale, in game coordinates, and set again at the end under the new one,
    // so the pointer stays at the same spot of the game although its desktop position changes.
    const int pointerX = ZInput::getMouseX();
    const int pointerY = ZInput::getMouseY();
    Platform::clipCursor(nullptr);

    // 3. and 4. Back buffer and presentation parameters.
    int backBufferWidth = mGameWidth;
    int backBufferHeight = mGameHeight;
    if (fullScreen) {
        applyAspectCorrection(screenWidth, screenHeight, backBufferWidth, backBufferHeight);
        mDisplayFrequency = Platform::currentDisplayMode().refreshRate;
    }
    mPresent.BackBufferWidth = static_cast<uint32_t>(backBufferWidth);
    mPresent.BackBufferHeight = static_cast<uint32_t>(backBufferHeight);
    Api::setPresentation(mPresent, mFullScreen, mMaxFrameRate);
    mPresent.Windowed = fullScreen ? 0 : 1;
    if (fullScreen)
        chooseFullScreenFormat();
    else
        mPresent.BackBufferFormat = mDesktopFormat;
    // The new mode may have another back-buffer format. Clearing the flag makes chooseDepthFormat
    // search again; otherwise it returns the earlier choice unchanged.
    if (mDepthWanted) {
        if (searchesDepthAtModeSwitch())
            mPresent.EnableAutoDepthStencil = 0;
        chooseDepthFormat();
    }

    // 5. to 8. Release, wait for the device, reset.
    beginReset(false);
    if (!waitForResettableDevice("toggleFullScreen"))
        return false;
    mColorDepth = depthOfFormat(mPresent.BackBufferFormat);
    DebugTrace("%s: toggling display mode to %s, depth %d", Api::kName,
               fullScreen ? "fullscreen" : "windowed", mColorDepth);
    if (!resetUntilAccepted("toggleFullScreen"))
        return false;
    updateDisplayMode();

    // 9. The window follows the mode.
    if (fullScreen) {
        DebugTrace("%s: toggled to fullscreen mode, %dx%d", Api::kName, backBufferWidth, backBufferHeight);
        Platform::setWindowStyle(mWindow, Platform::kWsPopup);
        Platform::setWindowPos(mWindow, Platform::kHwndTop, 0, 0, backBufferWidth, backBufferHeight,
                               Platform::kSwpFrameChanged | Platform::kSwpShowWindow);
    } else {
        // Back in a window the game is shown at its own size, so scale, offset and correction from
        // full screen are undone before finishReset uses them for the viewport.
        mScaleX = mScaleY = 1.0f;
        mActualWidth = mGameWidth;
        mActualHeight = mGameHeight;
        mOffsetX = mOffsetY = 0;
        mPictureCorrected = false;
        Platform::setWindowStyle(mWindow, windowedStyle);
        Platform::setWindowPos(mWindow, Platform::kHwndNoTopMost, (screenWidth - windowWidth) / 2,
                               (screenHeight - windowHeight) / 2, windowWidth, windowHeight,
                               Platform::kSwpFrameChanged | Platform::kSwpShowWindow);
        Platform::setForegroundWindow(mWindow);
        Platform::showWindow(mWindow, Platform::kSwShowNormal);
        Platform::setFocus(mWindow);
    }

    // 10. and 11. Default states, cleared buffers, device objects back.
    mViewWidth = mViewTextureWidth = mGameWidth;
    mViewHeight = mViewTextureHeight = mGameHeight;
    mDrawingIntoTarget = false;
    mDeviceLost = false;
    setDefaultRenderStates();
    finishReset(0);

    // 12. and 13. The pointer keeps its place in the game.
    if (!(fullScreen && mPictureCorrected))
        ZInput::setMouseScale(mOffsetX, mOffsetY, static_cast<float>(mGameWidth) / mActualWidth,
                              static_cast<float>(mGameHeight) / mActualHeight);
    ZInput::setMousePosition(pointerX, pointerY);
    hideSystemPointerAgain();

    // 14. A frame is open.
    resetFrameTiming();
    processEvents();
    openFrame();
    return true;
}

// Follows a window whose border was dragged: the game size itself becomes the new client size, so
// there is no scaling afterwards. It uses the same reset path as toggleFullScreen but leaves
// window style and position alone. If the device does not come back, mDeviceLost stays set, and
// flipBackBuffer resets later with the size already in mPresent.
template <typename Api> void ZWindowDirect3D<Api>::resizeBackBuffer(int width, int height) {
    if (mDevice == nullptr || width <= 0 || height <= 0)
        return;
    mGameWidth = width;
    mGameHeight = height;
    const int pointerX = ZInput::getMouseX();
    const int pointerY = ZInput::getMouseY();
    Platform::clipCursor(nullptr);
    mPresent.BackBufferWidth = static_cast<uint32_t>(width);
    mPresent.BackBufferHeight = static_cast<uint32_t>(height);
    Api::setPresentation(mPresent, mFullScreen, mMaxFrameRate);
    mPresent.Windowed = mFullScreen ? 0 : 1;
    mPresent.BackBufferFormat = mDesktopFormat;
    if (mDepthWanted)
        chooseDepthFormat();
    beginReset(false);
    if (!waitForResettableDevice("toggleFullScreen") || !resetUntilAccepted("toggleFullScreen"))
        return;
    mScaleX = mScaleY = 1.0f;
    mActualWidth = mViewWidth = mViewTextureWidth = width;
    mActualHeight = mViewHeight = mViewTextureHeight = height;
    mOffsetX = mOffsetY = 0;
    mPictureCorrected = false;
    mDrawingIntoTarget = false;
    mDeviceLost = false;
    setDefaultRenderStates();
    finishReset(0);
    ZInput::setMouseScale(mOffsetX, mOffsetY, 1.0f, 1.0f);
    ZInput::setMousePosition(pointerX, pointerY);
    hideSystemPointerAgain();
    resetFrameTiming();
    processEvents();
    openFrame();
}

template <typename Api> void ZWindowDirect3D<Api>::beginRegionFrame() {
    if (mDevice != nullptr && !mDeviceLost)
        Api::beginRegionFrame(mDevice);
}

// A temporary return to windowed mode. The flag is set after the switch, and the next
// flipBackBuffer that manages to open a frame goes back to full screen. When the window is not in
// full screen nothing is remembered.
template <typename Api> void ZWindowDirect3D<Api>::suspendFullScreen() {
    if (!mFullScreen)
        return;
    toggleFullScreen(false);
    mReturnToFullScreen = true;
}

// ---------------------------------------------------------------------------------------------
// Frames

template <typename Api>
void ZWindowDirect3D<Api>::drawFadeRect(float x1, float y1, float x2, float y2, float r, float g, float b,
                                        float a) {
    // The batch code draws the rectangle when it has set the hook, which keeps it in order with
    // other batched drawing. Without the hook the quad goes straight to the device.
    ZD3DDeviceHooks<Api>& hooks = ZD3DDeviceHooks<Api>::instance();
    if (hooks.drawFadeRect != nullptr) {
        hooks.drawFadeRect(x1, y1, x2, y2, r, g, b, a);
        return;
    }
    if (mDevice == nullptr || mDeviceLost)
        return;
    // Positions go to the device with y negated, like every batch's.
    const uint32_t color = packColor(r, g, b, a);
    // Corners in strip order, top left, top right, bottom left, bottom right, so that four
    // vertices make the two triangles drawn below.
    const FadeVertex quad[4] = {{x1, -y1, 0.0f, color, 0.0f, 0.0f},
                                {x2, -y1, 0.0f, color, 0.0f, 0.0f},
                                {x1, -y2, 0.0f, color, 0.0f, 0.0f},
                                {x2, -y2, 0.0f, color, 0.0f, 0.0f}};
    mDevice->SetTexture(0, nullptr);
    // The states left behind are blending off and no texture at stage 0; the blend factors keep
    // the values set here.
    mDevice->SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
    mDevice->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    mDevice->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    Api::setVertexFormat(mDevice, D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1);
    mDevice->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad, sizeof(FadeVertex));
    mDevice->SetRenderState(D3DRS_ALPHABLENDENABLE, 0);
}

// Blackens what lies outside a corrected picture. The first two strips, in game coordinates, cover
// the right and bottom edges: for a width of 640 the right strip runs from 639.5 to 642. The bars
// need the whole back buffer, so viewport and matrices are exchanged for them and put back at the
// end. A scene must be open on entry and is open again on return.
template <typename Api> void ZWindowDirect3D<Api>::paintCorrectionBars() {
    const float gameWidth = static_cast<float>(mGameWidth);
    const float gameHeight = static_cast<float>(mGameHeight);
    drawFadeRect(gameWidth - 0.5f, -1.0f, gameWidth + 2.0f, gameHeight + 1.0f, 0, 0, 0, 1);
    drawFadeRect(-1.0f, gameHeight - 0.5f, gameWidth + 1.0f, gameHeight + 2.0f, 0, 0, 0, 1);
    if (mOffsetX <= 0 && mOffsetY <= 0)
        return;
    const int backWidth = static_cast<int>(mPresent.BackBufferWidth);
    const int backHeight = static_cast<int>(mPresent.BackBufferHeight);
    mDevice->EndScene();
    setViewport(0, 0, backWidth, backHeight);
    mDevice->BeginScene();
    ZMatrix projection;
    // Makes one unit one back-buffer pixel, with (0, 0) at the top left. The projection is
    // centred, so the view moves by half the size: for 1920x1080 by (-960, 540).
    matrixOrthographic(projection, static_cast<float>(backWidth), static_cast<float>(backHeight), 0.0f, 1.0f);
    ZMatrix view;
    matrixTranslation(view, -static_cast<float>(mPresent.BackBufferWidth / 2u),
                      static_cast<float>(mPresent.BackBufferHeight / 2u), 0.0f);
    ZMatrix world;
    world.setIdentity();
    const D3DMATRIX p = toDevice(projection), v = toDevice(view), w = toDevice(world);
    mDevice->SetTransform(D3DTS_PROJECTION, &p);
    mDevice->SetTransform(D3DTS_VIEW, &v);
    mDevice->SetTransform(D3DTS_WORLD, &w);
    const float ox = static_cast<float>(mOffsetX), oy = static_cast<float>(mOffsetY);
    const float aw = static_cast<float>(mActualWidth), ah = static_cast<float>(mActualHeight);
    // Bars are at the sides or above and below, not both. With an offset of 240 and an actual
    // width of 1440, they run from -1 to 240 and from 1680 to 1921, one unit past a 1920 buffer at
    // each end.
    if (mOffsetX > 0) {
        drawFadeRect(-1.0f, -1.0f, ox, ah + 1.0f, 0, 0, 0, 1);
        drawFadeRect(aw + ox, -1.0f, aw + 2.0f * ox + 1.0f, ah + 1.0f, 0, 0, 0, 1);
    } else {
        drawFadeRect(-1.0f, -1.0f, aw + 1.0f, oy, 0, 0, 0, 1);
        drawFadeRect(-1.0f, ah + oy, aw + 1.0f, ah + 2.0f * oy + 1.0f, 0, 0, 0, 1);
    }
    mDevice->EndScene();
    setViewport(mOffsetX, mOffsetY, mActualWidth, mActualHeight);
    mDevice->BeginScene();
    setWorldView(0.0f, 0.0f, 0.0f, 1.0f, false);
}

// The pointer is held to the stretched picture and mapped through its scale when the system
// pointer shows (it must stay under the player's hand) or when the picture is shorter than the
// game. Otherwise the game draws its own pointer at the game position it reads, so the pointer
// is held to the game's own size at scale 1, and the drawn pointer still reaches every corner of
// the stretched picture.
template <typename Api> bool ZWindowDirect3D<Api>::pointerFollowsPicture() const {
    return mPictureCorrected && (!gSystemCursorHidden || mActualHeight < mGameHeight);
}

// Runs once per full-screen flip, because the clip can be lost to other windows and the choice
// depends on whether the system pointer is hidden. The game position is read first and set again
// only when the scale changed; setting it in every frame would fight the player's hand.
template <typename Api> void ZWindowDirect3D<Api>::clipPointerToPicture() {
    const int pointerX = ZInput::getMouseX();
    const int pointerY = ZInput::getMouseY();
    Platform::Rect clip;
    bool changed = false;
    if (pointerFollowsPicture()) {
        clip = {mOffsetX, mOffsetY, mOffsetX + mActualWidth - 1, mOffsetY + mActualHeight - 1};
        // The scale turns picture pixels into game pixels: 640 over 1440 is about 0.444, so 720
        // pixels into the picture is game position 320.
        changed = ZInput::setMouseScale(mOffsetX, mOffsetY, static_cast<float>(mGameWidth) / mActualWidth,
                                        static_cast<float>(mGameHeight) / mActualHeight);
    } else {
        clip = {0, 0, mGameWidth - 1, mGameHeight - 1};
        changed = ZInput::setMouseScale(0, 0, 1.0f, 1.0f);
    }
    Platform::clipCursor(&clip);
    if (changed)
        ZInput::setMousePosition(pointerX, pointerY);
}

// Ends the current frame and starts the next. The overlay is drawn while the scene is open, then
// the scene is closed, a lost device is recovered, the picture is presented, and messages are
// handled. On the early returns no new frame is opened here, and a later call tries again.
template <typename Api> void ZWindowDirect3D<Api>::flipBackBuffer(bool waitWhileInactive) {
    if (mDevice == nullptr)
        return;
    ZD3DDeviceHooks<Api>& hooks = ZD3DDeviceHooks<Api>::instance();
    // 1. to 5. Close the picture: clip removed, own pointer, bars, fade.
    if (mView.clipActive())
        setClipRect(false, 0, 0, 0, 0);
    if (mDrawOwnPointer && !mSystemPointerOverFrame && hasFocus() && hooks.drawPointer != nullptr)
        hooks.drawPointer();
    setWorldView(0.0f, 0.0f, 0.0f, 1.0f, false);
    if (mPictureCorrected && !mDeviceLost)
        paintCorrectionBars();
    // The fade is a black layer whose alpha is what is missing from full brightness: a level of
    // 0.25 draws it at 0.75. It reaches one unit past the game on each side so that no edge stays
    // bright.
    if (mFadeLevel < 1.0f)
        drawFadeRect(-1.0f, -1.0f, static_cast<float>(mGameWidth) + 1.0f,
                     static_cast<float>(mGameHeight) + 1.0f, 0, 0, 0, 1.0f - mFadeLevel);

    // 6. End the frame. A render target left open is closed first: closing it binds the back
    // buffer again in a scene of its own, and a frame presented inside a scene is refused.
    if (hooks.closeOpenRenderTarget != nullptr)
        hooks.closeOpenRenderTarget();
    if (mInScene) {
        mDevice->EndScene();
        mInScene = false;
    }
    if (hooks.resetBatchFrames != nullptr)
        hooks.resetBatchFrames();

    // 7. Device-lost recovery. A device that reports itself usable while the window still counts it as lost
    // (a mode switch gave up on its reset) is reset here as well.
    const HRESULT level = mDevice->TestCooperativeLevel();
    if (failed(level) || mDeviceLost) {
        // A device that is still lost and not yet ready skips the reset below and keeps the flag,
        // so nothing is presented and the call returns before opening a frame.
        mDeviceLost = true;
        if (level == D3DERR_DEVICENOTRESET || succeeded(level)) {
            DebugTrace("%s: device lost, resetting", Api::kName);
            beginReset(true);
            const HRESULT result = mDevice->Reset(&mPresent);
            if (failed(result))
                DebugTrace("%s: Reset returned 0x%X for flipBackBuffer, ERROR", Api::kName,
                           static_cast<unsigned>(result));
            // Cleared even after a failed reset: the next flip tests the device again.
            mDeviceLost = false;
            setDefaultRenderStates();
            finishReset(kOpaqueBlack);
        }
    }

    // 8. and 9. Present; wait until the device has finished the frame.
    bool presented = false;
    if (!mDeviceLost)
        presented = succeeded(mDevice->Present(nullptr, nullptr, nullptr, nullptr));
    flushRetrace(presented);

    // 10. and 11. Messages; stand still while the window is in the background.
    processEvents();
    afterFlipMessages();
    if (waitWhileInactive) {
        // The flag excuses a single wait and is used up here, so the next flip in the background
        // waits again.
        if (mSkipNextInactiveWait) {
            mSkipNextInactiveWait = false;
        } else {
            // Messages taken during the wait go through the same translation as in processEvents,
            // so the accelerator keys work then too.
            ZWindowMessages::waitForFront(mWindow, mQuitRequested, [this](Platform::Message& message) {
                translateAndDispatch(message);
                resetFrameTiming();
            });
        }
    }

    // 12. A lost device opens no frame.
    if (mDevice == nullptr || mDeviceLost || mDevice->TestCooperativeLevel() != D3D_OK)
        return;

    // 13. Full screen: the pointer stays on the picture.
    if (mFullScreen)
        clipPointerToPicture();

    // 14. to 17. Touch release timer, frame limiter, frame-time average.
    int now = ZSystem::getMilliseconds();
    // The time since the last frame is taken before endFrame is told about this one.
    if (mTouchMode && mEventCallback != nullptr)
        ZTouchTranslation::shared().updatePointerTimer(now - mFrameTimer.lastFrameTime(), mEventCallback);
    // Set again in every frame because the derived window decides the rate and may base it on the
    // current mode and not just on the configured limit.
    mFrameTimer.setMaxFrameRate(limiterRate());
    mFrameTimer.endFrame(now);

    // 18. The next frame.
    setViewport(mOffsetX, mOffsetY, mActualWidth, mActualHeight);
    // If the scene does not open, mInScene stays false, so the next flip does not try to end a
    // scene that was not begun.
    if (failed(mDevice->BeginScene()))
        return;
    mInScene = true;
    // Completes suspendFullScreen. The scene just opened is closed again by beginReset, and
    // toggleFullScreen opens a new one after its reset.
    if (mReturnToFullScreen) {
        toggleFullScreen(true);
        mReturnToFullScreen = false;
    }
}

// ---------------------------------------------------------------------------------------------
// Reading the picture back

template <typename Api>
bool ZWindowDirect3D<Api>::getBackBufferAsImage(int width, int height, ZImage& image) {
    if (mDevice == nullptr)
        return false;
    typename Api::Surface* backBuffer = nullptr;
    HRESULT result = Api::getBackBuffer(mDevice, &backBuffer);
    if (failed(result) || backBuffer == nullptr) {
        DebugTrace("%s: GetBackBuffer returned 0x%X for getBackBufferAsImage, ERROR", Api::kName,
                   static_cast<unsigned>(result));
        return false;
    }
    typename Api::SurfaceDesc desc;
    result = backBuffer->GetDesc(&desc);
    if (failed(result)) {
        DebugTrace("%s: GetDesc returned 0x%X for getBackBufferAsImage, ERROR", Api::kName,
                   static_cast<unsigned>(result));
        // The surface is released here because the derived window, which otherwise takes over the
        // reference, has not been called yet.
        backBuffer->Release();
        return false;
    }
    BackBufferPixels locked;
    if (!lockBackBufferPixels(backBuffer, desc.Width, desc.Height, desc.Format, locked))
        return false;
    const int format = static_cast<int>(desc.Format);
    // The picture must lie inside the surface; anything else is not read.
    const bool inside = mOffsetX >= 0 && mOffsetY >= 0 && mActualWidth > 0 && mActualHeight > 0 &&
                        static_cast<uint64_t>(mOffsetX) + static_cast<uint64_t>(mActualWidth) <= desc.Width &&
                        static_cast<uint64_t>(mOffsetY) + static_cast<uint64_t>(mActualHeight) <= desc.Height;
    if (!ZBackBufferPixels::isSupported(format) || !inside) {
        DebugTrace("%s: unsupported backbuffer format 0x%X in getBackBufferAsImage, ERROR", Api::kName,
                   desc.Format);
        releaseBackBufferPixels(locked);
        return false;
    }
    const int bytes = ZBackBufferPixels::bytesPerPixel(format);
    auto pixels = std::make_unique<uint32_t[]>(static_cast<size_t>(mActualWidth) * mActualHeight);
    for (int y = 0; y < mActualHeight; ++y) {
        // Rows are stepped by the pitch, which may be larger than the width times the pixel size.
        // With an offset of 240 and 4 bytes per pixel, reading starts 960 bytes into the row.
        const uint8_t* row = locked.bits + static_cast<ptrdiff_t>(mOffsetY + y) * locked.pitch +
                             static_cast<ptrdiff_t>(mOffsetX) * bytes;
        ZBackBufferPixels::convertRow(format, row, pixels.get() + static_cast<size_t>(y) * mActualWidth,
                                      mActualWidth);
    }
    // The pixels are converted by now, so the surface is given back before the scaling, which
    // works on the copy.
    releaseBackBufferPixels(locked);
    image.setPixels(mActualWidth, mActualHeight, false, std::move(pixels));
    image.resize(width, height);
    return true;
}

// A width or height of 0 stands for the game's own, each on its own. The image is encoded
// completely in memory before the file is opened, so a failed encoding does not touch an existing
// file.
template <typename Api>
bool ZWindowDirect3D<Api>::saveBackBuffer(const char* path, int imageFormat, int width, int height) {
    if (path == nullptr)
        return false;
    if (width == 0)
        width = mGameWidth;
    if (height == 0)
        height = mGameHeight;
    ZImage image;
    if (!getBackBufferAsImage(width, height, image))
        return false;
    std::unique_ptr<unsigned char[]> bytes;
    int32_t size = 0;
    if (!image.encode(imageFormat, bytes, size, 94) || size <= 0) {
        DebugTrace("%s: failed to encode image in format %d for saveBackBuffer", Api::kName, imageFormat);
        return false;
    }
    // A file that cannot be opened or written fully is a failure, not a saved picture.
    std::FILE* file = std::fopen(Platform::resolvePath(path).c_str(), "wb");
    if (file == nullptr)
        return false;
    const bool written =
        std::fwrite(bytes.get(), 1, static_cast<size_t>(size), file) == static_cast<size_t>(size);
    // Closed in either case, and the result counts: buffered data may be written only at this
    // point, so a full disk can show up here first.
    const bool closed = std::fclose(file) == 0;
    return written && closed;
}

// The member definitions live in this source file and the headers declare these instantiations
// extern, so both must be made here, after the last definition. Another Api would need its own
// line.
template class ZWindowDirect3D<ZD3D9Api>;
template class ZWindowDirect3D<ZD3D8Api>;
