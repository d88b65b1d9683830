#include "game/world/animation/CAnimation.h"

#include <cmath>

#include "framework/util/PathUtils.h"
#include "game/foundation/geometry/GameMath.h"
#include "game/foundation/geometry/SceneCamera.h"
#include "game/foundation/globals/GameGlobals.h"
#include "game/foundation/sound/CSoundPlayer.h"
#include "game/foundation/texts/PathNames.h"
#include "game/foundation/tuning/GameSettings.h"
#include "game/world/animation/CAnimationCache.h"

namespace {

constexpr float kSceneWidth = 1024.0f;
constexpr float kSceneHeight = 768.0f;

// The vertices of triangle t take points 3t + 2, 3t + 1 and 3t in that order.
size_t PointOfVertex(size_t vertex) {
    return vertex / 3 * 3 + 2 - vertex % 3;
}

} // namespace

CAnimation::CAnimation(const std::string& path, const void* owner) : owner_(owner) {
    path_ = NormalizePath(path);
    shortName_ = ExtractFileName(path_, true);
    auto sounds = gAnimFrameSounds.find(shortName_);
    if (sounds != gAnimFrameSounds.end())
        frameSounds_ = sounds->second;
    if (path_.size() > 3)
        binaryPath_ = path_.substr(0, path_.size() - 3) + "bnm";

    data_ = GetAnimationCache().Get(path_, binaryPath_);

    const size_t points = data_->basePoints.size();
    if (data_->triangleCount > 0 && points == 3u * static_cast<size_t>(data_->triangleCount)) {
        vertices_.resize(points);
        for (size_t i = 0; i < points; ++i) {
            const CVector2& base = data_->basePoints[PointOfVertex(i)];
            vertices_[i].u = base.x;
            vertices_[i].v = base.y;
            vertices_[i].color = 0xFFFFFFFFu;
        }
        RebuildMesh(true);
    }
}

CAnimation::~CAnimation() = default;

int CAnimation::GetFrameCount() const {
    return static_cast<int>(data_->frames.size());
}

float CAnimation::GetFramesPerSecond() const {
    return data_->framesPerSecond;
}

int CAnimation::GetTriangleCount() const {
    return static_cast<int>(vertices_.size() / 3);
}

void CAnimation::Update() {
    if (startDelay_ > 0.0f) {
        startDelay_ -= gUpdateStep;
        return;
    }
    if (paused_)
        return;
    meshTimer_ += gUpdateStep;
    previousFrame_ = frame_;

    const int count = GetFrameCount();
    frame_ += speedFactor_ * data_->framesPerSecond * static_cast<float>(direction_) * gUpdateStep;
    if (!std::isfinite(frame_))
        frame_ = 0.0f;

    // The stop frame holds the frame as it is: one at or past the end never comes, so a looping
    // animation goes on looping and a single pass ends at its last frame as without one.
    if (stopFrame_ >= 0 && frame_ >= static_cast<float>(stopFrame_))
        frame_ = static_cast<float>(stopFrame_);
    if (looped_) {
        // Without frames there is nothing to wrap into: adding a count of 0 would never end.
        if (direction_ < 0) {
            if (frame_ < 0.0f && count > 0) {
                frame_ = std::fmod(frame_, static_cast<float>(count));
                if (frame_ < 0.0f)
                    frame_ += static_cast<float>(count);
                firstPass_ = false;
            }
        } else if (frame_ >= static_cast<float>(count)) {
            SetLoopFrame(loopFrame_);
            firstPass_ = false;
            frame_ = static_cast<float>(loopFrame_);
        }
    } else if (direction_ > 0) {
        // An animation without frames ends here at frame -1, after its first update.
        frame_ = MinFloat(frame_, static_cast<float>(count - 1));
    } else {
        frame_ = MaxFloat(frame_, 0.0f);
    }
    // A negative speed or frame rate runs against the direction and may take the frame outside
    // the frames there are; it stays there, and the values are read at the nearest frame.

    RebuildMesh(false);
    if (TruncateToInt(frame_) != TruncateToInt(previousFrame_))
        FireFrameSounds();
}

void CAnimation::FireFrameSounds() const {
    const int whole = TruncateToInt(frame_);
    for (const CAnimFrameSound& sound : frameSounds_)
        if (sound.frame == whole)
            CSoundPlayer::Get().PlayOnce(sound.sound);
}

void CAnimation::SetFrame(float frame) {
    const int count = GetFrameCount();
    frame_ =
        count == 0 || !std::isfinite(frame) ? 0.0f : ClampToRange(frame, 0.0f, static_cast<float>(count - 1));
    RebuildMesh(true);
}

void CAnimation::SetLoopFrame(int frame) {
    // Only the top is held: a loop frame below 0 (a file's, or -1 without frames) starts the
    // next pass before the first frame, which the values read at the nearest frame.
    const int count = GetFrameCount();
    loopFrame_ = frame > count - 1 ? count - 1 : frame;
}

int CAnimation::JumpToLastFrame() {
    const int count = GetFrameCount();
    frame_ = static_cast<float>(count - 1);
    return count;
}

bool CAnimation::IsFinished() const {
    if (looped_)
        return false;
    return direction_ < 0 ? frame_ <= 0.0f : frame_ == static_cast<float>(GetFrameCount() - 1);
}

int CAnimation::ReadIndex(long long index) const {
    const long long last = GetFrameCount() - 1;
    return static_cast<int>(index < 0 ? 0 : (index > last ? last : index));
}

CAnimation::Blend CAnimation::GetBlend() const {
    Blend blend;
    const int count = GetFrameCount();
    // In 64 bits: a frame far outside (a negative rate) has neighbours beyond the int's range.
    const long long base = TruncateToInt(frame_);
    const float fraction = frame_ - static_cast<float>(base);
    blend.base = ReadIndex(base);
    // A frame outside the frames (a loop frame below 0, a pass before its first frame) reads
    // the nearest frame as it is: a blend there would reach past the values of both ends.
    if (frame_ < 0.0f || frame_ >= static_cast<float>(count))
        return blend;
    if (direction_ > 0) {
        long long neighbour = base - 1;
        if (neighbour < 0) {
            if (firstPass_)
                return blend;
            neighbour = count - 1;
        }
        blend.neighbour = ReadIndex(neighbour);
        blend.weight = fraction;
    } else {
        long long neighbour = base + 1;
        if (neighbour >= count) {
            if (firstPass_)
                return blend;
            neighbour = base + 1 - count;
        }
        blend.neighbour = ReadIndex(neighbour);
        blend.weight = 1.0f - fraction;
    }
    // A finished animation that does not loop shows its last frame exactly.
    if (blend.weight < 0.001f && base == count - 1 && !looped_)
        blend.neighbour = -1;
    return blend;
}

CVector2 CAnimation::GetPosition() const {
    if (data_->frames.empty())
        return CVector2(0.0f, 0.0f);
    const Blend blend = GetBlend();
    const CAnimationFrame& b = data_->frames[static_cast<size_t>(blend.base)];
    if (blend.neighbour < 0)
        return CVector2(b.x, b.y);
    const CAnimationFrame& n = data_->frames[static_cast<size_t>(blend.neighbour)];
    return CVector2(n.x + (b.x - n.x) * blend.weight, n.y + (b.y - n.y) * blend.weight);
}

CVector2 CAnimation::GetScale() const {
    if (data_->frames.empty())
        return CVector2(1.0f, 1.0f);
    const Blend blend = GetBlend();
    const CAnimationFrame& b = data_->frames[static_cast<size_t>(blend.base)];
    if (blend.neighbour < 0)
        return CVector2(b.sx, b.sy);
    const CAnimationFrame& n = data_->frames[static_cast<size_t>(blend.neighbour)];
    return CVector2(n.sx + (b.sx - n.sx) * blend.weight, n.sy + (b.sy - n.sy) * blend.weight);
}

float CAnimation::GetAngle() const {
    if (data_->frames.empty())
        return 0.0f;
    const Blend blend = GetBlend();
    const CAnimationFrame& b = data_->frames[static_cast<size_t>(blend.base)];
    if (blend.neighbour < 0)
        return b.angle;
    const CAnimationFrame& n = data_->frames[static_cast<size_t>(blend.neighbour)];
    return n.angle + GetShortestAngleDelta(n.angle, b.angle) * blend.weight;
}

float CAnimation::GetAlpha() const {
    if (data_->frames.empty())
        return 1.0f;
    const Blend blend = GetBlend();
    const CAnimationFrame& b = data_->frames[static_cast<size_t>(blend.base)];
    if (blend.neighbour < 0)
        return b.alpha;
    const CAnimationFrame& n = data_->frames[static_cast<size_t>(blend.neighbour)];
    return n.alpha + (b.alpha - n.alpha) * blend.weight;
}

bool CAnimation::IsStill() const {
    if (still_ < 0) {
        still_ = 1;
        if (HasMesh())
            still_ = 0;
        for (const CAnimationFrame& frame : data_->frames)
            if (frame.angle != 0.0f || frame.sx != 1.0f || frame.sy != 1.0f || frame.x != 0.0f ||
                frame.y != 0.0f)
                still_ = 0;
    }
    return still_ == 1;
}

CVector2 CAnimation::GetMeshPoint(size_t column) const {
    const int count = GetFrameCount();
    const long long base = TruncateToInt(frame_);
    const float fraction = frame_ - static_cast<float>(base);
    const CVector2& b = data_->frames[static_cast<size_t>(ReadIndex(base))].meshPoints[column];
    if (frame_ < 0.0f || frame_ >= static_cast<float>(count))
        return b;
    long long previous = base - 1;
    if (previous < 0) {
        if (firstPass_)
            return b;
        previous = count - 1;
    }
    const CVector2& p = data_->frames[static_cast<size_t>(ReadIndex(previous))].meshPoints[column];
    return CVector2(p.x + (b.x - p.x) * fraction, p.y + (b.y - p.y) * fraction);
}

void CAnimation::RebuildMesh(bool force) {
    if (vertices_.empty())
        return;
    if (!force && meshTimer_ < kMeshRebuildSeconds)
        return;
    meshTimer_ = 0.0f;
    const float zoomX = followsSceneScale_ ? gSceneScaleX : 1.0f;
    const float zoomY = followsSceneScale_ ? gSceneScaleY : 1.0f;
    float sumX = 0.0f;
    float sumY = 0.0f;
    for (size_t i = 0; i < vertices_.size(); ++i) {
        const CVector2 point = GetMeshPoint(PointOfVertex(i));
        vertices_[i].x = point.x * kSceneWidth * zoomX + meshOffset_.x + meshOrigin_.x;
        vertices_[i].y = point.y * kSceneHeight * zoomY + meshOffset_.y + meshOrigin_.y;
        sumX += vertices_[i].x;
        sumY += vertices_[i].y;
    }
    const float n = static_cast<float>(vertices_.size());
    meshCentre_ = CVector2(sumX / n, sumY / n);
    if (rotationRemembered_)
        ApplyRotation();
}

void CAnimation::RotateMesh(float centreX, float centreY, float angle, bool remember) {
    rotationCentre_ = CVector2(centreX, centreY);
    rotationAngle_ = angle;
    rotationRemembered_ = remember;
    ApplyRotation();
}

// The same turn as the drawing context's rotation by that angle, so a mesh turns with the
// image drawn under it.
void CAnimation::ApplyRotation() {
    if (vertices_.empty())
        return;
    const float radians = rotationAngle_ * 3.1415927f / 180.0f;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    for (size_t i = 0; i < vertices_.size(); ++i) {
        const CVector2 point = GetMeshPoint(PointOfVertex(i));
        const float dx = point.x * kSceneWidth + meshOrigin_.x - rotationCentre_.x;
        const float dy = point.y * kSceneHeight + meshOrigin_.y - rotationCentre_.y;
        vertices_[i].x = rotationCentre_.x + c * dx + s * dy;
        vertices_[i].y = rotationCentre_.y - s * dx + c * dy;
    }
}

void CAnimation::SetMeshColor(const Color& color) {
    if (color == meshColor_)
        return;
    meshColor_ = color;
    const uint32_t packed = color.ToARGB();
    for (Ruba::TexturedVertex& vertex : vertices_)
        vertex.color = packed;
}

void CAnimation::SetMeshOrigin(float x, float y) {
    if (meshOrigin_ == CVector2(x, y))
        return;
    meshOrigin_ = CVector2(x, y);
    RebuildMesh(true);
}

void CAnimation::SetMeshOffset(float x, float y) {
    if (meshOffset_ == CVector2(x, y))
        return;
    meshOffset_ = CVector2(x, y);
    RebuildMesh(true);
}

void CAnimation::SetTextureOffset(float u, float v) {
    for (size_t i = 0; i < vertices_.size(); ++i) {
        const CVector2& base = data_->basePoints[PointOfVertex(i)];
        vertices_[i].u = base.x + u;
        vertices_[i].v = base.y + v;
    }
}
