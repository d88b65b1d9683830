// Construction, start-up, destruction and the small services of the game application.
#include "game/foundation/app/CGameApp.h"

#include <cmath>

#include "engine/resource/ZResource.h"
#include "engine/system/ZSystem.h"
#include "engine/window/ZWindow.h"
#include "framework/app/AppWidgetManager.h"
#include "framework/fonts/ImageFont.h"
#include "framework/image/RubaImage.h"
#include "framework/math/Random.h"
#include "framework/sound/SoundServices.h"
#include "framework/system/FrameworkGlobals.h"
#include "framework/util/Debug.h"
#include "framework/util/FileUtils.h"
#include "framework/util/StringUtils.h"
#include "framework/widgets/WidgetManager.h"
#include "game/foundation/app/CBasicDialogHost.h"
#include "game/foundation/app/CInputScript.h"
#include "game/foundation/app/CManagerDialogHost.h"
#include "game/foundation/boards/CScreenFader.h"
#include "game/foundation/boards/CSwitchableBoard.h"
#include "game/foundation/catalogues/CImageCatalogue.h"
#include "game/foundation/catalogues/CatalogueStartup.h"
#include "game/foundation/catalogues/CatalogueTables.h"
#include "game/foundation/catalogues/FrameSequences.h"
#include "game/foundation/globals/GameGlobals.h"
#include "game/foundation/profiles/CUserManager.h"
#include "game/foundation/settings/LogicalScreen.h"
#include "game/foundation/sound/CGameSound.h"
#include "game/foundation/texts/CGameTexts.h"
#include "game/foundation/tuning/GameSettings.h"
#include "game/foundation/ui/ProgressFrames.h"
#include "platform/system/Clock.h"
#include "platform/system/FileSystem.h"
#include "platform/window/Display.h"

Ruba::CGameApp* gApp = nullptr;

namespace Ruba {

namespace {

// Ties a font file to its slot, so the order of the table below decides only when a font is loaded
// and not where it is stored.
struct FontFile {
    CGameApp::FontSlot slot;
    const char* path;
};

// In the order the start-up loads them.
constexpr FontFile kFontFiles[] = {
    {CGameApp::kSimpleFont, "fonts/simplefont.txt"},
    {CGameApp::kHintFont, "fonts/hint_font.txt"},
    {CGameApp::kDigitsFont, "fonts/digits_font.txt"},
    {CGameApp::kHudFont, "fonts/hudfont.txt"},
    {CGameApp::kMainMenuFont, "fonts/mainmenufont.txt"},
    {CGameApp::kDialogFont, "fonts/dialog_font.txt"},
    {CGameApp::kLetterFont, "fonts/letterFont.txt"},
    {CGameApp::kHudHeaderFont, "fonts/hud_headerFont.txt"},
};

// Cursor names by kind; the start-up sets them in the order 0 to 9, 11, 10.
constexpr const char* kCursorNames[CGameApp::kCursorKindCount] = {
    "fish",           "hammer",   "hammer_2", "money",       "pointer", "pointer_2",
    "research_point", "revolver", "shovel",   "shovel_snow", "machete", "ax",
};
// Each kind must stand here exactly once, because LoadCursors visits only the kinds in this list.
constexpr int kCursorOrder[CGameApp::kCursorKindCount] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 10};

// The do-nothing role answers again once the application that answered it goes.
template <class Role> void Leave(Role& role) {
    // The address is compared first, so an object that has since been installed for the role in
    // place of this one stays installed.
    if (&Role::Get() == &role)
        Role::Install(nullptr);
}

} // namespace

CGameApp::CGameApp()
    : mTexts(std::make_unique<CGameTexts>()), mImages(std::make_unique<CImageCatalogue>()),
      mTrail(CDigestTrail(10)) {
    // Each role installed here has its Leave in the destructor; a role added without one would
    // keep pointing at the application after it is gone.
    CTextSource::Install(this);
    CImageSource::Install(this);
    CRandomSource::Install(this);
    CSoundPlayer::Install(this);
    CEmitterSource::Install(this);
    CProfileSource::Install(this);
    CScreenInfo::Install(this);
    CFontSource::Install(this);
    CDialogOpener::Install(this);
    CBoardSwitcher::Install(this);
    CGameSound::Services services;
    // The services are asked again at every call and not read once, because the managers do not
    // exist until Init has started the framework.
    services.sounds = [this] { return GetSoundManager(); };
    services.music = [this] { return GetMusicManager(); };
    services.deviceAvailable = [this] { return IsSoundDeviceAvailable(); };
    services.active = [this] { return IsActive(); };
    services.musicVolume = [this] { return GetMusicVolume(); };
    // The sound code draws through the recorded numbers as well, so its draws take their place in
    // a recording and come back in the same order on playback.
    services.randomInt = [this](int bound) { return RecordedRandomInt(bound); };
    mSound = std::make_unique<CGameSound>(std::move(services));

    SetAspectCorrection(true);
    mWaitForVSync = false;
    mTitle.clear();
    gProductName = u"Ravenmoor_settlement";

    const Platform::DisplayMode desktop = Platform::desktopDisplayMode();
    // The logical size follows from the desktop's size and is settled here, before Init creates
    // the window.
    const CLogicalScreen screen = ChooseLogicalScreen(desktop.width, desktop.height);
    SetScreenSize(screen.width, screen.height);
    mWideScreen = screen.wide;
    SetColorDepth(32);

    // The screen fader steps with the game updates while the window has the focus and goes
    // at shutdown.
    SetFaderHooks([] { CScreenFader::GetInstance()->Update(); }, [] { CScreenFader::DestroyInstance(); });
}

void CGameApp::UseLogicalScreen(const CLogicalScreen& screen) {
    // The size and the wide flag change together, so that mWideScreen always describes the size
    // that was set with it.
    SetScreenSize(screen.width, screen.height);
    mWideScreen = screen.wide;
}

// Takes the run down from the widgets to the data they use. The roles are given up last, so a
// board or dialog destroyed on the way can still reach the application through them. Steps whose
// object was never made or is already gone do nothing, which lets this follow a failed start as
// well as a full shutdown.
CGameApp::~CGameApp() {
    // What a run that never reached the shutdown (a failed start, a test) still holds goes
    // first, while the managers of the base still exist.
    if (mCurrentBoard) {
        // The tree must let go of the board's widget before the board is destroyed, or it would
        // keep a pointer to a dead widget.
        if (WidgetContainer* widget = mCurrentBoard->GetBoardWidget(); widget && GetWidgetManager())
            GetWidgetManager()->RemoveWidget(widget);
        mCurrentBoard.reset();
    }
    // The plain host's destructor takes its dialogs out of the root, so the host has to go while
    // the widget manager still exists.
    mDialogHost.reset();
    if (mMouseWidget && GetWidgetManager())
        GetWidgetManager()->RemoveWidget(mMouseWidget.get());
    mMouseWidget.reset();
    for (auto& font : mFonts)
        font.reset();
    mImages.reset();
    // The catalogue tables and the frame sequences borrow the catalogue's images and are filled
    // again by the next start: nothing of this run may reach another one in the same process.
    gFrameSequenceCache.clear();
    // Cleared after the catalogue has gone, so nothing may look up a table between the two steps.
    ClearCatalogueTables();
    mProfiles.reset();
    // Only drops the pointers and touches no emitter, so it does not matter here whether the
    // particle manager still exists.
    mEmitters.Clear();
    Leave<CTextSource>(*this);
    Leave<CImageSource>(*this);
    Leave<CRandomSource>(*this);
    Leave<CSoundPlayer>(*this);
    Leave<CEmitterSource>(*this);
    Leave<CProfileSource>(*this);
    Leave<CScreenInfo>(*this);
    Leave<CFontSource>(*this);
    Leave<CDialogOpener>(*this);
    Leave<CBoardSwitcher>(*this);
}

std::string CGameApp::ProgramFolder() {
    // A data folder set in the hooks replaces the base's program folder; an empty one means no
    // replacement.
    return mHooks.dataFolder.empty() ? RubaAppBase::ProgramFolder() : mHooks.dataFolder;
}

std::unique_ptr<AppWidgetManager> CGameApp::CreateWidgetManager() {
    // The maker may decline by returning null, and the base then creates its own manager, just as
    // when no maker is set.
    if (mWidgetManagerMaker)
        if (std::unique_ptr<AppWidgetManager> manager = mWidgetManagerMaker(this))
            return manager;
    return RubaAppBase::CreateWidgetManager();
}

std::unique_ptr<CDialogHost> CGameApp::CreateDialogHost() {
    // The full widget manager keeps the dialogs in its own table (modal layers); any other
    // root keeps them as plain children.
    if (auto* manager = dynamic_cast<WidgetManager*>(GetWidgetManager()))
        return std::make_unique<CManagerDialogHost>(manager, this);
    // Without a widget manager the cast above gives null and this host gets a null root, which it
    // checks before each use.
    return std::make_unique<CBasicDialogHost>(GetWidgetManager(), this);
}

// ---------------------------------------------------------------------------------------------
// Start-up

bool CGameApp::Init() {
    // 1. The framework: single instance, program folder, settings, window, managers.
    if (!RubaAppBase::Init())
        return false;
    ShowSettingsNotices();
    // Has to follow the framework's start, because the kind of host depends on the type of the
    // widget manager created there.
    mDialogHost = CreateDialogHost();

    // 2. The archive is searched before the loose files.
    if (FileExists("main.pak"))
        ZResource::addArchive("main.pak", 0, nullptr);

    // 3. to 6. Random generator, texts, default image, profiles.
    // On the virtual clock (a test run) the generator starts from its fixed seed instead: that
    // clock starts where the real one stood when the run switched to it, so the engine's time
    // here still holds the real time the process took to get this far, which a busy machine
    // stretches; a scripted run must draw the same numbers on any machine.
    SeedRandom(Platform::virtualClockEnabled() ? 0u : static_cast<unsigned>(ZSystem::getMilliseconds()));
    mTexts->Load();
    mImages->LoadDefaultImage();
    mProfiles = std::make_unique<CUserManager>();
    // Set before the profiles are loaded, so that a problem met during the loading can already be
    // shown to the player.
    mProfiles->SetProblemReporter([this](const std::u16string& text) { ShowFileNotice(text); });
    mProfiles->LoadProfiles("");

    // 7. The window title from the texts.
    mTitle = GetGameText(-1);
    // Without a window only the caption is skipped; mTitle keeps the text.
    if (ZWindow* window = GetWindow())
        Platform::setWindowText(window->getWindowHandle(), mTitle);

    // 8. to 12. Tuning, atlases, the round progress frames, sounds, cheat mode.
    ::LoadGameSettings();
    LoadAtlasCatalogue();
    LoadProgressFrames();
    LoadSoundCatalogue();
    mProfiles->UpdateCheatMode();

    // 13. to 16. Fonts and cursors.
    LoadFonts();
    // The images are set before the cursor mode, so the pointer's picture is in place when that
    // mode is chosen.
    LoadCursors();
    SetCursorMode(kPointerCursor);

    // 17. to 19. The start folder, the image groups and the preload lists.
    gStartFolder = ToWide(Platform::currentFolder());
    LoadImageGroupsAndPreloadLists();
    // Only a failed framework start makes Init return false. No result of a later step is checked
    // here, so missing game data does not stop the start at this point.
    return true;
}

void CGameApp::LoadFonts() {
    // Filling a slot destroys the font it held before, so a second call would invalidate font
    // pointers that others have kept.
    for (const FontFile& file : kFontFiles)
        mFonts[static_cast<size_t>(file.slot)] = std::make_unique<ImageFont>(this, file.path);
    // Comes after the loop because the simple font's slot is empty until then.
    mBoardFactory.SetPlaceholderFont(GetFont(kSimpleFont));
}

void CGameApp::LoadCursors() {
    // All normal pictures are set before the first pressed one is fetched. Kind 1 takes
    // images/cursors/hammer in this loop and images/cursors/hammer_down in the next.
    for (int kind : kCursorOrder) {
        const std::string name = std::string("images/cursors/") + kCursorNames[kind];
        SetCursorImage(kind, GetShownPicture(name));
    }
    for (int kind : kCursorOrder) {
        const std::string name = std::string("images/cursors/") + kCursorNames[kind] + "_down";
        gCursorDownImages[kind] = GetShownPicture(name);
    }
}

void CGameApp::RunMainLoop() {
    RubaAppBase::RunMainLoop();
}

// ---------------------------------------------------------------------------------------------
// Services

std::u16string CGameApp::GetGameText(int id) {
    return mTexts ? mTexts->GetText(id) : std::u16string();
}

bool CGameApp::HasGameText(int id) const {
    return mTexts && mTexts->HasText(id);
}

CUserProfile* CGameApp::GetActiveProfile() {
    // The profile manager exists only from its creation in Init until the destructor resets it;
    // outside that span the answer is no profile.
    return mProfiles ? mProfiles->GetActiveProfile() : nullptr;
}

bool CGameApp::HasNoProfiles() {
    // False also when there is no profile manager yet, so true really means that a manager exists
    // and its list is empty.
    return mProfiles && mProfiles->GetProfileCount() == 0;
}

void CGameApp::CreatePlaceholderProfile() {
    if (mProfiles)
        mProfiles->CreatePlaceholderProfile();
}

bool CGameApp::NeedsIntroduction() {
    CUserProfile* profile = GetActiveProfile();
    // No active profile counts as needing the introduction, and so does a profile without a result
    // for level 0. Once that result exists the answer turns false, whatever the other levels hold.
    return profile == nullptr || !profile->HasLevelResult(0);
}

CImageEntry CGameApp::GetImage(const std::string& name, bool unused1, bool fallback, bool unused2) {
    // Once the catalogue is gone the caller gets a default-built entry, so the result has to be
    // checked and not assumed to hold an image.
    return mImages ? mImages->GetImage(name, unused1, fallback, unused2) : CImageEntry();
}

ImageFont* CGameApp::GetGameFont(int slot) {
    // The slot comes in as a plain number, so it is checked before the cast: 0 to kFontSlotCount -
    // 1 are accepted and anything else gives null.
    if (slot < 0 || slot >= kFontSlotCount)
        return nullptr;
    return GetFont(static_cast<FontSlot>(slot));
}

RubaImage* CGameApp::GetDefaultImage() const {
    return mImages ? mImages->GetDefaultImage() : nullptr;
}

int CGameApp::GetWidth() {
    // The base is named explicitly, since an unqualified call would come back to this method and
    // never end.
    return RubaAppBase::GetWidth();
}

int CGameApp::GetHeight() {
    return RubaAppBase::GetHeight();
}

void CGameApp::NotifyProfileChanged() {
    // The change reaches only the board that is current now; without one it is dropped and not
    // kept for the next board.
    if (mCurrentBoard)
        mCurrentBoard->OnProfileChanged();
}

bool CGameApp::LoadProperties() {
    // Reports success without reading anything.
    return true;
}

// ---------------------------------------------------------------------------------------------
// Recorded random numbers

int CGameApp::RecordedRandomInt(int bound) {
    // During playback the number comes from the recording and the generator is not touched. When
    // the recording runs out, playback ends and this same call goes on to draw a live number, so
    // the caller gets a value either way.
    if (IsPlayingBack()) {
        float value = 0.0f;
        if (mRandoms.Next(value)) {
            // A value from a file: held inside what the caller can index with.
            if (!std::isfinite(value) || bound <= 0)
                return 0;
            // Cuts the fraction off and then holds the result from 0 to bound - 1: with a bound of
            // 5, 3.7 gives 3, 7.0 gives 4 and -2.0 gives 0. The comparisons stay in double, so a
            // huge value is caught before the cast to int, which could not represent it.
            const double truncated = std::trunc(static_cast<double>(value));
            if (truncated < 0.0)
                return 0;
            return truncated >= bound ? bound - 1 : static_cast<int>(truncated);
        }
        EndPlayback("the recording has no more random numbers");
    }
    // The value is drawn whatever the bound, so a bad bound does not shift later numbers.
    const int drawn = RandomBelow(bound > 0 ? bound : 1);
    // A bound of 0 or less draws from a range of one and returns 0.
    const int value = bound > 0 ? drawn : 0;
    // What is noted is the value returned, not the raw draw, so a playback repeats what the caller
    // saw. It is kept as a float, which is exact for whole numbers up to 16,777,216.
    mRandoms.Note(static_cast<float>(value), IsRecording());
    return value;
}

float CGameApp::RecordedRandomFloat(float bound) {
    if (IsPlayingBack()) {
        float value = 0.0f;
        if (mRandoms.Next(value)) {
            if (!std::isfinite(value))
                return 0.0f;
            // A negative bound puts the range below zero: with -2 the limits are -2 and 0, so a
            // recorded 1.5 gives 0 and -3 gives -2. Unlike in the integer version, the bound
            // itself is an allowed result.
            const float low = bound < 0.0f ? bound : 0.0f;
            const float high = bound < 0.0f ? 0.0f : bound;
            return value < low ? low : (value > high ? high : value);
        }
        EndPlayback("the recording has no more random numbers");
    }
    // The bound goes to the generator as it is, with its sign, which is why the playback branch
    // has to allow for negative ranges too.
    const float value = RandomFloat(bound);
    mRandoms.Note(value, IsRecording());
    return value;
}

// ---------------------------------------------------------------------------------------------
// Emitters

MP_Emitter* CGameApp::AcquireEmitter(const std::string& name) {
    return mEmitters.Acquire(name);
}

void CGameApp::ReleaseEmitter(MP_Emitter* emitter) {
    mEmitters.Release(emitter);
}

void CGameApp::ReleaseEmitters() {
    mEmitters.ReleaseAll();
}

// ---------------------------------------------------------------------------------------------
// Sound and music

int CGameApp::PlaySoundByName(const std::string& name, bool looped, int volume, int maxInstances) {
    // Both overloads end in the same call; the null says there is nowhere to write the chosen
    // name. The sound object is made in the constructor and outlives the destructor's body, so
    // this group of methods uses it without a null check.
    return mSound->PlaySoundByName(name, looped, volume, maxInstances, nullptr);
}
int CGameApp::PlaySoundByName(const std::string& name, bool looped, int volume, int maxInstances,
                              std::string* chosenName) {
    return mSound->PlaySoundByName(name, looped, volume, maxInstances, chosenName);
}
int CGameApp::CountPlayingInstances(const std::string& name) {
    return mSound->CountPlayingInstances(name);
}
void CGameApp::ReleaseIdleChannels() {
    mSound->ReleaseIdleChannels();
}
void CGameApp::SetChannelVolume(int channel, int volume) {
    mSound->SetChannelVolume(channel, volume);
}
bool CGameApp::IsChannelPlaying(int channel) {
    return mSound->IsChannelPlaying(channel);
}
void CGameApp::StopChannel(int channel) {
    mSound->StopChannel(channel);
}
std::string CGameApp::GetChannelSoundName(int channel) {
    return mSound->GetChannelSoundName(channel);
}
void CGameApp::RestartChannel(int channel) {
    mSound->RestartChannel(channel);
}
void CGameApp::SetSoundVolumeByName(const std::string& name, int volume) {
    mSound->SetSoundVolumeByName(name, volume);
}
bool CGameApp::IsSoundPlayingByName(const std::string& name, int* channel) {
    return mSound->IsSoundPlayingByName(name, channel);
}
int CGameApp::PlayMusic(const std::string& file, bool looped) {
    return mSound->PlayMusic(file, looped);
}
bool CGameApp::IsMusicStreamPlaying(int stream) const {
    return mSound->IsMusicStreamPlaying(stream);
}
const std::string& CGameApp::GetCurrentMusicName() const {
    return mSound->GetCurrentMusicName();
}
int CGameApp::GetCurrentMusicStream() const {
    return mSound->GetCurrentMusicStream();
}

// ---------------------------------------------------------------------------------------------
// Dialogs

void CGameApp::OpenDialog(CDialogRequest request, const std::string& background, int yOffset) {
    // The Show methods below all end here. They fill in the id and their own arguments, and this
    // method adds the picture, the profiles and the rectangle before the factory builds the
    // dialog.
    RubaImage* image = GetShownPicture(background);
    // Without a picture the dialog still opens, but with a size of 0 by 0.
    const int width = image != nullptr ? image->GetWidth() : 0;
    const int height = image != nullptr ? image->GetHeight() : 0;
    request.background = image;
    request.profiles = mProfiles.get();
    // Centred across the screen's width, but vertically around the fixed height 384 plus the
    // offset. With a width of 1024, a picture of 400 by 300 and an offset of -30, x is 512 - 200 =
    // 312 and y is 384 - 150 - 30 = 204. The halves are kept until the cast, so a picture 401 wide
    // gives 311.5 and then 311.
    request.placement = IntRect(static_cast<int>(GetWidth() * 0.5 - width * 0.5),
                                static_cast<int>(384.0 - height * 0.5 + yOffset), width, height);
    std::unique_ptr<WidgetContainer> dialog = mDialogFactory.Make(request);
    // The caller is not told that nothing opened; the trace is the only sign.
    if (dialog == nullptr) {
        DebugTrace("Dialog %i is not available", request.id);
        return;
    }
    // The host takes over the ownership with release, and a dialog already open under this id is
    // replaced in the plain host. Without a host the unique_ptr still owns the new dialog and
    // deletes it on return.
    if (mDialogHost)
        mDialogHost->AddDialog(request.id, dialog.release());
}

void CGameApp::ShowLevelWinDialog(int levelId, int stars, float showDelay) {
    CDialogRequest request;
    request.id = kDialogLevelWin;
    request.levelId = levelId;
    request.stars = stars;
    request.showDelay = showDelay;
    OpenDialog(std::move(request), "images/statistic/statistics", 0);
}

void CGameApp::ShowOptionsDialog(bool fromTown, bool townChoice) {
    CDialogRequest request;
    request.id = kDialogOptions;
    request.fromTown = fromTown;
    request.townChoice = townChoice;
    // The town map wins when both flags are set, so the third picture needs townChoice without
    // fromTown. The dialog still receives both flags through the request.
    const char* background = fromTown     ? "images/options_dialog/options_menu_2"
                             : townChoice ? "images/options_dialog/options_menu_3"
                                          : "images/options_dialog/options_menu";
    OpenDialog(std::move(request), background, 0);
}

void CGameApp::ShowUserManagerDialog() {
    CDialogRequest request;
    request.id = kDialogUserManager;
    OpenDialog(std::move(request), "images/user_manager/change_player", 0);
}

void CGameApp::ShowCreateUserDialog(int mode) {
    CDialogRequest request;
    request.id = kDialogCreateUser;
    request.mode = mode;
    // The negative offset lifts the dialog 30 units above the centre line that the other dialogs
    // with offset 0 use.
    OpenDialog(std::move(request), "images/select_persons/back_02", -30);
}

void CGameApp::ShowDeleteUserDialog(const std::u16string& profileName) {
    CDialogRequest request;
    request.id = kDialogDeleteUser;
    // The name travels inside the request, which is moved into OpenDialog, so the local request
    // must not be read after the call.
    request.profileName = profileName;
    OpenDialog(std::move(request), "images/user_manager/delete_player", 0);
}

void CGameApp::ShowSelectDifficultyDialog(const std::u16string& profileName) {
    CDialogRequest request;
    request.id = kDialogSelectDifficulty;
    request.profileName = profileName;
    OpenDialog(std::move(request), "images/user_manager/select_difficulty", -30);
}

} // namespace Ruba
