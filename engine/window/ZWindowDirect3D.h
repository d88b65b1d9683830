#pragma once
// The game window with a Direct3D device: window and device creation with the capability checks and minimum
// requirements, frame presentation with pacing, the device-reset protocol, display modes, the 2D view and
// clip, the few 3D states, and the window procedure that turns window messages into engine input events.
// One implementation for both Direct3D versions (ZD3D9Api, ZD3D8Api); what the versions do differently is
// left to ZWindowD3D9 and ZWindowD3D through the hooks at the end.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/window/ZDesktopWindow.h"
#include "engine/window/ZFrameTimer.h"
#include "engine/window/ZPictureLayout.h"
#include "engine/window/ZViewState.h"
#include "platform/d3d9/D3DValues.h"
#include "platform/system/Modules.h"
#include "platform/window/Window.h"

class ZImage;

namespace Platform {
class AcceleratorTable;
struct Message;
struct DropTag;
using DropHandle = DropTag*;
} // namespace Platform

template <typename Api> class ZWindowDirect3D : public ZDesktopWindow {
public:
    using Direct3D = typename Api::Direct3D;
    using Device = typename Api::Device;
    using PresentParameters = typename Api::PresentParameters;

    // The formats probed for textures and render targets, in the order of the support tables.
    static constexpr int kFormatCount = 7;
    static constexpr uint32_t kFormats[kFormatCount] = {
        Platform::D3D::D3DFMT_X1R5G5B5, Platform::D3D::D3DFMT_R5G6B5, Platform::D3D::D3DFMT_A1R5G5B5,
        Platform::D3D::D3DFMT_A4R4G4B4, Platform::D3D::D3DFMT_R8G8B8, Platform::D3D::D3DFMT_X8R8G8B8,
        Platform::D3D::D3DFMT_A8R8G8B8};
    static constexpr const char* kFormatNames[kFormatCount] = {"X1R5G5B5", "R5G6B5",   "A1R5G5B5", "A4R4G4B4",
                                                               "R8G8B8",   "X8R8G8B8", "A8R8G8B8"};

    // A reset or a device wait that keeps failing gives up after this many tries (3 ms apart).
    static constexpr int kMaxResetAttempts = 1000;

    explicit ZWindowDirect3D(bool depthBuffer);
    ~ZWindowDirect3D() override;

    void setAspectCorrection(bool enabled) override;
    void setMinimumRequirements(int textureSize, uint32_t videoMemoryBytes, int32_t renderTargets) override;
    int getDisplayFrequency() override;
    bool createGameWindow(int width, int height, int depth, bool windowed, const char* title, int32_t ignored,
                          bool resizable) override;
    bool toggleFullScreen(bool fullScreen) override;
    void resizeBackBuffer(int width, int height) override;
    void setTitle(const char* title) override;
    void setFadeLevel(float level) override { mFadeLevel = level; }
    bool isQuitRequested() override { return mQuitRequested; }
    void setQuitRequested(bool requested) override { mQuitRequested = requested; }
    bool isHardwareAccelerated() override { return true; }
    bool isWidescreenCorrected() override { return mWidescreenCorrected; }
    int getGameWidth() override { return mGameWidth; }
    int getGameHeight() override { return mGameHeight; }
    int getActualWidth() override { return mActualWidth; }
    int getActualHeight() override { return mActualHeight; }
    int getColorDepth() override { return mColorDepth; }
    int getVideoMemory() override;
    int getAvailableTextureMemory() override;
    void getAdapterName(char* buffer, int length) override;
    bool getMaxTextureSize(int* width, int* height) override;
    bool supportsNonSquareTextures() override { return mNonSquareTextures; }
    void setMaxFrameRate(int framesPerSecond) override;
    void resetFrameTiming() override { mFrameTimer.reset(); }
    double getAverageFrameTime() override { return mFrameTimer.averageFrameTime(); }
    void setClearColor(float r, float g, float b, float a) override;
    void setWorldView(float x, float y, float angleDegrees, float zoom, bool clear) override;
    void resetWorldView() override { setWorldView(0.0f, 0.0f, 0.0f, 1.0f, false); }
    void setWorldMatrix(const ZMatrix& matrix) override;
    void setClipRect(bool enable, float x1, float y1, float x2, float y2) override;
    void set3DStates(bool clearDepth, bool depthWrite, int cullMode) override;
    int32_t setTransform(int kind, const ZMatrix& matrix) override;
    void setAmbientLight(float r, float g, float b, float a) override;
    void setLight(unsigned index, const ZLight* light) override;
    void setMaterialColor(float r, float g, float b, float a) override;
    void end3D() override;
    void processEvents() override;
    void flipBackBuffer(bool waitWhileInactive) override;
    void setMessageFilter(ZMessageFilter filter) override { mMessageFilter = filter; }
    void setEventCallback(ZEventCallback callback) override { mEventCallback = callback; }
    void setDrawOwnPointer(bool enabled) override { mDrawOwnPointer = enabled; }
    bool isOwnPointerVisible() override;
    bool saveBackBuffer(const char* path, int imageFormat, int width, int height) override;
    void setPixelShader(ZPixelShader* shader) override;
    bool isTouchMode() override { return mTouchMode; }
    void setTouchMode(bool enabled) override { mTouchMode = enabled; }
    void suspendFullScreen() override;
    void beginRegionFrame() override;

    // Copies the displayed picture into an image of the requested size.
    bool getBackBufferAsImage(int width, int height, ZImage& image);
    // Tears the device and the window down; may run more than once.
    void cleanup();
    void setDefaultRenderStates();
    // The render and texture-stage states every frame starts from, set on a device (also by
    // stand-ins for the window in tests).
    static void applyDefaultRenderStates(Device* device);
    void chooseFullScreenFormat();
    // The depth of the chosen depth-buffer format in bits, 0 when none passes.
    int chooseDepthFormat();
    void applyAspectCorrection(int desktopWidth, int desktopHeight, int& backBufferWidth,
                               int& backBufferHeight);

    // What the surfaces and batches read.
    Device* getDevice() const { return mDevice; }
    Direct3D* getDirect3D() const { return mDirect3D; }
    bool isDeviceLost() const { return mDeviceLost; }
    bool isInScene() const { return mInScene; }
    float getScaleX() const { return mScaleX; }
    float getScaleY() const { return mScaleY; }
    int getOffsetX() const { return mOffsetX; }
    int getOffsetY() const { return mOffsetY; }
    bool isFullScreen() const { return mFullScreen; }
    bool isPictureCorrected() const { return mPictureCorrected; }
    bool isTextureFormatSupported(int index) const;
    bool isRenderTargetFormatSupported(int index) const;
    const PresentParameters& presentParameters() const { return mPresent; }
    uint32_t getClearColor() const { return mClearColor; }
    float getFadeLevel() const { return mFadeLevel; }
    // The area being drawn: the game screen, or a render target while one is drawn into.
    void setDrawingIntoTarget(bool intoTarget, int viewWidth, int viewHeight, int textureWidth,
                              int textureHeight);
    bool isDrawingIntoTarget() const { return mDrawingIntoTarget; }
    int getViewWidth() const { return mViewWidth; }
    int getViewHeight() const { return mViewHeight; }
    const ZViewState& viewState() const { return mView; }
    const ZFrameTimer& frameTimer() const { return mFrameTimer; }
    bool isSystemPointerOverFrame() const { return mSystemPointerOverFrame; }
    bool hasAcceleratorTable() const { return mAccelerators != nullptr; }

    static intptr_t windowProcedure(Platform::WindowHandle window, unsigned message, uintptr_t wParam,
                                    intptr_t lParam);

protected:
    // What the Direct3D versions do differently.
    // A fixed window is never resizable, takes no dropped files, keeps an accelerator table
    // for Alt+Enter and F10, and makes no events of system keys.
    virtual bool isFixedWindow() const = 0;
    // The placement of the game picture in full screen.
    virtual ZPictureLayout correctPicture(int gameWidth, int gameHeight, int desktopWidth, int desktopHeight,
                                          bool fullScreen, bool aspectCorrection) = 0;
    // The usage a full-screen back-buffer format is checked with.
    virtual uint32_t fullScreenFormatUsage() const = 0;
    // The depth-buffer format is searched again at every mode switch (else kept from creation).
    virtual bool searchesDepthAtModeSwitch() const = 0;
    virtual void traceCreateDeviceFailure(Platform::D3D::HRESULT result) = 0;
    // Called at the end of setDefaultRenderStates.
    virtual void defaultRenderStatesSet() = 0;
    // Step 9 of the flip: wait until the device has finished the frame; presented tells whether
    // a Present was made.
    virtual void flushRetrace(bool presented) = 0;
    // After the flip's message pump.
    virtual void afterFlipMessages() = 0;
    // The rate the frame limiter keeps (0 none).
    virtual int limiterRate() const = 0;
    // The back buffer's pixels for reading: locks them (through a copy or in place) and fills
    // the lock; false when that failed (traced). releaseBackBufferPixels gives everything back.
    struct BackBufferPixels {
        const uint8_t* bits = nullptr;
        int pitch = 0;
        typename Api::Texture* copy = nullptr;
        typename Api::Surface* surface = nullptr;
    };
    virtual bool lockBackBufferPixels(typename Api::Surface* backBuffer, uint32_t width, uint32_t height,
                                      uint32_t format, BackBufferPixels& pixels) = 0;
    virtual void releaseBackBufferPixels(BackBufferPixels& pixels) = 0;

    // Device-reset protocol steps, for the versions' own resets.
    void beginReset(bool surfacesFirst);
    void releaseDeviceObjectsForReset();
    int maxFrameRate() const { return mMaxFrameRate; }
    int displayFrequency() const { return mDisplayFrequency; }
    void setDeviceLostFlag() { mDeviceLost = true; }
    PresentParameters& presentRecord() { return mPresent; }

private:
    typename Api::Window* self() { return static_cast<typename Api::Window*>(this); }
    intptr_t handleMessage(Platform::WindowHandle window, unsigned message, uintptr_t wParam,
                           intptr_t lParam);
    void takeDroppedFiles(Platform::DropHandle drop);
    bool failCreation();
    void fillPresentParameters(int backBufferWidth, int backBufferHeight);
    void translateAndDispatch(Platform::Message& message);
    void clearBothBuffers(uint32_t color);
    void setViewport(int x, int y, int width, int height);
    void restoreFullViewport();
    void syncViewGeometry();
    void applyTransforms(const ZViewState::Transforms& transforms);
    // Steps shared by everything that resets the device.
    bool waitForResettableDevice(const char* caller);
    bool resetUntilAccepted(const char* caller);
    void finishReset(uint32_t clearColor);
    void openFrame();
    bool pointerFollowsPicture() const;
    void clipPointerToPicture();
    void updateDisplayMode();
    void drawFadeRect(float x1, float y1, float x2, float y2, float r, float g, float b, float a);
    void paintCorrectionBars();
    void hideSystemPointerAgain();
    void connectPresentation();

    // Requirements and options.
    bool mDepthWanted;
    bool mAspectCorrection = false;
    int mMinTextureSize = 512;
    uint32_t mMinVideoMemory = 4194304;
    int32_t mRenderTargetsRequired = 0;
    bool mResizable = false;

    // Device.
    Platform::ModuleHandle mLibrary = nullptr;
    Direct3D* mDirect3D = nullptr;
    Device* mDevice = nullptr;
    PresentParameters mPresent;
    uint32_t mDesktopFormat = 0;
    int mDepthBits = 0;
    bool mDeviceLost = false;
    bool mInScene = false;

    // Window.
    std::u16string mClassName;
    bool mClassRegistered = false;
    std::unique_ptr<Platform::AcceleratorTable> mAccelerators;
    bool mDisplayModeChanged = false;

    // Picture.
    int mGameWidth = 0;
    int mGameHeight = 0;
    int mActualWidth = 0;
    int mActualHeight = 0;
    int mOffsetX = 0;
    int mOffsetY = 0;
    int mViewWidth = 0;
    int mViewHeight = 0;
    int mViewTextureWidth = 0;
    int mViewTextureHeight = 0;
    int mRequestedDepth = -1;
    int mColorDepth = -1;
    int mDisplayFrequency = 60;
    bool mWidescreenCorrected = false;
    bool mPictureCorrected = false;
    float mScaleX = 1.0f;
    float mScaleY = 1.0f;
    bool mFullScreen = false;
    bool mReturnToFullScreen = false;
    bool mSkipNextInactiveWait = false;

    // Frames.
    int mMaxFrameRate = 0;
    ZFrameTimer mFrameTimer;
    bool mDrawingIntoTarget = false;
    bool mQuitRequested = false;
    float mFadeLevel = 1.0f;
    uint32_t mClearColor = 0;
    ZViewState mView;

    // Input.
    ZMessageFilter mMessageFilter = nullptr;
    ZEventCallback mEventCallback = nullptr;
    bool mDrawOwnPointer = false;
    bool mSystemPointerOverFrame = false;
    bool mTouchMode = false;

    // Adapter.
    char mAdapterName[256] = {};
    int mMaxTextureWidth = 0;
    int mMaxTextureHeight = 0;
    uint32_t mAvailableTextureMemory = 0;
    bool mNonSquareTextures = false;
    bool mTextureFormatSupported[kFormatCount] = {};
    bool mRenderTargetFormatSupported[kFormatCount] = {};
    ZPixelShader* mCurrentPixelShader = nullptr;
};
