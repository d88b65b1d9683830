#pragma once
// The game window with an OpenGL context: window and context creation on an RGBA
// double-buffered pixel format, the one-time probe of the driver's version, renderer and
// extensions, windowed and full-screen display modes with a 4:3 picture on other desktop
// shapes, the 2D view and clip, the few 3D states, frame presentation with pacing, and the
// window procedure that turns window messages into engine input events.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/window/ZDesktopWindow.h"
#include "engine/window/ZFrameTimer.h"
#include "platform/gl/Wgl.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Window.h"

namespace Platform {
class AcceleratorTable;
}

class ZWindowGL : public ZDesktopWindow {
public:
    static constexpr const char* kTestWindowClass = "__quarn_opengl_acceltest_class_";
    static constexpr const char* kTestWindowTitle = "_talvern_opengl_acceleration";

    explicit ZWindowGL(bool depthBuffer);
    ~ZWindowGL() override;

    void setAspectCorrection(bool enabled) override { mAspectCorrection = enabled; }
    void setMinimumRequirements(int textureSize, uint32_t videoMemoryBytes, int32_t renderTargets) override;
    int getDisplayFrequency() override;
    bool createGameWindow(int width, int height, int depth, bool windowed, const char* title, int32_t ignored,
                          bool resizable) override;
    bool toggleFullScreen(bool fullScreen) override;
    void resizeBackBuffer(int, int) override {}
    void setTitle(const char* title) override;
    void setFadeLevel(float level) override { mFadeLevel = level; }
    bool isQuitRequested() override { return mQuitRequested; }
    void setQuitRequested(bool requested) override { mQuitRequested = requested; }
    bool isHardwareAccelerated() override;
    bool isWidescreenCorrected() override { return mWidescreenCorrected; }
    int getGameWidth() override { return mGameWidth; }
    int getGameHeight() override { return mGameHeight; }
    int getActualWidth() override { return mActualWidth; }
    int getActualHeight() override { return mActualHeight; }
    int getColorDepth() override { return mBitsPerPixel; }
    int getVideoMemory() override { return -1; }
    int getAvailableTextureMemory() override { return 0; }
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
    void setPixelShaderConstant(unsigned registerIndex, const float values[4]) override;
    bool isTouchMode() override { return mTouchMode; }
    void setTouchMode(bool enabled) override;
    void suspendFullScreen() override;

    // Makes a fragment program from its text for the shader (program id kept in the shader),
    // for setPixelShader; false when the driver has no fragment programs or refuses the text.
    bool buildFragmentProgram(ZPixelShader& shader, const char* programText);

    // Makes this the hidden window of the acceleration test: no traces, no showing, no
    // drawing state.
    void setTestWindow(bool test) { mTestWindow = test; }

    // Reads the displayed picture (bottom-up rows turned the right way) into 0xFFBBGGRR pixels
    // of the actual size; false without a context.
    bool readPicture(std::unique_ptr<uint32_t[]>& pixels);

    // What the surfaces and batches read.
    Platform::GL::DeviceContext getDeviceContext() const { return mDeviceContext; }
    Platform::GL::Context getContext() const { return mContext; }
    int getOffsetX() const { return mOffsetX; }
    int getOffsetY() const { return mOffsetY; }
    int getModeWidth() const { return mModeWidth; }
    int getModeHeight() const { return mModeHeight; }
    int getViewWidth() const { return mViewWidth; }
    int getViewHeight() const { return mViewHeight; }
    float getScale() const { return mScale; }
    bool isCorrectionOn() const { return mCorrectionOn; }
    bool isFullScreen() const { return mFullScreen; }
    bool isTargetMode() const { return mTargetMode; }
    bool hasRenderTargets() const { return mRenderTargets; }
    bool hasMultitexture() const { return mMultitexture; }
    bool hasVertexBuffers() const { return mVertexBuffers; }
    bool hasPixelShaders() const { return mPixelShaders; }
    bool hasSwapControl() const { return mSwapControl; }
    int clampToEdgeMode() const { return mClampToEdge; }
    bool isClipActive() const { return mClipActive; }
    float getFadeLevel() const { return mFadeLevel; }
    const float* getClearColor() const { return mClearColor; }
    const ZFrameTimer& frameTimer() const { return mFrameTimer; }
    ZPixelShader* currentPixelShader() const { return mCurrentPixelShader; }
    // The area being drawn: the game screen, or a render target's texture (y downwards).
    void setView(int width, int height, bool targetMode);
    // The viewport of the picture, and the scissor to the picture while the correction is on.
    void restorePictureViewport();

    static intptr_t windowProcedure(Platform::WindowHandle window, unsigned message, uintptr_t wParam,
                                    intptr_t lParam);

private:
    intptr_t handleMessage(Platform::WindowHandle window, unsigned message, uintptr_t wParam,
                           intptr_t lParam);
    void dispatchWithAccelerators(const Platform::Message& message);
    bool failCreation();
    void cleanup();
    void applyAspectCorrection(int desktopWidth, int desktopHeight);
    bool createContext();
    void probeDriver();
    bool pointerFollowsPicture() const;
    void clipPointer(bool setScale);
    void clearAndFlipTwice();
    void applySwapInterval();
    void paintCorrectionBars();

    // Requirements and options.
    bool mDepthWanted;
    bool mAspectCorrection = false;
    bool mTestWindow = false;
    int mMinTextureSize = 512;
    int32_t mRenderTargetsRequired = 0;

    // Window and context.
    std::unique_ptr<Platform::AcceleratorTable> mAccelerators;
    Platform::GL::DeviceContext mDeviceContext = nullptr;
    Platform::GL::Context mContext = nullptr;
    std::u16string mClassName;
    bool mClassRegistered = false;

    // Picture.
    int mGameWidth = 0;
    int mGameHeight = 0;
    int mActualWidth = 0;
    int mActualHeight = 0;
    int mOffsetX = 0;
    int mOffsetY = 0;
    int mViewWidth = 0;
    int mViewHeight = 0;
    int mModeWidth = 0;
    int mModeHeight = 0;
    int mBitsPerPixel = -1;
    int mRefreshRate = 60;
    bool mWidescreenCorrected = false;
    bool mCorrectionOn = false;
    float mScale = 1.0f;
    bool mFullScreen = false;
    bool mDisplayModeChanged = false;
    bool mReturnToFullScreen = false;
    bool mSkipNextWait = false;

    // Frames.
    int mMaxFrameRate = 0;
    ZFrameTimer mFrameTimer{ZFrameTimer::CarrySum::kCarryLast};
    bool mTargetMode = false;
    bool mQuitRequested = false;
    float mFadeLevel = 1.0f;
    float mClearColor[4] = {0, 0, 0, 1};
    bool mClipActive = false;

    // Input.
    ZMessageFilter mMessageFilter = nullptr;
    ZEventCallback mEventCallback = nullptr;
    bool mDrawOwnPointer = false;
    bool mSystemPointerShown = false;
    bool mTouchMode = false;

    // Driver.
    std::u16string mTitle;
    char mAdapterName[256] = {};
    int mMaxTextureSize = 0;
    bool mAccelerationTested = false;
    bool mHardwareAccelerated = false;
    bool mNonSquareTextures = false;
    bool mSwapControl = false;
    bool mMultitexture = false;
    int mClampToEdge = 0;
    bool mRenderTargets = false;
    bool mVertexBuffers = false;
    bool mPixelShaders = false;
    ZPixelShader* mCurrentPixelShader = nullptr;
    float mProjectionParts[2][16];
};

// The window whose capabilities the pixel-shader calls read.
extern ZWindowGL* gPixelShaderWindowGL;
