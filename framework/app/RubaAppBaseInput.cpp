// The input queue of the application base: engine events are queued as they arrive from the
// window and drained once per events pass into widget-manager calls, recording and debug keys.
#include "framework/app/RubaAppBase.h"

#include <memory>

#include "engine/input/ZInput.h"
#include "engine/system/ZSystem.h"
#include "framework/app/AppFontLink.h"
#include "framework/app/AppWidgetManager.h"
#include "framework/app/CMouseDownRecorEvent.h"
#include "framework/app/CMouseMoveRecorEvent.h"
#include "framework/app/CMouseUpRecorEvent.h"
#include "framework/graphics/Graphics.h"
#include "framework/sound/SoundServices.h"
#include "framework/system/Profiler.h"

namespace Ruba {

namespace {

// Engine key ids the base looks at.
constexpr int kKeyControlLeft = 8;
constexpr int kKeyControlRight = 9;
constexpr int kKeyF1 = 10;
constexpr int kKeyF2 = 11;
constexpr int kKeyF3 = 12;
constexpr int kKeyF11 = 20;
constexpr int kKeyD = 28;

// Decides what is worth storing when an event arrives; other kinds are lost at that point. Kinds
// 100 to 103 and the context menu pass this test although ProcessInputMessages() has no case for
// them, so they still count as input taken from the queue.
bool IsQueuedKind(int kind) {
    switch (kind) {
    case kZEventMove:
    case kZEventButtonUp:
    case kZEventButtonDown:
    case kZEventKeyDown:
    case kZEventKeyUp:
    case kZEventDoubleClick:
    case kZEventWheel:
    case kZEventContextMenu:
    case kZEventActivated:
    case kZEventDeactivated:
    case kZEventCharacter:
    case 100:
    case 101:
    case 102:
    case 103:
    case kZEventAltEnter:
        return true;
    default:
        return false;
    }
}

} // namespace

// Stores a copy, so the caller's event need not outlive the call. Null is ignored.
void RubaAppBase::QueueInputMessage(const ZEvent* event) {
    if (event != nullptr && IsQueuedKind(event->kind))
        mInputQueue.push_back(*event);
}

// The sign gives the button and the size gives the clicks: a left double-click is 2, a right press
// is -1. The middle button is 3 for single clicks only. 0 means "no code", and
// ProcessInputMessages() then drops the event.
int RubaAppBase::ButtonCode(int kind, int button) {
    if (kind == kZEventDoubleClick) {
        if (button == kZButtonLeft)
            return 2;
        if (button == kZButtonRight)
            return -2;
        return 0;
    }
    switch (button) {
    case kZButtonLeft:
        return 1;
    case kZButtonRight:
        return -1;
    case kZButtonMiddle:
        return 3;
    default:
        return 0;
    }
}

// Stamps the event with the update counter instead of a time, so its place in a recording is
// counted in updates.
void RubaAppBase::RecordPointerEvent(int kind, int x, int y, int button) {
    if (!mRecording)
        return;
    const int update = mWidgetManager ? mWidgetManager->GetUpdateCounter() : 0;
    switch (kind) {
    case kZEventMove:
        mRecordedEvents.push_back(std::make_unique<CMouseMoveRecorEvent>(update, x, y));
        break;
    case kZEventButtonUp:
        mRecordedEvents.push_back(std::make_unique<CMouseUpRecorEvent>(update, x, y, button));
        break;
    // Double-clicks arrive here as kZEventButtonDown too; only a code of 2 or -2 sets them apart
    // from single presses.
    default:
        mRecordedEvents.push_back(std::make_unique<CMouseDownRecorEvent>(update, x, y, button));
        break;
    }
}

// Returns true if at least one event was taken, even one that was then dropped. EventsPass() stays
// on the events step while this is true, so the loop decides on an update only after a call that
// found the queue empty. The argument is unused.
bool RubaAppBase::ProcessInputMessages(int) {
    if (mInputQueue.empty())
        return false;
    // Handlers may pump window messages (a message box during a press); what that queues is
    // drained in this same call, after what was already waiting.
    while (!mInputQueue.empty()) {
        // The event is copied out and removed before it is handled, so a handler that queues or
        // drains events itself does not meet this one again.
        const ZEvent event = mInputQueue.front();
        mInputQueue.pop_front();
        AppWidgetManager* widgets = mWidgetManager.get();
        switch (event.kind) {
        case kZEventMove:
            // Playback keeps live moves, presses and releases from the widgets. Keys, characters
            // and the wheel are not held back by it.
            if (!mPlayingBack && widgets)
                widgets->HandleMouseMove(event.x, event.y);
            RecordPointerEvent(event.kind, event.x, event.y, 0);
            break;
        case kZEventButtonUp: {
            const int code = ButtonCode(event.kind, event.button);
            // This leaves the switch, not the loop: the remaining events are still drained.
            if (code == 0)
                break;
            if (!mPlayingBack && widgets)
                widgets->HandleMouseUp(event.x, event.y, code);
            RecordPointerEvent(event.kind, event.x, event.y, code);
            break;
        }
        case kZEventButtonDown:
        case kZEventDoubleClick: {
            const int code = ButtonCode(event.kind, event.button);
            if (code == 0)
                break;
            if (!mPlayingBack && widgets)
                widgets->HandleMouseDown(event.x, event.y, code);
            RecordPointerEvent(kZEventButtonDown, event.x, event.y, code);
            // Unlike the widget call, the hook also runs during playback and without a widget
            // manager.
            OnMouseDownHook(event.x, event.y, code);
            break;
        }
        case kZEventKeyDown:
            if (HandleDebugKey(event.engineKey))
                break;
            // Ctrl+D never reaches the widgets.
            if (event.engineKey == kKeyD &&
                (ZInput::isKeyDown(kKeyControlLeft) || ZInput::isKeyDown(kKeyControlRight)))
                break;
            OnUnrecordedInput(event);
            if (widgets)
                widgets->HandleKeyDown(event.engineKey);
            break;
        case kZEventKeyUp:
            OnUnrecordedInput(event);
            if (widgets)
                widgets->HandleKeyUp(event.engineKey);
            break;
        case kZEventWheel:
            OnUnrecordedInput(event);
            // One wheel notch is 120 units on Windows, so 240 becomes 2 steps and -120 becomes -1.
            if (widgets)
                widgets->HandleMouseWheel(event.wheelDelta / 120);
            break;
        case kZEventActivated:
            // In full screen everything is marked for redrawing on return, since the loop skips
            // frames while the widgets have nothing new to draw.
            if (!mWindowed && widgets)
                widgets->DirtyAllChildren();
            ResumeAllSound();
            break;
        case kZEventDeactivated:
            PauseAllSound();
            break;
        case kZEventCharacter:
            OnUnrecordedInput(event);
            if (widgets)
                widgets->HandleKeyChar(event.character);
            break;
        case kZEventAltEnter:
            if (!mForcedFullScreen)
                ToggleFullscreen();
            break;
        default:
            break; // context menu and touch-style events are dropped
        }
    }
    return true;
}

// Called before the widgets get a key, character or wheel event, the kinds RecordPointerEvent() is
// not used for. It does nothing here.
void RubaAppBase::OnUnrecordedInput(const ZEvent&) {}

void RubaAppBase::ResumeAllSound() {
    ResumeAllSounds();
}

// The pause holds only while the application is inactive: UpdateTick() resumes the sounds on each
// update that finds IsActive() true.
void RubaAppBase::PauseAllSound() {
    SuspendAllSounds();
}

void RubaAppBase::CreateDebugTools() {
    // HandleDebugKey() calls this for each key while debug keys are on, so the tools must be built
    // once only.
    if (mDebugGraphics)
        return;
    mDebugFont = AppFontLink::CreateDebugFont();
    mDebugGraphics = std::make_unique<Graphics>();
    mDebugGraphics->SetFont(mDebugFont);
}

// True means the key is used up and goes no further. The first key of any sort builds the debug
// tools, without which the overlays draw nothing.
bool RubaAppBase::HandleDebugKey(int key) {
    if (!mDebugKeysEnabled)
        return false;
    CreateDebugTools();
    switch (key) {
    case kKeyF1:
        // Cycles 0, 1, 2, 0: off, panel at the bottom, panel at the top, as DrawDebugInfo() reads
        // it.
        mDebugInfoMode = (mDebugInfoMode + 1) % 3;
        return true;
    case kKeyF2:
        if (ProfilerIsRunning()) {
            ProfilerStop();
            ZSystem::showWarning("Perf Results", ProfilerGetResults().c_str());
        } else {
            ProfilerStart();
        }
        return true;
    case kKeyF3:
        mFpsOverlayShown = !mFpsOverlayShown;
        return true;
    case kKeyF11:
        TakeScreenshot();
        return false; // the widgets see the key too
    default:
        return false;
    }
}

} // namespace Ruba
