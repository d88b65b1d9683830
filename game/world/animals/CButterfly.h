#pragma once
// A butterfly that flutters over the screen for the whole level: every 0.5 to 2 seconds it
// picks a new speed and heading, turning towards it over up to two seconds, and it is steered
// back towards the centre whenever it comes within 100 pixels of an edge. It is not in the
// depth-sorted list: the level board updates and draws its butterflies on their own.
#include <string>

#include "game/foundation/geometry/CVector2.h"
#include "game/world/animation/CFrameAnimation.h"

namespace Ruba {
class Graphics;
}

class CButterfly {
public:
    // Somewhere on the screen, one of the three kinds, with its first speed and heading.
    CButterfly();

    // One game update (10 ms).
    void Update();
    void Draw(Ruba::Graphics& graphics);

    float GetX() const { return x_; }
    float GetY() const { return y_; }
    float GetSpeed() const { return speed_; }
    float GetWingSpeed() const { return wingSpeed_; }
    // Seconds to the next change of speed and heading.
    float GetTimer() const { return timer_; }
    float GetFrame() const { return frame_; }
    const CVector2& GetHeading() const { return heading_; }
    const CVector2& GetTargetHeading() const { return targetHeading_; }
    const std::string& GetName() const { return name_; }
    const CFrameAnimation& GetWingAnimation() const { return wings_; }

    // Butterflies within this many pixels of an edge head for the centre.
    static constexpr float kEdgeMargin = 100.0f;

private:
    void NewTarget(bool initial);
    bool WrapAnimation();

    float wingSpeed_ = 1.0f;
    float x_ = 0.0f;
    float y_ = 0.0f;
    CFrameAnimation wings_;
    float frame_ = 0.0f;
    std::string name_;
    CVector2 heading_{1.0f, 1.0f};
    CVector2 targetHeading_{1.0f, 1.0f};
    float speed_ = 100.0f;
    float timer_ = 1.0f;
};
