// The per-update behaviour of a scene object and its frame actions.
#include <cmath>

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

// The level a fading looped frame sound loses per second (from 1 it is gone after about 0.5 s).
constexpr float kSoundFadeSpeed = 2.0f;

} // namespace

// Moves a scene object on by one update step and carries out what its frames and animations set
// off. Looped sounds come first, then the early ends for a removed, delayed or paused object, then
// sequence, movement, scale, angle, fade and animation, with the image cells near the end. The
// life time, a finished animation or finished cells set removed_, and from the next update on just
// the sounds and the winding down of the emitter go on. UpdateAnimation is where a finished
// animation gives way to its return animation or a queued change.
void CDrawableObject::Update(bool hovered) {
    if (isNestedDescription)
        return;
    // Has to stay ahead of the early returns below, because removal, a start delay and a pause are
    // themselves reasons for a sound to fade.
    UpdateLoopedFrameSounds();
    if (removed_) {
        UpdateWhileRemoved();
        return;
    }
    // The update that runs the delay out returns too, so the object first moves on the update
    // after it.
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
    videoTimer_ += gUpdateStep;

    playback_.UpdateSequence(image_);
    move_.Update();
    UpdateScaling();

    if (angle_ != targetAngle_) {
        if (turnDelay_.IsRunning())
            turnDelay_.Tick();
        else if (TurnTowardsAngle(angle_, targetAngle_, turnSpeed_ * gUpdateStep))
            targetAngle_ = angle_;
    }

    if (overlay_) {
        overlay_->alpha -= overlay_->step;
        if (overlay_->alpha < 0.0f)
            overlay_.reset();
        else
            overlay_->alpha = ClampToRange(overlay_->alpha, 0.0f, 255.0f);
    }

    highlight_.Update();

    if (std::optional<CImageChangeQueue::PendingImageChange> change = changes_.TickPending())
        ChangeImage(change->name, 0.0f, change->keepOld, change->wholePath);

    hover_.Update(hovered, fade_.IsFadingIn() || fade_.IsFadingOut());

    // Only -1 on both axes means there is no target. The step is passed on without gUpdateStep,
    // unlike the rate in UpdateScaling.
    if (scaleTarget_.x != -1.0f || scaleTarget_.y != -1.0f) {
        if (scaleDelay_.IsRunning()) {
            scaleDelay_.Tick();
        } else if (MoveTowardsPoint(scale_, scaleTarget_.x, scaleTarget_.y, scaleStep_)) {
            scaleTarget_ = CVector2(-1.0f, -1.0f);
        }
    }

    UpdateAnimation();
    fade_.Update(alpha_);

    // Read after UpdateAnimation, which may swap or drop the animation, and after the fade has had
    // its turn at alpha_. An alpha_ of 200 under an animation alpha of 0.5 draws at 100.
    const float animationAlpha = animation_ ? animation_->GetAlpha() : 1.0f;
    drawAlpha_ = TruncateToInt(ClampToRange(alpha_ * animationAlpha, 0.0f, 255.0f));

    // Looped scene emitters keep going while the object lives.
    emitter_.KeepRunning();

    UpdateScroll();
    playback_.UpdateCells(image_);

    if (recordTransform) {
        recordedPosition = GetPosition();
        recordedAngle = GetAngle();
        recordedScale = GetScale();
    }
}

// A looped frame sound fades out over about 0.5 s once its image is gone or the object stops.
void CDrawableObject::UpdateLoopedFrameSounds() {
    // The index moves on only when nothing is erased, since erasing brings the next sound to the
    // same place.
    for (size_t i = 0; i < loopedFrameSounds_.size();) {
        LoopedFrameSound& sound = loopedFrameSounds_[i];
        if (sound.fading) {
            sound.level = MaxFloat(sound.level - kSoundFadeSpeed * gUpdateStep, 0.0f);
            CSoundPlayer::Get().SetChannelVolume(sound.channel, TruncateToInt(sound.level * 100.0f));
            if (sound.level <= 0.0f) {
                CSoundPlayer::Get().StopChannel(sound.channel);
                loopedFrameSounds_.erase(loopedFrameSounds_.begin() + static_cast<std::ptrdiff_t>(i));
                continue;
            }
        } else if (sound.imageBaseName != baseName_ || removed_ || startDelay_.IsRunning() ||
                   pause.IsRunning() || playback_.GetRate() == 0.0f) {
            // Nothing here takes this back: the sound fades to its end even if the pause is over
            // sooner.
            sound.fading = true;
        }
        ++i;
    }
}

// A removed object only winds its emitter down: its particles fade and finish on screen.
void CDrawableObject::UpdateWhileRemoved() {
    if (!emitter_.Get())
        return;
    if (emitter_.FadesWhenRemoved() && alpha_ > 0.0f) {
        alpha_ = MaxFloat(alpha_ - 3.0f, 0.0f);
        drawAlpha_ = TruncateToInt(alpha_);
    }
    emitter_.WindDown();
}

void CDrawableObject::UpdateScaling() {
    if (uniformScaleTarget == -1.0f)
        return;
    if (uniformScaleDelay.IsRunning()) {
        uniformScaleDelay.Tick();
        return;
    }
    // Both axes are stepped before the results are combined; one && over the two calls would leave
    // x standing until y had arrived. At 3 per second, going from 1 to 1.5 takes about 17 updates
    // of 0.01 s.
    const bool doneY = MoveTowards(scale_.y, uniformScaleTarget, 3.0f * gUpdateStep);
    const bool doneX = MoveTowards(scale_.x, uniformScaleTarget, 3.0f * gUpdateStep);
    if (doneX && doneY)
        uniformScaleTarget = -1.0f;
}

void CDrawableObject::ApplyQueuedChange(CImageChangeQueue::QueuedChange change) {
    // An .anm anywhere in the name makes it an animation, otherwise it is an image.
    // useAnimationCall picks PlayAnimation for the first and is passed as the whole-path argument
    // for the second.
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
        // Ticked only while there is no animation; with one, the queue is not asked until that
        // animation has ended at the bottom of this method.
        if (std::optional<CImageChangeQueue::QueuedChange> change = changes_.TickFront())
            ApplyQueuedChange(std::move(*change));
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
    // A restart range wins over removeAfterAnimation_. Limits of 2 and 5 draw a wait between 2 and
    // 5 before the replay from frame 0.
    if (playback_.HasRestartRange()) {
        playback_.DrawRestartDelay();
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
        angle_ = GetAngle();
        scale_ = GetScale();
    }
    // Dropped only now, since the getters above must still see the animation's last transform.
    animation_.reset();
    if (!returnAnimation_.empty()) {
        const std::string file = std::move(returnAnimation_);
        // A moved-from string has no guaranteed content. Clearing it before the call also keeps
        // any return animation that AttachAnimation may set.
        returnAnimation_.clear();
        AttachAnimation(file, returnLooped_, animationSmooth_);
    } else if (std::optional<CImageChangeQueue::QueuedChange> change = changes_.TakeReady()) {
        ApplyQueuedChange(std::move(*change));
    }
}

void CDrawableObject::UpdateScroll() {
    if (scrollSpeed_.x == 0.0f && scrollSpeed_.y == 0.0f)
        return;
    scrollOffset_ = scrollOffset_ + scrollSpeed_;
    if (animation_ && animation_->HasMesh()) {
        animation_->SetTextureOffset(scrollOffset_.x, scrollOffset_.y);
    } else {
        // Without a mesh the offset is kept from 0 up to but not including 1: 1.25 becomes 0.25
        // and -0.25 becomes 0.75.
        scrollOffset_.x -= std::floor(scrollOffset_.x);
        scrollOffset_.y -= std::floor(scrollOffset_.y);
        // A tiny negative offset such as -1e-9 rounds to exactly 1 when its floor is taken off, so
        // 1 is turned back to 0 here, as is a value that is not finite.
        if (!std::isfinite(scrollOffset_.x) || scrollOffset_.x >= 1.0f)
            scrollOffset_.x = 0.0f;
        if (!std::isfinite(scrollOffset_.y) || scrollOffset_.y >= 1.0f)
            scrollOffset_.y = 0.0f;
    }
}

void CDrawableObject::OnSequenceEnded() {
    fade_.OnSequenceEnded();
}

// The last cell holds; with removeAfterAnimation the object goes.
void CDrawableObject::OnCellsEnded() {
    // CFramePlayback holds the last cell by stepping past it and setting it back, so the end is
    // reported again after each further cell delay. Clearing the flag makes the removal happen
    // once.
    if (removeAfterAnimation_) {
        removed_ = true;
        lifeTime_.Clear();
        removeAfterAnimation_ = false;
    }
}

void CDrawableObject::OnFrameChanged(int frame) {
    // What the object's image sets off at this frame (the level's table of frame rules).
    CSceneFrameRules::Get().OnFrameReached(*this, frame);
    if (frame == 28 && baseName_ == "boom_0000") {
        // The explosion of level 10.
        CSceneBoard* board = CurrentBoard();
        if (board) {
            if (CDrawableObject* cutting = board->FindDrawableByName("cutting_01")) {
                // Brought back, but its start delay keeps Update from moving it for another 1.2 s.
                cutting->Revive();
                cutting->SetStartDelay(1.2f);
            }
            if (CDrawableObject* dynamite = board->FindDrawableByName("dinamit_02"))
                dynamite->Fade().StartOut(3.5f, 0.0f);
            board->StartCameraAnimation("data/animations/level_10_shake.anm", 0.0f);
            board->SpawnEmitter(104.0f, 230.0f, "level_10_explsion", false, nullptr, false);
            CSoundPlayer::Get().PlayOnce("sounds/levels/level_10_explosion");
        }
    }

    for (const CInteractionAction& action : frameActions_) {
        if (action.frame != frame || action.actionName != "play_sound")
            continue;
        if (action.actionParam2 != "looped") {
            CSoundPlayer::Get().PlayOnce(action.actionParam);
            continue;
        }
        bool held = false;
        // One entry per sound name, even while it fades: a frame that comes round again must not
        // open a second channel for the same loop.
        for (const LoopedFrameSound& sound : loopedFrameSounds_)
            held = held || sound.sound == action.actionParam;
        if (held)
            continue;
        LoopedFrameSound sound;
        sound.sound = action.actionParam;
        sound.channel = CSoundPlayer::Get().PlaySoundByName(action.actionParam, true, 100, 2);
        // Remembered so that UpdateLoopedFrameSounds can tell when the object has changed to
        // another image.
        sound.imageBaseName = baseName_;
        loopedFrameSounds_.push_back(std::move(sound));
    }
}

} // namespace Ruba
