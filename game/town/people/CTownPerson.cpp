// An inhabitant of the town: loading, the frame and its events, walking, standing with the
// mayor's dialogs, conversations at the meeting spots, crowding and drawing.
#include "game/town/people/CTownPerson.h"

#include <cmath>
#include <cstdio>

#include "framework/graphics/Graphics.h"
#include "framework/math/Transform.h"
#include "game/foundation/catalogues/FrameSequences.h"
#include "game/foundation/geometry/Directions.h"
#include "game/foundation/geometry/GameMath.h"
#include "game/foundation/geometry/SceneCamera.h"
#include "game/foundation/globals/GameGlobals.h"
#include "game/foundation/profiles/CProfileSource.h"
#include "game/foundation/profiles/CUserProfile.h"
#include "game/foundation/recording/CDigestHasher.h"
#include "game/foundation/recording/CRandomSource.h"
#include "game/foundation/settings/CScreenInfo.h"
#include "game/foundation/sound/CSoundPlayer.h"
#include "game/foundation/tuning/GameSettings.h"
#include "game/town/buildings/CTownPathPoint.h"
#include "game/town/dialog/CTownDialog.h"
#include "game/town/people/CTownMeetingSpot.h"
#include "game/town/people/CTownPersonHost.h"
#include "game/world/classify/CKindTraits.h"
#include "game/world/route/CWayPoint.h"

namespace {

constexpr float kPi = 3.14159265358979f;
// Stay variants stay_2 ... stay_9 are looked for until the first missing one.
constexpr int kMostStayVariants = 9;
// Walks start from the person way point this near to the person.
constexpr float kWalkStartRadius = 450.0f;
// The mayor looks only this far for a way point to set out from, against 450 for an ordinary walk.
// With none in reach StartWalk fails and he keeps standing until his stay frames wrap again.
constexpr float kStandingStartRadius = 150.0f;
constexpr float kStandingGoalRadius = 550.0f;
constexpr float kMeetingWayPointRadius = 350.0f;
constexpr float kDistantWalk = 1024.0f;
constexpr float kStandingPointDistance = 256.0f;
// A crowding speed target is held this long before it returns to 1.
constexpr float kSpeedScaleHoldSeconds = 7.0f;
// The mayor's dialog box stands this far up and left of him.
constexpr float kDialogShiftX = 90.0f;
constexpr float kDialogShiftY = 215.0f;

} // namespace

CTownPerson::CTownPerson(CTownPersonHost* town, CTownDialog* dialog, const std::string& kind, float x,
                         float y, int index)
    : x_(x), y_(y), index_(index), kind_(kind), town_(town), dialog_(dialog) {
    // A "town_" entry in the tuning wins over the plain kind, so a figure can be tuned for the
    // town apart from its other uses.
    settingsName_ = gPersonSettings.count("town_" + kind) != 0 ? "town_" + kind : kind;
    settings_ = gPersonSettings[settingsName_];
    // The random extra of up to 15% keeps people of one kind from walking in step. Draws come from
    // one shared source, so adding, dropping or reordering a draw changes what all later ones
    // give.
    walkSpeed_ = settings_.walkSpeed + CRandomSource::Get().RecordedRandomFloat(settings_.walkSpeed * 0.15f);
    const CKindTraits& traits = CKindTraits::Of(kind);
    isMayor_ = traits.mayor;
    // A kind without a voice has a null pointer here, which must not reach the std::string.
    voice_ = traits.voice ? traits.voice : "man_1";
    LoadSequences();
    lastX_ = x;
    lastY_ = y;
    animationName_ = "stay";
    SetPathOffset(false);
}

CTownPerson::~CTownPerson() {
    StopSounds();
}

// current_ points into the sequences loaded here, so staySequences_ must not grow or be reordered
// afterwards. The first stay sequence is kept even when it is empty, which means index 0 exists
// for Stand; variant stay_2 lands at index 1, stay_3 at index 2.
void CTownPerson::LoadSequences() {
    const std::string folder = "images/town_persons/" + kind_ + "/";
    staySequences_.reserve(kMostStayVariants);
    staySequences_.emplace_back();
    staySequences_.back().Load(folder + "stay/stay_");
    for (int n = 2; n <= kMostStayVariants; ++n) {
        CFrameAnimation variant;
        variant.Load(folder + "stay_" + std::to_string(n) + "/stay_");
        if (variant.Empty())
            break;
        staySequences_.push_back(std::move(variant));
    }
    walk_.LoadWalk(folder + "walk/");
    // The mayor needs no conversation frames: OnStayWrap returns for him before it looks for a
    // meeting spot.
    if (!isMayor_) {
        listenRightDown_.Load(folder + "notalk/notalk_right_down/notalk_");
        listenRightUp_.Load(folder + "notalk/notalk_right_up/notalk_");
        talkRightDown_.Load(folder + "talk/talk_right_down/talk_");
        talkRightUp_.Load(folder + "talk/talk_right_up/talk_");
    }
    current_ = &staySequences_[0];
}

// The last position moves along with the person, so a placement is not taken for a step and gives
// no walking direction.
void CTownPerson::SetPosition(float x, float y) {
    x_ = lastX_ = x;
    y_ = lastY_ = y;
}

// The offset shifts a whole walk sideways from the way points, so people on the same route don't
// tread one line. It is drawn again only when the quiet state changes; walks of the same sort keep
// the person's lane, and cost no draw.
void CTownPerson::SetPathOffset(bool quiet) {
    if (offsetChosen_ && offsetQuiet_ == quiet)
        return;
    const float angle = CRandomSource::Get().RecordedRandomFloat(360.0f) * kPi / 180.0f;
    const float length = CRandomSource::Get().RecordedRandomFloat(quiet ? 5.0f : 25.0f);
    offsetX_ = std::cos(angle) * length;
    offsetY_ = std::sin(angle) * length;
    offsetChosen_ = true;
    offsetQuiet_ = quiet;
}

// --- Frames and their events.

bool CTownPerson::WrapFrame() {
    // An empty sequence reports a wrap at every call. Decisions hang on wraps, so a person whose
    // frames are missing still goes on to its next walk or talk.
    if (current_->Empty()) {
        frame_ = 0.0f;
        return true;
    }
    return current_->Wrap(frame_);
}

// Returns whether the sequence came round. Events fire only when the whole frame number changes,
// so a frame shown over several updates starts its sound once, and a step across several frames
// fires only the one it lands on. With eventsAfterWrap the number is looked up after wrapping:
// going past the last frame raises the events of the frame wrapped to. Otherwise the unwrapped
// number is used.
bool CTownPerson::AdvanceFrame(float multiplier, bool eventsAfterWrap) {
    const int before = TruncateToInt(frame_);
    frame_ += settings_.frameRate * gUpdateStep * multiplier;
    bool wrapped = false;
    if (eventsAfterWrap)
        wrapped = WrapFrame();
    const int now = TruncateToInt(frame_);
    if (now != before)
        FireFrameEvents(now);
    if (!eventsAfterWrap)
        wrapped = WrapFrame();
    return wrapped;
}

// Records are matched by animationName_ as well as by frame, so whoever changes the sequence must
// also set the name, or the wrong sounds play.
void CTownPerson::FireFrameEvents(int frame) {
    auto found = gInteractionActions.find("town_" + kind_);
    if (found == gInteractionActions.end())
        return;
    for (const CInteractionAction& record : found->second)
        if (record.frame == frame && record.animName == animationName_)
            OnFrameEvent(record);
}

void CTownPerson::OnFrameEvent(const CInteractionAction& record) {
    if (record.actionName != "play_sound")
        return;
    // A one-shot is remembered by channel and name for StopSounds. A loop is tied to the animation
    // that started it and runs once per name; one still fading counts as running, so no second
    // copy starts over it.
    if (record.actionParam2 != "looped") {
        oneShotChannel_ = CSoundPlayer::Get().PlaySoundByName(record.actionParam, false, 100, 1);
        oneShotSound_ = record.actionParam;
    } else if (!HasLoopedSound(record.actionParam)) {
        CPersonSound sound;
        sound.soundName = record.actionParam;
        sound.channel = CSoundPlayer::Get().PlaySoundByName(record.actionParam, true, 100, 2);
        sound.animationName = animationName_;
        loopedSounds_.push_back(std::move(sound));
    }
}

bool CTownPerson::HasLoopedSound(const std::string& name) const {
    for (const CPersonSound& sound : loopedSounds_)
        if (sound.soundName == name)
            return true;
    return false;
}

// A loop fades once its animation is no longer the current one, and the fade is never taken back,
// even if the animation returns. At 2 per second a volume of 1 is gone in half a second.
void CTownPerson::UpdateSounds() {
    for (size_t i = 0; i < loopedSounds_.size();) {
        CPersonSound& sound = loopedSounds_[i];
        if (sound.animationName != animationName_)
            sound.fading = true;
        if (sound.fading) {
            sound.volume -= 2.0f * gUpdateStep;
            CSoundPlayer::Get().SetChannelVolume(sound.channel, TruncateToInt(sound.volume * 100.0f));
            if (sound.volume <= 0.0f) {
                CSoundPlayer::Get().StopChannel(sound.channel);
                loopedSounds_.erase(loopedSounds_.begin() + static_cast<std::ptrdiff_t>(i));
                // The erase has moved the next sound to this index, so i must not advance.
                continue;
            }
        }
        ++i;
    }
}

void CTownPerson::StopSounds() {
    for (const CPersonSound& sound : loopedSounds_)
        CSoundPlayer::Get().StopChannel(sound.channel);
    loopedSounds_.clear();
    // The one-shot channel may have been given to another sound since.
    if (oneShotChannel_ != -1 && CSoundPlayer::Get().GetChannelSoundName(oneShotChannel_) == oneShotSound_)
        CSoundPlayer::Get().StopChannel(oneShotChannel_);
    oneShotChannel_ = -1;
}

// --- The update.

void CTownPerson::Update() {
    // Sounds go first and see the animation name left by the previous update; a change made below
    // starts the fade one update later.
    UpdateSounds();
    switch (state_) {
    case kWalking:
        StepWalk();
        break;
    case kListening:
        Listen();
        break;
    case kTalking:
        Talk();
        break;
    default:
        // A standing person decides what to do only when its stay frames come round, never in the
        // middle of them.
        if (AdvanceFrame(1.0f, false))
            OnStayWrap();
        break;
    }
    UpdateSpeedScale();
}

// The scale glides to its target by one update step at a time, so a pace of 1 reaches 1.2 in about
// 0.2 seconds instead of jumping. AvoidCrowding restarts the hold time.
void CTownPerson::UpdateSpeedScale() {
    MoveTowards(speedScale_, speedScaleTarget_, gUpdateStep);
    speedScaleTime_ += gUpdateStep;
    if (speedScaleTime_ > kSpeedScaleHoldSeconds)
        speedScaleTarget_ = 1.0f;
}

void CTownPerson::OnStayWrap() {
    if (isMayor_) {
        // After the first-building tutorial the mayor stays where he is for the visit.
        if (tutorialShown_)
            return;
        if (dialog_->IsOpen()) {
            dialogOpen_ = true;
            return;
        }
        // The talk is over: he goes on now, at the end of this round of his stay frames.
        dialogOpen_ = false;
        if (const CTownPathPoint* point = town_->FindStandingPoint(x_, y_, kStandingPointDistance))
            WalkToStandingPoint(point);
        else
            WalkFar();
        return;
    }
    // Standing here means the walk to a held spot never started or its partner went away.
    if (meetingSpot_ != nullptr)
        ForgetMeetingSpot(false);
    // A waiting spot makes the person try for one without a draw; otherwise the draw decides, at
    // about even odds. If no spot is free the person takes an ordinary long walk.
    if (town_->HasWaitingMeetingSpot() || CRandomSource::Get().RecordedRandomFloat(100.0f) > 50.0f) {
        if (CTownMeetingSpot* spot = town_->FindFreeMeetingSpot()) {
            GoToMeetingSpot(spot);
            return;
        }
    }
    WalkFar();
}

void CTownPerson::WalkFar() {
    // The end (0, 0) means no exact end: StartWalk then finishes at the goal way point plus the
    // person's offset.
    WalkTo(town_->FindDistantWayPoint(x_, y_, kDistantWalk), 0.0f, 0.0f);
}

// --- Walking.

void CTownPerson::WalkTo(CWayPoint* goal, float endX, float endY) {
    talkCount_ = 0;
    goalWayPoint_ = goal;
    // Cleared so that Stand, at the end of this walk, does not open the dialog of an earlier
    // standing point.
    targetPoint_ = nullptr;
    // With no goal the person takes a new stay variant and decides again at its next wrap.
    if (goal == nullptr) {
        Stand();
        return;
    }
    animationName_ = "walk";
    walkPath_.reset();
    state_ = kWalking;
    CWayPoint* start = town_->FindNearestPersonWayPoint(x_, y_, kWalkStartRadius, nullptr);
    StartWalk(start, goal, true, endX, endY);
}

void CTownPerson::WalkToStandingPoint(const CTownPathPoint* point) {
    animationName_ = "walk";
    // Kept for the whole walk: on arrival Stand finds it and opens the point's dialog.
    targetPoint_ = point;
    walkPath_.reset();
    state_ = kWalking;
    if (point == nullptr) {
        state_ = kStanding;
        return;
    }
    CWayPoint* start = town_->FindNearestPersonWayPoint(x_, y_, kStandingStartRadius, nullptr);
    CWayPoint* goal = town_->FindNearestPersonWayPoint(point->x, point->y, kStandingGoalRadius, nullptr);
    goalWayPoint_ = goal;
    StartWalk(start, goal, false, point->x, point->y);
}

// The path runs from the person's own position over the inner way points to the end. The route's
// first and last nodes are left out, so a route A, B, C, D is walked as person, B, C, end, and a
// route of one node goes straight to the end. On failure the person is standing and the current
// frames run on.
bool CTownPerson::StartWalk(CWayPoint* start, CWayPoint* goal, bool toWayPoint, float endX, float endY) {
    if (start == nullptr || goal == nullptr || !town_->FindWayPointPath(start, goal, route_)) {
        state_ = kStanding;
        return false;
    }
    // One quiet way point makes the whole walk quiet, because a single offset serves all its
    // points: at most 5 instead of 25.
    bool quiet = false;
    for (const CWayPoint* node : route_)
        quiet = quiet || node->minimalNoise;
    SetPathOffset(quiet);
    progress_ = 0.0f;
    walkPath_ = std::make_unique<CWalkPath>();
    walkPath_->AddPoint(x_, y_, false, false);
    for (size_t i = 1; i + 1 < route_.size(); ++i)
        walkPath_->AddPoint(route_[i]->x + offsetX_, route_[i]->y + offsetY_, false, false);
    // Only a walk to a way point reads (0, 0) as "no end given"; a standing point is used as it
    // is, wherever it lies.
    if (toWayPoint && endX == 0.0f && endY == 0.0f)
        walkPath_->AddPoint(goal->x + offsetX_, goal->y + offsetY_, false, false);
    else
        walkPath_->AddPoint(endX, endY, false, false);
    walkPath_->Resample();
    // Measured on the resampled path, the one that is walked. Progress runs from 0 to 1 and
    // walkSpeed_ is a distance per update: speed 2 on a length of 400 gives steps of 0.005, or 200
    // updates at scale 1.
    const float length = walkPath_->GetTotalLength();
    // A walk that starts at its end arrives at the next update, and so does one without a
    // speed to walk it at (a walk speed of 0 or less from the tuning would never arrive).
    progressStep_ = length > 0.0f && walkSpeed_ > 0.0f ? walkSpeed_ / length : 1.0f;
    return true;
}

void CTownPerson::ChooseWalkSequence() {
    // Without a direction the person walks with its down frames.
    bool mirrored = false;
    CFrameAnimation* frames = walk_.Facing(direction_, mirrored);
    current_ = frames != nullptr ? frames : &walk_.down;
    mirror_ = mirrored ? -1.0f : 1.0f;
    // The frame carries over a turn so the stride goes on, but the new sequence may be shorter, so
    // it has to be wrapped.
    WrapFrame();
}

void CTownPerson::StepWalk() {
    // The legs move at the same scale as the body, so a person speeded up or slowed by crowding
    // doesn't slide.
    AdvanceFrame(speedScale_, true);
    if (walkPath_ == nullptr) {
        Stand();
        return;
    }
    progress_ += progressStep_ * speedScale_;
    if (progress_ < 1.0f) {
        const CVector2 at = walkPath_->GetPointAt(progress_);
        x_ = at.x;
        y_ = at.y;
        const CVector2 moved(x_ - lastX_, y_ - lastY_);
        // Without movement there is no direction to work out, and a zero vector must not be
        // normalised.
        if (moved.Length() > 0.0f) {
            lastX_ = x_;
            lastY_ = y_;
            const CDirection direction = GetDirectionFromVector(moved.Normalized(), true);
            // This is also what switches from stay or talk frames to walk frames. Standing, facing
            // a partner and arriving all leave kDirNone, so the first real step of a walk counts
            // as a turn.
            if (direction != kDirNone && direction != direction_) {
                direction_ = direction;
                ChooseWalkSequence();
            }
        }
        return;
    }
    direction_ = kDirNone;
    // The last step usually overshoots 1, so the end is taken exactly; a meeting spot must be
    // reached on the point.
    const CVector2 end = walkPath_->GetPointAt(1.0f);
    SetPosition(end.x, end.y);
    if (meetingSpot_ != nullptr)
        StartListening();
    else
        Stand();
}

// --- Standing and the mayor's dialogs.

void CTownPerson::Stand() {
    state_ = kStanding;
    direction_ = kDirNone;
    frame_ = 0.0f;
    mirror_ = 1.0f;
    int chosen = 0;
    const int count = static_cast<int>(staySequences_.size());
    // With a single variant nothing is drawn from the random source.
    if (count >= 2) {
        chosen = CRandomSource::Get().RecordedRandomInt(count);
        if (chosen < 0 || chosen >= count)
            chosen = 0;
    }
    current_ = &staySequences_[static_cast<size_t>(chosen)];
    if (chosen == 0) {
        animationName_ = "stay";
    } else {
        char name[16];
        // Index 1 gives "stay_2", as in the folder names, so the frame events find their
        // animation.
        std::snprintf(name, sizeof name, "stay_%i", chosen + 1);
        animationName_ = name;
    }
    if (isMayor_ && targetPoint_ != nullptr)
        OpenPointDialog();
}

// The frame's own shift is mirrored with the figure: shift 12 at x 500 gives 512, or 488 when
// mirrored. Drawing, crowding and the on-screen test share this point and must stay in agreement.
CVector2 CTownPerson::GetDrawingPoint() const {
    const CImageEntry* entry = GetCurrentFrame();
    const float shiftX = entry != nullptr ? static_cast<float>(entry->shiftX) : 0.0f;
    const float shiftY = entry != nullptr ? static_cast<float>(entry->shiftY) : 0.0f;
    return CVector2(shiftX * mirror_ + x_, shiftY + y_ - static_cast<float>(settings_.drawShiftY));
}

CVector2 CTownPerson::GetScreenPoint() const {
    return FigureToScreen(GetDrawingPoint());
}

const CImageEntry* CTownPerson::GetCurrentFrame() const {
    return current_ != nullptr ? current_->FrameAt(frame_) : nullptr;
}

void CTownPerson::OpenPointDialog() {
    std::string name = targetPoint_->PickDialog();
    const CUserProfile* profile = CProfileSource::Get().GetActiveProfile();
    // While the profile's count is 5 or less, a draw above 70 puts the zoom dialog in place of the
    // point's own, even when the point had none. Without a profile there is no draw.
    if (profile != nullptr && profile->GetFlagInt("zoom_drag_count") <= 5 &&
        CRandomSource::Get().RecordedRandomInt(100) > 70)
        name = kZoomDialog;
    if (name.empty())
        return;
    // Tested where the draw puts him on the screen.
    const CVector2 screen = GetScreenPoint();
    const float width = static_cast<float>(CScreenInfo::Get().GetWidth());
    const float height = static_cast<float>(CScreenInfo::Get().GetHeight());
    // The mayor speaks only when in view, with a wider margin at the bottom: on a 1024 by 768
    // screen x runs from 10 to below 1014 and y from 10 to below 728.
    if (!(screen.x >= 10.0f && screen.x < width - 10.0f && screen.y >= 10.0f && screen.y < height - 40.0f))
        return;
    if (!dialog_->Open(std::string(kDialogFolder) + name, true))
        return;
    dialogOpen_ = true;
    // Placed by the mayor in the scene: the town dialog puts its box through the camera itself
    // (and follows it), so a place already on the screen would go through it twice and leave
    // the bubble away from him, or off the screen, whenever the view is moved or zoomed.
    dialog_->PlaceOpen(x_ - kDialogShiftX, y_ - kDialogShiftY);
    // Whether the box covers the panel depends on its place, so this can be asked only after
    // PlaceOpen.
    if (dialog_->CoversPanel()) {
        dialog_->Slot().Close();
        dialogOpen_ = false;
    }
}

void CTownPerson::ShowTutorial() {
    // Set before the dialog is tried, so the mayor stays put even if it doesn't open.
    tutorialShown_ = true;
    if (!isMayor_)
        return;
    if (!dialog_->Open(std::string(kDialogFolder) + kTutorialDialog, true))
        return;
    dialog_->PlaceOpen(x_ - kDialogShiftX, y_ - kDialogShiftY);
    dialogOpen_ = true;
}

// --- Conversations.

void CTownPerson::GoToMeetingSpot(CTownMeetingSpot* spot) {
    if (spot == nullptr)
        return;
    meetingSpot_ = spot;
    // A request left over from an earlier conversation would end the new one after its first round
    // of listening.
    leaveRequest_ = false;
    spot->occupied = true;
    // Without a way point near the spot there is no walk: the person stands anew where it is,
    // holding the spot until its next stay wrap gives it up.
    WalkTo(town_->FindNearestPersonWayPoint(spot->wayPoint->x, spot->wayPoint->y, kMeetingWayPointRadius,
                                            nullptr),
           spot->x, spot->y);
}

// With freeBoth the partner spot is released too, for the one who leaves last; without it,
// somebody holding the partner spot keeps it.
void CTownPerson::ForgetMeetingSpot(bool freeBoth) {
    if (meetingSpot_ == nullptr)
        return;
    meetingSpot_->occupied = false;
    if (freeBoth && meetingSpot_->partner != nullptr)
        meetingSpot_->partner->occupied = false;
    meetingSpot_ = nullptr;
}

// The spot and its partner must both be set; StartTalking relies on its callers for that. Only
// right-facing frames exist, and the left is their mirror image. y grows downwards: from (100,
// 200) to a partner at (160, 150), dx is 60 and dy is -50, so the right-up frames are used
// unmirrored.
void CTownPerson::FacePartner(CFrameAnimation& rightDown, CFrameAnimation& rightUp) {
    frame_ = 0.0f;
    direction_ = kDirNone;
    const float dx = meetingSpot_->partner->x - meetingSpot_->x;
    const float dy = meetingSpot_->partner->y - meetingSpot_->y;
    if (dx > 0.0f && dy < 0.0f) {
        current_ = &rightUp;
        mirror_ = 1.0f;
    } else if (dx > 0.0f && dy > 0.0f) {
        current_ = &rightDown;
        mirror_ = 1.0f;
    } else if (dx < 0.0f && dy < 0.0f) {
        current_ = &rightUp;
        mirror_ = -1.0f;
    } else {
        current_ = &rightDown;
        mirror_ = -1.0f;
    }
}

// Arrival at a spot leads here as well. Without a partner spot the person stands instead, and its
// next stay wrap gives the spot up.
void CTownPerson::StartListening() {
    state_ = kListening;
    animationName_ = "notalk";
    if (meetingSpot_ == nullptr || meetingSpot_->partner == nullptr) {
        Stand();
        return;
    }
    FacePartner(listenRightDown_, listenRightUp_);
}

void CTownPerson::StartTalking() {
    state_ = kTalking;
    animationName_ = "talk";
    FacePartner(talkRightDown_, talkRightUp_);
    if (!voice_.empty())
        CSoundPlayer::Get().PlayOnce("sounds/town_persons/" + voice_ + "/talk_0000");
    // Counts the rounds of talk over the whole conversation: listening in between doesn't reset
    // it, the next WalkTo does.
    ++talkCount_;
}

void CTownPerson::Listen() {
    if (meetingSpot_ == nullptr || meetingSpot_->partner == nullptr) {
        Stand();
        return;
    }
    if (!AdvanceFrame(1.0f, false))
        return;
    // The one who asked has already let go of its spot, so this person frees both before it walks
    // off.
    if (leaveRequest_) {
        leaveRequest_ = false;
        ForgetMeetingSpot(true);
        WalkFar();
        return;
    }
    const CTownPerson* other = town_->FindPersonLinkedTo(meetingSpot_->partner);
    // The change to talking takes effect at once, so when both listeners finish a round in the
    // same update, the second sees the first talking and stays quiet.
    if (other != nullptr && CRandomSource::Get().RecordedRandomFloat(100.0f) > 50.0f &&
        other->IsInConversation() && !other->IsTalking())
        StartTalking();
}

void CTownPerson::Talk() {
    if (meetingSpot_ == nullptr || meetingSpot_->partner == nullptr) {
        Stand();
        return;
    }
    if (!AdvanceFrame(1.0f, false))
        return;
    const float r = CRandomSource::Get().RecordedRandomFloat(100.0f);
    // Up to 5 rounds nobody leaves, from 6 to 10 a draw above 90 ends the talk, and from 11 it
    // ends for certain. A draw of 95 after 3 rounds therefore only hands over to listening, while
    // after 6 it ends the conversation.
    if ((r > 90.0f && talkCount_ > 5) || talkCount_ > 10) {
        if (CTownPerson* other = town_->FindPersonLinkedTo(meetingSpot_->partner)) {
            // The partner frees both places when it leaves.
            other->RequestLeaveConversation();
            // Only the link goes. The spot stays occupied until the partner finishes its listening
            // round, so no newcomer takes it in between.
            meetingSpot_ = nullptr;
        } else {
            ForgetMeetingSpot(true);
        }
        WalkFar();
    } else if (r > 50.0f) {
        StartListening();
    } else {
        StartTalking();
    }
}

// --- Crowding.

bool CTownPerson::GetCrowdingRect(CVector2& centre, CVector2& halfSize) const {
    const CImageEntry* frame = GetCurrentFrame();
    // Only walkers take part. On false the outputs are left untouched, so the caller must not read
    // them.
    if (state_ != kWalking || frame == nullptr)
        return false;
    centre = GetDrawingPoint();
    halfSize = CVector2(static_cast<float>(frame->frameRect.width) / 2.0f,
                        static_cast<float>(frame->frameRect.height) / 2.0f);
    return true;
}

void CTownPerson::AvoidCrowding(CTownPerson& other) {
    // Of each pair only the person with the lower index changes pace; if both did, they could
    // match speeds again.
    if (state_ != kWalking || other.state_ != kWalking || other.index_ < index_)
        return;
    const CImageEntry* mine = GetCurrentFrame();
    const CImageEntry* theirs = other.GetCurrentFrame();
    if (mine == nullptr || theirs == nullptr)
        return;
    const CVector2 a = GetDrawingPoint();
    const CVector2 b = other.GetDrawingPoint();
    const float widths = static_cast<float>(mine->frameRect.width + theirs->frameRect.width);
    const float heights = static_cast<float>(mine->frameRect.height + theirs->frameRect.height);
    // Compares doubled centre distances with summed sizes: widths 60 and 40 overlap when the
    // centres are less than 50 apart. Touching edges don't count.
    if (!(std::fabs(a.x - b.x) * 2.0f < widths && std::fabs(a.y - b.y) * 2.0f < heights))
        return;
    const float speed = settings_.walkSpeed * speedScaleTarget_;
    const float otherSpeed = other.settings_.walkSpeed * other.speedScaleTarget_;
    if (!(speed > 0.0f))
        return;
    // Tuned speeds and target scales are compared, not the momentary pace. A difference of 10% or
    // more already parts the two. At equal speeds of 100, c is 0 and the target 0.9; the next
    // check compares 90 with 100, c is 0.11, and the target is left alone until its hold ends.
    const float c = std::fabs(speed - otherSpeed) / speed;
    if (c >= 0.1f)
        return;
    const float target = speed > otherSpeed ? 1.1f + 2.0f * c : 0.9f - 2.0f * c;
    speedScaleTarget_ = ClampToRange(target, 0.6f, 1.4f);
    speedScaleTime_ = 0.0f;
}

// --- Drawing.

void CTownPerson::Draw(Ruba::Graphics& graphics) {
    const CImageEntry* entry = GetCurrentFrame();
    if (entry == nullptr || entry->image == nullptr)
        return;
    const float scale = settings_.drawScale;
    graphics.SetDrawMode(0);
    graphics.SetColorizeImages(false);
    // Smoothing is needed only when the image is scaled; it is switched off again below so that
    // later drawing isn't affected.
    graphics.SetLinearFilter(scale != 1.0f || gSceneScaleX != 1.0f);
    Ruba::Transform transform;
    transform.Scale(scale * gSceneScaleX * mirror_, scale * gSceneScaleY);
    const CVector2 screen = GetScreenPoint();
    graphics.DrawImageTransformedPart(entry->image, transform, entry->frameRect, screen.x, screen.y);
    graphics.SetLinearFilter(false);
}

void CTownPerson::DrawDebugPath(Ruba::Graphics& graphics) const {
    if (walkPath_ != nullptr)
        walkPath_->DrawDebug(graphics);
}

// Pointers go in only as set or not set, since their addresses differ between runs. The order of
// the fields is part of the result.
void CTownPerson::AddToDigest(CDigestHasher& hasher) const {
    hasher.AddString(kind_);
    hasher.AddFloat(x_);
    hasher.AddFloat(y_);
    hasher.AddInt(state_);
    hasher.AddFloat(frame_);
    hasher.AddFloat(mirror_);
    hasher.AddFloat(progress_);
    hasher.AddFloat(speedScale_);
    hasher.AddFloat(speedScaleTarget_);
    hasher.AddInt(talkCount_);
    hasher.AddBool(leaveRequest_);
    hasher.AddBool(meetingSpot_ != nullptr);
    hasher.AddBool(targetPoint_ != nullptr);
    hasher.AddBool(dialogOpen_);
    hasher.AddString(animationName_);
}
