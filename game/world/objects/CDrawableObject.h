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
#include "game/world/objects/CFramePlayback.h"
#include "game/world/objects/CFramePlaybackHost.h"
#include "game/world/objects/CImageChangeQueue.h"
#include "game/world/objects/CObjectHighlight.h"

class CAnimation;
class CDigestHasher;
class CSceneBoard;
class CXmlNode;
class MP_Emitter;
class ZVideo;

namespace Ruba {

class Transform;

class CDrawableObject : public CDrawableDummy, private CFramePlaybackHost {
public:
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
    // The frame sequence and the cells of the image.
    CFramePlayback& Playback() { return playback_; }
    const CFramePlayback& Playback() const { return playback_; }

    // Keyframe animations.
    void AttachAnimation(const std::string& file, bool looped, bool smooth);
    // As AttachAnimation; the animation hands control back when it ends: with remember the
    // current animation is attached again, else the next queued change runs.
    void PlayAnimation(const std::string& file, bool looped, bool smooth, bool remember);
    void DeleteAnimation();
    // The delayed image change (ChangeImage with a delay) and the queued changes.
    CImageChangeQueue& Changes() { return changes_; }
    const CImageChangeQueue& Changes() const { return changes_; }

    // Effects.
    void MoveTo(float x, float y, float step, float delay);
    void ScaleTo(float x, float y, float step, float delay);
    void StartFadeIn(float step, float delay, bool fromZero);
    void StartFadeOut(float step, float delay);
    CObjectHighlight& Highlight() { return highlight_; }
    const CObjectHighlight& Highlight() const { return highlight_; }

    // Hit tests: the bounds rectangle; the board's pick (only objects with collideByRect).
    bool HitTest(int x, int y) const;
    bool HitTestPixels(int x, int y) const;

    // Placement.
    CVector2 GetPosition() const; // centre plus the animation's offset
    CVector2 GetCentre() const { return centre_; }
    void SetPosition(float x, float y) { centre_ = CVector2(x, y); }
    CVector2 GetTopLeft() const;
    IntRect GetBounds(float marginX, float marginY) const;
    void SetDrawOffset(float x, float y);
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
    float GetAlpha() const { return alpha_; }
    int GetDrawAlpha() const { return drawAlpha_; }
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
    const CImageEntry& GetImageEntry() const { return image_; }
    float GetHoverAlpha() const { return hoverAlpha; }
    const CImageEntry& GetHoverImage() const { return hoverImage_; }
    bool HasFadingOverlay() const { return overlay_.has_value(); }
    float GetOverlayAlpha() const { return overlay_ ? overlay_->alpha : 0.0f; }
    float GetStartDelay() const { return startDelay_.GetSeconds(); }
    float GetLifeTime() const { return lifeTime_.GetSeconds(); }
    float GetHoverTime() const { return static_cast<float>(hoverTime_) * 0.01f; }
    int GetBlendMode() const { return blendMode_; }
    int GetRed() const { return red_; }
    int GetGreen() const { return green_; }
    int GetBlue() const { return blue_; }
    bool IsCollidable() const { return collidable_; }
    float GetPlaybackSpeed() const { return playbackRate_; }
    bool IsAnimationSmooth() const { return animationSmooth_; }
    const std::vector<LoopedFrameSound>& GetLoopedFrameSounds() const { return loopedFrameSounds_; }
    ZVideo* GetVideo() const { return video_.get(); }

    // Plain writes.
    void SetHidden(bool hidden) { hidden_ = hidden; }
    void SetCollidable(bool collidable) { collidable_ = collidable; }
    void SetStopEmitterOnRemove(bool stop) { stopEmitterOnRemove_ = stop; }
    void SetEmitterStopsAtOnce(bool atOnce) { emitterStopsAtOnce_ = atOnce; }
    void SetSmoothPlacement(bool smooth) { smoothPlacement_ = smooth; }
    void SetStartDelay(float seconds) { startDelay_.Set(seconds); }
    void SetAlpha(float alpha);
    void SetLifeTime(float seconds);
    void Revive() { removed_ = false; }
    void RemoveAfterAnimation() { removeAfterAnimation_ = true; }
    void SetPlaybackSpeed(float rate);
    void SetRemoveWhenFadedOut(bool remove) { removeWhenFadedOut_ = remove; }
    void SetFadeOutWhenSequenceEnds(bool fade) { fadeOutWhenSequenceEnds_ = fade; }
    void SetFadeWhenRemoved(bool fade) { fadeWhenRemoved_ = fade; }
    void SetColor(int red, int green, int blue);
    void SetBlendMode(int mode) { blendMode_ = mode; }
    void SetTurnSpeed(float degreesPerSecond) { turnSpeed_ = degreesPerSecond; }
    void SetTargetAngle(float angle) { targetAngle_ = angle; }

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

    // Construction and image kinds.
    void LoadSource(const std::string& name, bool fromXml);
    void SetNames(const std::string& imagePath);
    void SetupFrameSequence();

    // Update steps.
    void UpdateLoopedFrameSounds();
    void UpdateWhileRemoved();
    void UpdateMove();
    void TrailMove();
    void UpdateScaling();
    void UpdateAnimation();
    void ApplyQueuedChange(CImageChangeQueue::QueuedChange change);
    void UpdateFades();
    void UpdateScroll();
    void PlaceAnimation();
    // The frame actions of the frame just left (sounds, and two scripted effects).
    void OnFrameChanged(int frame);
    // The frame playback's host.
    void OnFrameLeft(int frame) override { OnFrameChanged(frame); }
    void OnSequenceEnded() override;
    void OnCellsEnded() override;
    void DelayRestart(float seconds) override { startDelay_.Set(seconds); }

    // Drawing.
    CVector2 GetDrawPosition(bool withAnimation) const;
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
    bool isActionEmitter_ = false;
    bool isEmitterObject_ = false;
    bool needPredrawPersons_ = false;
    CSceneBoard* parentBoard_ = nullptr;
    // The board on the screen, asked of the object's own board; null without one.
    CSceneBoard* CurrentBoard() const;

    // Visual source.
    CImageEntry image_;
    CImageEntry hoverImage_;
    std::optional<FadingOverlay> overlay_;
    CFramePlayback playback_{*this};
    float playbackRate_ = 1.0f;
    MP_Emitter* emitter_ = nullptr; // the application's pool keeps it
    std::unique_ptr<ZVideo> video_;
    std::unique_ptr<ZVideo> alphaVideo_;
    int videoUpdates_ = 1000; // updates since the video last showed a frame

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

    CObjectHighlight highlight_;

    // Keyframe animation.
    std::unique_ptr<CAnimation> animation_;
    bool moveWithAnimation_ = true;
    bool rotateMeshWithAngle_ = false;
    std::string returnAnimation_;
    bool returnLooped_ = true;

    // Queues and sounds.
    CImageChangeQueue changes_;
    std::vector<CInteractionAction> frameActions_;
    std::vector<LoopedFrameSound> loopedFrameSounds_;
};

} // namespace Ruba

// While set (a building loading its layout), "action_" emitters read from XML are only
// flagged and get no emitter.
extern bool gDeferActionEmitters;
