/*
 * Chooses and steps the frames a person shows. current_ points at one of the animations held here,
 * frame_ is the fractional place in it, mirror_ flips it, and animationName_ is the key by which
 * frame events are found. folderName_ must be set before LoadKind, which builds paths from it, and
 * LoadKind must run before anything plays, since it gives current_ its first value. From then on
 * AdvanceFrame moves frame_, WrapAnimation brings it back into range or changes to the queued
 * animation, and FireFrameEvents runs the tuning's records for a frame.
 */
#include "game/world/persons/CPersonLook.h"

#include <cmath>
#include <utility>

#include "game/foundation/geometry/Directions.h"
#include "game/foundation/geometry/GameMath.h"
#include "game/foundation/globals/GameGlobals.h"
#include "game/foundation/tuning/CPersonSettings.h"
#include "game/foundation/tuning/GameSettings.h"
#include "game/world/board/CBaseBoard.h"
#include "game/world/classify/CKindTraits.h"
#include "game/world/interaction/CInteractionObj.h"
#include "game/world/objects/CDrawableObject.h"
#include "game/world/persons/PersonServices.h"

namespace {

const std::string kPicturesFolder = "images/persons/";

// A speed from the tuning that would stop a walker for good (0, negative, not a number) is
// replaced by the built-in one, so every walk ends.
float UsableSpeed(float speed) {
    return std::isfinite(speed) && speed > 0.0f ? speed : 1.0f;
}

} // namespace

CPersonLook::CPersonLook(const CPersonSettings& settings) : settings_(settings) {
    highlightPulse_.Init(0.3f, 0.0f);
}

// Looped sounds are held for the person, so they have to end with it.
CPersonLook::~CPersonLook() {
    sounds_.StopAll();
}

// Loads the idle frames first, then what the kind needs, then the walk. An animation a kind does
// not load stays empty, and the playing functions have to cope with that.
void CPersonLook::LoadKind(CPersonKind kind, const std::string& kindName, bool workersFreeze) {
    kindName_ = kindName;
    const std::string folder = kPicturesFolder + folderName_ + "/";
    stay_.Load(kind == CPersonKind::kBear ? "images/persons/bear/stay/stay_down/stay_down_"
                                          : folder + "stay/stay_");

    switch (kind) {
    case CPersonKind::kWorker: {
        for (const char* action :
             {"fruits_bush", "chop_tree", "build_building", "build_building_down", "digg_shovel", "work_hack",
              "snow_cleaning", "chop_lying_tree", "fishing", "machete_cut"})
            LoadInteractionAnimations(action, false, true);
        LoadInteractionAnimations("weeding", true, true);
        happy1_.Load("images/persons/worker/happy/happy_1/happy_");
        happy2_.Load("images/persons/worker/happy/happy_2/happy_");
        attention_.Load("images/persons/worker/interaction/attention/interaction_");
        if (workersFreeze)
            frozen_.Load("images/persons/worker/frozen/frozen_");
        const std::string fright = kPicturesFolder + kindName + "/fright/";
        frightUp_.Load(fright + "fright_up/fright_");
        frightDown_.Load(fright + "fright_down/fright_");
        frightRight_.Load(fright + "fright_right/fright_");
        frightRightUp_.Load(fright + "fright_right_up/fright_");
        frightRightDown_.Load(fright + "fright_right_down/fright_");
        namedAnimations_["ladder"].Load("images/persons/worker/ladder/up/ladder_");
        LoadWalkAnimations("run_fright");
        break;
    }
    case CPersonKind::kMainHero:
        for (const char* action : {"scare_wolf", "research", "feeding", "trade"})
            LoadInteractionAnimations(action, false, true);
        LoadInteractionAnimations("free_mans", true, true);
        happy1_.Load(folder + "happy/happy_1/happy_");
        happy2_.Load(folder + "happy/happy_2/happy_");
        stayUp_.Load(folder + "stay/up/stay_up_");
        standsUp_ = true;
        namedAnimations_["ladder"].Load(folder + "ladder/up/ladder_");
        break;
    case CPersonKind::kGangster:
        LoadInteractionAnimations("bomb", true, false);
        LoadInteractionAnimations("laughter", true, false);
        break;
    case CPersonKind::kSheriff:
        LoadInteractionAnimations("scare_wolf", false, true);
        idleSpeedFactor_ = 0.55f;
        namedAnimations_["ladder"].Load(folder + "ladder/up/ladder_");
        break;
    case CPersonKind::kWolf:
        LoadWalkAnimations("run");
        LoadInteractionAnimations("wolf_feared", false, true);
        // Starts each wolf at a random place in its idle loop, so a pack does not move in step.
        // This needs stay_ loaded already, which is why it is loaded ahead of the switch.
        frame_ = personservices::RandomFloat(static_cast<float>(stay_.Count()));
        RandomizeAnimSpeed();
        stay2_.Load("images/persons/wolf/stay_2/stay_");
        break;
    case CPersonKind::kRobber:
        LoadInteractionAnimations("robber_feared", false, true);
        LoadInteractionAnimations("fright", false, true);
        LoadInteractionAnimations("arrest", false, false);
        break;
    case CPersonKind::kBear:
        LoadInteractionAnimations("feeding", false, true);
        break;
    case CPersonKind::kOther:
        break;
    }
    // Last on purpose: walk_ and walkSpeed_ hold one set at a time, and the cases above may have
    // left the run in them.
    LoadWalkAnimations("walk");
    current_ = &stay_;
}

void CPersonLook::StartFirstIdle() {
    stay_.Load(kPicturesFolder + folderName_ + "/stay/stay_");
}

// Puts the second idle's frames into stay_ itself, so a current_ or queued_ that points at stay_
// remains valid. The path is built from kindName_, while StartFirstIdle uses folderName_.
void CPersonLook::StartSecondIdle() {
    stay_.Load(kPicturesFolder + kindName_ + "/stay_2/stay_2_");
}

// Frames and speed change together, so a running person also covers ground at the run speed. A set
// name other than these three keeps the speed in force.
void CPersonLook::LoadWalkAnimations(const std::string& setName) {
    const std::string folder = kPicturesFolder + folderName_ + "/" + setName + "/";
    walk_.LoadWalk(folder);
    if (setName == "walk")
        walkSpeed_ = UsableSpeed(settings_.walkSpeed);
    else if (setName == "run" || setName == "run_fright")
        walkSpeed_ = UsableSpeed(settings_.runSpeed);
}

// The first load of an action settles its frames and its looping; a later call with other flags
// changes nothing.
void CPersonLook::LoadInteractionAnimations(const std::string& action, bool oneDirection, bool looped) {
    if (interactionAnimations_.count(action))
        return;
    CDirectionalAnimation set;
    const std::string folder = kPicturesFolder + folderName_ + "/interaction/" + action + "/";
    set.down.Load(folder + "down/interaction_");
    // An action drawn in one direction shows the same frames up, down and right. Its diagonals
    // stay empty, which FaceTarget reads as a set without diagonals.
    if (oneDirection) {
        set.up = set.down;
        set.right = set.down;
    } else {
        set.up.Load(folder + "up/interaction_");
        set.right.Load(folder + "right/interaction_");
        set.rightUp.Load(folder + "right_up/interaction_");
        set.rightDown.Load(folder + "right_down/interaction_");
    }
    // Done after the copies above, so the shared frames get the flag in each direction.
    for (CFrameAnimation* animation : {&set.up, &set.down, &set.right, &set.rightUp, &set.rightDown})
        animation->looped = looped;
    interactionAnimations_.emplace(action, std::move(set));
}

// Only ever sets mirror_ to -1, so callers put it back to 1 first. With no frames for the
// direction the person keeps its current animation. current_ ends up pointing into the set, which
// must therefore live as long as the look.
void CPersonLook::FaceWith(CDirectionalAnimation& set, CDirection facing) {
    bool mirrored = false;
    CFrameAnimation* frames = set.Facing(facing, mirrored);
    if (frames == nullptr)
        return;
    current_ = frames;
    if (mirrored)
        mirror_ = -1;
}

// True when an animation has run out with nothing queued behind it. Changing to a queued animation
// returns false, so the caller sees no end there.
bool CPersonLook::WrapAnimation() {
    const float count = static_cast<float>(current_->Count());
    if (frame_ < count)
        return false;
    // The queued animation brings its own name along, as frame events are matched by name and
    // would otherwise fire for the one just finished.
    if (queued_) {
        frame_ = 0.0f;
        current_ = queued_;
        queued_ = nullptr;
        animationName_ = std::move(queuedName_);
        queuedName_.clear();
        return false;
    }
    // An empty animation has a count of 0, which fmod below must not divide by.
    if (current_->Empty()) {
        frame_ = 0.0f;
    } else if (!current_->looped) {
        // With 8 frames, a frame_ of 8.5 is held at 7 when the animation does not loop, goes to 3
        // when loopFrame is 3, and otherwise wraps to 0.5.
        frame_ = count - 1.0f;
    } else if (current_->loopFrame > 0) {
        frame_ = current_->loopFrame < current_->Count() ? static_cast<float>(current_->loopFrame) : 0.0f;
    } else {
        // A step longer than the whole animation still lands inside it.
        frame_ = std::fmod(frame_ - count, count);
    }
    return true;
}

// Shows the same idle as PlayStay but sets stayAtWork_, which PlayStay clears.
void CPersonLook::PlayStayAtWork() {
    frame_ = 0.0f;
    stayAtWork_ = true;
    mirror_ = 1;
    current_ = &stay_;
    animationName_ = "stay";
}

// Plays once and then falls back to the idle through the queue. LoadKind gives only workers these
// frames; for another kind the count is 0, so the next WrapAnimation goes straight to the idle.
void CPersonLook::PlayAttention() {
    animationName_ = "attention";
    frame_ = 0.0f;
    mirror_ = 1;
    current_ = &attention_;
    queued_ = &stay_;
    queuedName_ = "stay";
}

// Lets the running animation finish; WrapAnimation then makes the change. LoadKind sets standsUp_
// for the main hero alone, so nothing is queued for the others.
void CPersonLook::QueueStayUp() {
    if (!standsUp_)
        return;
    queued_ = &stayUp_;
    queuedName_ = "stay_up";
}

// A factor from about 0.9 to 1.1 keeps persons with the same animation from moving in step.
void CPersonLook::RandomizeAnimSpeed() {
    animSpeedFactor_ = 0.9f + personservices::RandomFloat(0.2f);
}

float CPersonLook::GetActionDuration() const {
    // A looped animation has no end of its own, so the tuning says how long the action takes.
    if (current_->looped)
        return settings_.interactionWithHeroTime;
    // A rate of zero or less cannot be divided by; 15 frames a second stands in.
    const float rate = settings_.frameRate > 0.0f ? settings_.frameRate : 15.0f;
    return animSpeedFactor_ * static_cast<float>(current_->Count()) / rate;
}

// Returns the whole frame number from before the step, so the caller can tell whether a new frame
// was entered: from 3.9 to 4.2 it returns 3 while the person now shows 4. A frame rate of zero or
// less leaves the animation standing.
int CPersonLook::AdvanceFrame(float multiplier) {
    const int before = TruncateToInt(frame_);
    if (settings_.frameRate > 0.0f)
        frame_ += settings_.frameRate * gUpdateStep * animSpeedFactor_ * multiplier;
    return before;
}

// Leaves frame_ alone; StartHappy resets it before calling this.
void CPersonLook::PickHappyAnimation() {
    if (personservices::RandomInt(100) <= 50) {
        current_ = &happy2_;
        animationName_ = "happy_2";
    } else {
        current_ = &happy1_;
        animationName_ = "happy_1";
    }
}

// Left-hand directions use the right-hand frames mirrored. kDirNone keeps the current frames but
// still clears the mirroring.
void CPersonLook::FaceFright(CDirection facing) {
    mirror_ = 1;
    switch (facing) {
    case kDirUp:
        current_ = &frightUp_;
        break;
    case kDirDown:
        current_ = &frightDown_;
        break;
    case kDirRight:
        current_ = &frightRight_;
        break;
    case kDirLeft:
        current_ = &frightRight_;
        mirror_ = -1;
        break;
    case kDirRightUp:
        current_ = &frightRightUp_;
        break;
    case kDirLeftUp:
        current_ = &frightRightUp_;
        mirror_ = -1;
        break;
    case kDirRightDown:
        current_ = &frightRightDown_;
        break;
    case kDirLeftDown:
        current_ = &frightRightDown_;
        mirror_ = -1;
        break;
    case kDirNone:
        break;
    }
}

// frame_ is not reset, so the stride runs on through a turn. On a ladder the direction is ignored,
// and a kind without ladder frames keeps what it was showing.
void CPersonLook::FaceWalking(CDirection newDirection, bool onLadder) {
    mirror_ = 1;
    if (onLadder) {
        auto ladder = namedAnimations_.find("ladder");
        if (ladder != namedAnimations_.end())
            current_ = &ladder->second;
        return;
    }
    FaceWith(walk_, newDirection);
}

void CPersonLook::AlternateStay() {
    restartStay_ = false;
    if (current_ == &stay_) {
        // With a stay2Chance_ of 0.25, a draw below 25 picks the second idle. From there the way
        // leads back to the first, so the second never follows itself.
        if (stay2Chance_ * 100.0f > static_cast<float>(personservices::RandomInt(100))) {
            current_ = &stay2_;
            animationName_ = "stay_2";
        }
    } else if (current_ == &stay2_) {
        current_ = &stay_;
        animationName_ = "stay";
    }
}

void CPersonLook::PickCutOffStay() {
    // frozen_ has frames only for workers loaded with workersFreeze; everyone else gets the plain
    // idle.
    if (frozen_.Empty() || personservices::RandomInt(100) <= 50) {
        current_ = &stay_;
        animationName_ = "stay";
    } else {
        current_ = &frozen_;
        animationName_ = "frozen";
    }
    frame_ = 0.0f;
    mirror_ = 1;
}

// Sets the name even when the action has no frames here, so its events can still match. frame_ and
// mirror_ are left to the caller.
void CPersonLook::PlayDown(const char* action) {
    auto found = interactionAnimations_.find(action);
    if (found != interactionAnimations_.end())
        current_ = &found->second.down;
    animationName_ = action;
}

void CPersonLook::StartHappy() {
    mirror_ = 1;
    frame_ = 0.0f;
    RandomizeAnimSpeed();
    PickHappyAnimation();
}

void CPersonLook::PlayStay() {
    frame_ = 0.0f;
    mirror_ = 1;
    stayAtWork_ = false;
    current_ = &stay_;
    animationName_ = "stay";
}

// Restarts the action's animation turned towards the target and returns the direction used. An
// action this kind has not loaded returns kDirNone before anything is changed.
CDirection CPersonLook::FaceTarget(CInteractionObj& target, const std::string& actionName,
                                   CVector2 position) {
    const std::string name = actionName.empty() ? target.GetInteractionName() : actionName;
    auto found = interactionAnimations_.find(name);
    if (found == interactionAnimations_.end())
        return kDirNone;
    CDirectionalAnimation& set = found->second;
    frame_ = 0.0f;
    mirror_ = 1;
    // Aims below the target's anchor by half its halfWidth: for a target at (100, 100) with
    // halfWidth 40, the person faces (100, 120).
    const CVector2 facing(target.initialPosition.x,
                          target.initialPosition.y + 0.5f * static_cast<float>(target.halfWidth));
    const CVector2 toward = (facing - position).Normalized();

    CDirection chosen = kDirNone;
    // A forced word outranks the real direction. With an unknown word the animation stays as it
    // was, though frame_ and mirror_ are already reset.
    if (target.ForcesInteractionDirection() && !target.forcedDirection.empty()) {
        const std::string& word = target.forcedDirection;
        if (word == "right")
            chosen = kDirRight;
        else if (word == "left")
            chosen = kDirLeft;
        else if (word == "up")
            chosen = kDirUp;
        else if (word == "down")
            chosen = kDirDown;
        else
            return kDirNone;
    } else {
        chosen = GetDirectionFromVector(toward, !set.rightUp.Empty());
    }
    FaceWith(set, chosen);
    return chosen;
}

// Prefers a name made for this base kind: "chop_tree" on base kind "oak" becomes "chop_tree_oak"
// if the tuning knows that name, otherwise plain "chop_tree". The choice decides which frame
// events fire.
void CPersonLook::NameAfter(CInteractionObj& target) {
    const std::string interaction = target.GetInteractionName();
    const std::string combined = interaction + "_" + target.baseKindName;
    animationName_ = gInteractionAnimNames.count(combined) ? combined : interaction;
}

// toward has to be a unit vector, since acos reads its x as a cosine. (0.9, -0.44) is about 26
// degrees and faces right; (0.6, 0.8) is about 53 degrees and faces down, as y grows downwards;
// beyond 135 degrees it is left.
void CPersonLook::PlayStartled(const char* action, CVector2 toward) {
    mirror_ = 1;
    // Rounding can push x slightly past 1, where acos gives no number; the clamp prevents that.
    const float degrees = std::acos(ClampToRange(toward.x, -1.0f, 1.0f)) * 180.0f / 3.14159265f;
    CDirection facing = kDirLeft;
    if (degrees < 45.0f)
        facing = kDirRight;
    else if (degrees < 135.0f)
        facing = toward.y > 0.0f ? kDirDown : kDirUp;
    frame_ = 0.0f;
    animationName_ = action;
    auto found = interactionAnimations_.find(action);
    if (found != interactionAnimations_.end())
        FaceWith(found->second, facing);
}

// Runs only the records of exactly this frame and animation name, so the caller should call it
// once per frame entered; calling it again for the same frame would repeat the sounds and
// particles.
void CPersonLook::FireFrameEvents(int frameIndex, CInteractionObj* target, CSceneBoard* scene,
                                  CVector2 position) {
    auto found = gInteractionActions.find(folderName_);
    if (found == gInteractionActions.end())
        return;
    // A copy: an event may change the person's animation name.
    const std::string name = animationName_;
    for (const CInteractionAction& record : found->second)
        if (record.frame == frameIndex && record.animName == name)
            OnAnimationEvent(record, target, scene, position);
}

void CPersonLook::OnAnimationEvent(const CInteractionAction& record, CInteractionObj* target,
                                   CSceneBoard* scene, CVector2 position) {
    const std::string& action = record.actionName;
    if (action == "chop_tree" || action == "fruits_bush") {
        if (!target)
            return;
        const std::string& objectKind = target->GetKindName();
        const CKindTraits& traits = CKindTraits::Of(objectKind);
        const char* file = nullptr;
        if (action == "chop_tree")
            file = traits.chopAnimation;
        else if (target->baseKindName == objectKind)
            file = traits.pickAnimation;
        Ruba::CBaseBoard* layout = file ? target->GetLayout() : nullptr;
        if (!layout)
            return;
        if (Ruba::CDrawableObject* object = layout->FindDrawableByName(objectKind))
            object->PlayAnimation(file, false, true, false);
    } else if (action == "spawn_action_particle") {
        if (target)
            target->SpawnLayoutEmitters(scene, position.x, position.y);
    } else if (action == "play_sound") {
        if (record.actionParam2 != "looped") {
            personservices::PlaySound(record.actionParam, false, 100, 2);
        } else {
            // Kept together with the animation's name, which ties the loop to the animation that
            // started it.
            sounds_.KeepLooped(record.actionParam, animationName_);
        }
    }
}
