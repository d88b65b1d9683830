// The OpenGL window: creation of the window and its context, the driver probe, clean-up, the
// acceleration test, display-mode switches and the simple queries. The view, frames and the
// window procedure live in their own files.
#include "engine/window/ZWindowGL.h"
#include "engine/window/ZWindowMessages.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/batch/ZBatchGL.h"
#include "engine/graphic/ZGLDrawingState.h"
#include "engine/graphic/ZGraphicGL.h"
#include "engine/input/ZInput.h"
#include "engine/system/DebugTrace.h"
#include "engine/system/ZSystem.h"
#include "engine/text/ZTextBatch.h"
#include "engine/window/ZGLEntryPoints.h"
#include "engine/window/ZGLExtensionProbe.h"
#include "engine/window/ZPixelShader.h"
#include "engine/window/ZWindowText.h"
#include "platform/gl/Gl.h"
#include "platform/window/Accelerator.h"
#include "platform/window/Display.h"
#include "platform/window/Pointer.h"
#include "platform/window/WindowConstants.h"

using namespace Platform::GL;

// Builds a window with an OpenGL context, measures what the driver offers and takes everything
// apart again. Creation first works out the picture's size and place, then switches the display
// mode, makes window and context, probes the driver and finally enters the window in the shared
// state that drawing, input and shaders go through. A failure once the window is being made is
// unwound by failCreation. Switching between full screen and windowed keeps the same window and
// context and repeats only the geometry, pointer and view steps. The acceleration test sends a
// second, silent window through the same creation without registering it as the current one.
ZWindowGL* gPixelShaderWindowGL = nullptr;

namespace {

// A null text gives an empty string. The cast to unsigned char is needed because tolower is
// undefined for negative values, which plain char can hold.
std::string lowerCase(const char* text) {
    std::string s = text ? text : "";
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// glGetString returns null when it fails, for example with no current context; the empty string
// lets callers search, copy and print the result without a check.
const char* glText(GLenum name) {
    const GLubyte* text = glGetString(name);
    return text ? reinterpret_cast<const char*>(text) : "";
}

const char* supported(bool on) {
    return on ? "supported" : "NOT supported";
}

void identity(float (&m)[16]) {
    std::fill(std::begin(m), std::end(m), 0.0f);
    // These four indices are the diagonal, so the result is the same whether the matrix is read by
    // rows or by columns.
    m[0] = m[5] = m[10] = m[15] = 1.0f;
}

} // namespace

// No window or context exists yet: the constructor only records the depth-buffer wish, which
// createContext reads, and gives both projection parts a neutral start.
ZWindowGL::ZWindowGL(bool depthBuffer) : mDepthWanted(depthBuffer) {
    identity(mProjectionParts[0]);
    identity(mProjectionParts[1]);
}

ZWindowGL::~ZWindowGL() {
    // No event may reach the application while the window is torn down.
    mEventCallback = nullptr;
    mMessageFilter = nullptr;
    // The pointer clip, text batch, input, batch buffers and surfaces belong to the game window.
    // The short-lived test window must leave them alone, or testing acceleration would free the
    // running game's pictures.
    if (!mTestWindow) {
        Platform::clipCursor(nullptr);
        // OpenGL deletes objects in whichever context is current, so this window's context has to
        // be current before the buffers and pictures below are freed.
        if (mContext && wglGetCurrentContext() != mContext)
            wglMakeCurrent(mDeviceContext, mContext);
        ZTextBatch::release();
        ZInput::releasePointerPicture();
        if (ZInput::getInputWindow() == this)
            ZInput::releaseWindow();
        ZBatchGL::freeAllBuffers();
        // The surfaces themselves stay alive and in the list and only give up their pictures, so
        // the loop can step on from the object it has just handled.
        for (ZObjectListable* o = ZGraphicGL::surfaces().first(); o; o = o->nextInList())
            static_cast<ZGraphicGL*>(o)->freePicture();
        if (gCurrentWindow == this)
            gCurrentWindow = nullptr;
    }
    // Deletes the context, so it must follow the freeing of all objects that live in it.
    cleanup();
    if (ZGLDrawingState::shared().window == this)
        ZGLDrawingState::shared().window = nullptr;
    if (gPixelShaderWindowGL == this)
        gPixelShaderWindowGL = nullptr;
    // Windows refuses to unregister a class while a window of it exists, hence after cleanup.
    if (mClassRegistered) {
        Platform::unregisterWindowClass(mClassName);
        mClassRegistered = false;
    }
}

// The video-memory figure is ignored here. The other two are only stored and are checked near the
// end of createGameWindow, so they must be set before it to have an effect.
void ZWindowGL::setMinimumRequirements(int textureSize, uint32_t, int32_t renderTargets) {
    mMinTextureSize = textureSize;
    mRenderTargetsRequired = renderTargets;
}

// In full screen this is the rate recorded when the mode was switched; in windowed mode the
// desktop is asked on each call.
int ZWindowGL::getDisplayFrequency() {
    if (mFullScreen)
        return mRefreshRate;
    return Platform::currentDisplayMode().refreshRate;
}

// Without a window the title is dropped, not kept for later; createGameWindow takes its own title.
void ZWindowGL::setTitle(const char* title) {
    if (!mWindow)
        return;
    mTitle = ZWindowText::widenTitle(title);
    Platform::setWindowText(mWindow, mTitle);
}

void ZWindowGL::getAdapterName(char* buffer, int length) {
    ZWindowText::copyAdapterName(buffer, length, mAdapterName);
}

// OpenGL reports a single limit for both sides, so width and height get the same value. Either
// pointer may be null.
bool ZWindowGL::getMaxTextureSize(int* width, int* height) {
    if (width)
        *width = mMaxTextureSize;
    if (height)
        *height = mMaxTextureSize;
    return true;
}

void ZWindowGL::setClearColor(float r, float g, float b, float a) {
    mClearColor[0] = r;
    mClearColor[1] = g;
    mClearColor[2] = b;
    mClearColor[3] = a;
}

bool ZWindowGL::isOwnPointerVisible() {
    return !mSystemPointerShown && hasFocus();
}

void ZWindowGL::setTouchMode(bool enabled) {
    mTouchMode = enabled;
}

void ZWindowGL::setView(int width, int height, bool targetMode) {
    mViewWidth = width;
    mViewHeight = height;
    mTargetMode = targetMode;
}

// The rate has two uses: the frame timer gets it as it is, while the swap interval looks only at
// its sign.
void ZWindowGL::setMaxFrameRate(int framesPerSecond) {
    mMaxFrameRate = framesPerSecond;
    mFrameTimer.setMaxFrameRate(framesPerSecond);
    applySwapInterval();
}

// Zero or a positive rate waits for one vertical retrace per swap, a negative rate for none.
// Before a context exists this does nothing, which is why creation and toggleFullScreen call it
// again.
void ZWindowGL::applySwapInterval() {
    const ZGLEntryPoints& e = ZGLEntryPoints::shared();
    if (mSwapControl && e.swapInterval && mContext)
        e.swapInterval(mMaxFrameRate >= 0 ? 1 : 0);
}

// ---------------------------------------------------------------------------------------------
// Creation and clean-up

void ZWindowGL::applyAspectCorrection(int desktopWidth, int desktopHeight) {
    // Starts from the uncorrected picture: scale 1, no offset, and a display mode of the game's
    // own size. Each early return below leaves exactly this state, so windowed mode and
    // switched-off correction need no further work.
    mScale = 1.0f;
    mActualWidth = mGameWidth;
    mActualHeight = mGameHeight;
    mOffsetX = mOffsetY = 0;
    mCorrectionOn = false;
    mWidescreenCorrected = false;
    mModeWidth = mGameWidth;
    mModeHeight = mGameHeight;
    if (!mFullScreen)
        return;
    const bool traced = !mTestWindow;
    if (!mAspectCorrection) {
        if (traced)
            DebugTrace("OpenGL: actual game window: %d x %d", mGameWidth, mGameHeight);
        return;
    }
    // Keeps the divisions below from meeting a zero height or width.
    if (mGameWidth <= 0 || mGameHeight <= 0 || desktopWidth <= 0 || desktopHeight <= 0)
        return;
    const float gameAspect = static_cast<float>(mGameWidth) / static_cast<float>(mGameHeight);
    const float desktopAspect = static_cast<float>(desktopWidth) / static_cast<float>(desktopHeight);
    // The desktop is at least as wide in shape as the game, but narrower than 2:1. The picture
    // fills the height and is centred sideways: 800x600 on 1920x1200 gives scale 2, a picture of
    // 1600x1200 and mOffsetX (1920 - 1600) / 2 = 160.
    if (gameAspect <= desktopAspect && desktopAspect < 2.0f) {
        if (traced)
            DebugTrace("OpenGL: desktop dimensions are %dx%d: widescreen", desktopWidth, desktopHeight);
        mWidescreenCorrected = true;
        mCorrectionOn = true;
        mScale = static_cast<float>(desktopHeight) / static_cast<float>(mGameHeight);
        mActualWidth = static_cast<int>(std::floor(mScale * static_cast<float>(mGameWidth)));
        mActualHeight = static_cast<int>(std::floor(mScale * static_cast<float>(mGameHeight)));
        mOffsetX = (desktopWidth - mActualWidth) / 2;
        mOffsetY = 0;
    } else if (desktopAspect < gameAspect - 0.01f && desktopAspect > 1.0f) {
        if (traced)
            DebugTrace("OpenGL: desktop dimensions are %dx%d: narrow", desktopWidth, desktopHeight);
        mCorrectionOn = true;
        mScale = static_cast<float>(desktopWidth) / static_cast<float>(mGameWidth);
        mActualWidth = static_cast<int>(std::floor(mScale * static_cast<float>(mGameWidth)));
        mActualHeight = static_cast<int>(std::floor(mScale * static_cast<float>(mGameHeight)));
        mOffsetX = 0;
        mOffsetY = (desktopHeight - mActualHeight) / 2;
    } else {
        if (traced)
            DebugTrace("OpenGL: desktop dimensions are %dx%d: 4:3 screen", desktopWidth, desktopHeight);
        // Shapes outside both ranges, such as 800x600 on a 2560x1080 desktop (2.37), stay
        // uncorrected, and the display is switched to the game's own size.
        return;
    }
    // A corrected picture is scaled inside the desktop's own resolution, so the mode to switch to
    // is the desktop size and not the game size.
    mModeWidth = desktopWidth;
    mModeHeight = desktopHeight;
    if (traced)
        DebugTrace("OpenGL: enabling 4:3 aspect correction, actual game window resized to %dx%d",
                   mActualWidth, mActualHeight);
}

// Returns false so that creation steps can end with a single return statement. The shared pointers
// are cleared only where they name this window, so another window's entries survive.
bool ZWindowGL::failCreation() {
    cleanup();
    if (mClassRegistered) {
        Platform::unregisterWindowClass(mClassName);
        mClassRegistered = false;
    }
    if (gCurrentWindow == this)
        gCurrentWindow = nullptr;
    if (ZGLDrawingState::shared().window == this)
        ZGLDrawingState::shared().window = nullptr;
    if (gPixelShaderWindowGL == this)
        gPixelShaderWindowGL = nullptr;
    return false;
}

// May run repeatedly: each handle is checked and then cleared. The order matters, since the
// context goes before its device context, and the device context is released while its window
// still exists.
void ZWindowGL::cleanup() {
    Platform::clipCursor(nullptr);
    if (mContext) {
        // Only this window's own context stops being current: the acceleration test's window
        // leaves the game window's context alone.
        if (wglGetCurrentContext() == mContext)
            wglMakeCurrent(nullptr, nullptr);
        wglDeleteContext(mContext);
        mContext = nullptr;
    }
    if (mDeviceContext) {
        Platform::GL::releaseDC(mWindow, mDeviceContext);
        mDeviceContext = nullptr;
    }
    // The desktop mode is restored only if this window changed it, so cleaning up the test window
    // cannot throw a running game out of full screen.
    if (mDisplayModeChanged) {
        Platform::changeDisplaySettings(nullptr, 0);
        mDisplayModeChanged = false;
        if (!mTestWindow)
            DebugTrace("OpenGL: switched back to windowed mode");
    }
    mAccelerators.reset();
    if (mWindow) {
        // Detached first: the messages of the destruction are not this window's business.
        Platform::setWindowUserData(mWindow, 0);
        // The window may already have been destroyed from outside, in which case only the stored
        // handle is left to clear.
        if (Platform::isWindow(mWindow))
            Platform::destroyWindow(mWindow);
        mWindow = nullptr;
        if (!mTestWindow)
            DebugTrace("OpenGL: cleaned up");
    }
}

// On failure the handles made so far stay in the members, so the caller has to run cleanup, which
// createGameWindow does through failCreation.
bool ZWindowGL::createContext() {
    const bool traced = !mTestWindow;
    PixelFormatDescriptor descriptor;
    descriptor.flags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    descriptor.pixelType = PFD_TYPE_RGBA;
    // The descriptor's field holds 8 bits, so the clamp keeps an odd depth from wrapping round:
    // 300 becomes 255 and not 44.
    descriptor.colorBits = static_cast<uint8_t>(std::clamp(mBitsPerPixel, 0, 255));
    descriptor.depthBits = mDepthWanted ? 16 : 0;
    mDeviceContext = getDC(mWindow);
    // A missing device context is folded into format 0, the value choosePixelFormat itself returns
    // on failure, so one check covers both.
    const int format = mDeviceContext ? choosePixelFormat(mDeviceContext, &descriptor) : 0;
    if (format == 0) {
        if (traced)
            DebugTrace("OpenGL: ChoosePixelFormat ERROR");
        return false;
    }
    // Windows lets a window's pixel format be set only once, so a different format needs a new
    // window and not just a new context.
    if (!setPixelFormat(mDeviceContext, format, &descriptor)) {
        if (traced)
            DebugTrace("OpenGL: SetPixelFormat ERROR");
        return false;
    }
    mContext = wglCreateContext(mDeviceContext);
    if (!mContext) {
        if (traced)
            DebugTrace("OpenGL: wglCreateContext ERROR");
        return false;
    }
    if (!wglMakeCurrent(mDeviceContext, mContext)) {
        if (traced)
            DebugTrace("OpenGL: wglMakeCurrent ERROR");
        return false;
    }
    return true;
}

// Needs the new context to be current, because the strings, limits and extension entry points are
// all asked of the current context.
void ZWindowGL::probeDriver() {
    const bool traced = !mTestWindow;
    // 14. Version, vendor and renderer.
    const double version =
        ZGLExtensionProbe::parseVersion(reinterpret_cast<const char*>(glGetString(GL_VERSION)));
    if (traced) {
        DebugTrace("OpenGL: system supports version %g", version);
        DebugTrace("OpenGL: display adapter is '%s' '%s'", glText(GL_VENDOR), glText(GL_RENDERER));
    }
    std::strncpy(mAdapterName, glText(GL_RENDERER), sizeof mAdapterName - 1);
    // strncpy writes no terminator when the renderer name fills the space, so the last byte is set
    // by hand.
    mAdapterName[sizeof mAdapterName - 1] = 0;
    mHardwareAccelerated = true;
    // "GDI Generic" is the renderer name of the software OpenGL that comes with Windows. The
    // comparison is made in lower case so that spelling differences don't matter.
    if (lowerCase(glText(GL_RENDERER)).find("gdi generic") != std::string::npos) {
        if (traced)
            DebugTrace("OpenGL: driver seems to do software rendering");
        mHardwareAccelerated = false;
    } else if (lowerCase(glText(GL_VENDOR)).find("microsoft corporation") != std::string::npos) {
        if (traced)
            DebugTrace("OpenGL: driver seems to do software rendering");
    }

    // 15. Texture size.
    GLint maxTexture = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTexture);
    // If the query leaves the value at zero, 1024 is assumed, so later checks have a usable limit.
    mMaxTextureSize = maxTexture == 0 ? 1024 : maxTexture;
    if (traced)
        DebugTrace("OpenGL: display adapter supports %dx%d textures", mMaxTextureSize, mMaxTextureSize);

    // 16. Extensions.
    ZGLEntryPoints& entries = ZGLEntryPoints::shared();
    // These two entry points are fetched first because they deliver the list of window-system
    // extensions, which glGetString(GL_EXTENSIONS) need not contain.
    entries.getExtensionsStringARB =
        reinterpret_cast<PfnWglGetExtensionsStringARB>(wglGetProcAddress("wglGetExtensionsStringARB"));
    entries.getExtensionsStringEXT =
        reinterpret_cast<PfnWglGetExtensionsStringEXT>(wglGetProcAddress("wglGetExtensionsStringEXT"));
    // The ARB form is preferred and takes the device context; the EXT form takes none. With
    // neither, the probe receives null for this list.
    const char* wglExtensions = nullptr;
    if (entries.getExtensionsStringARB)
        wglExtensions = entries.getExtensionsStringARB(mDeviceContext);
    else if (entries.getExtensionsStringEXT)
        wglExtensions = entries.getExtensionsStringEXT();
    // The probe also gets the shared entry-point table and the lookup function. Swap control and
    // the shader methods below read their functions from that same table and test them for null.
    const ZGLExtensionProbe probe =
        ZGLExtensionProbe::run(version, reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS)),
                               wglExtensions, &wglGetProcAddress, entries);
    mNonSquareTextures = probe.nonSquareTextures;
    mSwapControl = probe.swapControl;
    mMultitexture = probe.multitexture;
    mClampToEdge = probe.clampToEdge;
    mVertexBuffers = probe.vertexBuffers;
    mPixelShaders = probe.pixelShaders;
    mRenderTargets = probe.renderTargets;
    if (traced) {
        DebugTrace("OpenGL: non-square textures are %s", supported(mNonSquareTextures));
        DebugTrace("OpenGL: wait for vertical blank is %s", supported(mSwapControl));
        DebugTrace("OpenGL: multitexturing is %s", supported(mMultitexture));
        DebugTrace("OpenGL: clamp to edge is %s",
                   supported(mClampToEdge != ZGLExtensionProbe::kNoClampToEdge));
        DebugTrace("OpenGL: render targets are %s", supported(mRenderTargets));
        DebugTrace("OpenGL: VBOs are %s", supported(mVertexBuffers));
        DebugTrace("OpenGL: pixel shaders are %s", supported(mPixelShaders));
    }
    if (mPixelShaders)
        glDisable(GL_FRAGMENT_PROGRAM_ARB);
}

// A double-buffered window has two buffers and a swap exposes the other one, so a single pass
// would leave old content in one of them. glClear obeys the scissor rectangle, so the scissor test
// must be off if the bars beside the picture are to turn black too.
void ZWindowGL::clearAndFlipTwice() {
    for (int i = 0; i < 2; ++i) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        swapBuffers(mDeviceContext);
    }
}

// The pointer is held to the corrected picture and mapped through its scale when the system
// pointer shows or the picture is shorter than the game; otherwise the game draws its own
// pointer at the game position it reads, so the pointer is held to the game's own size at
// scale 1, and the drawn pointer still reaches every corner of the picture.
bool ZWindowGL::pointerFollowsPicture() const {
    // With the system pointer hidden, 1024x768 on a 1280x720 desktop gives scale 0.9375 and a
    // picture height of 720, below 768, so the pointer follows the picture. 800x600 shown at
    // 1600x1200 does not, unless the system pointer is visible.
    return mCorrectionOn && (!gSystemCursorHidden || mActualHeight < mGameHeight);
}

// Step 17 of creation: the pointer stays on the picture or on the game's size in full screen;
// with setScale the mouse scale follows a pointer held to the picture.
void ZWindowGL::clipPointer(bool setScale) {
    // The old limit is lifted first, so a window that has left full screen ends with a free
    // pointer.
    Platform::clipCursor(nullptr);
    if (!mFullScreen || mTestWindow)
        return;
    if (pointerFollowsPicture()) {
        // For 800x600 shown at 1600x1200 with mOffsetX 160, the clip runs from 160,0 to 1759,1199
        // and the mouse scale is 800 / 1600 = 0.5 both ways.
        const Platform::Rect clip{mOffsetX, mOffsetY, mOffsetX + mActualWidth - 1,
                                  mOffsetY + mActualHeight - 1};
        Platform::clipCursor(&clip);
        if (setScale)
            ZInput::setMouseScale(mOffsetX, mOffsetY, static_cast<float>(mGameWidth) / mActualWidth,
                                  static_cast<float>(mGameHeight) / mActualHeight);
    } else {
        const Platform::Rect clip{0, 0, mGameWidth - 1, mGameHeight - 1};
        Platform::clipCursor(&clip);
    }
}

// May be called again on a living object: the previous window is torn down first. The last two
// parameters are ignored. On success the context is current and the window is entered as
// gCurrentWindow, unless it is the test window.
bool ZWindowGL::createGameWindow(int width, int height, int depth, bool windowed, const char* title, int32_t,
                                 bool) {
    const bool traced = !mTestWindow;
    // 1. and 2. Class.
    if (traced)
        DebugTrace("OpenGL: creating %dx%d game window (%s mode)", width, height,
                   windowed ? "windowed" : "fullscreen");
    // The old window must be gone before its class can be unregistered.
    cleanup();
    if (mClassRegistered) {
        Platform::unregisterWindowClass(mClassName);
        mClassRegistered = false;
    }
    // The test window uses a class name of its own, so it can be registered and removed while the
    // game's class is in use.
    const std::u16string className =
        mTestWindow ? ZWindowText::widenTitle(kTestWindowClass) : ZSystem::getWindowClassName();
    if (!ZWindowMessages::registerClass(className, &ZWindowGL::windowProcedure)) {
        if (traced)
            DebugTrace("OpenGL: RegisterClassEx ERROR");
        return false;
    }
    mClassName = className;
    mClassRegistered = true;

    // 3. to 5. Sizes, correction and mode.
    mGameWidth = width;
    mGameHeight = height;
    mFullScreen = !windowed;
    mReturnToFullScreen = mSkipNextWait = false;
    // Must come after mFullScreen is set and before the mode switch: it reads the former and
    // yields mModeWidth and mModeHeight for the latter.
    applyAspectCorrection(getDesktopWidth(), getDesktopHeight());
    const Platform::DisplayMode current = Platform::currentDisplayMode();
    // A depth of -1 means the desktop's present colour depth.
    mBitsPerPixel = depth == -1 ? current.bitsPerPixel : depth;
    mRefreshRate = current.refreshRate;

    // 6. Full screen.
    if (mFullScreen) {
        // Starting from the current mode keeps the fields that are not replaced below, such as the
        // refresh rate.
        Platform::DisplayMode mode = current;
        mode.width = mModeWidth;
        mode.height = mModeHeight;
        mode.bitsPerPixel = mBitsPerPixel;
        if (Platform::changeDisplaySettings(&mode, Platform::kCdsFullScreen) !=
            Platform::kDispChangeSuccessful) {
            if (traced)
                DebugTrace("OpenGL: failed to switch to fullscreen, continuing in windowed mode");
            mFullScreen = false;
            // Run again with mFullScreen now false, which takes back the scale and offsets worked
            // out for full screen; otherwise the window would open at the size of the scaled
            // picture.
            applyAspectCorrection(getDesktopWidth(), getDesktopHeight());
        } else {
            mDisplayModeChanged = true;
            if (traced)
                DebugTrace("OpenGL: switched to fullscreen mode, %dx%dx%d", mModeWidth, mModeHeight,
                           mBitsPerPixel);
        }
    }

    // 7. to 10. The window, centred on the desktop.
    const uint32_t style = mFullScreen ? Platform::kWsPopup : kWindowedStyle;
    // The rectangle starts as the wanted drawing area and grows by the borders, so the centring
    // uses the outer size. If 800x600 grows to 816x639 on a 1920x1080 desktop, the window lands at
    // 552,220.
    Platform::Rect frame{0, 0, mActualWidth, mActualHeight};
    Platform::adjustWindowRect(frame, style);
    const int frameWidth = frame.right - frame.left;
    const int frameHeight = frame.bottom - frame.top;
    mAccelerators = Platform::AcceleratorTable::makeGameWindowTable();
    mTitle = ZWindowText::widenTitle(title);
    mWindow = Platform::createWindow(className, mTitle, style, (getDesktopWidth() - frameWidth) / 2,
                                     (getDesktopHeight() - frameHeight) / 2, frameWidth, frameHeight);
    if (!mWindow) {
        if (traced)
            DebugTrace("OpenGL: CreateWindowEx ERROR");
        return failCreation();
    }

    // 11. Shown.
    if (!mTestWindow)
        Platform::setWindowUserData(mWindow, reinterpret_cast<intptr_t>(this));
    // The window was made at the picture's size; in full screen it now covers the whole mode,
    // including the bars beside a corrected picture.
    if (mFullScreen)
        Platform::setWindowPos(mWindow, nullptr, 0, 0, mModeWidth, mModeHeight,
                               Platform::kSwpNoZOrder | Platform::kSwpNoRedraw);
    if (!mTestWindow) {
        Platform::showWindow(mWindow, Platform::kSwShowNormal);
        Platform::updateWindow(mWindow);
        Platform::setFocus(mWindow);
    }

    // 12. Pixel format and context.
    if (!createContext())
        return failCreation();

    // 13. First states, both buffers cleared.
    if (!mTestWindow) {
        glShadeModel(GL_SMOOTH);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glDisable(GL_LIGHTING);
        glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // One unit is one game pixel, with y growing upwards from the bottom edge. The viewport
        // then stretches these units over the corrected picture.
        glOrtho(0, mGameWidth, 0, mGameHeight, -100, 100);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glViewport(mOffsetX, mOffsetY, mActualWidth, mActualHeight);
        clearAndFlipTwice();
        DebugTrace("OpenGL: game window successfully created, actual size is %dx%d", mActualWidth,
                   mActualHeight);
    }

    // 14. to 16. What the driver offers.
    probeDriver();

    // 17. to 19. Pointer, view, drawing state, input.
    clipPointer(false);
    mViewWidth = mGameWidth;
    mViewHeight = mGameHeight;
    mTargetMode = false;
    if (!mTestWindow) {
        ZGraphicGL::setGLDrawingState(this);
        gPixelShaderWindowGL = this;
        ZInput::initialize(this, mWindow);
        // The second call differs from the one before only in handing the mouse scale to ZInput,
        // which has just been initialised for this window.
        clipPointer(true);
        gCurrentWindow = this;
    }

    // 20. Requirements.
    if (!mTestWindow) {
        // With a requirement of 1024, a driver limit of 512 ends creation here, and failCreation
        // takes the finished window down again.
        if (mMaxTextureSize >= 1 && mMaxTextureSize < mMinTextureSize) {
            DebugTrace("OpenGL: minimum requirement of %dx%d textures not met, ERROR", mMinTextureSize,
                       mMinTextureSize);
            return failCreation();
        }
        // Only the lowest bit makes render targets mandatory. The check creates a real 256x256
        // target instead of relying on the probe's flag. If no surface could be created at all,
        // the test counts as passed.
        if ((mRenderTargetsRequired & 1) != 0) {
            ZGraphic* surface = ZSystem::createGraphic();
            const bool made = !surface || surface->makeRenderTarget(256, 256, true, true, false);
            delete surface;
            if (!made) {
                DebugTrace("OpenGL: render target test failed");
                DebugTrace("OpenGL: GL extensions: %s", glText(GL_EXTENSIONS));
                const ZGLEntryPoints& e = ZGLEntryPoints::shared();
                // The extension strings have to be traced before failCreation, which releases the
                // device context and deletes the context they are read from.
                const char* wglExtensions = e.getExtensionsStringARB
                                                ? e.getExtensionsStringARB(mDeviceContext)
                                            : e.getExtensionsStringEXT ? e.getExtensionsStringEXT()
                                                                       : nullptr;
                if (wglExtensions)
                    DebugTrace("OpenGL: WGL extensions: %s", wglExtensions);
                DebugTrace("OpenGL: minimum requirement of render targets support not met, ERROR");
                return failCreation();
            }
        }
        // 21. The retrace wait.
        applySwapInterval();
    }

    // 22.
    resetFrameTiming();
    // Handles the messages that creating and showing the window left in the queue before the
    // caller gets control.
    processEvents();
    return true;
}

// The test runs once and its answer is kept, so later calls cost nothing. It may run beside an
// open game window, because the test window has its own class and context.
bool ZWindowGL::isHardwareAccelerated() {
    if (!mAccelerationTested) {
        // The test window makes its own context current; the one current before comes back.
        const DeviceContext previousDC = wglGetCurrentDC();
        const Context previousContext = wglGetCurrentContext();
        {
            // The inner block makes the test window's destructor run before the previous context
            // is restored. setTestWindow has to come before createGameWindow, which decides by
            // that flag what to skip.
            ZWindowGL test(false);
            test.setTestWindow(true);
            test.createGameWindow(800, 600, -1, true, kTestWindowTitle, 0, false);
            mHardwareAccelerated = test.mHardwareAccelerated;
        }
        wglMakeCurrent(previousDC, previousContext);
        mAccelerationTested = true;
    }
    return mHardwareAccelerated;
}

// Asking for the present mode succeeds without doing anything. When the display refuses full
// screen, the window stays windowed, the shared steps at the end still run and the result is
// false.
bool ZWindowGL::toggleFullScreen(bool fullScreen) {
    if (fullScreen == mFullScreen)
        return true;
    if (!mWindow)
        return false;
    bool result = true;
    // 2. Style, frame and pointer.
    const uint32_t windowedStyle = Platform::kWsVisible | kWindowedStyle;
    // Uses the game size and not the scaled picture, since a windowed picture is always at scale
    // 1.
    Platform::Rect frame{0, 0, mGameWidth, mGameHeight};
    Platform::adjustWindowRect(frame, fullScreen ? Platform::kWsPopup : windowedStyle);
    const int frameWidth = frame.right - frame.left;
    const int frameHeight = frame.bottom - frame.top;
    // Read before the mode and mouse scale change, and put back near the end so the pointer keeps
    // its game position.
    const int pointerX = ZInput::getMouseX();
    const int pointerY = ZInput::getMouseY();
    Platform::clipCursor(nullptr);
    // Set before applyAspectCorrection and clipPointer, which both decide by this flag.
    mFullScreen = fullScreen;

    if (fullScreen) {
        // 3. To full screen.
        applyAspectCorrection(getDesktopWidth(), getDesktopHeight());
        const Platform::DisplayMode current = Platform::currentDisplayMode();
        mBitsPerPixel = current.bitsPerPixel;
        mRefreshRate = current.refreshRate;
        DebugTrace("OpenGL: toggling display mode to fullscreen");
        Platform::DisplayMode mode = current;
        mode.width = mModeWidth;
        mode.height = mModeHeight;
        if (Platform::changeDisplaySettings(&mode, Platform::kCdsFullScreen) !=
            Platform::kDispChangeSuccessful) {
            DebugTrace("OpenGL: failed to switch to fullscreen, continuing in windowed mode");
            mFullScreen = false;
            applyAspectCorrection(getDesktopWidth(), getDesktopHeight());
            result = false;
        } else {
            mDisplayModeChanged = true;
            DebugTrace("OpenGL: toggled to fullscreen mode, %dx%dx%d", mModeWidth, mModeHeight,
                       mBitsPerPixel);
            // Windows applies a changed style to the frame only with a following setWindowPos that
            // carries the frame-changed flag, so the two calls belong together.
            Platform::setWindowStyle(mWindow, Platform::kWsPopup);
            Platform::setWindowPos(mWindow, nullptr, 0, 0, mModeWidth, mModeHeight,
                                   Platform::kSwpShowWindow | Platform::kSwpFrameChanged);
            glViewport(mOffsetX, mOffsetY, mActualWidth, mActualHeight);
            clipPointer(false);
        }
    } else {
        // 4. To windowed.
        DebugTrace("OpenGL: toggling to windowed mode");
        // The desktop mode comes back first, so that the depth read below is the desktop's and no
        // longer that of the full-screen mode.
        Platform::changeDisplaySettings(nullptr, 0);
        mDisplayModeChanged = false;
        applyAspectCorrection(getDesktopWidth(), getDesktopHeight());
        mBitsPerPixel = Platform::currentDisplayMode().bitsPerPixel;
        Platform::setWindowStyle(mWindow, windowedStyle);
        Platform::setWindowPos(mWindow, Platform::kHwndNoTopMost, (getDesktopWidth() - frameWidth) / 2,
                               (getDesktopHeight() - frameHeight) / 2, frameWidth, frameHeight,
                               Platform::kSwpShowWindow | Platform::kSwpFrameChanged);
        Platform::setForegroundWindow(mWindow);
        Platform::showWindow(mWindow, Platform::kSwShowNormal);
        Platform::updateWindow(mWindow);
        Platform::setFocus(mWindow);
        glViewport(mOffsetX, mOffsetY, mActualWidth, mActualHeight);
    }

    // 5. Both ways.
    mViewWidth = mGameWidth;
    mViewHeight = mGameHeight;
    mTargetMode = false;
    ZGraphicGL::setGLDrawingState(this);
    gPixelShaderWindowGL = this;
    ZInput::initialize(this, mWindow);
    clipPointer(true);
    ZInput::setMousePosition(pointerX, pointerY);
    gCurrentWindow = this;
    // A scissor rectangle left from an earlier correction would keep the clears below from
    // reaching the bars.
    glDisable(GL_SCISSOR_TEST);
    clearAndFlipTwice();
    if (mCorrectionOn) {
        // From here on drawing is confined to the picture, so nothing the game draws past its
        // edges shows in the bars.
        glScissor(mOffsetX, mOffsetY, mActualWidth, mActualHeight);
        glEnable(GL_SCISSOR_TEST);
    }
    if (mSystemPointerShown) {
        if (gSystemCursorHidden) {
            // Windows keeps a display counter for the pointer and hides it only below zero, so a
            // single call may not be enough: a counter of 1 needs two.
            while (Platform::showCursor(false) >= 0) {
            }
        }
        mSystemPointerShown = false;
    }
    applySwapInterval();
    resetFrameTiming();
    processEvents();
    return result;
}

// mReturnToFullScreen records that full screen was left only for a time. It is not set when the
// window was already windowed, and createGameWindow clears it.
void ZWindowGL::suspendFullScreen() {
    if (!mFullScreen)
        return;
    toggleFullScreen(false);
    mReturnToFullScreen = true;
}

// ---------------------------------------------------------------------------------------------
// Pixel shaders

bool ZWindowGL::buildFragmentProgram(ZPixelShader& shader, const char* programText) {
    const ZGLEntryPoints& e = ZGLEntryPoints::shared();
    // Needs driver support, a text and the three entry points used below; otherwise nothing is
    // created and the shader is left unchanged.
    if (!mPixelShaders || !programText || !e.genPrograms || !e.bindProgram || !e.programString)
        return false;
    GLuint program = 0;
    e.genPrograms(1, &program);
    e.bindProgram(GL_FRAGMENT_PROGRAM_ARB, program);
    // OpenGL keeps errors until they are read. Without emptying them first, an error from earlier
    // drawing would look like a rejected program.
    while (glGetError() != GL_NO_ERROR) {
    }
    e.programString(GL_FRAGMENT_PROGRAM_ARB, GL_PROGRAM_FORMAT_ASCII_ARB,
                    static_cast<GLsizei>(std::strlen(programText)), programText);
    const bool accepted = glGetError() == GL_NO_ERROR;
    // A refused program is deleted at once, and the shader does not receive its number.
    if (!accepted) {
        if (e.deletePrograms)
            e.deletePrograms(1, &program);
        return false;
    }
    shader.setFragmentProgram(static_cast<int>(program));
    // The bound program is the current shader's again.
    if (mCurrentPixelShader && mCurrentPixelShader->fragmentProgram() != -1)
        e.bindProgram(GL_FRAGMENT_PROGRAM_ARB, static_cast<GLuint>(mCurrentPixelShader->fragmentProgram()));
    return true;
}

// The shader is remembered even without driver support; the methods that use it check
// mPixelShaders themselves. Null switches fragment programs off and returns to fixed-function
// texturing.
void ZWindowGL::setPixelShader(ZPixelShader* shader) {
    mCurrentPixelShader = shader;
    const ZGLEntryPoints& e = ZGLEntryPoints::shared();
    if (!mPixelShaders)
        return;
    if (!shader) {
        glDisable(GL_FRAGMENT_PROGRAM_ARB);
    } else if (shader->fragmentProgram() != -1 && e.bindProgram) {
        e.bindProgram(GL_FRAGMENT_PROGRAM_ARB, static_cast<GLuint>(shader->fragmentProgram()));
        glEnable(GL_FRAGMENT_PROGRAM_ARB);
    }
}

// Local parameters belong to the program object bound at the time, so setPixelShader must have
// bound the shader first. The values stay with that program when another one is bound.
void ZWindowGL::setPixelShaderConstant(unsigned registerIndex, const float values[4]) {
    const ZGLEntryPoints& e = ZGLEntryPoints::shared();
    if (!mCurrentPixelShader || !values || !mPixelShaders || mCurrentPixelShader->fragmentProgram() == -1 ||
        !e.programLocalParameter4f)
        return;
    e.programLocalParameter4f(GL_FRAGMENT_PROGRAM_ARB, registerIndex, values[0], values[1], values[2],
                              values[3]);
}
