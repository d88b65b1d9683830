#pragma once
// The general scene object: one "Object" element of a board, layout or scene file, or one made
// by code (effects, arrows, icons, weather). It shows exactly one visual source (a still image
// or an atlas-cell animation, a numbered frame sequence, a particle emitter or a video), may
// carry a keyframe animation that moves, scales, turns and fades it or deforms it through a
// mesh, and runs its own effects one fixed update at a time: delays and life time, moves,
// scaling, turning, fades, hover and highlight, queued image changes, frame actions and
// their sounds. Its board owns it, updates it and draws it in its render-queue layer.
//
// Delays and life times are given in seconds and counted in whole updates (CUpdateCountdown),
// so they run out at the same update on every machine.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/math/IntRect.h"
#include "game/foundation/catalogues/CImageEntry.h"
#include "game/foundation/geometry/CVector2.h"
#include "game/foundation/timing/CUpdateCountdown.h"
#include "game/foundation/tuning/CInteractionAction.h"
#include "game/world/CDrawableDummy.h"

class CAnimation;
class CDigestHasher;
class CSceneBoard;
class CXmlNode;
class MP_Emitter;
class ZVideo;

namespace Ruba {

class Transform;

class CDrawableObject : public CDrawableDummy {
public:
    // A change of image or keyframe animation waiting its turn (QueueFrameEvent).
    struct QueuedChange {
        bool flag = false; // the animation's looped flag
        std::string name;  // an image name, or an .anm file
        CUpdateCountdown delay;
        bool useAnimationCall = false; // PlayAnimation instead of AttachAnimation; whole path
    };
    // A looped sound started by a frame action, kept while its image shows.
    struct LoopedFrameSound {
        std::string sound;
        int channel = -1;
        std::string imageBaseName;
        float level = 1.0f;
        bool fading = false;
        int fadeUpdates = 0;
    };

    // path: an image path, an .emt or .ogv file name, or empty (then LoadFromXml). The board
    // may be null.
    CDrawableObject(const std::string& path, CSceneBoard* parentBoard);
    ~CDrawableObject() override;
    CDrawableObject(const CDrawableObject&) = delete;
    CDrawableObject& operator=(const CDrawableObject&) = delete;

    // Reads one "Object" element.
    void LoadFromXml(const CXmlNode& element);

    // Drawable interface: DrawOnBoard on the parent board with its alpha; the depth key is the
    // centre's y plus the board's offset.
    void Draw(Graphics& graphics) override;
    float GetSortY() override;
    // Draws the object when layer is its render queue; alphaFactor 0..1. True when it drew
    // (the board then draws the emitter spawned with this object as its key).
    virtual bool DrawFrame(Graphics& graphics, int layer, CSceneBoard* board, float alphaFactor);
    // DrawFrame on the object's own render queue, hidden or not, with the board's alpha when
    // asked and a board is given.
    virtual bool DrawOnBoard(Graphics& graphics, CSceneBoard* board, bool useBoardAlpha);
    // One fixed update; hovered tells whether the board's pick found this object.
    virtual void Update(bool hovered);
    // Adds what a draw of the object shows (image and cell, placement, colour, alphas) to the
    // hash; false when the object shows something that changes by itself between updates
    // (particles, a video, a keyframe animation, a scrolling image), so it is redrawn anyway.
    bool AddDrawnState(CDigestHasher& hasher) const;

    // Image switching.
    // Another image: a name in the object's folder, or a whole path; after delay seconds
    // (then through a pending change), keeping the old image on top while it fades out.
    void ChangeImage(const std::string& name, float delay, bool keepOld, bool wholePath);
    // The "_over" variant of the image, shown while hovered; none when there is no such image.
    void LoadHoverImage();
    void SetFrame(float frame);
    int GetLastFrameIndex() const { return static_cast<int>(frames_.size()) - 1; }
    void RandomizeFrame();

    // Keyframe animations.
    void AttachAnimation(const std::string& file, bool looped, bool smooth);
    // As AttachAnimation; the animation hands control back when it ends: with remember the
    // current animation is attached again, else the next queued change runs.
    void PlayAnimation(const std::string& file, bool looped, bool smooth, bool remember);
    void DeleteAnimation();
    void QueueFrameEvent(bool flag, const std::string& name, float delay, bool useAnimationCall);
    void ClearFrameEvents() { queuedChanges_.clear(); }
    // Forgets an image change still waiting for its delay (ChangeImage with a delay).
    void ClearPendingImageChange() { pendingImageChange_.reset(); }

    // Effects.
    void MoveTo(float x, float y, float step, float delay);
    void ScaleTo(float x, float y, float step, float delay);
    void StartFadeIn(float step, float delay, bool fromZero);
    void StartFadeOut(float step, float delay);
    void StartHighlightBlink(const std::string& imageName, int count);
    // The frame actions of the frame just left (sounds, and two scripted effects).
    void OnFrameChanged(int frame);

    // Hit tests: the bounds rectangle; the board's pick (only objects with collideByRect).
    bool HitTest(int x, int y) const;
    bool HitTestPixels(int x, int y) const;

    // Placement.
    CVector2 GetDrawPosition(bool withAnimation) const;
    CVector2 GetPosition() const; // centre plus the animation's offset
    CVector2 GetCentre() const { return centre_; }
    void SetPosition(float x, float y) { centre_ = CVector2(x, y); }
    CVector2 GetTopLeft() const;
    IntRect GetBounds(float marginX, float marginY) const;
    void SetDrawOffset(float x, float y);
    CVector2 GetDrawOffset() const { return drawOffset_; }
    CVector2 GetScale() const; // scale times the animation's scale
    CVector2 GetBaseScale() const { return scale_; }
    void SetScale(float x, float y) { scale_ = CVector2(x, y); }
    void SetUniformScale(float scale) { scale_ = CVector2(scale, scale); }
    float GetAngle() const; // angle plus the animation's angle
    void SetAngle(float angle);
    int GetFrameWidth() const;
    int GetFrameHeight() const;

    // Plain reads.
    MP_Emitter* GetEmitter() const { return emitter_; }
    CAnimation* GetAnimation() const { return animation_.get(); }
    const std::string& GetImagePath() const { return path_; }
    // The board the object belongs to; null for none.
    CSceneBoard* GetParentBoard() const { return parentBoard_; }
    const std::string& GetBaseName() const { return baseName_; }
    const std::string& GetName() const { return explicitName.empty() ? baseName_ : explicitName; }
    int GetRenderQueue() const { return renderQueue_; }
    void SetRenderQueue(int queue) { renderQueue_ = queue; }
    float GetAlpha() const { return alpha_; }
    int GetDrawAlpha() const { return drawAlpha_; }
    float GetHighlightAlpha() const { return highlightAlpha_; }
    float GetFrameDelay() const;
    bool IsHidden() const { return hidden_; }
    bool IsFadingOut() const { return fadingOut_; }
    bool IsFadingIn() const { return fadingIn_; }
    bool IsAlive() const { return !removed_; }
    bool IsWaitingToStart() const { return startDelay_.IsRunning(); }
    bool IsMoving() const { return moveTarget_.x != 0.0f || moveTarget_.y != 0.0f; }
    bool IsActionEmitter() const { return isActionEmitter_; }
    // Made from an .emt name: a particle emitter object, whether or not the pool had its emitter.
    bool IsEmitterObject() const { return isEmitterObject_; }
    bool NeedsPredrawPersons() const { return needPredrawPersons_; }
    const CImageEntry& GetImageEntry() const { return image_; }
    const std::vector<CImageEntry>& GetFrames() const { return frames_; }
    float GetCurrentFrame() const { return currentFrame_; }
    float GetCell() const { return cell_; }
    bool AreCellsFinished() const { return cellsFinished_; }
    int GetLoopFrame() const { return loopFrame_; }
    float GetHoverAlpha() const { return hoverAlpha; }
    const CImageEntry& GetHoverImage() const { return hoverImage_; }
    bool HasFadingOverlay() const { return overlay_.has_value(); }
    float GetOverlayAlpha() const { return overlay_ ? overlay_->alpha : 0.0f; }
    float GetStartDelay() const { return startDelay_.GetSeconds(); }
    float GetLifeTime() const { return lifeTime_.GetSeconds(); }
    float GetAge() const { return static_cast<float>(age_) * 0.01f; }
    float GetHoverTime() const { return static_cast<float>(hoverTime_) * 0.01f; }
    int GetBlendMode() const { return blendMode_; }
    int GetRed() const { return red_; }
    int GetGreen() const { return green_; }
    int GetBlue() const { return blue_; }
    bool IsCollidable() const { return collidable_; }
    bool AreFramesLooped() const { return framesLooped_; }
    float GetPlaybackSpeed() const { return playbackRate_; }
    float GetDirection() const { return direction_; }
    bool IsAnimationSmooth() const { return animationSmooth_; }
    const std::vector<LoopedFrameSound>& GetLoopedFrameSounds() const { return loopedFrameSounds_; }
    const std::vector<QueuedChange>& GetQueuedChanges() const { return queuedChanges_; }
    bool HasPendingImageChange() const { return pendingImageChange_.has_value(); }
    const std::string& GetPendingImageName() const;
    ZVideo* GetVideo() const { return video_.get(); }

    // Plain writes.
    void SetHidden(bool hidden) { hidden_ = hidden; }
    void SetCollidable(bool collidable) { collidable_ = collidable; }
    void SetFramesLooped(bool looped) { framesLooped_ = looped; }
    void SetStopEmitterOnRemove(bool stop) { stopEmitterOnRemove_ = stop; }
    void SetEmitterStopsAtOnce(bool atOnce) { emitterStopsAtOnce_ = atOnce; }
    void SetSmoothPlacement(bool smooth) { smoothPlacement_ = smooth; }
    void SetStartDelay(float seconds) { startDelay_.Set(seconds); }
    void SetHighlightAlpha(float alpha) { highlightAlpha_ = alpha; }
    void SetAlpha(float alpha);
    void SetBlinkMaxAlpha(float alpha);
    void SetHighlightTarget(float alpha);
    void SetLifeTime(float seconds);
    void Revive() { removed_ = false; }
    void RemoveAfterAnimation() { removeAfterAnimation_ = true; }
    void SetPlaybackSpeed(float rate);
    void SetAnimationLooped(bool looped);
    void SetRemoveWhenFadedOut(bool remove) { removeWhenFadedOut_ = remove; }
    void SetFadeOutWhenSequenceEnds(bool fade) { fadeOutWhenSequenceEnds_ = fade; }
    void SetFadeWhenRemoved(bool fade) { fadeWhenRemoved_ = fade; }
    void SetNoHitWhenTransparent(bool noHit) { noHitWhenTransparent_ = noHit; }
    void SetColor(int red, int green, int blue);
    void SetBlendMode(int mode) { blendMode_ = mode; }
    void SetDirection(float direction) { direction_ = direction; }
    void SetMoveWithAnimation(bool move) { moveWithAnimation_ = move; }
    void SetRotateMeshWithAngle(bool rotate) { rotateMeshWithAngle_ = rotate; }
    void SetTurnSpeed(float degreesPerSecond) { turnSpeed_ = degreesPerSecond; }
    void SetTurnDelay(float seconds) { turnDelay_.Set(seconds); }
    void SetTargetAngle(float angle) { targetAngle_ = angle; }
    void SetScrollSpeed(float x, float y) { scrollSpeed_ = CVector2(x, y); }
    void SetFadeSteps(float outStep, float inStep) {
        fadeOutStep_ = outStep;
        fadeInStep_ = inStep;
    }
    // The random pause before a sequence or animation plays again ("disable_after_end_anim").
    void SetRestartRange(float minimum, float maximum) {
        restartMin_ = minimum;
        restartMax_ = maximum;
    }

    // Written and read directly by boards and owners.
    std::string explicitName;
    std::string propertyText; // "command_2"
    int id = 0;
    std::vector<int> linkedIds;
    bool isWayPointObject = false;
    int wayPointList = 1; // 1 "path", 2 "path_2", 3 "path_3"
    bool deferredActionEmitter = false;
    bool isNestedDescription = false;
    CUpdateCountdown pause; // while running, an update only counts it down
    bool holdMove = false;  // no move while a keyframe animation runs
    int hitMargin = 0;
    IntRect hitInsets;                // subtracted in GetBounds
    float uniformScaleTarget = -1.0f; // approached at 3 per second on both axes; -1 none
    CUpdateCountdown uniformScaleDelay;
    bool chainFadeOut = false; // a completed fade-in is followed by a fade-out
    CUpdateCountdown chainFadeOutDelay;
    bool keepFinalTransform = false;
    bool highlightLocked = false;
    bool collideByRect = false;
    bool noHitWhenHidden = true;
    bool followsSceneScale = true;
    bool followsSceneShift = true;
    bool emitterFollowsSceneScale = false;
    float arcHeight = 0.0f;
    float trailStep = 100.0f; // pixels per emitter sub-step of a move
    bool emitterMovesParticles = true;
    bool emitterFollowsObject = true;
    bool emitterFollowsAngle = false;
    float hoverAlpha = 0.0f;
    float hoverStep = 10.0f;
    std::vector<std::string> spawnOnFadeOut; // emitters spawned when a fade-out starts
    // When set, every update stores the position, angle and scale it ended with.
    bool recordTransform = false;
    CVector2 recordedPosition;
    float recordedAngle = 0.0f;
    CVector2 recordedScale{1.0f, 1.0f};

private:
    struct FadingOverlay {
        CImageEntry image;
        std::string name;
        float alpha = 0.0f;
        float step = 6.0f;
    };
    struct PendingImageChange {
        std::string name;
        CUpdateCountdown delay;
        bool keepOld = false;
        bool wholePath = false;
    };

    // Construction and image kinds.
    void LoadSource(const std::string& name, bool fromXml);
    void SetNames(const std::string& imagePath);
    void SetupFrameSequence();
    bool HasRestartRange() const { return restartMin_ != 0.0f || restartMax_ != 0.0f; }
    void DrawRestartDelay();

    // Update steps.
    void UpdateLoopedFrameSounds();
    void UpdateWhileRemoved();
    void UpdateFrameSequence();
    void UpdateMove();
    void TrailMove();
    void UpdateScaling();
    void UpdateHighlight();
    void UpdateAnimation();
    void ApplyQueuedChange(QueuedChange change);
    void UpdateFades();
    void UpdateScroll();
    void UpdateCells();
    void PlaceAnimation();

    // Drawing.
    const CImageEntry& CurrentEntry() const;
    static IntRect CellRect(const CImageEntry& entry, int cellIndex);
    CVector2 ScreenPosition(const CVector2& drawPosition) const;
    void PlaceEmitter(const CVector2& at);
    bool DrawVideo(Graphics& graphics);
    void DrawMesh(Graphics& graphics, float alphaFactor);
    void DrawImage(Graphics& graphics, Transform& transform, const CVector2& at, float alphaFactor);
    void DrawScrolling(Graphics& graphics, const CVector2& at, float alphaFactor);

    // Identity and links.
    std::string path_;
    std::string baseName_;
    bool needPredrawPersons_ = false;
    bool isActionEmitter_ = false;
    bool isEmitterObject_ = false;
    CSceneBoard* parentBoard_ = nullptr;
    // The board on the screen, asked of the object's own board; null without one.
    CSceneBoard* CurrentBoard() const;
    float restartMin_ = 0.0f;
    float restartMax_ = 0.0f;

    // Visual source.
    CImageEntry image_;
    CImageEntry hoverImage_;
    CImageEntry highlightImage_;
    std::optional<FadingOverlay> overlay_;
    std::vector<CImageEntry> frames_;
    float currentFrame_ = 0.0f;
    int loopFrame_ = -1;
    float direction_ = 1.0f;
    // The direction a sequence that does not loop was played in when it reached its end; 0
    // while it has not ended.
    float sequenceEndedDirection_ = 0.0f;
    float playbackRate_ = 1.0f;
    float cell_ = 0.0f;
    float cellTimer_ = 0.0f;
    bool cellsFinished_ = false;
    MP_Emitter* emitter_ = nullptr; // the application's pool keeps it
    std::unique_ptr<ZVideo> video_;
    std::unique_ptr<ZVideo> alphaVideo_;
    int videoUpdates_ = 1000; // updates since the video last showed a frame
    bool framesLooped_ = true;
    bool animationLooped_ = true;

    // Placement.
    CVector2 centre_;
    CVector2 drawOffset_;
    CVector2 scale_{1.0f, 1.0f};
    float angle_ = 0.0f;
    float targetAngle_ = 0.0f;
    float turnSpeed_ = 1.0f;
    CUpdateCountdown turnDelay_;
    int renderQueue_ = 1;
    bool smoothPlacement_ = false;
    bool animationSmooth_ = true;
    bool collidable_ = true;
    CVector2 moveTarget_;
    CVector2 moveStart_;
    float moveStep_ = 1.0f;
    CUpdateCountdown moveDelay_;
    CVector2 scaleTarget_{-1.0f, -1.0f};
    float scaleStep_ = 1.0f;
    CUpdateCountdown scaleDelay_;

    // Colour and alpha.
    int red_ = 255;
    int green_ = 255;
    int blue_ = 255;
    float alpha_ = 255.0f;
    int drawAlpha_ = 255;
    int blendMode_ = 0;
    CVector2 scrollSpeed_;
    CVector2 scrollOffset_;

    // Life and fading.
    bool removed_ = false;
    bool hidden_ = false;
    CUpdateCountdown startDelay_;
    CUpdateCountdown lifeTime_;
    int age_ = 0;       // updates
    int hoverTime_ = 0; // updates
    bool fadingOut_ = false;
    bool fadingIn_ = false;
    float fadeOutStep_ = 3.0f;
    float fadeInStep_ = 3.0f;
    CUpdateCountdown fadeOutDelay_;
    CUpdateCountdown fadeInDelay_;
    bool removeWhenFadedOut_ = true;
    bool fadeOutWhenSequenceEnds_ = false;
    bool removeAfterAnimation_ = false;
    bool fadeWhenRemoved_ = true;
    bool stopEmitterOnRemove_ = true;
    bool emitterStopsAtOnce_ = true;
    bool noHitWhenTransparent_ = true;

    // Highlight.
    float highlightAlpha_ = 0.0f;
    float highlightTarget_ = 0.0f;
    bool blinking_ = false;
    bool blinkGoingDown_ = false;
    int blinkHold_ = 0;  // updates at the top
    int blinkPause_ = 0; // updates at the bottom
    int blinkCount_ = 0;
    float blinkMax_ = 100.0f;
    float blinkUpStep_ = 3.0f;
    float blinkDownStep_ = 3.0f;

    // Keyframe animation.
    std::unique_ptr<CAnimation> animation_;
    bool moveWithAnimation_ = true;
    bool rotateMeshWithAngle_ = false;
    std::string returnAnimation_;
    bool returnLooped_ = true;

    // Queues and sounds.
    std::vector<QueuedChange> queuedChanges_;
    std::optional<PendingImageChange> pendingImageChange_;
    std::vector<CInteractionAction> frameActions_;
    std::vector<LoopedFrameSound> loopedFrameSounds_;
};

} // namespace Ruba

// While set (a building loading its layout), "action_" emitters read from XML are only
// flagged and get no emitter.
extern bool gDeferActionEmitters;
