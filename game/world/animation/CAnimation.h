#pragma once
// A keyframe animation played from an .anm file: per frame an offset, a scale, an angle and an
// opacity, and optionally a triangle mesh that deforms a textured image. It plays at the
// file's frames per second times a speed factor, forward or backward, looped (back to its loop
// frame) or once, can stop at a frame, wait out a start delay and pause, and answers the
// values interpolated at its current fractional frame. Parsed files are shared through the
// process-wide animation cache.
#include <memory>
#include <string>
#include <vector>

#include "framework/graphics/TexturedVertex.h"
#include "framework/math/Color.h"
#include "game/foundation/geometry/CVector2.h"
#include "game/foundation/tuning/CAnimFrameSound.h"
#include "game/world/animation/CAnimationData.h"

class CAnimation {
public:
    // path: the .anm file ('/' or '\', any case); owner: whoever made it, or null.
    CAnimation(const std::string& path, const void* owner);
    ~CAnimation();
    CAnimation(const CAnimation&) = delete;
    CAnimation& operator=(const CAnimation&) = delete;

    // One game update (0.01 s).
    void Update();

    void SetPaused(bool paused) { paused_ = paused; }
    bool IsPaused() const { return paused_; }
    void SetSpeedFactor(float factor) { speedFactor_ = factor; }
    float GetSpeedFactor() const { return speedFactor_; }
    // -1 (or any negative frame) for none; a frame past the end stops at the last frame.
    void SetStopFrame(int frame) { stopFrame_ = frame < 0 ? -1 : frame; }
    int GetStopFrame() const { return stopFrame_; }
    // Clamped to the frames there are; the mesh follows at once.
    void SetFrame(float frame);
    // Held to at most the last frame (-1 without frames); one below 0 stays.
    void SetLoopFrame(int frame);
    int GetLoopFrame() const { return loopFrame_; }
    // Frame = the last frame (-1 without frames); returns the frame count.
    int JumpToLastFrame();
    void SetLooped(bool looped) { looped_ = looped; }
    bool IsLooped() const { return looped_; }
    // 1 forward, -1 backward.
    void SetDirection(int direction) { direction_ = direction < 0 ? -1 : 1; }
    int GetDirection() const { return direction_; }
    // Seconds before the animation starts to advance: while above 0, an update only lowers
    // them by the update step.
    void SetStartDelay(float seconds) { startDelay_ = seconds; }
    float GetStartDelay() const { return startDelay_; }
    bool IsWaitingToStart() const { return startDelay_ > 0.0f; }
    // Whether the mesh follows the camera zoom (gSceneScaleX, gSceneScaleY).
    void SetFollowsSceneScale(bool follows) { followsSceneScale_ = follows; }
    bool FollowsSceneScale() const { return followsSceneScale_; }
    // Set by a scene object that goes back to its previous animation when this one ends.
    void SetReturnWhenFinished(bool flag) { returnPending_ = flag; }
    bool IsReturnPending() const { return returnPending_; }

    float GetFrame() const { return frame_; }
    int GetFrameCount() const;
    float GetFramesPerSecond() const;
    // Not looped and at its end: frame 0 or below backward, the last frame forward. Forward,
    // an animation without frames ends at frame -1, after its first update.
    bool IsFinished() const;
    const std::string& GetFileName() const { return path_; }
    const std::string& GetShortName() const { return shortName_; }
    const std::string& GetBinaryPath() const { return binaryPath_; }
    const void* GetOwner() const { return owner_; }
    bool IsFirstPass() const { return firstPass_; }

    // Interpolated at the current frame; without frames (0, 0), (1, 1), 0 and 1.
    CVector2 GetPosition() const;
    CVector2 GetScale() const;
    float GetAngle() const;
    float GetAlpha() const;
    // Moves nothing: no mesh, and every frame at position (0, 0), angle 0 and scale (1, 1);
    // the opacity is not looked at. Worked out once.
    bool IsStill() const;

    // The mesh: 3 vertices per triangle, in screen pixels.
    bool HasMesh() const { return !vertices_.empty(); }
    int GetTriangleCount() const;
    const std::vector<Ruba::TexturedVertex>& GetVertices() const { return vertices_; }
    // Every vertex gets the colour when it differs from the current one.
    void SetMeshColor(const Color& color);
    const Color& GetMeshColor() const { return meshColor_; }
    // The mean of the mesh vertices after the last rebuild: the pivot of mesh rotation.
    CVector2 GetOrigin() const { return meshCentre_; }
    // Both are added to every vertex; a change rebuilds the mesh at once.
    void SetMeshOrigin(float x, float y);
    CVector2 GetMeshOrigin() const { return meshOrigin_; }
    void SetMeshOffset(float x, float y);
    // Every vertex's texture position becomes its base point plus (u, v).
    void SetTextureOffset(float u, float v);
    // Turns the mesh by angle degrees about the centre; with remember the turn is applied
    // again after every rebuild, without it a remembered turn is dropped.
    void RotateMesh(float centreX, float centreY, float angle, bool remember);
    // Rebuilds the vertices from the current frame; unless forced, at most once per 0.04 s.
    void RebuildMesh(bool force);

    // Seconds of updates between mesh rebuilds.
    static constexpr float kMeshRebuildSeconds = 0.04f;

private:
    // Frame index b of the current frame, its fraction and the neighbour it blends with
    // (-1: frame b as it is).
    struct Blend {
        int base = 0;
        int neighbour = -1;
        float weight = 0.0f;
    };
    Blend GetBlend() const;
    // The frame whose data a frame index reads: the index held to the frames there are, as a
    // frame outside them (a negative rate, frame -1 of an animation without frames) has no data.
    int ReadIndex(long long index) const;
    CVector2 GetMeshPoint(size_t column) const;
    void ApplyRotation();
    void FireFrameSounds() const;

    std::shared_ptr<const CAnimationData> data_;
    std::vector<Ruba::TexturedVertex> vertices_;
    float startDelay_ = 0.0f;
    bool followsSceneScale_ = true;
    std::string path_;
    std::string shortName_;
    std::string binaryPath_;
    float frame_ = 0.0f;
    float previousFrame_ = 0.0f;
    int loopFrame_ = 0;
    float speedFactor_ = 1.0f;
    int stopFrame_ = -1;
    mutable int still_ = -1;
    bool paused_ = false;
    std::vector<CAnimFrameSound> frameSounds_;
    int direction_ = 1;
    Color meshColor_{255, 255, 255, 255};
    bool firstPass_ = true;
    bool looped_ = true;
    bool returnPending_ = false;
    CVector2 meshOrigin_;
    CVector2 meshOffset_;
    CVector2 meshCentre_;
    bool rotationRemembered_ = false;
    CVector2 rotationCentre_;
    float rotationAngle_ = 0.0f;
    const void* owner_ = nullptr;
    float meshTimer_ = 100.0f; // seconds since the last rebuild
};
