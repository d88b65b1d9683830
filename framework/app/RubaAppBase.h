#pragma once
// The framework's application object: it owns the engine window and every framework manager,
// starts them in a fixed order, runs the main loop, turns window input into widget calls and
// tears everything down again. Exactly one exists per process, reachable through gAppBase.
//
// How a game plugs in:
//   class MyGame : public Ruba::RubaAppBase {
//       MyGame() { mTitle = u"My game"; SetScreenSize(1024, 768); }    // before Init
//       void OnInitDone() override { /* load, add the first board to GetWidgetManager() */ }
//       void UpdateTick() override { RubaAppBase::UpdateTick(); /* game rules */ }
//       void OnShutdown() override { /* save, free what the game made */ }
//   };
//   int main() { auto game = std::make_unique<MyGame>();
//                if (game->Init()) game->RunMainLoop(); return 0; }
// Init returns false when another instance runs (its window is brought forward) or when no
// renderer starts; the program then ends without showing anything.
//
// Seams for tests and tools (all after the fixed operations):
//   - CreateWidgetManager: the root of the widget tree (the full widget manager by default);
//   - CreateRenderWindow: the engine window for one renderer type (the engine factory);
//   - ProgramFolder: the folder Init changes to and reads "properties/..." from;
//   - SetSingleInstanceGuard(false) turns the single-instance guard off;
//   - the engine clock is the platform's, so Platform::setVirtualClock drives the loop, and
//     input injected through the window stand-in arrives through QueueInputMessage.
//
// The virtual operations up to RenderFrame keep their order; a derived application adds its
// own after them.
#include <atomic>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/window/ZEvent.h"
#include "framework/fonts/MessageBoxHost.h"
#include "platform/window/Window.h"

class CRecordEvent;
class ImageCache;
class SharedFontCache;
class ZThread;
class ZWindow;

namespace Platform {
class FileLock;
}

namespace Ruba {

class AppSoundHost;
class AppWidgetManager;
class Graphics;
class MusicManager;
class ResourceManager;
class RubaFont;
class RubaImage;
class RubaProperties;
class SoundManager;
class WidgetContainer;

// Loop state of one RunMainLoop, handed to RenderFrame.
struct MainLoopState;

class RubaAppBase : public MessageBoxHost {
public:
    static constexpr int kCursorModeCount = 19;
    // Length of one fixed update in milliseconds.
    static constexpr double kUpdatePeriodMs = 10.0;
    // Window class suffix of the single-instance key ("<title>-<suffix>").
    static constexpr const char* kInstanceKeySuffix = "3f9c2a71-5be0-4d18";

    RubaAppBase();
    RubaAppBase(const RubaAppBase&) = delete;
    RubaAppBase& operator=(const RubaAppBase&) = delete;

    virtual void SaveRecording();
    virtual void EmptyHook();
    virtual void BeginRecording();
    ~RubaAppBase() override;
    virtual bool WantsResizableWindow();
    // Copies a wanted engine event to the end of the input queue; other kinds are dropped.
    virtual void QueueInputMessage(const ZEvent* event);
    // Start-up; false when the application must end (another instance, no renderer).
    virtual bool Init();
    // The main loop, then the shutdown sequence.
    virtual void RunMainLoop();
    // The shutdown sequence alone, for an application that started but ends before its main
    // loop runs (its first screen could not be shown): what it made is freed and saved as at
    // the end of a run.
    void ShutdownWithoutMainLoop();
    virtual void InitLog();
    virtual void OnInitDone();
    virtual void OnShutdown();
    virtual void OnLoadingDone();
    virtual void LoadingThreadBody();
    virtual void ResumeAllSound();
    virtual void PauseAllSound();
    // One fixed update of 10 ms.
    virtual void UpdateTick();
    // The fractional update after a group of fixed updates.
    virtual void UpdateFraction(float steps);
    virtual void DrawWidgets(Graphics* graphics);
    // Whether a frame drawn now would show anything the last one did not: the widget tree has
    // something to draw, or an overlay that changes by itself is shown. A game that draws more
    // than the tree says so here too.
    virtual bool HasNewFrame();
    // True when the key was taken by a debug key.
    virtual bool HandleDebugKey(int key);
    virtual void SetTitleNarrow(const std::string& title);
    virtual void SetTitle(const std::u16string& title);
    virtual void SetScreenSize(int width, int height);
    virtual void SetColorDepth(int depth);
    virtual int GetWidth();
    virtual int GetHeight();
    virtual bool AreDebugKeysEnabled();
    virtual void EnableDebugKeys(bool enabled);
    virtual ZWindow* GetWindow();
    // The window's focus; true without a window.
    virtual bool IsActive();
    virtual bool IsShuttingDown();
    virtual void RequestShutdown();
    virtual bool IsVSyncUpdating();
    virtual void SetVSyncUpdates(bool enabled);
    // The application clock: follows the engine clock but never jumps by more than 250 ms.
    virtual int GetAppTimeMs();
    virtual MusicManager* GetMusicManager();
    virtual SoundManager* GetSoundManager();
    virtual ImageCache* GetImageCache();
    virtual SharedFontCache* GetFontCache();
    virtual AppWidgetManager* GetWidgetManager();
    virtual ResourceManager* GetResourceManager();
    virtual RubaProperties* GetSettingsProperties();
    virtual RubaProperties* GetDefaultProperties();
    // Deletes the widget at the end of the current main-loop pass (once, however often asked).
    virtual void DeferDelete(WidgetContainer* widget);
    virtual void StartLoadingThread();
    virtual float GetLoadingProgress();
    virtual void SetClipboardText(const std::u16string& text);
    virtual std::u16string GetClipboardText();
    virtual void SaveScreenshotTo(const std::string& folder);
    virtual void TakeScreenshot();
    virtual bool IsWindowed();
    virtual void SetWindowed(bool windowed);
    virtual bool ToggleFullscreen();
    virtual bool QueryAlwaysTrue1();
    virtual bool QueryAlwaysTrue2();
    virtual bool QueryAlwaysTrue3();
    virtual void EmptyTwoArgHook(int first, int second);
    virtual void EmptyHook2();
    virtual void SwitchScreenMode(bool windowed, int ignoredWidth, int ignoredHeight);
    virtual void SetScreenMode(bool windowed);
    virtual void ToggleScreenMode();
    virtual void SetMusicVolume(int volume);
    virtual void SetSfxVolume(int volume);
    virtual int GetMusicVolume();
    virtual int GetSfxVolume();
    virtual bool IsMuted();
    virtual void Mute(bool automatic);
    virtual void Unmute(bool automatic);
    virtual bool ReadStringVectorSetting(const std::u16string& name, std::vector<std::u16string>* out);
    virtual bool ReadStringSetting(const std::u16string& name, std::u16string* out);
    virtual bool ReadIntegerSetting(const std::u16string& name, int* out);
    virtual bool ReadBooleanSetting(const std::u16string& name, bool* out);
    virtual bool WriteStringSetting(const std::u16string& name, const std::u16string& value, bool save);
    virtual bool WriteIntegerSetting(const std::u16string& name, int value, bool save);
    virtual bool WriteBooleanSetting(const std::u16string& name, bool value, bool save);
    virtual bool LoadProperties();
    virtual void WriteSettings();
    virtual void ReadSettings();
    virtual void BeforeMessageBox();
    virtual void AfterMessageBox();
    void ShowMessageBox(const std::u16string& text, const std::u16string& caption) override;
    virtual void SetCursorMode(int mode);
    virtual int GetCursorMode();
    virtual RubaImage* GetCursorImage(int mode);
    virtual void SetCursorImage(int mode, RubaImage* image);
    virtual void EnableCustomCursors(bool enabled);
    virtual bool AreCustomCursorsEnabled();
    // Drains the input queue; false when it was empty.
    virtual bool ProcessInputMessages(int ignored);
    virtual void RunDeferredDeletes();
    virtual void WaitForLoadingThread();
    virtual void OnMouseDownHook(int x, int y, int button);
    virtual void DrawFpsOverlay();
    virtual void DrawDebugInfo();
    // Presents the frame and feeds the time it took into the loop's time debt.
    virtual void RenderFrame(int* lastMeasure, double* timeDebt);

    // Added after the fixed operations.
    virtual bool IsSoundDeviceAvailable();
    // Input the drain passes to the widgets without recording it: a key going down or up (not
    // taken as a debug key), a character, a wheel turn. Called just before the widgets get it,
    // in playback too; a game that records more of its input than the pointer takes it here.
    virtual void OnUnrecordedInput(const ZEvent& event);

    // Start-up switches, read by Init.
    void SetSingleInstanceGuard(bool enabled) { mSingleInstanceGuard = enabled; }
    // Why Init failed, for the player: empty when it succeeded, or when it ended only because
    // another instance runs (that one was brought forward). Shutdown is requested with it.
    const std::string& GetStartFailure() const { return mStartFailure; }
    void SetAspectCorrection(bool enabled) { mAspectCorrection = enabled; }
    void SetCheckDesktopSize(bool enabled) { mCheckDesktopSize = enabled; }
    void SetRenderToImage(bool enabled) { mRenderToImage = enabled; }
    void SetStartLoadingThread(bool enabled) { mStartLoadingThread = enabled; }
    // Set by the program entry from its command line.
    void SetRecording(bool recording) { mRecording = recording; }
    void SetPlayingBack(bool playingBack) { mPlayingBack = playingBack; }

    bool IsRecording() const { return mRecording; }
    bool IsPlayingBack() const { return mPlayingBack; }
    bool IsForcedFullScreen() const { return mForcedFullScreen; }
    bool IsInMainLoop() const { return mInMainLoop; }
    bool IsRenderingToImage() const { return mRenderToImage; }
    bool IsLoadingCompleted() const { return mLoadingCompleted; }
    // Frames presented by RenderFrame since the start.
    long long GetFramesPresented() const { return mFramesPresented; }
    int GetRendererType() const { return mRendererType; }
    int GetDebugInfoMode() const { return mDebugInfoMode; }
    bool IsFpsOverlayShown() const { return mFpsOverlayShown; }
    int GetMuteCount() const { return mMuteCount; }
    int GetAutomaticMuteCount() const { return mAutomaticMuteCount; }
    const std::u16string& GetTitle() const { return mTitle; }
    const std::u16string& GetVersion() const { return mVersion; }
    const std::deque<ZEvent>& GetInputQueue() const { return mInputQueue; }
    const std::vector<std::unique_ptr<CRecordEvent>>& GetRecordedEvents() const { return mRecordedEvents; }
    Graphics* GetGraphics() const { return mGraphics.get(); }
    RubaImage* GetScreenImage() const { return mScreenImage.get(); }
    Platform::CursorHandle GetHandCursor() const { return mHandCursor; }
    // The FPS overlay's and the debug panel's lines (the panel in the debug font's colour codes).
    std::u16string FpsOverlayText();
    std::vector<std::u16string> DebugInfoLines();

protected:
    // The root of the widget tree; called once by Init.
    virtual std::unique_ptr<AppWidgetManager> CreateWidgetManager();
    // A window for one renderer type (3 Direct3D 9, 0 Direct3D 8), not yet created; null when
    // the renderer is not available.
    virtual ZWindow* CreateRenderWindow(int rendererType);
    // The folder Init makes current: the program's own folder.
    virtual std::string ProgramFolder();

    // Number of the next screenshot in a folder: one more than the highest N of the files
    // named "image<N>.png" there, 0 when there is none.
    static int NextScreenshotNumber(const std::string& folder);

    std::unique_ptr<ZWindow> mWindow;
    int mAppTime = 0;
    int mLastRawTime = 0;
    bool mClockStarted = false; // a raw reading of 0 is a valid time, not "not started"
    unsigned mAverageStep = 0;
    unsigned mStepSamples = 0;
    std::vector<WidgetContainer*> mDeferredDeletions;
    int mPassNesting = 0;
    bool mVSyncBroken = false;
    long long mFramesPresented = 0;
    unsigned mVSyncCheckCount = 0;
    int mDebugInfoMode = 0;
    int mRendererType = 0;
    std::unique_ptr<ResourceManager> mResourceManager;
    std::unique_ptr<SoundManager> mSoundManager;
    std::unique_ptr<MusicManager> mMusicManager;
    std::unique_ptr<ImageCache> mImageCache;
    SharedFontCache* mFontCache = nullptr; // owned; made and freed through AppFontLink
    std::unique_ptr<AppWidgetManager> mWidgetManager;
    std::unique_ptr<RubaProperties> mDefaultProperties;
    std::unique_ptr<RubaProperties> mSettingsProperties;
    std::unique_ptr<ZThread> mLoadingThread;
    bool mDebugKeysEnabled = false;
    int mMusicVolume = 70;
    int mSfxVolume = 70;
    int mMuteCount = 0;
    int mAutomaticMuteCount = 0;
    bool mWaitForVSync = true;
    bool mWindowed = false;
    std::u16string mCompanyName;
    std::u16string mTitle;
    std::u16string mVersion;
    int mWidth = 800;
    int mHeight = 600;
    int mColorDepth = 32;
    bool mFpsOverlayShown = false;
    bool mShutdownRequested = false;
    bool mStartLoadingThread = true;
    bool mInMainLoop = false;
    bool mLoadingIdleSleep = false;
    bool mLoadingStarted = false;
    std::atomic<bool> mLoadingDone{false}; // written by the loading thread
    int mLoadingTaskCount = 0;
    int mLoadingTasksDone = 0;
    bool mLoadingCompleted = false;
    int mCursorMode = 0;
    bool mCustomCursorsEnabled = true;
    Platform::CursorHandle mHandCursor = nullptr;
    std::vector<std::unique_ptr<CRecordEvent>> mRecordedEvents;
    std::unique_ptr<Graphics> mGraphics;
    std::deque<ZEvent> mInputQueue;
    bool mAspectCorrection = false;
    bool mRecording = false;
    bool mPlayingBack = false;
    bool mForcedFullScreen = false;
    bool mCheckDesktopSize = true;
    std::vector<RubaImage*> mCursorImages; // borrowed, kCursorModeCount slots

    // The off-screen image the whole frame is drawn into while rendering to an image.
    std::unique_ptr<RubaImage> mScreenImage;
    bool mRenderToImage = true;
    RubaFont* mDebugFont = nullptr; // owned; made and freed through AppFontLink
    std::unique_ptr<Graphics> mDebugGraphics;

private:
    friend class AppSoundHost;

    // Steps of RunMainLoop, one per loop state.
    void EventsPass(MainLoopState& loop);
    void DecisionPass(MainLoopState& loop, double period, bool displayPacing, int refresh);
    void FractionPass(MainLoopState& loop, double period, float fraction, bool displayPacing);
    void EndOfPass(MainLoopState& loop);
    void CheckPacing(MainLoopState& loop);
    // The shutdown sequence that ends RunMainLoop.
    void Shutdown();
    bool TakeSingleInstanceGuard();
    bool CreateRendererWindow();
    void CreateScreenImage();
    void CreateDebugTools();
    void ApplyVolumes();
    // The per-user settings file.
    std::u16string SettingsFilePath();
    bool SaveSettingsFile();
    void RecordPointerEvent(int kind, int x, int y, int button);
    // A wanted button code for an event, 0 when the button has none.
    static int ButtonCode(int kind, int button);
    static void LoadingThreadEntry(void* self, int parameter);

    std::unique_ptr<AppSoundHost> mSoundHost;
    std::unique_ptr<Platform::FileLock> mInstanceLock;
    bool mSingleInstanceGuard = true;
    std::string mStartFailure;
    // Set while the base passes its own volumes to the global setters, which copy them back.
    bool mApplyingVolumes = false;
};

} // namespace Ruba

// The application object of the process; null before it is made and after it is gone.
extern Ruba::RubaAppBase* gAppBase;
