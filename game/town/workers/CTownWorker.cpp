// The town worker: its walk to a building, the wait for its crew, the work and the way home.
#include "game/town/workers/CTownWorker.h"

#include <cmath>

#include "framework/graphics/Graphics.h"
#include "framework/math/Transform.h"
#include "game/foundation/geometry/CWalkPath.h"
#include "game/foundation/geometry/Directions.h"
#include "game/foundation/geometry/GameMath.h"
#include "game/foundation/geometry/SceneCamera.h"
#include "game/foundation/globals/GameGlobals.h"
#include "game/foundation/recording/CRandomSource.h"
#include "game/foundation/sound/CSoundPlayer.h"
#include "game/foundation/tuning/GameSettings.h"
#include "game/town/buildings/CTownBuilding.h"
#include "game/town/workers/CTownWorkerHost.h"
#include "game/town/workers/CTownWorkerRoutes.h"

namespace {

constexpr const char* kFolder = "images/persons/worker/";
const char* const kWorkAnimations[] = {"build_building", "build_building_down", "digg_shovel", "work_hack",
                                       "chop_lying_tree"};

// The settings record of the kind: "town_" + kind when the tuning has it, else the kind's own
// (made with the defaults when missing).
const CPersonSettings* FindSettings(const std::string& kind) {
    const auto town = gPersonSettings.find("town_" + kind);
    if (town != gPersonSettings.end())
        return &town->second;
    return &gPersonSettings[kind];
}

CVector2 Normalised(const CVector2& v) {
    const float length = std::sqrt(v.x * v.x + v.y * v.y);
    return length > 0.0f ? CVector2(v.x / length, v.y / length) : CVector2(0.0f, 0.0f);
}

} // namespace

CTownWorker::CTownWorker(CTownWorkerHost* host, float x, float y)
    : position_(x, y), lastPosition_(x, y), host_(host), home_(x, y) {
    settings_ = FindSettings(kKindName);
    walkSpeed_ = settings_->walkSpeed;
    LoadAnimations();
    current_ = &stay_;
}

CTownWorker::~CTownWorker() = default;

void CTownWorker::LoadAnimations() {
    const std::string folder = kFolder;
    stay_.Load(folder + "stay/stay_");
    walk_.LoadWalk(folder + "walk/");
    for (const char* name : kWorkAnimations) {
        CDirectionalAnimation& animation = interactions_[name];
        const std::string base = folder + "interaction/" + name + "/";
        animation.down.Load(base + "down/interaction_");
        animation.up.Load(base + "up/interaction_");
        animation.right.Load(base + "right/interaction_");
        animation.rightUp.Load(base + "right_up/interaction_");
        if (!animation.rightUp.Empty())
            animation.rightDown.Load(base + "right_down/interaction_");
    }
}

void CTownWorker::PickSpeedFactor() {
    speedFactor_ = 0.9f + CRandomSource::Get().RecordedRandomFloat(0.2f);
}

// --- Frames.

bool CTownWorker::AdvanceFrame(bool eventsAfterWrap) {
    const int before = TruncateToInt(frame_);
    frame_ += settings_->frameRate * gUpdateStep * speedFactor_;
    if (!eventsAfterWrap && TruncateToInt(frame_) != before)
        FireFrameEvents(TruncateToInt(frame_));
    const bool wrapped = current_->Wrap(frame_);
    if (eventsAfterWrap && TruncateToInt(frame_) != before)
        FireFrameEvents(TruncateToInt(frame_));
    return wrapped;
}

void CTownWorker::FireFrameEvents(int frame) {
    const auto found = gInteractionActions.find(kKindName);
    if (found == gInteractionActions.end())
        return;
    for (const CInteractionAction& action : found->second) {
        if (action.frame != frame || action.animName != animationName_)
            continue;
        if (action.actionName == "play_sound") {
            // Looped sounds belong to the level's persons; a town worker never starts one.
            if (action.actionParam2 != "looped")
                CSoundPlayer::Get().PlaySoundByName(action.actionParam, false, 100, 1);
        } else if (action.actionName == "spawn_action_particle") {
            if (target_ != nullptr)
                target_->SpawnNearestActionEmitter(position_.x, position_.y);
        }
    }
}

// --- Update.

void CTownWorker::Update() {
    if (startDelay_ >= 0.0f) {
        startDelay_ -= gUpdateStep;
        return;
    }
    switch (state_) {
    case kIdle:
        if (AdvanceFrame(false) && !atHome_)
            TryWalkHome();
        break;
    case kWalking:
        StepWalk();
        break;
    case kWaitingForCrew:
        AdvanceFrame(false);
        if (target_ != nullptr && target_->IsInProcess()) {
            StartWork();
        } else if (host_ != nullptr &&
                   host_->CountWorkersOnTask(target_) == host_->CountWorkersAtBuilding(target_)) {
            // The last of the crew starts the process on arriving; a process that ended before
            // this worker saw it run (a build time within an update) would leave the whole crew
            // standing here for ever. Once nobody of the crew is on the way or at work, it is over.
            BecomeIdle();
        }
        break;
    case kWorking:
        AdvanceFrame(false);
        if (target_ == nullptr || !target_->IsInProcess())
            BecomeIdle();
        break;
    }
}

void CTownWorker::BecomeIdle() {
    // Free again: it no longer counts in the crew of the building it worked at.
    target_ = nullptr;
    state_ = kIdle;
    animationName_ = "stay";
    current_ = &stay_;
    frame_ = 0.0f;
}

void CTownWorker::TryWalkHome() {
    std::vector<CVector2> corners;
    // Without a way home it stays and tries again when its stay animation comes round.
    if (host_ != nullptr && host_->GetWorkerRoutes().FindWorkerRoute(position_, home_, corners))
        WalkTo(corners, nullptr, home_);
}

void CTownWorker::WalkTo(const std::vector<CVector2>& corners, CTownBuilding* target, const CVector2& end) {
    atHome_ = false;
    target_ = target;
    animationName_ = "walk";
    PickSpeedFactor();
    progress_ = 0.0f;
    state_ = kWalking;
    walkPath_ = std::make_unique<CWalkPath>();
    walkPath_->AddPoint(position_.x, position_.y, false, false);
    for (const CVector2& corner : corners)
        walkPath_->AddPoint(corner.x, corner.y, false, false);
    walkPath_->AddPoint(end.x, end.y, false, false);
    walkPath_->Resample();
    const float length = walkPath_->GetTotalLength();
    if (!(length > 0.0f) || !(walkSpeed_ > 0.0f)) {
        // Nothing to walk (or no speed to walk it at): it arrives at the next update.
        progressStep_ = 1.0f;
        progress_ = 1.0f;
    } else {
        progressStep_ = walkSpeed_ / length;
    }
    alwaysShown_ = false;
}

void CTownWorker::StepWalk() {
    AdvanceFrame(true);
    progress_ += progressStep_;
    if (progress_ < 1.0f && walkPath_) {
        position_ = walkPath_->GetPointAt(progress_);
        const CVector2 moved = position_ - lastPosition_;
        if (moved.x * moved.x + moved.y * moved.y > 0.0f) {
            lastPosition_ = position_;
            const int direction = GetDirectionFromVector(Normalised(moved), true);
            if (direction != direction_ && direction != kDirNone) {
                direction_ = direction;
                bool mirrored = false;
                if (const CFrameAnimation* frames =
                        walk_.Facing(static_cast<CDirection>(direction), mirrored))
                    current_ = frames;
                mirror_ = mirrored ? -1.0f : 1.0f;
                // The frame runs on into the new sequence.
                current_->Wrap(frame_);
            }
        }
        return;
    }
    Arrive();
}

void CTownWorker::Arrive() {
    direction_ = kDirNone;
    if (walkPath_ && !walkPath_->GetPoints().empty()) {
        const CWalkPath::Point& end = walkPath_->GetPoints().back();
        position_ = CVector2(end.x, end.y);
    }
    lastPosition_ = position_;
    if (target_ == nullptr) {
        BecomeIdle();
        atHome_ = true;
        return;
    }
    if (target_->IsInProcess()) {
        StartWork();
        return;
    }
    // The crew is whoever the town sent here: wait while one of them is still on the way.
    const int waiting = host_ != nullptr ? host_->CountWorkersOnTask(target_) : 0;
    const int crew = host_ != nullptr ? host_->CountWorkersAtBuilding(target_) : 1;
    if (waiting + 1 < crew) {
        state_ = kWaitingForCrew;
        animationName_ = "stay";
        current_ = &stay_;
        frame_ = 0.0f;
        return;
    }
    StartWork();
    target_->StartProcess();
}

void CTownWorker::StartWork() {
    const auto found =
        target_ != nullptr ? interactions_.find(target_->GetBuildInteractionName()) : interactions_.end();
    if (found != interactions_.end()) {
        const CDirectionalAnimation& animation = found->second;
        animationName_ = found->first;
        frame_ = 0.0f;
        mirror_ = 1.0f;
        const bool eight = !animation.rightUp.Empty();
        const CVector2 toward = Normalised(target_->GetInteractionPoint() - position_);
        bool mirrored = false;
        current_ = animation.Facing(GetDirectionFromVector(toward, eight), mirrored);
        // No direction (the point under the worker) faces left, as the town always drew it.
        if (current_ == nullptr) {
            current_ = &animation.right;
            mirrored = true;
        }
        if (mirrored)
            mirror_ = -1.0f;
    }
    state_ = kWorking;
    PickSpeedFactor();
}

// --- Drawing.

void CTownWorker::Draw(Ruba::Graphics& graphics) {
    if (startDelay_ >= 0.0f || (atHome_ && !alwaysShown_))
        return;
    const CImageEntry* entry = current_->FrameAt(frame_);
    if (entry == nullptr || entry->image == nullptr)
        return;
    graphics.SetDrawMode(0);
    graphics.SetColorizeImages(false);
    const float scale = settings_->drawScale * gSceneScaleX;
    graphics.SetLinearFilter(settings_->drawScale != 1.0f || gSceneScaleX != 1.0f);
    Ruba::Transform transform;
    transform.Scale(scale * mirror_, settings_->drawScale * gSceneScaleY);
    // On the same pixels as an inhabitant's figure.
    const CVector2 screen = FigureToScreen(CVector2(static_cast<float>(entry->shiftX) * mirror_ + position_.x,
                                                    static_cast<float>(entry->shiftY) + position_.y -
                                                        static_cast<float>(settings_->drawShiftY)));
    graphics.DrawImageTransformedPart(entry->image, transform, entry->frameRect, screen.x, screen.y);
    graphics.SetLinearFilter(false);
}
