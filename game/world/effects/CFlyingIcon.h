#pragma once
// An icon that flies from a point of the scene to a point of the panel along an arc (a
// collected resource, a finished task): it leaves the straight line, is furthest from it
// half-way and comes back onto it at the target, shrinking to nothing over the last 100
// pixels. The boards keep these in a list (CEffectList), step them every update, draw them
// over the scene and delete them on arrival.
#include "game/foundation/geometry/CVector2.h"

namespace Ruba {
class Graphics;
class RubaImage;
} // namespace Ruba

class CFlyingIcon {
public:
    // A flight whose start is its target arrives at its first step and never leaves the line.
    // An end that is not a finite number is taken to be the other end; ends far beyond any
    // board are held a million pixels from the origin.
    CFlyingIcon(float fromX, float fromY, float toX, float toY, Ruba::RubaImage* image);
    CFlyingIcon(const CFlyingIcon&) = delete;
    CFlyingIcon& operator=(const CFlyingIcon&) = delete;

    // One update; true on arrival.
    bool Step();
    // Where the icon is drawn: the point on the line pushed sideways by the arc.
    CVector2 GetArcPosition() const;
    // 1 until the last 100 pixels, then the distance left / 100.
    float GetScaleFactor() const;
    void Draw(Ruba::Graphics& graphics);

    float GetTotal() const { return total_; }
    const CVector2& GetCurrent() const { return current_; }
    const CVector2& GetTarget() const { return target_; }
    Ruba::RubaImage* GetImage() const { return image_; }

    // Pixels per second of the flight.
    static constexpr float kSpeed = 750.0f;
    // The arc's height as a part of the flight's length.
    static constexpr float kArcHeight = 0.2f;
    // The icon shrinks over this many last pixels.
    static constexpr float kShrinkDistance = 100.0f;

private:
    float total_ = 0.0f;
    float alpha_ = 1.0f;
    CVector2 start_;
    CVector2 target_;
    CVector2 current_;
    Ruba::RubaImage* image_; // not owned
    float arcHeight_ = 0.0f;
    CVector2 arcSide_;
};
