// The application services around the main loop: screen modes, volumes and muting, the
// settings and default properties, the pointer, the clipboard, screenshots, message boxes and
// the two debug overlays.
#include "framework/app/RubaAppBase.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "engine/input/ZInput.h"
#include "engine/system/ZSystem.h"
#include "engine/window/ZWindow.h"
#include "framework/app/AppFontLink.h"
#include "framework/app/AppWidgetManager.h"
#include "framework/data/RubaProperties.h"
#include "framework/data/RubaPropertiesParser.h"
#include "framework/data/RubaPropertiesWriter.h"
#include "framework/graphics/Graphics.h"
#include "framework/sound/GlobalVolumes.h"
#include "framework/sound/SoundServices.h"
#include "framework/system/FrameworkGlobals.h"
#include "framework/util/Clipboard.h"
#include "framework/util/Debug.h"
#include "framework/util/FileUtils.h"
#include "framework/util/StringUtils.h"
#include "framework/util/SystemFolders.h"
#include "platform/window/Pointer.h"
#include "platform/window/WindowConstants.h"

namespace Ruba {

namespace {

// ReadSettings() and WriteSettings() share these names. A changed name would no longer find the
// value in settings files already saved.
constexpr const char16_t* kIsWindowedKey = u"IsWindowed";
constexpr const char16_t* kMusicVolumeKey = u"MusicVolume";
constexpr const char16_t* kSfxVolumeKey = u"SfxVolume";
constexpr const char16_t* kMutedKey = u"Muted";
constexpr const char16_t* kWaitForVSyncKey = u"WaitForVSync";

// Reads one settings file into a store of its own and copies it over the settings only when it
// was read whole: a malformed or truncated file changes nothing.
void MergeSettingsFile(RubaProperties& settings, const std::u16string& path) {
    // A missing file is a normal case and leaves no trace message, unlike a malformed one.
    if (!FileExistsWide(path))
        return;
    RubaProperties read;
    RubaPropertiesParser parser(&read);
    if (!parser.ParsePropertiesFile(path)) {
        DebugTrace("Settings: \"%s\" is malformed and was ignored", ToNarrow(path).c_str());
        return;
    }
    // Only names present in the file are overwritten; others keep their value. When two files are
    // merged one after the other, the later one therefore wins.
    for (const auto& [name, value] : read.Booleans())
        settings.SetBoolean(name, value);
    for (const auto& [name, value] : read.Integers())
        settings.SetInteger(name, value);
    for (const auto& [name, value] : read.Doubles())
        settings.SetDouble(name, value);
    for (const auto& [name, value] : read.Strings())
        settings.SetString(name, value);
    for (const auto& [name, value] : read.StringVectors())
        settings.SetStringVector(name, value);
}

// A volume from a settings file, held to 0..100.
int SettingsVolume(const RubaProperties& settings, const char16_t* key, int current) {
    // Without the key the current volume stays as it is, and it is not clamped.
    if (!settings.HasInteger(key))
        return current;
    const int value = settings.GetIntegerOr(key, current);
    // A stored 150 becomes 100 and a stored -5 becomes 0; either is traced, because the held value
    // differs from the one read.
    const int held = std::clamp(value, 0, 100);
    if (held != value)
        DebugTrace("Settings: %s %d is out of range, using %d", ToNarrow(key).c_str(), value, held);
    return held;
}

// The change flag is needed because null has two meanings: with change true it is a shape to set
// (modes 11 and 12, no cursor in Win32 terms), with change false the current shape must be left
// alone.
Platform::CursorHandle SystemCursorForMode(int mode, Platform::CursorHandle hand, bool& change) {
    change = true;
    switch (mode) {
    case 0:
        return Platform::loadSystemCursor(Platform::kIdcArrow);
    case 1:
        return Platform::loadSystemCursor(Platform::kIdcHand);
    case 2:
        // The caller's own hand cursor, whereas mode 1 loads the system's.
        return hand;
    case 3:
        return Platform::loadSystemCursor(Platform::kIdcIBeam);
    case 4:
        return Platform::loadSystemCursor(Platform::kIdcNo);
    case 5:
        return Platform::loadSystemCursor(Platform::kIdcSizeAll);
    case 6:
        return Platform::loadSystemCursor(Platform::kIdcSizeNesw);
    case 7:
        return Platform::loadSystemCursor(Platform::kIdcSizeNs);
    case 8:
        return Platform::loadSystemCursor(Platform::kIdcSizeNwse);
    case 9:
        return Platform::loadSystemCursor(Platform::kIdcSizeWe);
    case 10:
        return Platform::loadSystemCursor(Platform::kIdcWait);
    case 11:
    case 12:
        return nullptr;
    default:
        change = false; // modes that exist for custom images only
        return nullptr;
    }
}

// Folder callback: user points to an int that ends up one above the highest number seen. With
// image0.png and image7.png it becomes 8, so gaps are not filled again.
bool ScreenshotNumberOf(const char* name, bool isFolder, void* user) {
    int number = 0;
    if (!isFolder && std::sscanf(name, "image%d.png", &number) == 1)
        *static_cast<int*>(user) = std::max(*static_cast<int*>(user), number + 1);
    return true;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Screen modes

void RubaAppBase::SetWindowed(bool windowed) {
    // toggleFullScreen() takes true for full screen, hence the negation. mWindowed follows only if
    // the switch succeeded, so it keeps matching the window after a failure.
    if (windowed == mWindowed || !mWindow)
        return;
    if (mWindow->toggleFullScreen(!windowed))
        mWindowed = windowed;
}

bool RubaAppBase::ToggleFullscreen() {
    if (!mWindow)
        return false;
    // mWindowed is passed without negation on purpose: a windowed application asks for full
    // screen, and a full-screen one for a window.
    const bool switched = mWindow->toggleFullScreen(mWindowed);
    if (switched)
        mWindowed = !mWindowed;
    return switched;
}

// Differs from SetWindowed() in one case: a request for full screen goes to the window even if
// mWindowed is already false. Only a repeated request for windowed mode is dropped.
void RubaAppBase::SetScreenMode(bool windowed) {
    if ((windowed && mWindowed) || !mWindow)
        return;
    if (mWindow->toggleFullScreen(!windowed))
        mWindowed = windowed;
}

void RubaAppBase::ToggleScreenMode() {
    SetScreenMode(!mWindowed);
}

// The two numbers are ignored; the mode alone is switched.
void RubaAppBase::SwitchScreenMode(bool windowed, int, int) {
    SetScreenMode(windowed);
}

// ---------------------------------------------------------------------------------------------
// Volumes

void RubaAppBase::SetMusicVolume(int volume) {
    // The wanted volume is kept even when muted or when there is no music manager yet. Unmute()
    // can thus bring it back, and WriteSettings() saves it instead of the 0 that is sent out while
    // muted.
    mMusicVolume = volume;
    if (!mMusicManager)
        return;
    // The flag is up only while the global setter runs. The leading :: in that call matters:
    // without it the name would mean this member, which would call itself without end.
    mApplyingVolumes = true;
    ::SetMusicVolume(mMuteCount > 0 ? 0 : volume);
    mApplyingVolumes = false;
}

// Works like SetMusicVolume(), but depends on the sound manager.
void RubaAppBase::SetSfxVolume(int volume) {
    mSfxVolume = volume;
    if (!mSoundManager)
        return;
    mApplyingVolumes = true;
    ::SetSfxVolume(mMuteCount > 0 ? 0 : volume);
    mApplyingVolumes = false;
}

// Sends the stored volumes out again. Needed after anything that changes the mute count, since the
// setters choose between 0 and the stored value when they are called.
void RubaAppBase::ApplyVolumes() {
    SetMusicVolume(mMusicVolume);
    SetSfxVolume(mSfxVolume);
}

// Mutes are counted, so sound returns only after as many Unmute() calls. Automatic mutes are
// counted in both counters, which lets WriteSettings() tell them from the others.
void RubaAppBase::Mute(bool automatic) {
    ++mMuteCount;
    if (automatic)
        ++mAutomaticMuteCount;
    ApplyVolumes();
}

void RubaAppBase::Unmute(bool automatic) {
    // An Unmute() too many leaves the counters at 0. The argument must match that of the Mute() it
    // ends: Mute(true) followed by Unmute(false) leaves the counts at 0 and 1, and a later
    // Mute(false) would then give 1 - 1 = 0 and be saved as not muted.
    if (mMuteCount > 0) {
        --mMuteCount;
        if (automatic && mAutomaticMuteCount > 0)
            --mAutomaticMuteCount;
    }
    ApplyVolumes();
}

bool RubaAppBase::IsSoundDeviceAvailable() {
    return ::IsSoundDeviceAvailable();
}

// ---------------------------------------------------------------------------------------------
// Settings and properties

std::u16string RubaAppBase::SettingsFilePath() {
    // The name is appended with no separator, so the folder text must already end with one.
    return GetAppDataFolder() + u"settings.xml";
}

// Writes the whole store, not just the last change. The callers here check that
// mSettingsProperties exists before they call.
bool RubaAppBase::SaveSettingsFile() {
    RubaPropertiesWriter writer(mSettingsProperties.get());
    if (writer.WritePropertiesFile(SettingsFilePath()))
        return true;
    DebugTrace("Settings: could not write \"%s\"", ToNarrow(SettingsFilePath()).c_str());
    return false;
}

void RubaAppBase::ReadSettings() {
    if (!mSettingsProperties)
        mSettingsProperties = std::make_unique<RubaProperties>();
    // The order counts: the file in the application data folder is merged second and overrides the
    // same names from the first.
    MergeSettingsFile(*mSettingsProperties, gSettingsPropertiesPath);
    MergeSettingsFile(*mSettingsProperties, SettingsFilePath());

    const RubaProperties& settings = *mSettingsProperties;
    // From here on only members are filled in. The window is not switched and no volume is sent
    // out; that takes a later call such as ApplyVolumes().
    if (settings.HasBoolean(kIsWindowedKey))
        mWindowed = settings.GetBooleanOr(kIsWindowedKey, mWindowed);
    mMusicVolume = SettingsVolume(settings, kMusicVolumeKey, mMusicVolume);
    mSfxVolume = SettingsVolume(settings, kSfxVolumeKey, mSfxVolume);
    // The saved flag replaces the whole count with 1 or 0, so a single Unmute() is enough after a
    // start in the muted state.
    if (settings.HasBoolean(kMutedKey))
        mMuteCount = settings.GetBooleanOr(kMutedKey, false) ? 1 : 0;
    if (settings.HasBoolean(kWaitForVSyncKey))
        mWaitForVSync = settings.GetBooleanOr(kWaitForVSyncKey, true);
}

// Copies the members over the store before saving. Other names in the store, such as those set
// through WriteStringSetting(), are written along with them.
void RubaAppBase::WriteSettings() {
    if (!mSettingsProperties)
        return;
    RubaProperties& settings = *mSettingsProperties;
    settings.SetBoolean(kIsWindowedKey, mWindowed);
    settings.SetInteger(kMusicVolumeKey, mMusicVolume);
    settings.SetInteger(kSfxVolumeKey, mSfxVolume);
    // Only mutes that are not automatic are saved. One of each gives 2 - 1 = 1, saved as muted; an
    // automatic one alone gives 1 - 1 = 0, saved as not muted.
    settings.SetBoolean(kMutedKey, mMuteCount - mAutomaticMuteCount > 0);
    settings.SetBoolean(kWaitForVSyncKey, IsVSyncUpdating());
    SaveSettingsFile();
}

// Parses straight into the default properties, without the separate store that MergeSettingsFile()
// uses. Failure is reported only through the return value.
bool RubaAppBase::LoadProperties() {
    if (!mDefaultProperties)
        mDefaultProperties = std::make_unique<RubaProperties>();
    RubaPropertiesParser parser(mDefaultProperties.get());
    return parser.ParsePropertiesFile(gDefaultPropertiesPath);
}

// An empty list counts as not found. The output is written only on success, so a default placed
// there beforehand survives a false result.
bool RubaAppBase::ReadStringVectorSetting(const std::u16string& name, std::vector<std::u16string>* out) {
    if (!mSettingsProperties || out == nullptr || !mSettingsProperties->HasStringVector(name))
        return false;
    std::vector<std::u16string> list = mSettingsProperties->GetStringVector(name);
    if (list.empty())
        return false;
    *out = std::move(list);
    return true;
}

// Leaves the output alone when it returns false. Unlike an empty list, an empty string counts as
// found.
bool RubaAppBase::ReadStringSetting(const std::u16string& name, std::u16string* out) {
    if (!mSettingsProperties || out == nullptr || !mSettingsProperties->HasString(name))
        return false;
    *out = mSettingsProperties->GetString(name);
    return true;
}

// Same contract as ReadStringSetting(): 0 is a valid stored value, so test the return value and
// not the number.
bool RubaAppBase::ReadIntegerSetting(const std::u16string& name, int* out) {
    if (!mSettingsProperties || out == nullptr || !mSettingsProperties->HasInteger(name))
        return false;
    *out = mSettingsProperties->GetInteger(name);
    return true;
}

bool RubaAppBase::ReadBooleanSetting(const std::u16string& name, bool* out) {
    if (!mSettingsProperties || out == nullptr || !mSettingsProperties->HasBoolean(name))
        return false;
    *out = mSettingsProperties->GetBoolean(name);
    return true;
}

// True means the value is in the store, not that it reached the disk: the result of saving is not
// passed on. To set several values, pass save only with the last one, as each save writes the
// whole file.
bool RubaAppBase::WriteStringSetting(const std::u16string& name, const std::u16string& value, bool save) {
    if (!mSettingsProperties)
        return false;
    mSettingsProperties->SetString(name, value);
    if (save)
        SaveSettingsFile();
    return true;
}

bool RubaAppBase::WriteIntegerSetting(const std::u16string& name, int value, bool save) {
    if (!mSettingsProperties)
        return false;
    mSettingsProperties->SetInteger(name, value);
    if (save)
        SaveSettingsFile();
    return true;
}

bool RubaAppBase::WriteBooleanSetting(const std::u16string& name, bool value, bool save) {
    if (!mSettingsProperties)
        return false;
    mSettingsProperties->SetBoolean(name, value);
    if (save)
        SaveSettingsFile();
    return true;
}

// ---------------------------------------------------------------------------------------------
// Pointer

void RubaAppBase::SetCursorMode(int mode) {
    // The unsigned cast turns negative modes into huge numbers, so one comparison rejects both
    // ends. A mode out of range keeps the current one, and the rest of the method still applies it
    // again.
    if (static_cast<unsigned>(mode) < static_cast<unsigned>(kCursorModeCount))
        mCursorMode = mode;
    // The array is indexed without a further check, so mCursorMode must always hold a valid mode.
    RubaImage* image = mCursorImages[static_cast<size_t>(mCursorMode)];
    if (mCustomCursorsEnabled && image != nullptr) {
        // The game draws the image while the pointer is over the game area.
        bool inside = false;
        if (mWindow) {
            const Platform::WindowHandle handle = mWindow->getWindowHandle();
            // The corners of the game area are converted to screen coordinates, which is what the
            // pointer position uses. The right and bottom edges are excluded: an 800x600 area at
            // (100, 50) covers x 100 to 899 and y 50 to 649. If a call fails, the pointer counts
            // as outside.
            Platform::Point topLeft{0, 0};
            Platform::Point bottomRight{mWidth, mHeight};
            Platform::Point pointer;
            if (Platform::clientToScreen(handle, topLeft) && Platform::clientToScreen(handle, bottomRight) &&
                Platform::getCursorPos(pointer))
                inside = pointer.x >= topLeft.x && pointer.x < bottomRight.x && pointer.y >= topLeft.y &&
                         pointer.y < bottomRight.y;
        }
        if (inside) {
            ZInput::hidePointer();
        } else {
            // Outside the game area the image is not drawn, so the system arrow has to be visible
            // there.
            Platform::setCursor(Platform::loadSystemCursor(Platform::kIdcArrow));
            ZInput::showPointer();
        }
        return;
    }
    // An earlier custom image may have left the system pointer hidden, so it is shown again before
    // a shape is chosen.
    ZInput::showPointer();
    bool change = false;
    Platform::CursorHandle shape = SystemCursorForMode(mCursorMode, mHandCursor, change);
    if (change)
        Platform::setCursor(shape);
}

// Null means either a mode out of range or a mode with no image set.
RubaImage* RubaAppBase::GetCursorImage(int mode) {
    if (static_cast<unsigned>(mode) >= static_cast<unsigned>(kCursorModeCount))
        return nullptr;
    return mCursorImages[static_cast<size_t>(mode)];
}

// Only stores the pointer: the cursor on the screen changes at the next SetCursorMode(). Null
// removes the image, and the mode falls back to its system shape.
void RubaAppBase::SetCursorImage(int mode, RubaImage* image) {
    if (static_cast<unsigned>(mode) < static_cast<unsigned>(kCursorModeCount))
        mCursorImages[static_cast<size_t>(mode)] = image;
}

void RubaAppBase::EnableCustomCursors(bool enabled) {
    mCustomCursorsEnabled = enabled;
    // Applies the current mode again so that the switch shows at once.
    SetCursorMode(mCursorMode);
}

// ---------------------------------------------------------------------------------------------
// Clipboard, screenshots and message boxes

void RubaAppBase::SetClipboardText(const std::u16string& text) {
    ClipboardSetText(text, mWindow ? mWindow->getWindowHandle() : nullptr);
}

std::u16string RubaAppBase::GetClipboardText() {
    return ClipboardGetText(mWindow ? mWindow->getWindowHandle() : nullptr);
}

int RubaAppBase::NextScreenshotNumber(const std::string& folder) {
    // Stays 0 if the folder has no matching file, so the first screenshot is image0.png.
    int next = 0;
    ZSystem::enumerateFolder(folder.c_str(), &ScreenshotNumberOf, &next);
    return next;
}

void RubaAppBase::TakeScreenshot() {
    const std::string userFolder = ToNarrow(GetAppDataFolder());
    const std::string folder = FormatString("%s_screenshots", userFolder.c_str());
    // The number may be looked up before the folder is created: a folder that does not exist yet
    // has no entries, which gives 0.
    const int number = NextScreenshotNumber(folder);
    CreateFolderTreeA(folder);
    if (mWindow) {
        const std::string path = folder + FormatString("\\image%d.png", number);
        mWindow->saveBackBuffer(path.c_str(), 3, 0, 0);
    }
}

// Unlike TakeScreenshot(), this does not create the folder; the caller has to provide it.
void RubaAppBase::SaveScreenshotTo(const std::string& folder) {
    const int number = NextScreenshotNumber(folder);
    if (mWindow) {
        const std::string path = folder + FormatString("/image%i.png", number);
        mWindow->saveBackBuffer(path.c_str(), 3, 0, 0);
    }
}

void RubaAppBase::BeforeMessageBox() {
    if (mWindow)
        mWindow->suspendFullScreen();
}

void RubaAppBase::AfterMessageBox() {}

void RubaAppBase::ShowMessageBox(const std::u16string& text, const std::u16string& caption) {
    // Without a window the message is dropped, with no trace of it.
    if (!mWindow)
        return;
    // Full screen must be suspended before the box opens, so this call has to stay ahead of
    // showWarning().
    BeforeMessageBox();
    ZSystem::showWarning(ToNarrow(caption).c_str(), ToNarrow(text).c_str());
    AfterMessageBox();
}

// ---------------------------------------------------------------------------------------------
// Debug overlays

std::u16string RubaAppBase::FpsOverlayText() {
    const int x = mWidgetManager ? mWidgetManager->GetLastPointerX() : 0;
    const int y = mWidgetManager ? mWidgetManager->GetLastPointerY() : 0;
    // Four counters and the pointer position make five lines. DrawFpsOverlay() sizes its box for
    // exactly five, so a line added here needs the 5 changed there.
    return ToWide(gDrawFps.GetText() + "\n" + gDirtyFps.GetText() + "\n" + gUpdateFps.GetText() + "\n" +
                  gUpdateFFps.GetText() + "\n" + FormatString("%i %i", x, y));
}

std::vector<std::u16string> RubaAppBase::DebugInfoLines() {
    std::vector<std::u16string> lines;
    const std::time_t now = std::time(nullptr);
    std::string timeText;
    // ctime() may return null, in which case the time stays empty, and otherwise ends its text
    // with a newline that would break the panel's line.
    if (const char* text = std::ctime(&now))
        timeText = text;
    if (!timeText.empty() && timeText.back() == '\n')
        timeText.pop_back();
    // The ^RRGGBB^ marks are colour codes, which take effect because DrawDebugInfo() turns them on
    // before writing.
    lines.push_back(ToWide(FormatString("^FFFFFF^Game Version: %s, Current Time: %s",
                                        ToNarrow(mVersion).c_str(), timeText.c_str())));
    const char* renderer = mRendererType == 3   ? "DX9"
                           : mRendererType == 0 ? "DX8"
                           : mRendererType == 1 ? "OpenGL"
                                                : "";
    lines.push_back(ToWide(FormatString("^FFFF00^%s %s", mWindowed ? "Windowed" : "Fullscreen", renderer)));
    // Without a window the figures below are shown as 0, so the panel keeps its number of lines.
    ZWindow* window = mWindow.get();
    const int gameWidth = window ? window->getGameWidth() : 0;
    const int gameHeight = window ? window->getGameHeight() : 0;
    const int depth = window ? window->getColorDepth() : 0;
    const int desktopWidth = window ? window->getDesktopWidth() : 0;
    const int desktopHeight = window ? window->getDesktopHeight() : 0;
    const int frequency = window ? window->getDisplayFrequency() : 0;
    lines.push_back(ToWide(FormatString("^FFFF00^BackBuffer: %dx%dx%d  DisplayMode: %dx%d @ %dHz", gameWidth,
                                        gameHeight, depth, desktopWidth, desktopHeight, frequency)));
    // One byte more than the size passed on, and zeroed, so the text stays terminated even if all
    // 256 bytes are filled.
    char adapter[257] = {};
    if (window)
        window->getAdapterName(adapter, 256);
    lines.push_back(ToWide(FormatString("^FF8000^%s", adapter)));
    lines.push_back(ToWide(FormatString("^FF00FF^%s", ZSystem::getOSDescription())));
    const int videoMemory = window ? window->getVideoMemory() : 0;
    const int available = window ? window->getAvailableTextureMemory() : 0;
    // The used amount is derived: 4096 in total with 1024 available shows 3072 as used.
    lines.push_back(ToWide(FormatString("^00FF80^Video Memory: [%d Kb] Used / [%d Kb] Availiable",
                                        videoMemory - available, videoMemory)));
    return lines;
}

void RubaAppBase::DrawFpsOverlay() {
    // The tools exist only after CreateDebugTools() has run, so the flag alone is not enough to
    // draw.
    if (!mFpsOverlayShown || !mDebugGraphics || mDebugFont == nullptr)
        return;
    const int lineHeight = AppFontLink::LineHeight(mDebugFont);
    // The width comes from one counter's text plus three spaces of room, not from the widest line.
    // The box sits in the bottom right corner: with a height of 600 and lines of 12, it starts at
    // y 540.
    const int width = AppFontLink::StringWidth(mDebugFont, ToWide(gUpdateFFps.GetText() + "   "));
    const IntRect box(mWidth - width, mHeight - 5 * lineHeight, width, 5 * lineHeight);
    Graphics& graphics = *mDebugGraphics;
    // The opaque background covers the scene so that the white text stays readable.
    graphics.SetColor(Color(0, 0, 0, 255));
    graphics.FillRectR(box);
    graphics.SetColor(Color(255, 255, 255, 255));
    AppFontLink::WriteWordWrapped(graphics, box, FpsOverlayText());
}

void RubaAppBase::DrawDebugInfo() {
    if ((mDebugInfoMode != 1 && mDebugInfoMode != 2) || !mDebugGraphics || mDebugFont == nullptr)
        return;
    const std::vector<std::u16string> lines = DebugInfoLines();
    const int lineHeight = AppFontLink::LineHeight(mDebugFont);
    int width = 0;
    // The panel is as wide as its longest line, so it must be measured before the background is
    // filled.
    for (const std::u16string& line : lines)
        width = std::max(width, AppFontLink::StringWidth(mDebugFont, line));
    const int height = lineHeight * static_cast<int>(lines.size());
    // Mode 1 puts the panel at the bottom and mode 2 at the top. Six lines of 12 are 72 high, so
    // with a height of 600 mode 1 starts at y 528.
    const IntRect panel(0, mDebugInfoMode == 1 ? mHeight - height : 0, width, height);
    Graphics& graphics = *mDebugGraphics;
    graphics.SetColor(Color(0, 0, 0, 128));
    graphics.FillRectR(panel);
    graphics.SetColor(Color(255, 255, 255, 255));
    // Must come before the lines are written, or their ^RRGGBB^ marks would not be taken as
    // colours.
    graphics.SetColorCodes(true);
    for (size_t i = 0; i < lines.size(); ++i)
        AppFontLink::WriteLine(graphics, panel.x, panel.y + static_cast<int>(i) * lineHeight, lines[i]);
}

} // namespace Ruba
