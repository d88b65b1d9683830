// The game application's work in every fixed update and every frame: replayed and scripted
// input, the pointer, deferred profile saves, particles and the fader, the developer keys,
// and the overlay of the developer game speed.
#include "game/foundation/app/CGameApp.h"

#include "engine/input/ZInput.h"
#include "engine/window/ZWindow.h"
#include "framework/app/AppWidgetManager.h"
#include "framework/fonts/ImageFont.h"
#include "framework/graphics/Graphics.h"
#include "framework/math/Color.h"
#include "framework/particles/MP_Manager.h"
#include "framework/particles/ParticleGlobals.h"
#include "framework/util/StringUtils.h"
#include "game/foundation/app/CInputScript.h"
#include "game/foundation/boards/CSwitchableBoard.h"
#include "game/foundation/dialogs/CDialogHost.h"
#include "game/foundation/globals/GameGlobals.h"
#include "game/foundation/profiles/CUserManager.h"
#include "game/foundation/recording/CInputRecordEvent.h"
#include "game/foundation/tuning/GameSettings.h"
#include "platform/system/Clock.h"
#include "platform/system/FileChooser.h"
#include "platform/system/FileSystem.h"

namespace Ruba {

namespace {

// Virtual keys of the developer keys.
constexpr int kVirtualKeyF5 = 0x74;
constexpr int kVirtualKeyPadPlus = 0x6B;
constexpr int kVirtualKeyPadMinus = 0x6D;
constexpr double kMaxTimeDebtMs = 200.0;

bool IsKeyHeld(int virtualKey) {
    return ZInput::isKeyDown(ZInput::getKeyFromVirtualKey(virtualKey));
}

} // namespace

void CGameApp::UpdateTick() {
    // A test holding the game at a fixed point: the same frame until the shot is taken (the
    // marker removed) and the next point follows, or from then on at the last.
    // A next point already reached is held in its turn.
    if (IsHeld() && (!IsHoldReleased() || IsHeld()))
        return;
    // Input that goes before this update: a playback's recorded input, a test's scripted
    // input, and the focus as a recording sees it for the whole update.
    if (IsPlayingBack())
        ReplayEvents();
    if (mInputScript && GetWindow())
        mInputScript->RunDue(UpdateCount(), GetWindow()->getWindowHandle());
    SampleActivity();

    AppWidgetManager* widgets = GetWidgetManager();
    if (widgets) {
        gMouseX = widgets->GetLastPointerX();
        gMouseY = widgets->GetLastPointerY();
    }
    if (mPendingSystemCursor != -1) {
        RubaAppBase::SetCursorMode(mPendingSystemCursor);
        mPendingSystemCursor = -1;
    }
    // Profile changes made during an update are written at the next one.
    if (mProfiles && mProfiles->IsSavePending())
        mProfiles->SaveProfiles("", false);
    if (widgets) {
        gMouseX = widgets->GetLastPointerX();
        gMouseY = widgets->GetLastPointerY();
    }

    // In the background particles and the fade stand still. Particles move by the update's own
    // game time, not by the clock's gap since the last update: a burst of catch-up updates would
    // otherwise move them by the whole gap once and then hardly at all, and a replay held for a
    // screenshot would show them wherever the time the shot took had carried them.
    if (IsActive()) {
        if (gParticleManager != nullptr)
            gParticleManager->UpdateEmitters(kUpdatePeriodMs);
        if (mFaderStep)
            mFaderStep();
    }

    RubaAppBase::UpdateTick();

    // Developer game speed n: the board and the dialogs get one more update every n-th update.
    if (mGameSpeed != 0 && widgets != nullptr && widgets->GetUpdateCounter() % mGameSpeed == 0) {
        if (mCurrentBoard)
            if (WidgetContainer* board = mCurrentBoard->GetBoardWidget())
                board->Update();
        if (mDialogHost)
            for (int id = CDialogHost::kFirstGameDialog; id <= CDialogHost::kLastGameDialog; ++id)
                if (WidgetContainer* dialog = mDialogHost->GetDialog(id))
                    dialog->Update();
    }

    StepDeveloperKeys();
    AfterUpdate();
}

void CGameApp::StepDeveloperKeys() {
    const bool active = IsActive();

    // F5 opens the board-file dialog once per press.
    const bool boardKey = IsKeyHeld(kVirtualKeyF5);
    const bool openDialog = boardKey && !mBoardDialogKeyHeld && active && gCanEnableF5;
    mBoardDialogKeyHeld = boardKey;
    if (openDialog)
        ShowBoardFileDialog();

    // A playback takes the game speed from its recording.
    if (IsPlayingBack())
        return;
    const int before = mGameSpeed;
    const bool slower = active && gCheatMode && IsKeyHeld(kVirtualKeyPadMinus);
    if (slower && !mSpeedDownHeld)
        mGameSpeed = mGameSpeed + 1 > 10 ? 0 : mGameSpeed + 1;
    mSpeedDownHeld = slower;
    const bool faster = active && gCheatMode && IsKeyHeld(kVirtualKeyPadPlus);
    if (faster && !mSpeedUpHeld)
        mGameSpeed = mGameSpeed - 1 < 0 ? 10 : mGameSpeed - 1;
    mSpeedUpHeld = faster;
    if (mGameSpeed != before)
        RecordEvent(CInputRecordEvent::kGameSpeed, mGameSpeed);
}

void CGameApp::ShowBoardFileDialog() {
    const std::u16string start = gStartFolder;
    Platform::OpenFileRequest request;
    request.initialFolder = start + u"/data";
    request.filterName = u"xml";
    request.filterPattern = u"*.xml";
    std::u16string chosen;
    const bool picked = Platform::showOpenFileDialog(request, chosen);
    // The chooser may have changed the current folder.
    Platform::setCurrentFolder(ToNarrow(start));
    if (picked) {
        // A file below the start folder is named relative to it, as board files are.
        std::u16string relative = chosen;
        if (!start.empty() && chosen.size() > start.size() && chosen.compare(0, start.size(), start) == 0 &&
            (chosen[start.size()] == u'/' || chosen[start.size()] == u'\\'))
            relative = chosen.substr(start.size() + 1);
        const std::string file = ToNarrow(relative);
        if (CanSwitchTo(file))
            SwitchToBoard(file);
    }
    // The chooser swallowed the release of the press that may have been going on.
    if (mDialogHost)
        mDialogHost->ClearPressedWidget();
}

void CGameApp::SetCursorMode(int kind) {
    if (AreCustomCursorsEnabled()) {
        mPendingSystemCursor = -1;
        RubaAppBase::SetCursorMode(kind);
        return;
    }
    mPendingSystemCursor = kind == 4 || kind == 5 ? 0 : 1;
}

void CGameApp::OnMouseDownHook(int, int, int) {
    gCursorPressTimers[GetCursorMode()] = 0.1f;
}

void CGameApp::DrawWidgets(Graphics* graphics) {
    if (!IsDrawing())
        return;
    // A frame is drawn whole: when only the pointer moved, the scene under its old place must
    // come back; when nothing changed (held, or the once-a-second refresh of a still scene),
    // the frame is drawn again all the same.
    if (AppWidgetManager* widgets = GetWidgetManager())
        widgets->DirtyAllChildren();
    gParticlesDrawn = 0;
    RubaAppBase::DrawWidgets(graphics);
    ImageFont* font = GetFont(kSimpleFont);
    if (mGameSpeed == 0 || graphics == nullptr || font == nullptr)
        return;
    graphics->SetDrawMode(0);
    graphics->SetColor(Color(255, 255, 255));
    const std::u16string text = ToWide(FormatString("game speed - %i", (21 - mGameSpeed) * 10));
    font->DrawStringAt(*graphics, GetWidth() - font->StringWidth(text), 20, text, -10.0f);
}

bool CGameApp::HasNewFrame() {
    // Held, the same frame is drawn whole every time; the speed overlay is drawn over every frame.
    return IsHeld() || mGameSpeed != 0 || RubaAppBase::HasNewFrame();
}

bool CGameApp::IsDrawing() {
    // A test holding the game at a fixed point draws only the held frame: drawing every
    // frame on the way there would only cost time. Once the held frame is marked as on the
    // screen it stays there (nothing covers the window of a test's own X server), so it is
    // not drawn again while the tool takes its shot.
    return !mHooks.noDrawing && UpdateCount() >= mHooks.drawFrom &&
           (mHooks.holdAt.empty() || (IsHeld() && !IsHeldFrameMarked()));
}

bool CGameApp::IsHeldFrameMarked() {
    return !mHooks.holdMarker.empty() && mHeldFrames >= kHeldFramesBeforeMarker;
}

void CGameApp::RenderFrame(int* lastMeasure, double* timeDebt) {
    if (IsDrawing()) {
        RubaAppBase::RenderFrame(lastMeasure, timeDebt);
        // The held frame has surely reached the screen after a few presents: only then is the
        // marker written, so that a shot taken on seeing it shows that frame.
        if (IsHeld() && ++mHeldFrames == kHeldFramesBeforeMarker && !mHooks.holdMarker.empty())
            std::ofstream(mHooks.holdMarker) << UpdateCount() << '\n';
        return;
    }
    // Held on a marked frame, the game waits for the tool taking the shot: on the virtual
    // clock the loop's own waits take no time, so without this it would spin.
    if (IsHeld() && IsHeldFrameMarked())
        Platform::sleepWallMs(kHeldWaitMs);
    // Nothing is presented; the loop's time keeping goes on as if it were.
    const int now = GetAppTimeMs();
    if (lastMeasure != nullptr && timeDebt != nullptr) {
        if (*lastMeasure != 0) {
            double debt = (now - *lastMeasure) + *timeDebt;
            *timeDebt = debt > kMaxTimeDebtMs ? kMaxTimeDebtMs : (debt < 0.0 ? 0.0 : debt);
        }
        *lastMeasure = now;
    }
}

} // namespace Ruba
