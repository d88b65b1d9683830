// The per-update behaviour of a scene object and its frame actions.
#include <cmath>

#include "framework/particles/MP_Emitter.h"
#include "game/foundation/catalogues/FrameGrid.h"
#include "game/foundation/geometry/GameMath.h"
#include "game/foundation/globals/GameGlobals.h"
#include "game/foundation/recording/CRandomSource.h"
#include "game/foundation/sound/CSoundPlayer.h"
#include "game/world/animation/CAnimation.h"
#include "game/world/objects/CDrawableObject.h"
#include "game/world/objects/CSceneBoard.h"
#include "game/world/roles/CSceneFrameRules.h"

namespace Ruba {

namespace {

constexpr float kDt = gUpdateStep;

// Seconds per frame or cell; a delay that is not positive (or not a number) shows one frame
// per update instead of dividing by it.
float SafeDelay(float seconds) {
    return seconds > 0.0f && std::isfinite(seconds) ? seconds : kDt;
}

// Frame and cell delays are decimal seconds that floats hold only nearly (0.01 a little below,
// 0.1 a little above), so ten steps of 0.1 frame can end a hair short of frame 1. A position
// within a ten-thousandth of a whole frame is taken as that frame, so a frame of 0.1 s shows
// for exactly ten updates.
constexpr float kWholeTolerance = 1e-4f;
float SnapToWhole(float value) {
    const float whole = std::round(value);
    return std::fabs(value - whole) < kWholeTolerance ? whole : value;
}

// A looped frame sound fades out over this many updates (0.5 s).
constexpr int kSoundFadeUpdates = 50;

} // namespace

void CDrawableObject::Update(bool hovered) {
    if (isNestedDescription)
        return;
    UpdateLoopedFrameSounds();
    if (removed_) {
        UpdateWhileRemoved();
        return;
    }
    if (startDelay_.IsRunning()) {
        startDelay_.Tick();
        return;
    }
    if (pause.IsRunning()) {
        pause.Tick();
        return;
    }
    if (lifeTime_.IsRunning() && lifeTime_.Tick()) {
        removed_ = true;
        return;
    }
    if (videoUpdates_ < CUpdateCountdown::kMaxUpdates)
        ++videoUpdates_;

    UpdateFrameSequence();
    hoverTime_ = hovered ? hoverTime_ + 1 : 0;
    ++age_;
    UpdateMove();
    UpdateScaling();

    if (angle_ != targetAngle_) {
        if (turnDelay_.IsRunning())
            turnDelay_.Tick();
        else if (TurnTowardsAngle(angle_, targetAngle_, turnSpeed_ * kDt))
            targetAngle_ = angle_;
    }

    if (overlay_) {
        overlay_->alpha -= overlay_->step;
        if (overlay_->alpha < 0.0f)
            overlay_.reset();
        else
            overlay_->alpha = ClampToRange(overlay_->alpha, 0.0f, 255.0f);
    }

    UpdateHighlight();

    if (pendingImageChange_) {
        pendingImageChange_->delay.Tick();
        if (!pendingImageChange_->delay.IsRunning()) {
            PendingImageChange change = std::move(*pendingImageChange_);
            pendingImageChange_.reset();
            ChangeImage(change.name, 0.0f, change.keepOld, change.wholePath);
        }
    }

    if (!hovered || fadingIn_ || fadingOut_)
        hoverAlpha -= hoverStep;
    else
        hoverAlpha += hoverStep;
    hoverAlpha = ClampToRange(hoverAlpha, 0.0f, 255.0f);

    if (scaleTarget_.x != -1.0f || scaleTarget_.y != -1.0f) {
        if (scaleDelay_.IsRunning()) {
            scaleDelay_.Tick();
        } else if (MoveTowardsPoint(scale_, scaleTarget_.x, scaleTarget_.y, scaleStep_)) {
            scaleTarget_ = CVector2(-1.0f, -1.0f);
        }
    }

    UpdateAnimation();
    UpdateFades();

    const float animationAlpha = animation_ ? animation_->GetAlpha() : 1.0f;
    drawAlpha_ = TruncateToInt(ClampToRange(alpha_ * animationAlpha, 0.0f, 255.0f));

    // Looped scene emitters keep going while the object lives.
    if (emitter_ && stopEmitterOnRemove_ && emitter_->GetState() == 0)
        emitter_->SetState(1);

    UpdateScroll();
    UpdateCells();

    if (recordTransform) {
        recordedPosition = GetPosition();
        recordedAngle = GetAngle();
        recordedScale = GetScale();
    }
}

// A looped frame sound fades out over 0.5 s once its image is gone or the object stops.
void CDrawableObject::UpdateLoopedFrameSounds() {
    for (size_t i = 0; i < loopedFrameSounds_.size();) {
        LoopedFrameSound& sound = loopedFrameSounds_[i];
        if (sound.fading) {
            ++sound.fadeUpdates;
            sound.level = MaxFloat(1.0f - static_cast<float>(sound.fadeUpdates) / kSoundFadeUpdates, 0.0f);
            CSoundPlayer::Get().SetChannelVolume(sound.channel, TruncateToInt(sound.level * 100.0f));
            if (sound.fadeUpdates >= kSoundFadeUpdates) {
                CSoundPlayer::Get().StopChannel(sound.channel);
                loopedFrameSounds_.erase(loopedFrameSounds_.begin() + static_cast<std::ptrdiff_t>(i));
                continue;
            }
        } else if (sound.imageBaseName != baseName_ || removed_ || startDelay_.IsRunning() ||
                   pause.IsRunning() || playbackRate_ == 0.0f) {
            sound.fading = true;
        }
        ++i;
    }
}

// A removed object only winds its emitter down: its particles fade and finish on screen.
void CDrawableObject::UpdateWhileRemoved() {
    if (!emitter_)
        return;
    if (fadeWhenRemoved_ && alpha_ > 0.0f) {
        alpha_ = MaxFloat(alpha_ - 3.0f, 0.0f);
        drawAlpha_ = TruncateToInt(alpha_);
    }
    if (stopEmitterOnRemove_) {
        if (emitterStopsAtOnce_)
            emitter_->SetState(0);
        else if (emitter_->GetState() != 0)
            emitter_->SetState(2);
    }
}

void CDrawableObject::DrawRestartDelay() {
    const float range = restartMax_ - restartMin_;
    startDelay_.Set(restartMin_ + CRandomSource::Get().RecordedRandomFloat(range));
}

void CDrawableObject::UpdateFrameSequence() {
    if (frames_.empty() || !image_.image)
        return;
    const int count = static_cast<int>(frames_.size());
    // A sequence that does not loop holds its end frame once it has played through: the end
    // frame's actions ran as it was left, and must not run again on every later update. Played
    // the other way (or told another frame) it moves again.
    if (sequenceEndedDirection_ != 0.0f) {
        if (!framesLooped_ && !HasRestartRange() && sequenceEndedDirection_ == direction_ &&
            currentFrame_ == (direction_ > 0.0f ? static_cast<float>(count - 1) : 0.0f))
            return;
        sequenceEndedDirection_ = 0.0f;
    }
    const int old = TruncateToInt(currentFrame_);
    currentFrame_ = SnapToWhole(currentFrame_ +
                                playbackRate_ * direction_ * kDt / SafeDelay(image_.animation.frameDelay));
    if (!std::isfinite(currentFrame_))
        currentFrame_ = 0.0f;
    if (TruncateToInt(currentFrame_) != old)
        OnFrameChanged(old);
    if (currentFrame_ < static_cast<float>(count) && currentFrame_ >= 0.0f)
        return;
    if (framesLooped_) {
        // A loop frame from the tuning beyond the sequence restarts it from its start.
        const int loop = loopFrame_ >= 0 && loopFrame_ < count ? loopFrame_ : 0;
        currentFrame_ = static_cast<float>(loop);
        if (direction_ < 0.0f && loop == 0)
            currentFrame_ = static_cast<float>(count - 1);
    } else if (!HasRestartRange()) {
        currentFrame_ = direction_ > 0.0f ? static_cast<float>(count - 1) : 0.0f;
        sequenceEndedDirection_ = direction_;
        if (fadeOutWhenSequenceEnds_) {
            fadeOutWhenSequenceEnds_ = false;
            StartFadeOut(2.5f, 0.0f);
        }
    } else {
        DrawRestartDelay();
        currentFrame_ = 0.0f;
    }
}

void CDrawableObject::UpdateMove() {
    if (!IsMoving() || (animation_ && holdMove && !animation_->IsFinished()))
        return;
    if (moveDelay_.IsRunning()) {
        moveDelay_.Tick();
        return;
    }
    if (emitter_ && trailStep != 0.0f) {
        TrailMove();
        return;
    }
    CVector2 at = centre_;
    if (MoveTowardsPoint(at, moveTarget_.x, moveTarget_.y, moveStep_))
        moveTarget_ = CVector2();
    SetPosition(at.x, at.y);
}

// An emitter object moves in even sub-steps and carries its emitter along each, so that its
// particles leave an even trail along a straight line or an arc.
void CDrawableObject::TrailMove() {
    const int steps = TruncateToInt(moveStep_ / trailStep);
    if (steps <= 0)
        return;
    const float subStep = moveStep_ / static_cast<float>(steps);
    const CVector2 target = moveTarget_;
    const CVector2 direction = (target - moveStart_).Normalized();
    const CVector2 side(direction.y, -direction.x); // turned by -90 degrees
    const float total = (target - moveStart_).Length();
    for (int i = 0; i < steps && IsMoving(); ++i) {
        CVector2 at = centre_;
        if (MoveTowardsPoint(at, target.x, target.y, subStep))
            moveTarget_ = CVector2();
        SetPosition(at.x, at.y);
        CVector2 place = GetDrawPosition(true);
        if (arcHeight > 0.0f && total > 0.0f) {
            const float remaining = (target - at).Length();
            const float lift = arcHeight * std::sin(3.1415927f * (total - remaining) / total);
            place = place + side * lift;
        }
        const ParticlePosition position{place.x, place.y, 0.0f};
        if (emitterMovesParticles)
            emitter_->Move(position, false);
        else
            emitter_->SetPosition(position);
        emitter_->Update(15.0);
    }
}

void CDrawableObject::UpdateScaling() {
    if (uniformScaleTarget == -1.0f)
        return;
    if (uniformScaleDelay.IsRunning()) {
        uniformScaleDelay.Tick();
        return;
    }
    const bool doneY = MoveTowards(scale_.y, uniformScaleTarget, 3.0f * kDt);
    const bool doneX = MoveTowards(scale_.x, uniformScaleTarget, 3.0f * kDt);
    if (doneX && doneY)
        uniformScaleTarget = -1.0f;
}

// Steady highlight toward its target, or blinks: up, a short hold, down, a pause, as often as
// asked.
void CDrawableObject::UpdateHighlight() {
    if (!blinking_ && !blinkGoingDown_) {
        MoveTowards(highlightAlpha_, highlightTarget_, 555.0f * kDt);
        return;
    }
    if (blinking_) {
        highlightAlpha_ += blinkUpStep_;
        if (highlightAlpha_ >= blinkMax_ && ++blinkHold_ > 15) {
            blinking_ = false;
            blinkGoingDown_ = true;
        }
    } else {
        highlightAlpha_ -= blinkDownStep_;
        if (highlightAlpha_ <= 0.0f && ++blinkPause_ >= 25) {
            --blinkCount_;
            blinkGoingDown_ = false;
            if (blinkCount_ > 0) {
                blinking_ = true;
                blinkPause_ = 0;
                blinkHold_ = 0;
            }
        }
    }
    highlightAlpha_ = ClampToRange(highlightAlpha_, 0.0f, blinkMax_);
}

void CDrawableObject::ApplyQueuedChange(QueuedChange change) {
    if (change.name.find(".anm") != std::string::npos) {
        if (change.useAnimationCall)
            PlayAnimation(change.name, change.flag, true, false);
        else
            AttachAnimation(change.name, change.flag, true);
    } else {
        ChangeImage(change.name, 0.0f, false, change.useAnimationCall);
    }
}

void CDrawableObject::UpdateAnimation() {
    if (!animation_) {
        if (queuedChanges_.empty())
            return;
        queuedChanges_.front().delay.Tick();
        if (queuedChanges_.front().delay.IsRunning())
            return;
        QueuedChange change = std::move(queuedChanges_.front());
        queuedChanges_.erase(queuedChanges_.begin());
        ApplyQueuedChange(std::move(change));
        return;
    }

    animation_->Update();
    PlaceAnimation();
    if (rotateMeshWithAngle_ && animation_->HasMesh() && angle_ != 0.0f) {
        const CVector2 origin = animation_->GetOrigin();
        animation_->RotateMesh(origin.x, origin.y, angle_, false);
    }
    if (!animation_->IsFinished())
        return;
    if (HasRestartRange()) {
        DrawRestartDelay();
        animation_->SetFrame(0.0f);
    } else if (removeAfterAnimation_) {
        removed_ = true;
        lifeTime_.Clear();
        removeAfterAnimation_ = false;
    }
    if (!animation_->IsFinished() || !animation_->IsReturnPending())
        return;
    if (keepFinalTransform) {
        // The animation's last offset, angle and scale become the object's own. The centre
        // takes the animation's offset only: the board offset and the image shift are added
        // again when it is drawn.
        centre_ = GetPosition();
        const float angle = GetAngle();
        angle_ = targetAngle_ = angle;
        scale_ = GetScale();
    }
    animation_.reset();
    if (!returnAnimation_.empty()) {
        const std::string file = std::move(returnAnimation_);
        returnAnimation_.clear();
        AttachAnimation(file, returnLooped_, animationSmooth_);
    } else if (!queuedChanges_.empty() && !queuedChanges_.front().delay.IsRunning()) {
        QueuedChange change = std::move(queuedChanges_.front());
        queuedChanges_.erase(queuedChanges_.begin());
        ApplyQueuedChange(std::move(change));
    }
}

void CDrawableObject::UpdateFades() {
    if (fadingOut_) {
        if (fadeOutDelay_.IsRunning()) {
            fadeOutDelay_.Tick();
            return;
        }
        if (!spawnOnFadeOut.empty()) {
            CSceneBoard* board = CurrentBoard();
            const CVector2 at = GetPosition();
            if (board)
                for (const std::string& name : spawnOnFadeOut)
                    board->SpawnEmitter(at.x, at.y, name, false, nullptr, false);
            spawnOnFadeOut.clear();
        }
        alpha_ = MaxFloat(alpha_ - fadeOutStep_, 0.0f);
        if (alpha_ <= 0.0f) {
            fadingOut_ = false;
            if (removeWhenFadedOut_) {
                removed_ = true;
                lifeTime_.Clear();
            }
        }
    } else if (fadingIn_) {
        if (fadeInDelay_.IsRunning()) {
            fadeInDelay_.Tick();
            return;
        }
        alpha_ = MinFloat(alpha_ + fadeInStep_, 255.0f);
        if (alpha_ >= 255.0f) {
            fadingIn_ = false;
            if (chainFadeOut) {
                chainFadeOut = false;
                StartFadeOut(fadeOutStep_, chainFadeOutDelay.GetSeconds());
            }
        }
    }
}

void CDrawableObject::UpdateScroll() {
    if (scrollSpeed_.x == 0.0f && scrollSpeed_.y == 0.0f)
        return;
    scrollOffset_ = scrollOffset_ + scrollSpeed_;
    if (animation_ && animation_->HasMesh()) {
        animation_->SetTextureOffset(scrollOffset_.x, scrollOffset_.y);
    } else {
        scrollOffset_.x -= std::floor(scrollOffset_.x);
        scrollOffset_.y -= std::floor(scrollOffset_.y);
        if (!std::isfinite(scrollOffset_.x) || scrollOffset_.x >= 1.0f)
            scrollOffset_.x = 0.0f;
        if (!std::isfinite(scrollOffset_.y) || scrollOffset_.y >= 1.0f)
            scrollOffset_.y = 0.0f;
    }
}

// The cells of a multi-cell image, at the image's seconds per cell.
void CDrawableObject::UpdateCells() {
    // The grid may come from a file: its cell count is capped, which also bounds the loop below.
    const int count = FrameGridCells(image_.rows, image_.columns);
    if (count < 1 || (count == 1 && playbackRate_ == 1.0f))
        return;
    const float delay = SafeDelay(image_.animation.frameDelay);
    cellTimer_ += playbackRate_ * kDt;
    if (!std::isfinite(cellTimer_))
        cellTimer_ = 0.0f;
    // However fast the rate, one update advances at most one full round of cells.
    const float tolerance = delay * kWholeTolerance;
    for (int advanced = 0; cellTimer_ + tolerance >= delay && advanced < count; ++advanced) {
        cellTimer_ = MaxFloat(cellTimer_ - delay, 0.0f);
        cell_ += 1.0f;
        if (cell_ < static_cast<float>(count))
            continue;
        if (framesLooped_) {
            cell_ = loopFrame_ == -1 ? cell_ - static_cast<float>(count)
                                     : static_cast<float>(loopFrame_ < count ? loopFrame_ : 0);
        } else if (HasRestartRange()) {
            DrawRestartDelay();
            cell_ = 0.0f;
        } else {
            // The last cell holds; with removeAfterAnimation the object goes.
            if (removeAfterAnimation_) {
                removed_ = true;
                lifeTime_.Clear();
                removeAfterAnimation_ = false;
            }
            cell_ = static_cast<float>(count - 1);
            cellsFinished_ = true;
        }
    }
    if (cellTimer_ >= delay)
        cellTimer_ = std::fmod(cellTimer_, delay);
}

void CDrawableObject::OnFrameChanged(int frame) {
    // What the object's image sets off at this frame (the level's table of frame rules).
    CSceneFrameRules::Get().OnFrameReached(*this, frame);
    if (frame == 28 && baseName_ == "boom_0000") {
        // The explosion of level 10.
        CSceneBoard* board = CurrentBoard();
        if (board) {
            if (CDrawableObject* cutting = board->FindDrawableByName("cutting_01")) {
                cutting->Revive();
                cutting->SetStartDelay(1.2f);
            }
            if (CDrawableObject* dynamite = board->FindDrawableByName("dinamit_02"))
                dynamite->StartFadeOut(3.5f, 0.0f);
            board->StartCameraAnimation("data/animations/level_10_shake.anm", 0.0f);
            board->SpawnEmitter(104.0f, 230.0f, "level_10_explsion", false, nullptr, false);
            CSoundPlayer::Get().PlaySoundByName("sounds/levels/level_10_explosion", false, 100, 2);
        }
    }

    for (const CInteractionAction& action : frameActions_) {
        if (action.frame != frame || action.actionName != "play_sound")
            continue;
        if (action.actionParam2 != "looped") {
            CSoundPlayer::Get().PlaySoundByName(action.actionParam, false, 100, 2);
            continue;
        }
        bool held = false;
        for (const LoopedFrameSound& sound : loopedFrameSounds_)
            held = held || sound.sound == action.actionParam;
        if (held)
            continue;
        LoopedFrameSound sound;
        sound.sound = action.actionParam;
        sound.channel = CSoundPlayer::Get().PlaySoundByName(action.actionParam, true, 100, 2);
        sound.imageBaseName = baseName_;
        loopedFrameSounds_.push_back(std::move(sound));
    }
}

} // namespace Ruba
