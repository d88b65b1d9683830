// The game application's settings file and its shutdown.
#include "game/foundation/app/CGameApp.h"

#include "framework/app/AppWidgetManager.h"
#include "framework/fonts/ImageFont.h"
#include "framework/image/RubaImage.h"
#include "framework/particles/MP_Manager.h"
#include "framework/particles/ParticleGlobals.h"
#include "framework/util/SystemFolders.h"
#include "game/foundation/boards/CSwitchableBoard.h"
#include "game/foundation/catalogues/CImageCatalogue.h"
#include "game/foundation/dialogs/CDialogHost.h"
#include "game/foundation/globals/GameGlobals.h"
#include "game/foundation/profiles/CUserManager.h"
#include "game/foundation/settings/CDisplaySettings.h"
#include "game/foundation/texts/CGameTexts.h"

namespace Ruba {

namespace {

std::u16string SettingsPath() {
    const std::u16string folder = GetAppDataFolder();
    return folder.empty() ? std::u16string() : folder + u"settings.xml";
}

} // namespace

void CGameApp::ReadSettings() {
    const CDisplaySettings::Read read = mSettingsFile.Read(SettingsPath());
    mMusicVolume = read.musicVolume;
    mSfxVolume = read.sfxVolume;
    if (!read.fileRead)
        return;
    if (read.windowed)
        mWindowed = *read.windowed;
    if (read.muted)
        mMuteCount = *read.muted ? 1 : 0;
    // Updates are never paced by the display, whatever the file says.
    mWaitForVSync = false;
    EnableCustomCursors(read.customCursors);
}

void CGameApp::WriteSettings() {
    CDisplaySettings::Values values;
    values.windowed = mWindowed;
    values.musicVolume = mMusicVolume;
    values.sfxVolume = mSfxVolume;
    values.muted = mMuteCount > mAutomaticMuteCount;
    values.waitForVSync = IsVSyncUpdating();
    values.customCursors = AreCustomCursorsEnabled();
    mSettingsFile.Write(SettingsPath(), values);
    ShowSettingsNotices();
}

void CGameApp::ShowFileNotice(const std::u16string& text) {
    // Before the window exists a box cannot show; settings notices wait for it.
    ShowMessageBox(text, mTitle.empty() ? u"Ravenmoor" : mTitle);
}

void CGameApp::ShowSettingsNotices() {
    if (!GetWindow())
        return;
    for (const std::u16string& text : mSettingsFile.TakeNotices())
        ShowFileNotice(text);
}

void CGameApp::OnShutdown() {
    // 1. A running recording is complete before anything it could need goes.
    if (IsRecording())
        SaveRecording();
    if (mDigestLog)
        mDigestLog->flush();

    // 2. and 3. The dialogs, then the board.
    AppWidgetManager* widgets = GetWidgetManager();
    if (mDialogHost)
        for (int id = CDialogHost::kFirstGameDialog; id <= CDialogHost::kLastGameDialog; ++id)
            mDialogHost->RemoveDialog(id);
    if (mCurrentBoard && widgets) {
        if (WidgetContainer* board = mCurrentBoard->GetBoardWidget())
            widgets->RemoveWidget(board);
        mCurrentBoard.reset();
    }

    // 4. The profiles are saved (a playback's to its private copy) and go.
    if (mProfiles) {
        mProfiles->SaveProfiles("", false);
        mProfiles.reset();
    }

    // 5. The pointer's widget.
    if (mMouseWidget && widgets) {
        widgets->RemoveWidget(mMouseWidget.get());
        mMouseWidget.reset();
    }

    // 6. and 7. Images the game made and loaded.
    gProgressFrames.clear();
    gOwnedImages.clear();
    gCursorDownImages.clear();
    for (int kind = 0; kind < kCursorKindCount; ++kind)
        SetCursorImage(kind, nullptr);
    if (mImages)
        mImages->Clear();

    // 8. The screen fader and the keyframe animations.
    if (mFaderDestroy)
        mFaderDestroy();
    for (const std::function<void()>& step : mShutdownSteps)
        step();

    // 9. Texts, the default image and the fonts.
    mTexts.reset();
    mImages.reset();
    for (FontSlot slot : {kSimpleFont, kHintFont, kDigitsFont, kHudFont, kMainMenuFont, kDialogFont,
                          kHudHeaderFont, kLetterFont})
        mFonts[static_cast<size_t>(slot)].reset();
    mBoardFactory.SetPlaceholderFont(nullptr);

    // 10. The particle manager, with every emitter the pool pointed at.
    mEmitters.Clear();
    delete gParticleManager;
}

} // namespace Ruba
