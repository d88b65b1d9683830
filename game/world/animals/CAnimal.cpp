#include "game/world/animals/CAnimal.h"

#include <cmath>
#include <vector>

#include "framework/graphics/Graphics.h"
#include "framework/math/Transform.h"
#include "game/foundation/geometry/CWalkPath.h"
#include "game/foundation/geometry/Directions.h"
#include "game/foundation/geometry/GameMath.h"
#include "game/foundation/globals/GameGlobals.h"
#include "game/foundation/texts/PathNames.h"
#include "game/foundation/tuning/GameSettings.h"
#include "game/world/animals/AnimalServices.h"
#include "game/world/roles/CRouteMeasureQueries.h"
#include "game/world/roles/CWayGraphQueries.h"
#include "game/world/route/CWayPoint.h"

namespace {

// The first search radius for a destination and how it narrows after each failed try.
constexpr float kFirstSearchRadius = 80.0f;
constexpr float kRadiusShrink = 1.5f;
constexpr int kDestinationTries = 5;
// How far from the animal the node it starts walking from may lie.
constexpr float kStartNodeRadius = 150.0f;
// Board pixels an update and frames a second no tuning comes near.
constexpr float kMostWalkSpeed = 1000.0f;
constexpr float kMostFrameRate = 1000.0f;
constexpr float kMostDrawScale = 100.0f;
// The frog jumps only during the first frames of each cycle and sits out the rest.
constexpr float kFrogMoveFrames = 14.0f;

// A tuning value that is not a finite number at or above 0 counts as 0: such an animal does
// not walk or animate instead of spreading NaN through its position. Values beyond any real
// tuning are held at the most, so that frames and positions stay far from the float's end.
float NonNegative(float value, float most = 3600.0f) {
    return std::isfinite(value) && value > 0.0f ? std::fmin(value, most) : 0.0f;
}

CPersonSettings SettingsOf(const std::string& kind) {
    auto found = gPersonSettings.find(kind);
    CPersonSettings settings = found != gPersonSettings.end() ? found->second : CPersonSettings();
    settings.walkSpeed = NonNegative(settings.walkSpeed, kMostWalkSpeed);
    settings.frameRate = NonNegative(settings.frameRate, kMostFrameRate);
    settings.stayTime = NonNegative(settings.stayTime);
    if (!std::isfinite(settings.drawScale) || std::fabs(settings.drawScale) > kMostDrawScale)
        settings.drawScale = 1.0f;
    return settings;
}

} // namespace

CAnimal::CAnimal(const CLevelContext& level, const std::string& kind, float x, float y)
    : x_(x), y_(y), settings_(SettingsOf(kind)), kind_(kind), traits_(&CKindTraits::Of(kind)),
      lastPosition_(x, y), level_(level) {
    walkSpeed_ = settings_.walkSpeed + animalservices::RandomFloat(settings_.walkSpeed * 0.15f);
    // The kind names a folder; one that could leave it loads nothing (drawn as nothing).
    if (IsPlainFileName(kind_)) {
        stay_.Load("images/animals/" + kind_ + "/stay/stay_");
        LoadWalkAnimations("walk");
    }
    if (traits_->hops)
        moveFrames_ = kFrogMoveFrames;
    StopMoving();
}

CAnimal::~CAnimal() = default;

void CAnimal::LoadWalkAnimations(const std::string& setName) {
    static const char* const kNames[kWalkCount] = {"up", "down", "right", "right_up", "right_down"};
    const std::string folder = "images/animals/" + kind_ + "/" + setName + "/";
    for (int i = 0; i < kWalkCount; ++i) {
        const std::string name = setName + "_" + kNames[i];
        walk_[i].Load(folder + name + "/" + name + "_");
    }
}

void CAnimal::StopMoving() {
    frame_ = 0.0f;
    cycles_ = 0;
    moving_ = false;
    direction_ = kDirNone;
    current_ = &stay_;
    pause_ = animalservices::RandomFloat(settings_.stayTime);
}

bool CAnimal::WrapAnimation() {
    if (!current_ || !current_->Wrap(frame_))
        return false;
    ++cycles_;
    return true;
}

void CAnimal::Update() {
    if (moving_) {
        UpdateMove();
        return;
    }
    frame_ += settings_.frameRate * gUpdateStep;
    pause_ -= gUpdateStep;
    if (WrapAnimation() && pause_ <= 0.0f)
        StartMove();
}

bool CAnimal::FleeFromCursor() {
    return FleeFromPoint(static_cast<float>(gMouseX), static_cast<float>(gMouseY));
}

bool CAnimal::FleeFromPoint(float x, float y) {
    if (moving_)
        return false;
    const float dx = x - x_;
    const float dy = y - y_;
    if (dx * dx + dy * dy >= kFleeDistanceSquared)
        return false;
    StartMove();
    return true;
}

void CAnimal::StartMove() {
    // An animal that cannot walk stays where it sits (a move could never end by its length).
    if (!(walkSpeed_ > 0.0f))
        return;
    float radius = kFirstSearchRadius;
    for (int i = 0; i < kDestinationTries; ++i) {
        CWayPoint* destination = level_.RouteMeasures().PickRandomAnimalDestination(x_, y_, radius * radius);
        radius /= kRadiusShrink;
        if (destination) {
            MoveTo(destination);
            return;
        }
    }
}

void CAnimal::MoveTo(CWayPoint* destination) {
    frame_ = 0.0f;
    cycles_ = 0;
    if (traits_->boundedWalks)
        cycleLimit_ = 1 + animalservices::RandomInt(2);
    path_.reset();
    moving_ = true;

    CWayGraphQueries& graphs = level_.WayGraphs();
    CWayPoint* start = graphs.FindNearestAnimalWayPoint(x_, y_, kStartNodeRadius);
    std::vector<CWayPoint*> route;
    if (!start || !destination || !graphs.FindPath(start, destination, route, false)) {
        moving_ = false;
        return;
    }
    progress_ = 0.0f;
    auto path = std::make_unique<CWalkPath>();
    path->AddPoint(x_, y_, true, false);
    for (size_t i = 1; i < route.size(); ++i)
        path->AddPoint(route[i]->x, route[i]->y, !route[i]->blocked, route[i]->walkAnimation == "ladder");
    path->RemoveNearDuplicates();
    path->Resample();
    const float length = path->GetTotalLength();
    // A route that ends where the animal sits has nothing to walk: it ends at the first update
    // (a whole step), where the animal stops and draws its next pause, rather than dividing by
    // its length of 0.
    const float step = length > 0.0f ? walkSpeed_ / length : 1.0f;
    progressStep_ = std::isfinite(step) ? step : 1.0f;
    path_ = std::move(path);
}

void CAnimal::TurnTo(CDirection direction) {
    direction_ = direction;
    mirror_ = 1.0f;
    switch (direction) {
    case kDirUp:
        current_ = &walk_[kWalkUp];
        break;
    case kDirDown:
        current_ = &walk_[kWalkDown];
        break;
    case kDirRight:
        current_ = &walk_[kWalkRight];
        break;
    case kDirLeft:
        current_ = &walk_[kWalkRight];
        mirror_ = -1.0f;
        break;
    case kDirRightUp:
        current_ = &walk_[kWalkRightUp];
        break;
    case kDirLeftUp:
        current_ = &walk_[kWalkRightUp];
        mirror_ = -1.0f;
        break;
    case kDirRightDown:
        current_ = &walk_[kWalkRightDown];
        break;
    case kDirLeftDown:
        current_ = &walk_[kWalkRightDown];
        mirror_ = -1.0f;
        break;
    case kDirNone:
        break;
    }
}

void CAnimal::UpdateMove() {
    frame_ += settings_.frameRate * gUpdateStep;
    WrapAnimation();
    if (cycleLimit_ > 0 && cycles_ >= cycleLimit_) {
        StopMoving();
        return;
    }
    if (!path_) { // not reached: a move always has its path
        StopMoving();
        return;
    }
    if (moveFrames_ <= 0.0f || frame_ < moveFrames_)
        progress_ += progressStep_;
    if (progress_ < 1.0f) {
        const CVector2 at = path_->GetPointAt(progress_);
        x_ = at.x;
        y_ = at.y;
        if (at.IsDifferent(lastPosition_)) {
            const CVector2 movement = at - lastPosition_;
            lastPosition_ = at;
            const CDirection direction = GetDirectionFromVector(movement, true);
            if (direction != direction_ && direction != kDirNone)
                TurnTo(direction);
        }
        WrapAnimation();
        return;
    }
    direction_ = kDirNone;
    const CVector2 end = path_->GetPointAt(1.0f);
    x_ = end.x;
    y_ = end.y;
    lastPosition_ = end;
    StopMoving();
}

void CAnimal::Draw(Ruba::Graphics& graphics) {
    const CImageEntry* frame = current_ ? current_->FrameAt(frame_) : nullptr;
    if (!frame || !frame->image)
        return;
    const float scale = settings_.drawScale;
    graphics.SetDrawMode(0);
    graphics.SetColorizeImages(false);
    graphics.SetLinearFilter(scale != 1.0f);
    Ruba::Transform transform;
    transform.Scale(scale * mirror_, scale);
    const int x = TruncateToInt(static_cast<float>(frame->shiftX) * mirror_ + x_);
    const int y =
        TruncateToInt(static_cast<float>(frame->shiftY) + y_ - static_cast<float>(settings_.drawShiftY));
    graphics.DrawImageTransformedPart(frame->image, transform, frame->frameRect, static_cast<float>(x),
                                      static_cast<float>(y));
}
