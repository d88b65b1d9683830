// Input recording and playback of the game application, and the state digests that let a
// playback check itself against its recording.
#include "game/foundation/app/CGameApp.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "engine/input/ZInput.h"
#include "framework/app/AppWidgetManager.h"
#include "framework/app/CMouseDownRecorEvent.h"
#include "framework/app/CMouseUpRecorEvent.h"
#include "framework/util/Debug.h"
#include "framework/util/FileUtils.h"
#include "framework/util/StringUtils.h"
#include "game/foundation/app/CInputScript.h"
#include "game/foundation/boards/CSwitchableBoard.h"
#include "game/foundation/profiles/CUserManager.h"
#include "game/foundation/recording/CInputRecordEvent.h"
#include "game/foundation/recording/RecordingFiles.h"
#include "game/foundation/recording/StateDigestParts.h"
#include "game/foundation/texts/PathNames.h"
#include "game/foundation/xml/CXmlNode.h"
#include "game/foundation/xml/XmlTree.h"
#include "platform/system/PrivateFolder.h"
#include "platform/window/InputInjection.h"
#include "platform/window/Keyboard.h"

namespace Ruba {

namespace {

// Recording files bigger than this are not read.
constexpr size_t kMaxRecordingFile = 64u * 1024u * 1024u;

} // namespace

// Gives 0 until the widget manager exists. Recorded events and digests are both tagged with this
// count, which is what lets a playback line them up with the recorded run.
int CGameApp::UpdateCount() {
    AppWidgetManager* widgets = GetWidgetManager();
    return widgets != nullptr ? widgets->GetUpdateCounter() : 0;
}

// ---------------------------------------------------------------------------------------------
// Recording

void CGameApp::BeginRecording() {
    // The lambda tells the chooser which files already exist. A negative result means that no
    // number is free, and the run then goes on unrecorded.
    const int number = ChooseRecordingNumber([](const std::string& file) { return FileExists(file); });
    if (number < 0) {
        // Recording 99 is somebody's work too: nothing is written over.
        SetRecording(false);
        ShowMessageBox(u"Every recording number from 00 to 99 is taken. Move old recordings away to record "
                       u"again; this run is not recorded.",
                       u"Recording");
        return;
    }
    // SaveRecording returns at once while the name is empty, so the name has to be set before the
    // save that ends this method.
    mRecordingName = RecordingName(number);
    mRandoms.Clear();
    // The digest spacing is read from the test hooks once, here, so hooks applied later do not
    // change the spacing of a recording already begun.
    mTrail = CDigestTrail(mHooks.digestEvery);
    if (mProfiles)
        mProfiles->SaveProfiles(mRecordingName + "_profiles.xml", false);
    // The number is taken at once, and a crash from here on leaves a playable recording.
    SaveRecording();
}

// Rewrites the events, random numbers and digest files whole from what is held in memory, so a
// save costs more as the run gets longer. A file that cannot be written is only traced, and the
// remaining ones are still tried.
void CGameApp::SaveRecording() {
    // LoadRecording sets the name too, so this test does not tell a recording from a playback;
    // SwitchToBoard and AfterUpdate ask IsRecording before they call.
    if (mRecordingName.empty())
        return;
    std::unique_ptr<CXmlNode> events = BuildEventsXml(mRecordedEvents);
    CLogicalScreen screen;
    screen.width = GetWidth();
    screen.height = GetHeight();
    screen.wide = mWideScreen;
    AddRecordedScreen(*events, screen);
    if (!SaveXmlTree(mRecordingName + ".xml", events.get()))
        DebugTrace("Recording: could not write %s.xml", mRecordingName.c_str());
    if (!WriteBinaryFile(mRecordingName + "_randoms.rnd", EncodeRandoms(mRandoms.GetValues())))
        DebugTrace("Recording: could not write %s_randoms.rnd", mRecordingName.c_str());
    if (!WriteBinaryFile(mRecordingName + "_digest.txt", mTrail.Encode()))
        DebugTrace("Recording: could not write %s_digest.txt", mRecordingName.c_str());
}

// The tag is the update count at the moment of recording. An input taken while the count is 41 is
// tagged 41, and ReplayEvents feeds it on its first call that sees a count of 41 or more.
void CGameApp::RecordEvent(int kind, int value) {
    if (IsRecording())
        mRecordedEvents.push_back(std::make_unique<CInputRecordEvent>(kind, UpdateCount(), value));
}

// Kinds without a case here are dropped. Pointer moves and buttons are held in the list as other
// event kinds, which ReplayEvents handles separately.
void CGameApp::OnUnrecordedInput(const ZEvent& event) {
    if (!IsRecording())
        return;
    switch (event.kind) {
    case kZEventKeyDown:
        RecordEvent(CInputRecordEvent::kKeyDown, event.engineKey);
        break;
    case kZEventKeyUp:
        RecordEvent(CInputRecordEvent::kKeyUp, event.engineKey);
        break;
    case kZEventCharacter:
        RecordEvent(CInputRecordEvent::kCharacter, event.character);
        break;
    case kZEventWheel:
        // The value is stored in whole steps, with the fraction cut off: 240 becomes 2, -120
        // becomes -1 and 60 becomes 0. Replay hands this step count straight to HandleMouseWheel.
        RecordEvent(CInputRecordEvent::kWheel, event.wheelDelta / 120);
        break;
    default:
        break;
    }
}

// Records the focus only when it changes. mRecordedActive and mReplayActive both start as true, so
// a run that begins without focus gets a kActivity event with 0 at its first sample, and a
// playback needs no separate starting value.
void CGameApp::SampleActivity() {
    if (!IsRecording())
        return;
    // The base's answer is asked for by name because the override returns mRecordedActive during a
    // recording; comparing that with itself would never show a change.
    const bool active = RubaAppBase::IsActive();
    if (active != mRecordedActive) {
        mRecordedActive = active;
        RecordEvent(CInputRecordEvent::kActivity, active ? 1 : 0);
    }
}

// During a recording the answer stays at the last sampled value, so the game cannot act on a focus
// change before SampleActivity has put it in the event list.
bool CGameApp::IsActive() {
    if (IsPlayingBack())
        return mReplayActive;
    if (IsRecording())
        return mRecordedActive;
    return RubaAppBase::IsActive();
}

// ---------------------------------------------------------------------------------------------
// Playback

bool CGameApp::LoadRecording(int number) {
    mRecordingName = RecordingName(number);
    // The events are read from the file's bytes, without a tree: the memory stays in
    // proportion to the file, which has a size limit.
    std::string bytes;
    const RecordingFileStatus eventsStatus =
        ReadBinaryFile(mRecordingName + ".xml", bytes, kMaxRecordingFile);
    // A missing recording is only traced, while one that exists but cannot be played is also shown
    // to the player in a message box.
    if (eventsStatus == RecordingFileStatus::kMissing) {
        SetPlayingBack(false);
        DebugTrace("Playback: there is no %s.xml; the game runs without playback", mRecordingName.c_str());
        FinishPlayback(PlaybackVerdict::kEndedEarly, "there is no recording " + mRecordingName);
        return false;
    }
    // Everything is checked before anything is replaced: a recording that cannot be played
    // leaves the player's profiles and the game as they were.
    std::string error;
    RecordedEvents events;
    if (eventsStatus == RecordingFileStatus::kDamaged)
        error = FormatString("the events file is larger than %zu MB", kMaxRecordingFile / (1024u * 1024u));
    else if (!ReadEventsText(bytes.data(), bytes.size(), events, &error))
        events.clear();
    // Swapping with an empty string gives the buffer back, where clear() could keep its capacity,
    // up to the 64 MB limit, allocated.
    std::string().swap(bytes);

    std::vector<float> randoms;
    // After an events error the file is not read, and kMissing merely stands in as the status. A
    // random numbers file that is really missing is no error either: the playback goes on with an
    // empty list.
    const RecordingFileStatus status =
        error.empty() ? ReadBinaryFile(mRecordingName + "_randoms.rnd", bytes, kMaxRecordingFile)
                      : RecordingFileStatus::kMissing;
    if (!error.empty())
        error = mRecordingName + ".xml: " + error;
    else if (status == RecordingFileStatus::kDamaged)
        error = "the random numbers file is too big";
    else if (status == RecordingFileStatus::kRead &&
             !DecodeRandoms(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), randoms, &error))
        error = error.empty() ? "the random numbers file is damaged" : error;
    mScratchFolder.clear();
    // The folder is made last, so a recording already rejected for its contents leaves no folder
    // behind.
    if (error.empty()) {
        mScratchFolder = Platform::makePrivateFolder("ravenmoor-playback");
        if (mScratchFolder.empty())
            error = "no private folder for the playback's profiles";
    }
    if (!error.empty()) {
        SetPlayingBack(false);
        ShowMessageBox(
            ToWide(FormatString("Recording %s cannot be played: %s.", mRecordingName.c_str(), error.c_str())),
            u"Playback");
        FinishPlayback(PlaybackVerdict::kEndedEarly, error);
        return false;
    }

    // Digests are optional. Without a usable digest file the playback still runs, but nothing is
    // compared and its end is judged by the last event instead.
    std::optional<CDigestTrail> expected;
    if (ReadBinaryFile(mRecordingName + "_digest.txt", bytes, kMaxRecordingFile) ==
        RecordingFileStatus::kRead) {
        CDigestTrail trail;
        if (CDigestTrail::Decode(bytes, trail, &error))
            expected = std::move(trail);
        else
            DebugTrace("Playback: %s_digest.txt is not used: %s", mRecordingName.c_str(), error.c_str());
    }

    // The recorded profiles become the game's; they are saved in the private folder only.
    mProfiles = std::make_unique<CUserManager>();
    // The manager held before has just been deleted, so a pointer taken earlier from
    // GetProfileManager must not be used after a successful load.
    mProfiles->SetProfilesFile(ToWide(mScratchFolder + "/profiles.xml"));
    mProfiles->LoadProfiles(mRecordingName + "_profiles.xml");
    mProfiles->UpdateCheatMode();

    mRecordedEvents.clear();
    for (auto& event : events)
        mRecordedEvents.push_back(std::move(event));
    mRandoms.Load(std::move(randoms));
    mExpectedTrail = std::move(expected);
    mReplayPosition = 0;
    mReplayActive = true;
    // FinishPlayback keeps only the first result it is given, so this flag has to be cleared for
    // the new playback to report its own.
    mPlaybackFinished = false;
    mVerdict = PlaybackVerdict::kNone;
    mPlaybackReport.clear();
    return true;
}

// Walks the list from mReplayPosition and stops at the first event of a later update, so it relies
// on the list being in update order. With tags 3, 3 and 5, a call at count 3 feeds two events, a
// call at 4 none and a call at 5 the last.
void CGameApp::ReplayEvents() {
    // Every event taken before an update is replayed before it, however many there were: the
    // recorded run handed them all to its widgets in one drain, and spreading them over later
    // updates (a click's press and release taken together, a burst of pointer moves) would
    // play a different run than the one recorded.
    AppWidgetManager* widgets = GetWidgetManager();
    const int now = UpdateCount();
    // The playback flag is tested again for each event because a widget's handler may end the
    // playback; the remaining recorded input is then not fed.
    while (IsPlayingBack() && mReplayPosition < mRecordedEvents.size()) {
        const CRecordEvent& event = *mRecordedEvents[mReplayPosition];
        if (event.GetUpdateCount() > now)
            return;
        // The position moves on before the event is handed out, so anything the handler calls
        // already sees this event as consumed.
        ++mReplayPosition;
        switch (event.GetKind()) {
        case CRecordEvent::kMouseMove:
            if (widgets)
                widgets->HandleMouseMove(event.GetX(), event.GetY());
            break;
        case CRecordEvent::kMouseDown: {
            const int button = static_cast<const CMouseDownRecorEvent&>(event).GetButton();
            if (widgets)
                widgets->HandleMouseDown(event.GetX(), event.GetY(), button);
            break;
        }
        case CRecordEvent::kMouseUp:
            if (widgets)
                widgets->HandleMouseUp(event.GetX(), event.GetY(),
                                       static_cast<const CMouseUpRecorEvent&>(event).GetButton());
            break;
        default: {
            // Any kind not handled above is taken to be a CInputRecordEvent, and the cast is not
            // checked. A new kind with another class needs its own case in the outer switch.
            const int value = static_cast<const CInputRecordEvent&>(event).GetValue();
            switch (event.GetKind()) {
            // A key held in the recording is held in the replay too: what polls the key
            // state (the developer views) sees what the recorded run saw.
            case CInputRecordEvent::kKeyDown:
                Platform::setKeyHeld(ZInput::getVirtualKey(value), true);
                if (widgets)
                    widgets->HandleKeyDown(value);
                break;
            case CInputRecordEvent::kKeyUp:
                Platform::setKeyHeld(ZInput::getVirtualKey(value), false);
                if (widgets)
                    widgets->HandleKeyUp(value);
                break;
            case CInputRecordEvent::kCharacter:
                if (widgets)
                    widgets->HandleKeyChar(value);
                break;
            case CInputRecordEvent::kWheel:
                if (widgets)
                    widgets->HandleMouseWheel(value);
                break;
            case CInputRecordEvent::kActivity:
                mReplayActive = value != 0;
                break;
            case CInputRecordEvent::kGameSpeed:
                // The speed is kept within 0 to 10 whatever the file holds: 15 becomes 10 and -2
                // becomes 0.
                mGameSpeed = value < 0 ? 0 : (value > 10 ? 10 : value);
                break;
            default:
                break;
            }
            break;
        }
        }
    }
}

// If the digests end at update 5000 and the last event is tagged 4200, the playback runs on to
// 5000, so the quiet stretch after the last input is checked as well.
bool CGameApp::IsPlaybackUsedUp() const {
    // With digests the recording ends at its last update (input taken after it reached no
    // update of the recorded run); without, at its last event.
    if (mExpectedTrail && mExpectedTrail->GetEnd())
        return mLastDigest && mLastDigest->update >= mExpectedTrail->GetEnd()->update;
    return mReplayPosition >= mRecordedEvents.size();
}

// Playback is switched off before anything is reported, so IsActive and the event loop stop using
// the recording at once. The message box is left out when the hooks end the run with the playback,
// since it would wait for somebody to answer it.
void CGameApp::EndPlayback(const std::string& reason) {
    if (!IsPlayingBack())
        return;
    SetPlayingBack(false);
    const std::string report = FormatString("playback of %s ended at update %i: %s", mRecordingName.c_str(),
                                            UpdateCount(), reason.c_str());
    DebugTrace("%s", report.c_str());
    FinishPlayback(PlaybackVerdict::kEndedEarly, report);
    if (!mHooks.endPlayback)
        ShowMessageBox(ToWide("The " + report + "."), u"Playback");
}

// The first result stands: a playback that diverged at update 300 keeps that verdict even if it
// later ends early at 900. The playing flag is not touched, so without the endPlayback hook a
// diverged playback goes on running.
void CGameApp::FinishPlayback(PlaybackVerdict verdict, const std::string& report) {
    if (mPlaybackFinished)
        return;
    mPlaybackFinished = true;
    mVerdict = verdict;
    mPlaybackReport = report;
    if (mHooks.endPlayback)
        RequestShutdown();
}

// ---------------------------------------------------------------------------------------------
// Digests and test hooks

bool CGameApp::ApplyTestHooks(const CGameTestHooks& hooks, std::string* error) {
    // The script, log and hold position are reset first, so a second call carries nothing over
    // from the one before.
    mHooks = hooks;
    mInputScript.reset();
    mDigestLog.reset();
    mHoldIndex = 0;
    mHeldFrames = 0;
    // A non-empty holdAtError refuses the hooks with its own text as the reason, before the script
    // is loaded or the log file emptied.
    if (!hooks.holdAtError.empty()) {
        if (error)
            *error = hooks.holdAtError;
        return false;
    }
    if (!hooks.inputScript.empty()) {
        auto script = std::make_unique<CInputScript>();
        if (!script->LoadFile(hooks.inputScript, error))
            return false;
        mInputScript = std::move(script);
    }
    // A scripted run takes only its script's input, so that it ends the same under a desktop
    // whose pointer happens to rest over the window as under the dummy video driver.
    Platform::ignoreHostInput(mInputScript != nullptr);
    // Opening the log discards its old contents. It comes after the script has loaded, so a script
    // that fails leaves an earlier log as it was.
    if (!hooks.digestLog.empty()) {
        auto log = std::make_unique<std::ofstream>(hooks.digestLog, std::ios::trunc);
        if (!*log) {
            if (error)
                *error = "the digest log " + hooks.digestLog + " cannot be written";
            return false;
        }
        mDigestLog = std::move(log);
    }
    return true;
}

// The parts are hashed separately so that a difference can be traced to one of them by name.
// Adding, removing or reordering a hashed value changes the results, and recordings made before
// such a change then no longer match.
CStateDigest CGameApp::ComputeDigest() {
    CStateDigest digest;
    digest.update = UpdateCount();

    CDigestHasher randoms;
    randoms.AddU32(mRandoms.GetDrawCount());
    randoms.AddU32(mRandoms.GetHash());
    digest.parts[CStateDigest::kRandoms] = randoms.Value();

    CDigestHasher boards;
    if (mCurrentBoard) {
        boards.AddInt(mCurrentBoard->GetBoardKind());
        boards.AddString(NormalizePath(mCurrentBoard->GetBoardFile()));
        mCurrentBoard->AddToDigest(boards);
    }
    digest.parts[CStateDigest::kBoards] = boards.Value();

    CDigestHasher widgets;
    widgets.AddU32(DigestWidgetTree(GetWidgetManager()));
    // With the pointer position in this part, a lost or extra pointer move shows up even when no
    // widget reacted to it.
    if (AppWidgetManager* manager = GetWidgetManager()) {
        widgets.AddInt(manager->GetLastPointerX());
        widgets.AddInt(manager->GetLastPointerY());
    }
    digest.parts[CStateDigest::kWidgets] = widgets.Value();
    digest.parts[CStateDigest::kProfiles] = DigestProfiles(mProfiles.get());

    CDigestHasher input;
    // A recording counts the events taken and a playback the events fed, and the two agree while
    // the runs are in step: seven inputs taken by some update hash the same as seven replayed by
    // it.
    input.AddU32(static_cast<uint32_t>(IsPlayingBack() ? mReplayPosition : mRecordedEvents.size()));
    digest.parts[CStateDigest::kInput] = input.Value();
    return digest;
}

void CGameApp::CheckPlaybackDigest(const CStateDigest& digest) {
    if (!mExpectedTrail || mPlaybackFinished)
        return;
    const CStateDigest* expected = mExpectedTrail->Find(digest.update);
    const std::optional<CStateDigest>& end = mExpectedTrail->GetEnd();
    // The recording's last digest may fall between two spaced ones, so it is looked at separately;
    // otherwise the final stretch would go unchecked.
    if (expected == nullptr && end && end->update == digest.update)
        expected = &*end;
    if (expected == nullptr)
        return;
    const int part = CStateDigest::FirstDifference(*expected, digest);
    if (part < 0)
        return;
    // The previous spaced digest still matched, so the difference arose after it. With a digest
    // every 100 updates, a mismatch at 400 gives the range 301 to 400; near the start the lower
    // end is held at 0.
    const int from = std::max(0, digest.update - mExpectedTrail->GetEvery() + 1);
    const std::string report = FormatString(
        "playback of %s diverged in the %s part, between updates %i and %i\nexpected: %s\nactual:   "
        "%s",
        mRecordingName.c_str(), CStateDigest::PartName(part), from, digest.update, expected->Format().c_str(),
        digest.Format().c_str());
    DebugTrace("%s", report.c_str());
    FinishPlayback(PlaybackVerdict::kDiverged, report);
}

void CGameApp::AfterUpdate() {
    // An ordinary run skips the digest, which would otherwise hash the board, the widget tree and
    // the profiles at each update.
    const bool digesting = IsRecording() || IsPlayingBack() || mDigestLog || mHooks.endPlayback;
    if (digesting) {
        const CStateDigest digest = ComputeDigest();
        mLastDigest = digest;
        if (mDigestLog)
            *mDigestLog << digest.Format() << '\n';
        if (IsRecording())
            mTrail.Add(digest);
        if (IsPlayingBack())
            CheckPlaybackDigest(digest);
    }
    if (IsRecording() && UpdateCount() % kRecordingSaveInterval == 0)
        SaveRecording();
    // This comes after the digest check, so a difference found at the very last update has already
    // set the verdict and is not reported as a match.
    if (IsPlayingBack() && !mPlaybackFinished && IsPlaybackUsedUp()) {
        std::string report =
            FormatString("playback of %s matched through update %i", mRecordingName.c_str(), UpdateCount());
        if (!mExpectedTrail)
            report += " (the recording has no digests to check)";
        FinishPlayback(PlaybackVerdict::kMatched, report);
    }
    if (mHooks.traceBoards)
        TraceBoard();
    // A maxUpdates of 0 sets no limit.
    if (mHooks.maxUpdates > 0 && UpdateCount() >= mHooks.maxUpdates)
        RequestShutdown();
    // The observer runs last, so it sees the digest and the playback verdict of the update just
    // finished.
    if (mUpdateObserver)
        mUpdateObserver(UpdateCount());
}

void CGameApp::TraceBoard() {
    if (!mCurrentBoard)
        return;
    const std::string file = mCurrentBoard->GetBoardFile();
    // Both address and file are compared because a new board can be given the address of a deleted
    // one. mTracedBoard may point to a deleted board, so it may only be compared, not followed.
    if (mCurrentBoard.get() == mTracedBoard && file == mTracedBoardFile)
        return;
    mTracedBoard = mCurrentBoard.get();
    mTracedBoardFile = file;
    std::printf("board %i %i %s\n", UpdateCount(), mCurrentBoard->GetBoardKind(), file.c_str());
    // Flushed at once so that a program reading the output through a pipe gets the line now, and a
    // later crash cannot lose it.
    std::fflush(stdout);
}

// With holds at 100 and 250, the game is held from update 100 until that hold is released, then
// runs on to 250. Once the index passes the end of the list nothing is held.
bool CGameApp::IsHeld() {
    return mHoldIndex < mHooks.holdAt.size() && UpdateCount() >= mHooks.holdAt[mHoldIndex];
}

// Not a plain query: a true result has already moved the game to the next hold, so a second call
// does not report the same release again. With two holds, only the one at index 0 can be released.
bool CGameApp::IsHoldReleased() {
    // Only a marker this hold has written can release it, and never the last hold: the tool
    // that takes the shot ends the run there.
    if (mHeldFrames < kHeldFramesBeforeMarker || mHooks.holdMarker.empty() ||
        mHoldIndex + 1 >= mHooks.holdAt.size())
        return false;
    std::error_code error;
    // If the file system cannot say whether the marker is there, the hold stays; only a clear
    // absence releases it.
    if (std::filesystem::exists(mHooks.holdMarker, error) || error)
        return false;
    ++mHoldIndex;
    // The count starts again so that the next hold has to present its own frames before a missing
    // marker can release it.
    mHeldFrames = 0;
    return true;
}

} // namespace Ruba
