// Construction, start-up, shutdown and the plain accessors of the application base.
#include "framework/app/RubaAppBase.h"

#include "engine/graphic/ZGraphic.h"
#include "engine/system/ZSystem.h"
#include "engine/system/ZThread.h"
#include "engine/text/ZText.h"
#include "engine/text/ZTrueText.h"
#include "engine/window/ZWindow.h"
#include "framework/app/AppArtwork.h"
#include "framework/app/AppFontLink.h"
#include "framework/app/AppSoundHost.h"
#include "framework/app/CRecordEvent.h"
#include "framework/data/RubaProperties.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/GraphicsHost.h"
#include "framework/image/ImageCache.h"
#include "framework/image/RubaImage.h"
#include "framework/image/SharedImageCacheHook.h"
#include "framework/resources/ResourceManager.h"
#include "framework/sound/MusicManager.h"
#include "framework/sound/SoundHost.h"
#include "framework/sound/SoundManager.h"
#include "framework/system/FrameworkGlobals.h"
#include "framework/system/Profiler.h"
#include "framework/util/Debug.h"
#include "framework/util/FileUtils.h"
#include "framework/util/StringUtils.h"
#include "framework/util/SystemFolders.h"
#include "framework/widgets/WidgetManager.h"
#include "platform/system/FileLock.h"
#include "platform/system/FileSystem.h"
#include "platform/window/Display.h"
#include "platform/window/Pointer.h"

// Brings the application up, holds its basic state and takes it down again. Init passes the
// instance guard, reads the settings, opens the window and then makes the managers, each step
// relying on the ones before it. Shutdown frees the managers and saves the settings but only
// terminates the window; the destructor releases the rest, and it also runs for an application
// whose Init failed. Free functions, such as the event callback and the profiler clock, reach the
// object through gAppBase, which is set for exactly the object's lifetime.
Ruba::RubaAppBase* gAppBase = nullptr;

namespace Ruba {

namespace {

// Forwards every engine event with a kind to the application's input queue.
bool QueueEventCallback(const ZEvent* event) {
    // The callback carries no context of its own, so it finds the application through gAppBase; an
    // event that comes while there is none is dropped.
    if (gAppBase != nullptr && event != nullptr && event->kind != kZEventNone)
        gAppBase->QueueInputMessage(event);
    return true;
}

int ApplicationClock() {
    // The engine clock stands in while no application exists, so a reading is possible at any
    // time.
    return gAppBase != nullptr ? gAppBase->GetAppTimeMs() : ZSystem::getMilliseconds();
}

} // namespace

RubaAppBase::RubaAppBase()
    : mCompanyName(gCompanyName), mTitle(gProductName), mVersion(gVersionString),
      mCursorImages(kCursorModeCount, nullptr), mSoundHost(std::make_unique<AppSoundHost>(*this)) {
    // Set in the constructor rather than in Init, because the clock installed next and the
    // window's event callback both look the application up here.
    gAppBase = this;
    ProfilerSetClock(&ApplicationClock);
}

// Must cope with three states: after Shutdown, after an Init that stopped early, and without any
// Init. Members that were never made or are already freed are null here.
RubaAppBase::~RubaAppBase() {
    // The drawing contexts and the screen image go while their device still exists: a context
    // ends the render target it drew into, which needs the window.
    Graphics::EndRenderTargetImage();
    mGraphics.reset();
    mDebugGraphics.reset();
    mScreenImage.reset();
    AppFontLink::DeleteDebugFont(mDebugFont);
    mDebugFont = nullptr;
    mWindow.reset();
    mResourceManager.reset();
    AppFontLink::DeleteFontCache(mFontCache);
    mFontCache = nullptr;
    // Clears the shared pointer only if it still names this cache, so a cache installed by someone
    // else stays. After Shutdown both sides are null and nothing changes.
    if (GetSharedImageCache() == mImageCache.get())
        SetSharedImageCache(nullptr);
    mImageCache.reset();
    mSoundManager.reset();
    mMusicManager.reset();
    mPassNesting = 0;
    // Widgets still waiting for deletion go before the widget manager does.
    RunDeferredDeletes();
    mWidgetManager.reset();
    if (mLoadingThread) {
        WaitForLoadingThread();
        mLoadingThread.reset();
    }
    mDefaultProperties.reset();
    mSettingsProperties.reset();
    mRecordedEvents.clear();
    if (mHandCursor != nullptr)
        Platform::destroyCursor(mHandCursor);
    // The sound host is a member and dies after this body, so leaving it installed would leave a
    // dangling global pointer.
    if (SoundHost::Installed() == mSoundHost.get())
        SoundHost::Install(nullptr);
    GraphicsHost::SetApplicationSize(0, 0);
    mInstanceLock.reset();
    // Another application object may have taken the global since; then its pointer and clock are
    // left alone.
    if (gAppBase == this) {
        gAppBase = nullptr;
        ProfilerSetClock(nullptr);
    }
}

// ---------------------------------------------------------------------------------------------
// Start-up

bool RubaAppBase::Init() {
    // 1. Only one instance: a second start brings the first one's window forward and ends.
    if (!TakeSingleInstanceGuard())
        return false;

    // 2. to 4. Program folder, log, settings and default properties.
    Platform::setCurrentFolder(ProgramFolder());
    InitLog();
    ReadSettings();
    LoadProperties();

    // 5. to 8. The window and its renderer.
    if (mCheckDesktopSize) {
        const Platform::DisplayMode desktop = Platform::desktopDisplayMode();
        // One side that is too small is enough, and equal counts as too small: a 1024x768 game on
        // a 1024x768 desktop goes full screen, while 800x600 on 1920x1080 keeps the windowed
        // setting as it was.
        if (desktop.height <= mHeight || desktop.width <= mWidth) {
            mWindowed = false;
            mForcedFullScreen = true;
        }
    }
    // On failure Init stops before any manager exists, so the manager getters still return null.
    if (!CreateRendererWindow()) {
        DebugTrace("Error: Creating Render Device!");
        mStartFailure = "no graphics device could be opened.";
        RequestShutdown();
        return false;
    }

    // 9. to 11. Icon, pointer, frame rate and input.
    const Platform::WindowHandle handle = mWindow->getWindowHandle();
    Platform::setWindowIcon(handle, AppArtwork::IconPixels().data(), AppArtwork::kIconSize,
                            AppArtwork::kIconSize);
    Platform::setClassCursor(handle, nullptr);
    SetCursorMode(0);
    mHandCursor = Platform::createCursor(AppArtwork::kHandHotX, AppArtwork::kHandHotY,
                                         AppArtwork::HandAndMask().data(), AppArtwork::HandXorMask().data());
    mWindow->setMaxFrameRate(0);
    // From here on events collect in the input queue, although the widget manager that will
    // receive them is made later.
    mWindow->setEventCallback(&QueueEventCallback);
    GraphicsHost::SetApplicationSize(mWidth, mHeight);

    // 12. The off-screen image of the whole frame.
    CreateScreenImage();

    // 13. The managers, in this order.
    mResourceManager = std::make_unique<ResourceManager>();
    mImageCache = std::make_unique<ImageCache>();
    // Anything that finds the image cache through the shared hook depends on this line, so it
    // comes before the later managers and before the game loads images.
    SetSharedImageCache(mImageCache.get());
    mFontCache = AppFontLink::CreateFontCache();
    SoundHost::Install(mSoundHost.get());
    mMusicManager = std::make_unique<MusicManager>();
    mSoundManager = std::make_unique<SoundManager>();
    // The resource manager goes first at shutdown, so it may borrow everything made after it.
    mResourceManager->SetServices({mImageCache.get(), mFontCache, mSoundManager.get(), mMusicManager.get()});
    // CreateScreenImage must have run already, because it turns mRenderToImage off when no render
    // target can be made; the null image then means drawing to the back buffer.
    mGraphics = std::make_unique<Graphics>(mRenderToImage ? mScreenImage.get() : nullptr);
    // Called from here and not from the constructor, where a derived class's override would not be
    // reached.
    mWidgetManager = CreateWidgetManager();

    // 14. and 15. Volumes and the game area.
    SetMusicVolume(mMusicVolume);
    // The volumes are applied only now that both sound managers exist.
    SetSfxVolume(mSfxVolume);
    const IntRect area(0, 0, mWindow->getGameWidth(), mWindow->getGameHeight());
    mWidgetManager->SetScreenArea(area, area);

    // 16. Text is UTF-16; outline fonts pre-render no extra characters.
    ZText::setDefaultEncoding(2);
    static const char16_t kNoExtraCharacters[] = u"";
    const void* const characterSets[] = {kNoExtraCharacters};
    ZTrueText::setCharacterSet(1, characterSets, 2);

    // Comes last, so a game's override can use every manager, the window and the volumes.
    OnInitDone();
    return true;
}

// True lets start-up go on. The two kinds of false differ in mStartFailure: it stays empty when
// another instance runs, and holds a text when the lock file is unusable.
bool RubaAppBase::TakeSingleInstanceGuard() {
    if (!mSingleInstanceGuard)
        return true;
    // The title "My game" gives "My game-3f9c2a71-5be0-4d18", so a game has to set its title
    // before Init.
    const std::string key = FormatString("%s-%s", ToNarrow(mTitle).c_str(), kInstanceKeySuffix);
    // The lock file is the guard; it is released by the kernel however this process ends. The
    // window class test also fixes the class name this instance registers, and finds a first
    // instance that runs without a per-user folder.
    // Only a lock that another instance really holds means "already running"; a lock that
    // cannot be taken for any other reason is an error the player must see, or the game would
    // end without a word on every start.
    const std::u16string folder = GetAppDataFolder();
    if (!folder.empty()) {
        const std::string path = NativePath(ToNarrow(folder) + "instance.lock");
        Platform::FileLockAttempt attempt = Platform::FileLock::acquire(path);
        // Tested before the missing lock below, so that a lock in another instance's hands ends
        // this start quietly instead of being reported as an error.
        if (attempt.heldByAnother) {
            DebugTrace("Another instance is running; bringing it to the front");
            ZSystem::activateRunningInstance(key.c_str());
            return false;
        }
        if (!attempt.lock) {
            mStartFailure = "the lock file " + path + " cannot be used: " + attempt.reason + ".";
            DebugTrace("Error: %s", mStartFailure.c_str());
            RequestShutdown();
            return false;
        }
        // Kept in a member because the lock must be held for as long as the application lives, not
        // just for this call.
        mInstanceLock = std::move(attempt.lock);
    }
    // Runs even when the lock was obtained. If a first instance turns up this way, the lock just
    // taken is given back before this one ends.
    if (ZSystem::activateRunningInstance(key.c_str())) {
        mInstanceLock.reset();
        return false;
    }
    return true;
}

bool RubaAppBase::CreateRendererWindow() {
    // Tried front to back: Direct3D 9 first, Direct3D 8 only if that gives no window.
    std::deque<int> renderers = {ZSystem::kRendererD3D9, ZSystem::kRendererD3D8};
    while (!mWindow && !renderers.empty()) {
        const int type = renderers.front();
        renderers.pop_front();
        mWindow.reset(CreateRenderWindow(type));
        // Stored before the outcome is known, so after a complete failure it names the last
        // renderer tried; it describes a working one only while mWindow is set.
        mRendererType = type;
        if (!mWindow)
            continue;
        mWindow->setAspectCorrection(mAspectCorrection);
        // A window object whose game window cannot be created is discarded, which leaves mWindow
        // null and lets the loop go on to the next renderer.
        if (!mWindow->createGameWindow(mWidth, mHeight, mColorDepth, mWindowed, ToNarrow(mTitle).c_str(), 0,
                                       WantsResizableWindow()))
            mWindow.reset();
    }
    return mWindow != nullptr;
}

// Needs the window to exist. On return mRenderToImage tells whether the image is really in use,
// and mScreenImage is null whenever it is not.
void RubaAppBase::CreateScreenImage() {
    if (!mRenderToImage)
        return;
    mScreenImage = std::make_unique<RubaImage>();
    mScreenImage->CreateBits(mWidth, mHeight);
    ZGraphic* surface = mScreenImage->GetTexture();
    mRenderToImage = surface != nullptr && surface->makeRenderTarget(mWidth, mHeight, true, false, false);
    if (!mRenderToImage) {
        // Drawing goes straight to the back buffer for the rest of the run.
        mScreenImage.reset();
        return;
    }
    surface->requestTargetClear();
}

std::unique_ptr<AppWidgetManager> RubaAppBase::CreateWidgetManager() {
    return std::make_unique<WidgetManager>(this);
}

ZWindow* RubaAppBase::CreateRenderWindow(int rendererType) {
    // With a depth buffer: 3D scenes drawn into the frame (particle systems, models) need one.
    return ZSystem::createWindow(rendererType, 1);
}

std::string RubaAppBase::ProgramFolder() {
    return ZSystem::getProgramFolder();
}

void RubaAppBase::InitLog() {
    // The cut at 259 characters leaves room for the terminator in a classic 260-character Windows
    // path. A folder of 255 characters plus "log.txt" makes 262, so the last three are lost. With
    // an empty folder the log lands in the current folder, which Init has just set.
    const std::string path = FormatString("%slog.txt", ToNarrow(GetAppDataFolder()).c_str()).substr(0, 259);
    ZSystem::closeLog(path.c_str(), ToNarrow(mTitle).c_str(), ToNarrow(mVersion).c_str(), false);
}

// ---------------------------------------------------------------------------------------------
// Shutdown

void RubaAppBase::ShutdownWithoutMainLoop() {
    // Set first, so that code running during the sequence already gets true from IsShuttingDown.
    mShutdownRequested = true;
    Shutdown();
}

// Leaves the freed members null for the destructor. The widget manager, the drawing contexts and
// the window object stay until then.
void RubaAppBase::Shutdown() {
    RunDeferredDeletes();
    mInMainLoop = false;
    // The loading thread has to finish before OnShutdown and the resets below free things it may
    // still be using.
    WaitForLoadingThread();
    DebugTrace("Seconds       = %g\r\n", static_cast<double>(mAppTime) / 1000.0);
    OnShutdown();
    // A second round, for widgets whose deletion OnShutdown itself deferred.
    RunDeferredDeletes();
    // Goes before the caches and sound managers because it holds plain pointers to them from
    // SetServices.
    mResourceManager.reset();
    if (mFontCache != nullptr) {
        AppFontLink::PurgeFontCache(mFontCache, true);
        AppFontLink::DeleteFontCache(mFontCache);
        mFontCache = nullptr;
    }
    if (mImageCache) {
        mImageCache->Purge(true);
        SetSharedImageCache(nullptr);
        mImageCache.reset();
    }
    if (mSoundManager) {
        mSoundManager->ReleaseAllSamples();
        mSoundManager.reset();
    }
    if (mMusicManager) {
        mMusicManager->ReleaseAllMusic();
        mMusicManager.reset();
    }
    // Must stay ahead of the reset of mSettingsProperties, or there would be no settings left to
    // save.
    WriteSettings();
    mDefaultProperties.reset();
    mSettingsProperties.reset();
    if (mWindow)
        mWindow->terminate();
}

// ---------------------------------------------------------------------------------------------
// Hooks and plain accessors

void RubaAppBase::SaveRecording() {}
void RubaAppBase::EmptyHook() {}
void RubaAppBase::BeginRecording() {}
bool RubaAppBase::WantsResizableWindow() {
    return false;
}
void RubaAppBase::OnInitDone() {}
void RubaAppBase::OnShutdown() {}
void RubaAppBase::OnLoadingDone() {}
void RubaAppBase::LoadingThreadBody() {}
void RubaAppBase::OnMouseDownHook(int, int, int) {}
bool RubaAppBase::QueryAlwaysTrue1() {
    return true;
}
bool RubaAppBase::QueryAlwaysTrue2() {
    return true;
}
bool RubaAppBase::QueryAlwaysTrue3() {
    return true;
}
void RubaAppBase::EmptyTwoArgHook(int, int) {}
void RubaAppBase::EmptyHook2() {}

void RubaAppBase::SetTitleNarrow(const std::string& title) {
    mTitle = ToWide(title);
}
void RubaAppBase::SetTitle(const std::u16string& title) {
    mTitle = title;
}
// Only stores the size. Init reads it for the window and the screen image, so a later call changes
// what GetWidth and GetHeight report but resizes nothing.
void RubaAppBase::SetScreenSize(int width, int height) {
    mWidth = width;
    mHeight = height;
}
void RubaAppBase::SetColorDepth(int depth) {
    mColorDepth = depth;
}
int RubaAppBase::GetWidth() {
    return mWidth;
}
int RubaAppBase::GetHeight() {
    return mHeight;
}
bool RubaAppBase::AreDebugKeysEnabled() {
    return mDebugKeysEnabled;
}
void RubaAppBase::EnableDebugKeys(bool enabled) {
    mDebugKeysEnabled = enabled;
}
ZWindow* RubaAppBase::GetWindow() {
    return mWindow.get();
}
bool RubaAppBase::IsActive() {
    return mWindow == nullptr || mWindow->hasFocus();
}
bool RubaAppBase::IsShuttingDown() {
    return mShutdownRequested;
}
// Only raises a flag; nothing is freed until the shutdown sequence runs.
void RubaAppBase::RequestShutdown() {
    mShutdownRequested = true;
}
// Both the wish and working pacing are needed: once mVSyncBroken is set, SetVSyncUpdates(true)
// alone does not make this true again.
bool RubaAppBase::IsVSyncUpdating() {
    return mWaitForVSync && !mVSyncBroken;
}
void RubaAppBase::SetVSyncUpdates(bool enabled) {
    mWaitForVSync = enabled;
}
// Null before Init has made the manager and again after Shutdown, as with the sound, image cache,
// font cache and resource getters; OnShutdown can still use them all.
MusicManager* RubaAppBase::GetMusicManager() {
    return mMusicManager.get();
}
SoundManager* RubaAppBase::GetSoundManager() {
    return mSoundManager.get();
}
ImageCache* RubaAppBase::GetImageCache() {
    return mImageCache.get();
}
SharedFontCache* RubaAppBase::GetFontCache() {
    return mFontCache;
}
// Stays valid through Shutdown, since only the destructor frees it.
AppWidgetManager* RubaAppBase::GetWidgetManager() {
    return mWidgetManager.get();
}
ResourceManager* RubaAppBase::GetResourceManager() {
    return mResourceManager.get();
}
RubaProperties* RubaAppBase::GetSettingsProperties() {
    return mSettingsProperties.get();
}
RubaProperties* RubaAppBase::GetDefaultProperties() {
    return mDefaultProperties.get();
}
// Can be false although the game asked for a window, because Init forces full screen on a desktop
// that is too small.
bool RubaAppBase::IsWindowed() {
    return mWindowed;
}
int RubaAppBase::GetMusicVolume() {
    return mMusicVolume;
}
int RubaAppBase::GetSfxVolume() {
    return mSfxVolume;
}
// A count rather than a switch: at 2, taking one mute away still leaves the sound muted.
bool RubaAppBase::IsMuted() {
    return mMuteCount > 0;
}
int RubaAppBase::GetCursorMode() {
    return mCursorMode;
}
bool RubaAppBase::AreCustomCursorsEnabled() {
    return mCustomCursorsEnabled;
}

} // namespace Ruba
