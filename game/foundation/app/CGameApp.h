#pragma once
// The game's one application object. It stands on the framework's application base (window,
// main loop, managers) and owns what the whole game shares: the current board, the game
// texts, the eight image fonts, the image catalogue, the player profiles, the particle
// emitter pool, the sound and music services and the input recording. It answers every
// service role of the game (texts, images, random numbers, sounds, emitters, the profile, the
// screen, fonts, dialogs, the board switch) and installs itself in each while it lives.
//
// Life: the program entry makes it, Init loads everything game-wide, the entry reads the
// command line, prepares the particle effects and asks for the first board, the main loop
// runs until the window closes, OnShutdown releases the game's share and the entry deletes it.
//
// Recording and playback ("record", "play N"): a recording keeps every input the run took
// (pointer, keys, characters, wheel, window focus, developer game speed), tagged with the
// update it came before, every random number the game drew, the profiles it started from and
// the game-state digests it went through. A playback starts from those profiles (on a copy
// in a private folder, never the player's own), feeds the same input before the same updates
// and hands out the same random numbers, and checks its digests against the recorded ones,
// so it ends in the same state on any machine, with or without a sound device.
//
// Boards and dialogs come from factories (CBoardFactory, CDialogFactory) that the composition
// root at the top of game/ fills, so the application itself names no board or dialog class.
#include <array>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/app/RubaAppBase.h"
#include "game/foundation/app/CDialogFactory.h"
#include "game/foundation/app/CEmitterPool.h"
#include "game/foundation/app/CEmitterSource.h"
#include "game/foundation/app/CGameTestHooks.h"
#include "game/foundation/boards/CBoardFactory.h"
#include "game/foundation/boards/CBoardSwitcher.h"
#include "game/foundation/boards/CSwitchableBoard.h"
#include "game/foundation/catalogues/CImageSource.h"
#include "game/foundation/dialogs/CDialogOpener.h"
#include "game/foundation/profiles/CProfileSource.h"
#include "game/foundation/recording/CDigestTrail.h"
#include "game/foundation/recording/CRandomSource.h"
#include "game/foundation/recording/CRandomTape.h"
#include "game/foundation/recording/CStateDigest.h"
#include "game/foundation/settings/CScreenInfo.h"
#include "game/foundation/settings/CSettingsFile.h"
#include "game/foundation/settings/LogicalScreen.h"
#include "game/foundation/sound/CSoundPlayer.h"
#include "game/foundation/texts/CTextSource.h"
#include "game/foundation/ui/CFontSource.h"

class CDialogHost;
class CGameSound;
class CGameTexts;
class CImageCatalogue;
class CInputScript;
class CUserManager;
class MP_Emitter;

namespace Ruba {

class AppWidgetManager;
class ImageFont;
class WidgetContainer;

class CGameApp : public RubaAppBase,
                 public CTextSource,
                 public CImageSource,
                 public CRandomSource,
                 public CSoundPlayer,
                 public CEmitterSource,
                 public CProfileSource,
                 public CScreenInfo,
                 public CFontSource,
                 public CDialogOpener,
                 public CBoardSwitcher {
public:
    // The font slots (kSimpleFont ...) are the font role's (CFontSource::FontSlot).
    // Cursor kinds 0 to 11 (see GetCursorType).
    static constexpr int kCursorKindCount = 12;
    static constexpr int kPointerCursor = 4;
    // A recording is written whole every this many updates, besides every board switch and the
    // shutdown, so a crash loses at most that much of it.
    static constexpr int kRecordingSaveInterval = 1000;

    // How a playback went, for the program entry's exit code.
    enum class PlaybackVerdict { kNone, kMatched, kDiverged, kEndedEarly };

    CGameApp();
    ~CGameApp() override;

    // --- Operations of the base the game replaces.
    void SaveRecording() override;
    void BeginRecording() override;
    bool Init() override;
    void RunMainLoop() override;
    void OnShutdown() override;
    void UpdateTick() override;
    void DrawWidgets(Graphics* graphics) override;
    bool HasNewFrame() override;
    int GetWidth() override;
    int GetHeight() override;
    // While a recording plays back, the focus the recorded run had; while recording, the focus
    // as this update took it.
    bool IsActive() override;
    // The game reads no properties file.
    bool LoadProperties() override;
    void WriteSettings() override;
    void ReadSettings() override;
    // With custom cursors the kind shows at once; otherwise the system arrow (kinds 4 and 5)
    // or hand (every other kind) is taken at the next update.
    void SetCursorMode(int kind) override;
    void OnMouseDownHook(int x, int y, int button) override;
    void RenderFrame(int* lastMeasure, double* timeDebt) override;
    void OnUnrecordedInput(const ZEvent& event) override;

    // --- Added operations: playback.
    // Reads recording N and starts playing it; false (the game runs normally, the player's
    // profiles untouched) when the recording is missing or cannot be played.
    virtual bool LoadRecording(int number);
    // Feeds the recorded input due before this update to the widget manager.
    virtual void ReplayEvents();
    // Before Init: the logical screen to lay the game out on instead of the one the display's
    // shape chose (a playback takes its recording's).
    void UseLogicalScreen(const CLogicalScreen& screen);

    // --- Accessors and small services.
    CUserManager* GetProfileManager() const { return mProfiles.get(); }
    void CreatePlaceholderProfile();
    // No active profile, or the active one has no result for level 0.
    bool NeedsIntroduction();
    ImageFont* GetFont(FontSlot slot) const { return mFonts[static_cast<size_t>(slot)].get(); }
    RubaImage* GetDefaultImage() const;
    CImageCatalogue* GetImageCatalogue() const { return mImages.get(); }
    int GetGameSpeed() const { return mGameSpeed; }

    // --- Particle emitters.
    void ReleaseEmitters();
    CEmitterPool& GetEmitterPool() { return mEmitters; }

    // --- Sound and music (see CGameSound).
    // As the service, with the file chosen (a group's member).
    int PlaySoundByName(const std::string& name, bool looped, int volume, int maxInstances,
                        std::string* chosenName);
    int CountPlayingInstances(const std::string& name);
    void ReleaseIdleChannels();
    bool IsChannelPlaying(int channel);
    CGameSound& GetSound() { return *mSound; }

    // --- Boards.
    static int GetBoardType(const std::string& boardFile);
    static std::string GetBoardSoundsFile(const std::string& boardFile);
    static std::vector<std::string> ReadLoopedSoundPaths(const std::string& soundsFile);
    CBoardFactory& GetBoardFactory() { return mBoardFactory; }
    // The widget that draws the game's pointer, made at the first board switch and kept to
    // the end.
    void SetMouseWidgetMaker(std::function<std::unique_ptr<WidgetContainer>()> maker) {
        mMouseWidgetMaker = std::move(maker);
    }
    WidgetContainer* GetMouseWidget() const { return mMouseWidget.get(); }
    // The screen fader of board switches: stepped once per update while the window is active,
    // destroyed at shutdown.
    void SetFaderHooks(std::function<void()> step, std::function<void()> destroy);
    // What the layers above leave for the shutdown to release (the keyframe animation cache),
    // run after the screen fader goes, in the order added.
    void AddShutdownStep(std::function<void()> step) { mShutdownSteps.push_back(std::move(step)); }

    // The root of the widget tree Init makes (the base's when none is set).
    using WidgetManagerMaker = std::function<std::unique_ptr<AppWidgetManager>(RubaAppBase* application)>;
    void SetWidgetManagerMaker(WidgetManagerMaker maker) { mWidgetManagerMaker = std::move(maker); }

    // --- Dialogs.
    CDialogFactory& GetDialogFactory() { return mDialogFactory; }

    // --- Recording and playback state.
    const std::string& GetRecordingName() const { return mRecordingName; }
    const CRandomTape& GetRandomTape() const { return mRandoms; }
    size_t GetReplayPosition() const { return mReplayPosition; }
    // The digest of the state now (after the last update).
    CStateDigest ComputeDigest();
    const std::optional<CStateDigest>& GetLastDigest() const { return mLastDigest; }
    PlaybackVerdict GetPlaybackVerdict() const { return mVerdict; }
    // What the verdict was about, in words (empty while a playback runs).
    const std::string& GetPlaybackReport() const { return mPlaybackReport; }

    // Takes the test hooks: loads the input script and opens the digest log they name; false,
    // with the reason, when either cannot be used.
    bool ApplyTestHooks(const CGameTestHooks& hooks, std::string* error);
    const CGameTestHooks& GetTestHooks() const { return mHooks; }
    // Called at the end of every update with the update count (benchmarks and tools that
    // measure or stop a run at fixed points).
    void SetUpdateObserver(std::function<void(int update)> observer) {
        mUpdateObserver = std::move(observer);
    }

protected:
    std::unique_ptr<AppWidgetManager> CreateWidgetManager() override;
    // The program folder (the data folder of the test hooks when one is set).
    std::string ProgramFolder() override;
    // The door to the dialogs; made once the widget manager exists.
    virtual std::unique_ptr<CDialogHost> CreateDialogHost();

private:
    // --- The service roles of the game (texts, images, random numbers, sounds, emitters, the
    // profile, the screen, fonts, dialogs, the board switch): callers hold the role.
    std::u16string GetGameText(int id) override;
    CUserProfile* GetActiveProfile() override;
    bool HasNoProfiles() override;
    CImageEntry GetImage(const std::string& name, bool unused1, bool fallback, bool unused2) override;
    int RecordedRandomInt(int bound) override;
    // A float in [0, bound], recorded and replayed like RecordedRandomInt.
    float RecordedRandomFloat(float bound) override;
    int PlaySoundByName(const std::string& name, bool looped, int volume, int maxInstances) override;
    void SetChannelVolume(int channel, int volume) override;
    void StopChannel(int channel) override;
    MP_Emitter* AcquireEmitter(const std::string& name) override;
    // The board now shown, or null.
    CSwitchableBoard* GetCurrentBoard() override { return mCurrentBoard.get(); }
    void NotifyProfileChanged() override;
    void ShowSelectDifficultyDialog(const std::u16string& profileName = std::u16string()) override;
    bool HasGameText(int id) const override;
    ImageFont* GetGameFont(int slot) override;
    bool IsWideScreen() const override { return mWideScreen; }
    void ReleaseEmitter(MP_Emitter* emitter) override;
    std::string GetChannelSoundName(int channel) override;
    void RestartChannel(int channel) override;
    void SetSoundVolumeByName(const std::string& name, int volume) override;
    bool IsSoundPlayingByName(const std::string& name, int* channel = nullptr) override;
    int PlayMusic(const std::string& file, bool looped = true) override;
    // Whether the game counts the music stream as playing (it is the current music); what the
    // boards' music keep-alive asks, the same with or without a sound device.
    bool IsMusicStreamPlaying(int stream) const override;
    const std::string& GetCurrentMusicName() const override;
    int GetCurrentMusicStream() const override;
    // The board file reads; else the player is told.
    bool CanSwitchTo(const std::string& boardFile) override;
    // Replaces the current board by a new board made from the file, which the caller has
    // checked with CanSwitchTo: see the .cpp.
    void SwitchToBoard(const std::string& boardFile) override;
    CDialogHost* GetDialogHost() const override { return mDialogHost.get(); }
    void ShowLevelWinDialog(int levelId, int stars, float showDelay) override;
    void ShowOptionsDialog(bool fromTown, bool townChoice) override;
    void ShowUserManagerDialog() override;
    void ShowCreateUserDialog(int mode) override;
    void ShowDeleteUserDialog(const std::u16string& profileName) override;

    void LoadFonts();
    void LoadCursors();
    void OpenDialog(CDialogRequest request, const std::string& background, int yOffset);
    void StepDeveloperKeys();
    void ShowBoardFileDialog();
    void RecordEvent(int kind, int value);
    void SampleActivity();
    // After every update: the digest, its checks and logs, the recording's periodic save and
    // the ends a test run asks for.
    void AfterUpdate();
    // The board trace of the test hooks: names a board that has become current.
    void TraceBoard();
    // Held at the hold update of the test hooks: no more updates.
    bool IsHeld();
    // Whether the current hold's marker was taken away: then the game goes on to the next hold.
    bool IsHoldReleased();
    // Frames are drawn: not in a run without drawing, nor before the hold of a held run, nor
    // again once its held frame is marked.
    bool IsDrawing();
    // The held frame has been presented and its marker written.
    bool IsHeldFrameMarked();
    void CheckPlaybackDigest(const CStateDigest& digest);
    // Ends a playback that cannot go on: real input and random numbers from then on.
    void EndPlayback(const std::string& reason);
    void FinishPlayback(PlaybackVerdict verdict, const std::string& report);
    bool IsPlaybackUsedUp() const;
    int UpdateCount();
    // Tells the player what went wrong with the per-user files, in message boxes once the
    // window exists.
    void ShowFileNotice(const std::u16string& text);
    void ShowSettingsNotices();

    std::array<std::unique_ptr<ImageFont>, kFontSlotCount> mFonts;
    std::unique_ptr<CGameTexts> mTexts;
    std::unique_ptr<CImageCatalogue> mImages;
    std::unique_ptr<CUserManager> mProfiles;
    CSettingsFile mSettingsFile;
    std::unique_ptr<CSwitchableBoard> mCurrentBoard;
    std::unique_ptr<WidgetContainer> mMouseWidget;
    std::function<std::unique_ptr<WidgetContainer>()> mMouseWidgetMaker;
    WidgetManagerMaker mWidgetManagerMaker;
    std::function<void()> mFaderStep;
    std::function<void(int)> mUpdateObserver;
    std::function<void()> mFaderDestroy;
    std::vector<std::function<void()>> mShutdownSteps;
    CBoardFactory mBoardFactory;
    CDialogFactory mDialogFactory;
    std::unique_ptr<CDialogHost> mDialogHost;
    CEmitterPool mEmitters;
    std::unique_ptr<CGameSound> mSound;
    bool mWideScreen = false;
    int mGameSpeed = 0;
    bool mSpeedDownHeld = false;
    bool mSpeedUpHeld = false;
    bool mBoardDialogKeyHeld = false;
    // System cursor for the next update: -1 none, 0 arrow, 1 hand.
    int mPendingSystemCursor = 0;

    // Recording and playback.
    std::string mRecordingName;
    CRandomTape mRandoms;
    size_t mReplayPosition = 0;
    bool mReplayActive = true;
    bool mRecordedActive = true;
    CDigestTrail mTrail;
    std::optional<CDigestTrail> mExpectedTrail;
    std::optional<CStateDigest> mLastDigest;
    std::string mScratchFolder;
    PlaybackVerdict mVerdict = PlaybackVerdict::kNone;
    std::string mPlaybackReport;
    bool mPlaybackFinished = false;

    CGameTestHooks mHooks;
    std::unique_ptr<CInputScript> mInputScript;
    std::unique_ptr<std::ofstream> mDigestLog;
    // The board last named by the board trace.
    const void* mTracedBoard = nullptr;
    std::string mTracedBoardFile;
    // The hold update the game goes to next (past the end: no more holds).
    size_t mHoldIndex = 0;
    // Frames presented while held at the current hold update.
    int mHeldFrames = 0;
    static constexpr int kHeldFramesBeforeMarker = 3;
    // The wall-clock pause of each pass of the loop while a marked frame is held.
    static constexpr unsigned kHeldWaitMs = 5;
};

} // namespace Ruba

// The application object; set by the program entry right after making it and cleared after
// deleting it.
extern Ruba::CGameApp* gApp;
