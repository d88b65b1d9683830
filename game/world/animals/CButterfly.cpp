/*
 * Moves a butterfly along its heading while that heading turns gradually towards a target, redrawn
 * whenever a timer runs out. The constructor picks place and pictures before drawing the first
 * target, which depends on the position. Random numbers come from the shared recorded sequence, so
 * changing the order or number of draws would put a replay out of step.
 */
#include "game/world/animals/CButterfly.h"
#include "game/foundation/globals/GameGlobals.h"

#include <cmath>
#include <cstdio>

#include "framework/graphics/Graphics.h"
#include "game/foundation/geometry/GameMath.h"
#include "game/world/animals/AnimalServices.h"

namespace {

constexpr int kKinds = 3;
// Wing beats per second at a wing speed of 1.
constexpr float kWingFrames = 25.0f;
// One roll in a hundred above this makes a fast butterfly.
constexpr int kFastRoll = 85;

} // namespace

CButterfly::CButterfly() {
    x_ = animalservices::RandomFloat(static_cast<float>(animalservices::ScreenWidth()));
    y_ = static_cast<float>(animalservices::RandomInt(animalservices::ScreenHeight()));
    char name[32];
    std::snprintf(name, sizeof name, "butterfly_%i", animalservices::RandomInt(kKinds) + 1);
    name_ = name;
    wings_.Load("images/animals/" + name_ + "/stay/stay_");
    NewTarget(true);
}

void CButterfly::NewTarget(bool initial) {
    speed_ = 10.0f + animalservices::RandomFloat(10.0f);
    // Rolls 86 to 99 replace the slow speed of 10 to 20 with 50 to 100; the slow speed is drawn
    // either way.
    if (animalservices::RandomInt(100) > kFastRoll)
        speed_ = 50.0f + animalservices::RandomFloat(50.0f);
    wingSpeed_ = 0.5f + animalservices::RandomFloat(1.0f);
    timer_ = 0.5f + animalservices::RandomFloat(1.5f);
    const int width = animalservices::ScreenWidth();
    const int height = animalservices::ScreenHeight();
    const int x = TruncateToInt(x_);
    const int y = TruncateToInt(y_);
    const int margin = static_cast<int>(kEdgeMargin);
    // On a screen 1024 wide, x from 100 to 923 counts as inside; outside, the heading takes no
    // random numbers.
    if (x >= margin && x < width - margin && y >= margin && y < height - margin) {
        const float headingX = 1.0f - animalservices::RandomFloat(2.0f);
        const float headingY = 1.0f - animalservices::RandomFloat(2.0f);
        targetHeading_ = CVector2(headingX, headingY);
    } else {
        targetHeading_ =
            CVector2(static_cast<float>(width) / 2.0f - x_, static_cast<float>(height) / 2.0f - y_);
    }
    // Unit length keeps the distance to the centre from adding to the speed.
    targetHeading_ = targetHeading_.Normalized();
    if (initial)
        heading_ = targetHeading_;
}

bool CButterfly::WrapAnimation() {
    return wings_.Wrap(frame_);
}

void CButterfly::Update() {
    frame_ += wingSpeed_ * kWingFrames * gUpdateStep;
    // Wrapped before drawing, since a position past the last frame has no picture.
    WrapAnimation();
    x_ += gUpdateStep * speed_ * heading_.x;
    y_ += gUpdateStep * speed_ * heading_.y;
    // Turning by small steps bends the flight instead of snapping it to the new target.
    MoveTowardsPoint(heading_, targetHeading_.x, targetHeading_.y, gUpdateStep);
    timer_ -= gUpdateStep;
    if (timer_ <= 0.0f)
        NewTarget(false);
}

void CButterfly::Draw(Ruba::Graphics& graphics) {
    const CImageEntry* frame = wings_.FrameAt(frame_);
    if (!frame || !frame->image)
        return;
    graphics.SetDrawMode(0);
    graphics.SetColorizeImages(false);
    graphics.SetLinearFilter(false);
    graphics.DrawImagePartAt(frame->image, TruncateToInt(static_cast<float>(frame->shiftX) + x_),
                             TruncateToInt(y_ - static_cast<float>(frame->shiftY)), frame->frameRect);
}
