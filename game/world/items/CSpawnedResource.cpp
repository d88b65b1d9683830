/*
 * Carries a resource item through lying, flying to its place on the panel and fading out. Update
 * drives these states and returns true once the item has faded or, in the fading state, when there
 * is no item. StartCollection begins the flight, either called from outside or by Update when the
 * lying time is over. Vanish skips the flight and goes straight to fading.
 */
#include "game/world/items/CSpawnedResource.h"

#include "game/foundation/globals/GameGlobals.h"
#include "game/foundation/recording/CRandomSource.h"
#include "game/foundation/settings/CScreenInfo.h"
#include "game/world/objects/CDrawableObject.h"
#include "game/world/roles/CLevelContext.h"
#include "game/world/roles/CLevelProgress.h"
#include "game/world/roles/CLevelResources.h"
#include "game/world/roles/CLevelStatus.h"
#include <algorithm>
#include <cmath>

namespace {
constexpr float kPi = 3.14159265358979f;
}

// The level is kept by address, so it must outlive this object.
CSpawnedResource::CSpawnedResource(const CLevelContext& level, Ruba::CDrawableObject* itemObject, int amount)
    : level_(&level), item_(itemObject), amount_(amount) {
    if (item_) {
        start_ = item_->GetPosition();
        current_ = start_;
        resourceName_ = item_->GetName();
    }
    // The lying time is the same for every item; the number is drawn for the recordings.
    (void)CRandomSource::Get().RecordedRandomFloat(5.0f);
}

CVector2 CSpawnedResource::PanelTarget(const std::string& resourceName, int width) {
    // The width is halved as an integer: 1025 gives 512, which puts food at 424 and coal at 342.
    const float half = static_cast<float>(width / 2);
    if (resourceName == "food")
        return CVector2(half - 88.0f, 28.0f);
    if (resourceName == "wood")
        return CVector2(half + 70.0f, 28.0f);
    if (resourceName == "gold")
        return CVector2(half, 28.0f);
    if (resourceName == "coal")
        return CVector2(half - 170.0f, 28.0f);
    // An unknown resource name sends the flight to the origin.
    return CVector2(0.0f, 0.0f);
}

void CSpawnedResource::Vanish() {
    if (state_ == kLying)
        state_ = kFading;
}

bool CSpawnedResource::StartCollection() {
    // An item already flying or fading is refused, so one item is collected at most once.
    if (state_ != kLying || counted_)
        return false;
    counted_ = true;
    if (item_)
        start_ = item_->GetPosition();
    current_ = start_;
    target_ = PanelTarget(resourceName_, CScreenInfo::Get().GetWidth());
    state_ = kFlying;
    const float dx = target_.x - start_.x;
    const float dy = target_.y - start_.y;
    length_ = std::sqrt(dx * dx + dy * dy);
    if (!std::isfinite(length_))
        length_ = 0.0f;
    // Between the limits a flight takes half a second: 800 pixels at 1600 per second. Shorter ways
    // are quicker, as 300 pixels at 1024 take about 0.3 s.
    speed_ = std::clamp(2.0f * length_, 1024.0f, 2048.0f);
    arcHeight_ = length_ / 5.0f;
    // The way turned by 90 degrees, positive angles turning toward screen-up: a flight to the
    // right arcs toward screen-up, one straight up arcs to the left. A flight of no length has
    // no line to leave; it arrives at its first step.
    arcDirection_ = length_ > 0.0f ? CVector2(dy / length_, -dx / length_) : CVector2(0.0f, 0.0f);
    return true;
}

bool CSpawnedResource::Update() {
    // The lying time does not run during the start delay, and the item's pause follows what is
    // left of it.
    if (startDelay_ > 0.0f) {
        startDelay_ -= gUpdateStep;
        if (item_)
            item_->pause.Set(startDelay_);
        return false;
    }
    switch (state_) {
    case kLying:
        // Once all goals are done, a lying item fades away uncollected.
        if (level_->Progress().AreAllGoalsDone()) {
            Vanish();
        } else {
            lyingTimer_ += gUpdateStep;
            if (lyingTimer_ >= kLyingTime)
                StartCollection();
        }
        return false;
    case kFlying: {
        const float dx = target_.x - current_.x;
        const float dy = target_.y - current_.y;
        const float left = std::sqrt(dx * dx + dy * dy);
        const float move = speed_ * gUpdateStep;
        // The last step lands exactly on the target instead of overshooting; the negated test also
        // catches a distance that is not a number.
        if (left <= move || !(left > 0.0f)) {
            current_ = target_;
        } else {
            current_ = CVector2(current_.x + dx / left * move, current_.y + dy / left * move);
        }
        const float rx = target_.x - current_.x;
        const float ry = target_.y - current_.y;
        const float r = std::sqrt(rx * rx + ry * ry);
        // Progress comes from the distance left, not from time. With 200 of 800 pixels left, t is
        // 0.75, the lift about 113 of the 160 pixel arc height and the scale 0.475.
        const float t = length_ > 0.0f ? std::clamp(1.0f - r / length_, 0.0f, 1.0f) : 1.0f;
        const float lift = arcHeight_ * std::sin(kPi * t);
        if (item_) {
            item_->SetPosition(current_.x + arcDirection_.x * lift, current_.y + arcDirection_.y * lift);
            item_->SetUniformScale(1.0f - 0.7f * t);
        }
        // Exact comparison is enough because the last step copies the target.
        if (current_.x == target_.x && current_.y == target_.y)
            state_ = kFading;
        return false;
    }
    case kFading: {
        if (!item_)
            return true;
        // Alpha drops by 500 per second, so a value of 250 is gone after half a second.
        const float alpha = std::max(0.0f, item_->GetAlpha() - 500.0f * gUpdateStep);
        item_->SetAlpha(alpha);
        return alpha <= 0.0f;
    }
    }
    return false;
}

void CSpawnedResource::Draw(Ruba::Graphics& graphics) {
    if (startDelay_ > 0.0f || !item_)
        return;
    item_->Draw(graphics);
}
