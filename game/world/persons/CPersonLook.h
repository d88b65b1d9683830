#pragma once
// How a person looks: every animation it can play (loaded when it is made), the one playing
// with its frame, speed and mirroring, the one queued after it, the name frame events and
// looped sounds are keyed by, and how it is drawn (fade, hover glow, highlight pulse, the
// trail of a sped-up person, the queue marker).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/foundation/catalogues/CImageEntry.h"
#include "game/foundation/geometry/CDirection.h"
#include "game/foundation/geometry/CVector2.h"
#include "game/foundation/timing/CValueOscillator.h"
#include "game/world/animation/CFrameAnimation.h"
#include "game/world/persons/CDirectionalAnimation.h"
#include "game/world/persons/CPersonBackAlpha.h"
#include "game/world/persons/CPersonKind.h"
#include "game/world/persons/CPersonSounds.h"

class CDrawableDummy;
class CInteractionObj;
struct CInteractionAction;
class CSceneBoard;
struct CPersonSettings;

namespace Ruba {
class Graphics;
}

namespace testsupport {
class PersonAccess;
}

class CPersonLook {
public:
    // settings: the person's tuning (outlives the look): frame rate, walk and run speeds, the
    // length of an action on a wolf, bear or robber.
    explicit CPersonLook(const CPersonSettings& settings);
    ~CPersonLook();
    CPersonLook(const CPersonLook&) = delete;
    CPersonLook& operator=(const CPersonLook&) = delete;

    // The person's picture folder under images/persons/ (its kind's, or the male hero's).
    void SetFolder(const std::string& folderName) { folderName_ = folderName; }
    // The five walk directions of the set (walk, run, run_fright, ...); sets the walk speed for
    // walk, run and run_fright.
    void LoadWalkAnimations(const std::string& setName);
    void LoadInteractionAnimations(const std::string& action, bool oneDirection, bool looped);
    // Every animation the person's kind plays (after SetFolder and with the person's tuning
    // in place); workersFreeze: the level's workers may freeze. A wolf starts at a random
    // frame and speed.
    void LoadKind(CPersonKind kind, const std::string& kindName, bool workersFreeze);
    // The sheriff stands in his second idle animation after a job, and in his first again
    // once he is back home.
    void StartSecondIdle();
    void StartFirstIdle();

    // Frame += rate x update step x speed factor x multiplier; the truncated frame before.
    int AdvanceFrame(float multiplier);
    // Applies the end of the current animation; true when a cycle ended.
    bool WrapAnimation();
    // Plays the set's frames of the direction (left ones mirrored); nothing for kDirNone.
    void FaceWith(CDirectionalAnimation& set, CDirection facing);
    void FaceFright(CDirection facing);
    // The walk (or, on a ladder, the ladder) frames of the direction.
    void FaceWalking(CDirection newDirection, bool onLadder);
    // Faces the target for the action (the target's own interaction when the action is empty)
    // from the position: the target's forced direction, or the one toward it; kDirNone when
    // there is no such action or the forced direction is no direction.
    CDirection FaceTarget(CInteractionObj& target, const std::string& actionName, CVector2 position);
    // The animation name of the target's interaction (the kind's own variant when the tuning
    // names one).
    void NameAfter(CInteractionObj& target);
    // The action's frames facing the one that startled the person, toward it.
    void PlayStartled(const char* action, CVector2 toward);
    // The happy_1 or happy_2 draw.
    void PickHappyAnimation();
    // From the first frame, at a new speed, one of the two happy animations.
    void StartHappy();
    // The standing frames from the first, facing right.
    void PlayStay();
    // A wolf's idle cycle ended: at times its second idle animation, then the first again.
    void AlternateStay();
    // A cut-off worker's idle cycle ended: it stands or, where workers freeze, shivers.
    void PickCutOffStay();
    // The down frames of the interaction (the gangster's scripted bomb and laughter).
    void PlayDown(const char* action);
    void RandomizeAnimSpeed();
    // A building that lacks what it needs: the person stands at work ...
    void PlayStayAtWork();
    // ... or waits and complains (a long construction without resources).
    void PlayAttention();
    // The main hero stands up after the current animation (at a saw); nothing for others.
    void QueueStayUp();
    // How long the current animation plays as an action on the person, seconds.
    float GetActionDuration() const;

    // --- Frame events and sounds.
    // The tuning's events of the animation playing at the frame just entered: sounds (a
    // looped one kept while the animation plays), the target's particles at the position,
    // the hit animation of the tree or bush worked at. target and scene may be null.
    void FireFrameEvents(int frameIndex, CInteractionObj* target, CSceneBoard* scene, CVector2 position);
    // The looped sounds kept while their animation plays.
    const CPersonSounds& Sounds() const { return sounds_; }
    // Fades out the kept sounds whose animation no longer plays.
    void UpdateSounds(float dt) { sounds_.Update(dt, animationName_); }
    void StopSounds() { sounds_.StopAll(); }

    // --- Drawing.
    // The current frame at the point with the person's scale, mirroring, fade and glow.
    void DrawFrame(Ruba::Graphics& graphics, CVector2 at) const;
    // The hover glow rises towards 120/255 while it glows, else falls.
    void MoveHoverGlow(bool glows, float dt);
    // The trail's images fade; while due (the person sped up), one more is left at the
    // position every tail_add_image_delta seconds.
    void UpdateTrail(bool due, CVector2 position, float dt);
    // The trail images, for the level's depth-sorted draw list (owned by the look).
    void AppendTrailImages(std::vector<CDrawableDummy*>& list) const;
    void DrawQueueMarker(Ruba::Graphics& graphics, CVector2 at) const;
    // A box 1.7 times the current animation's first frame (40 by 40 without frames) centred
    // on the point.
    bool HitTest(CVector2 at, int x, int y) const;

    // The name of the animation playing (frame events and looped sounds are keyed by it).
    const std::string& GetAnimationName() const { return animationName_; }
    float GetFrame() const { return frame_; }
    int GetMirror() const { return mirror_; }
    float GetAnimSpeedFactor() const { return animSpeedFactor_; }
    float GetIdleSpeedFactor() const { return idleSpeedFactor_; }
    float GetWalkSpeed() const { return walkSpeed_; }
    const CFrameAnimation& GetCurrent() const { return *current_; }
    bool HasQueued() const { return queued_ != nullptr; }
    // The standing animation, and the other named ones a kind loads.
    const CFrameAnimation& GetStay() const { return stay_; }
    const std::map<std::string, CDirectionalAnimation>& GetInteractionAnimations() const {
        return interactionAnimations_;
    }
    // 1 opaque .. 0 gone.
    float GetDrawAlpha() const { return drawAlpha_; }
    float GetHoverGlow() const { return hoverGlow_; }
    const CValueOscillator& GetHighlightPulse() const { return highlightPulse_; }
    void StartHighlightPulse(int count) { highlightPulse_.SetPulseCount(count); }
    // The person shows its standing frames at work (a building that lacks what it needs).
    bool IsStayingAtWork() const { return stayAtWork_; }
    // The chance of a wolf's second idle animation; several wolves share it.
    void SetStay2Chance(float chance) { stay2Chance_ = chance; }
    float GetStay2Chance() const { return stay2Chance_; }
    // The fading images of the trail, oldest first (owned here).
    const std::vector<std::unique_ptr<CPersonBackAlpha>>& GetTrailImages() const { return trailImages_; }

private:
    friend class CPerson;
    friend class testsupport::PersonAccess;

    void OnAnimationEvent(const CInteractionAction& record, CInteractionObj* target, CSceneBoard* scene,
                          CVector2 position);

    const CPersonSettings& settings_;
    CPersonSounds sounds_;
    std::string folderName_;
    std::string kindName_;
    bool standsUp_ = false;

    std::string animationName_ = "stay";
    float animSpeedFactor_ = 1.0f;
    float idleSpeedFactor_ = 1.0f;
    float frame_ = 0.0f;
    int mirror_ = 1;
    float walkSpeed_ = 1.0f;
    CDirectionalAnimation walk_;
    CFrameAnimation frightUp_, frightRightUp_, frightRightDown_, frightRight_, frightDown_;
    CFrameAnimation stay_, stay2_, stayUp_, happy1_, happy2_, attention_, frozen_;
    std::map<std::string, CFrameAnimation> namedAnimations_;
    std::map<std::string, CDirectionalAnimation> interactionAnimations_;
    CFrameAnimation* current_ = &stay_;
    CFrameAnimation* queued_ = nullptr;
    std::string queuedName_;
    bool stayAtWork_ = false;
    bool restartStay_ = true;
    float stay2Chance_ = 0.2f;

    float drawAlpha_ = 1.0f;
    float hoverGlow_ = 0.0f;
    CValueOscillator highlightPulse_;
    std::vector<std::unique_ptr<CPersonBackAlpha>> trailImages_;
    // Seconds since the last trail image, while a new one is due.
    float trailTimer_ = 0.0f;
    CImageEntry queueMarker_;
};
