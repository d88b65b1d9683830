#pragma once
// The general scene object: one "Object" element of a board, layout or scene file, or one made
// by code (effects, arrows, icons, weather). It shows exactly one visual source (a still image
// or an atlas-cell animation, a numbered frame sequence, a particle emitter or a video), may
// carry a keyframe animation that moves, scales, turns and fades it or deforms it through a
// mesh, and runs its own effects one fixed update at a time: delays and life time, moves,
// scaling, fades, hover and highlight, queued image changes, frame actions and their sounds.
// The frame playback, the image changes, the emitter, the move, the fades, the hover picture
// and the highlight are parts of their own that the object holds and exposes one accessor
// each for. Its board owns it, updates it and draws it in its render-queue layer.
//
// Delays and life times are float seconds that every update lowers by the update step
// (CFloatDelay); one runs out on the update that brings it to 0 or below.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/math/IntRect.h"
#include "game/foundation/catalogues/CImageEntry.h"
#include "game/foundation/geometry/CVector2.h"
#include "game/foundation/tuning/CInteractionAction.h"
#include "game/world/CDrawableDummy.h"
#include "game/world/objects/CFloatDelay.h"
#include "game/world/objects/CFramePlayback.h"
#include "game/world/objects/CFramePlaybackHost.h"
#include "game/world/objects/CImageChangeQueue.h"
#include "game/world/objects/CObjectEmitter.h"
#include "game/world/objects/CObjectFade.h"
#include "game/world/objects/CObjectFadeHost.h"
#include "game/world/objects/CObjectHighlight.h"
#include "game/world/objects/CObjectHover.h"
#include "game/world/objects/CObjectMove.h"
#include "game/world/objects/CObjectMoveHost.h"

class CAnimation;
class CDigestHasher;
class CSceneBoard;
class CXmlNode;
class ZVideo;

namespace Ruba {

class Transform;

class CDrawableObject : public CDrawableDummy,
                        private CFramePlaybackHost,
                        private CObjectFadeHost,
                        private CObjectMoveHost {
public:
    // path: an image path, an .emt or .ogv file name, or empty (then LoadFromXml). The board
    // may be null.
    CDrawableObject(const std::string& path, CSceneBoard* parentBoard);
    ~CDrawableObject() override;
    CDrawableObject(const CDrawableObject&) = delete;
    CDrawableObject& operator=(const CDrawableObject&) = delete;

    // Reads one "Object" element.
    void LoadFromXml(const CXmlNode& element);

    // Drawable interface: DrawOnBoard on the parent board with its alpha.
    void Draw(Graphics& graphics) override;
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

    // The particle emitter of an object made from an .emt name, and its settings.
    CObjectEmitter& Emitter() { return emitter_; }

    // Effects: the move toward a point (with the emitter's trail), scaling, the fades, the
    // hover picture and the highlight.
    CObjectMove& Move() { return move_; }
    void ScaleTo(float x, float y, float step, float delay);
    CObjectFade& Fade() { return fade_; }
    const CObjectFade& Fade() const { return fade_; }
    CObjectHover& Hover() { return hover_; }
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
    // The angle and the angle it turns toward. An angle an animation leaves behind (its final
    // transform kept) turns back toward the target angle, the short way round, at the turn speed
    // (degrees a second) once the turn delay has run out; on arrival the angle is the target.
    void SetAngle(float angle);
    int GetFrameWidth() const;
    int GetFrameHeight() const;

    // Plain reads.
    CAnimation* GetAnimation() const { return animation_.get(); }
    const std::string& GetImagePath() const { return path_; }
    // The board the object belongs to; null for none.
    CSceneBoard* GetParentBoard() const { return parentBoard_; }
    const std::string& GetName() const { return explicitName.empty() ? baseName_ : explicitName; }
    int GetRenderQueue() const { return renderQueue_; }
    float GetAlpha() const { return alpha_; }
    float GetFrameDelay() const;
    bool IsHidden() const { return hidden_; }
    bool IsAlive() const { return !removed_; }
    float GetStartDelay() const { return startDelay_.GetSeconds(); }
    bool IsCollidable() const { return collidable_; }
    bool HasSmoothPlacement() const { return smoothPlacement_; }

    // Plain writes.
    void SetHidden(bool hidden) { hidden_ = hidden; }
    void SetCollidable(bool collidable) { collidable_ = collidable; }
    void SetSmoothPlacement(bool smooth) { smoothPlacement_ = smooth; }
    void SetStartDelay(float seconds) { startDelay_.Set(seconds); }
    void SetAlpha(float alpha);
    void SetLifeTime(float seconds);
    void Revive() { removed_ = false; }
    void RemoveAfterAnimation() { removeAfterAnimation_ = true; }
    void SetPlaybackSpeed(float rate);
    // Whether the keyframe animation and the effect run over and over or once.
    void SetAnimationLooped(bool looped);

    // Written and read directly by boards and owners.
    std::string explicitName;
    std::string propertyText; // "command_2"
    int id = 0;
    std::vector<int> linkedIds;
    bool isWayPointObject = false;
    int wayPointList = 1; // 1 "path", 2 "path_2", 3 "path_3"
    bool deferredActionEmitter = false;
    bool isNestedDescription = false;
    CFloatDelay pause; // while running, an update only counts it down
    int hitMargin = 0;
    IntRect hitInsets;                // subtracted in GetBounds
    float uniformScaleTarget = -1.0f; // approached at 3 per second on both axes; -1 none
    CFloatDelay uniformScaleDelay;
    bool keepFinalTransform = false;
    bool collideByRect = false;
    bool noHitWhenHidden = true;
    bool followsSceneScale = true;
    bool followsSceneShift = true;
    // When set, every update stores the position, angle and scale it ended with.
    bool recordTransform = false;
    CVector2 recordedPosition;
    float recordedAngle = 0.0f;
    CVector2 recordedScale{1.0f, 1.0f};

private:
    // A looped sound started by a frame action, kept while its image shows.
    struct LoopedFrameSound {
        std::string sound;
        int channel = -1;
        std::string imageBaseName;
        float level = 1.0f;
        bool fading = false;
    };
    struct FadingOverlay {
        CImageEntry image;
        std::string name;
        float alpha = 0.0f;
        float step = 6.0f;
    };

    // Drawable interface: the depth key is the centre's y plus the board's offset.
    float GetSortY() override;

    void SetColor(int red, int green, int blue);

    // Construction and image kinds.
    void LoadSource(const std::string& name, bool fromXml);
    void SetNames(const std::string& imagePath);
    void SetupFrameSequence();

    // Update steps.
    void UpdateLoopedFrameSounds();
    void UpdateWhileRemoved();
    void UpdateScaling();
    void UpdateAnimation();
    void ApplyQueuedChange(CImageChangeQueue::QueuedChange change);
    void UpdateScroll();
    void PlaceAnimation();
    // The frame actions of the frame just left (sounds, and two scripted effects).
    void OnFrameChanged(int frame);
    // The frame playback's host.
    void OnFrameLeft(int frame) override { OnFrameChanged(frame); }
    void OnSequenceEnded() override;
    void OnCellsEnded() override;
    void DelayRestart(float seconds) override { startDelay_.Set(seconds); }
    // The fades' host.
    void ClearAlpha() override;
    void RemoveFadedOut() override;
    void SpawnAtObject(const std::string& emitterName) override;
    // The move's host.
    CVector2 GetMoveStart() const override { return GetPosition(); }
    CVector2 GetMovedCentre() const override { return centre_; }
    void PlaceMovedCentre(const CVector2& centre) override { SetPosition(centre.x, centre.y); }
    CVector2 GetTrailPoint() const override { return GetDrawPosition(true); }

    // Drawing.
    CVector2 GetDrawPosition(bool withAnimation) const;
    const CImageEntry& CurrentEntry() const;
    static IntRect CellRect(const CImageEntry& entry, int cellIndex);
    CVector2 ScreenPosition(const CVector2& drawPosition) const;
    bool DrawVideo(Graphics& graphics);
    void DrawMesh(Graphics& graphics, float alphaFactor);
    void DrawImage(Graphics& graphics, Transform& transform, const CVector2& at, float alphaFactor);
    void DrawScrolling(Graphics& graphics, const CVector2& at, float alphaFactor);

    // Identity and links.
    std::string path_;
    std::string baseName_;
    bool needPredrawPersons_ = false;
    CSceneBoard* parentBoard_ = nullptr;
    // The board on the screen: asked of the object's own board, or of the application by an
    // object that belongs to none; null without one.
    CSceneBoard* CurrentBoard() const;

    // Visual source.
    CImageEntry image_;
    std::optional<FadingOverlay> overlay_;
    CFramePlayback playback_{*this};
    CObjectEmitter emitter_;
    std::unique_ptr<ZVideo> video_;
    std::unique_ptr<ZVideo> alphaVideo_;
    float videoTimer_ = 10.0f; // seconds since the video last showed a frame

    // Placement.
    CVector2 centre_;
    CVector2 drawOffset_;
    CVector2 scale_{1.0f, 1.0f};
    float angle_ = 0.0f;
    float targetAngle_ = 0.0f;
    float turnSpeed_ = 1.0f;
    CFloatDelay turnDelay_;
    int renderQueue_ = 1;
    bool smoothPlacement_ = false;
    bool animationSmooth_ = true;
    bool collidable_ = true;
    CObjectMove move_{*this, emitter_};
    CVector2 scaleTarget_{-1.0f, -1.0f};
    float scaleStep_ = 1.0f;
    CFloatDelay scaleDelay_;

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
    CFloatDelay startDelay_;
    CFloatDelay lifeTime_;
    CObjectFade fade_{*this};
    bool removeAfterAnimation_ = false;
    bool noHitWhenTransparent_ = true;

    CObjectHover hover_{path_, baseName_};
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
