#pragma once
// A route shown as dots about 25 pixels apart, in the impassable image where the route is
// blocked. The trail fades in, stays until 1.3 s have passed and fades out; the level board
// puts its dots into the depth-sorted scene and deletes the trail when Update says it is gone.
#include <memory>
#include <vector>

#include "game/foundation/geometry/CWalkPath.h"
#include "game/world/route/CDrawWayPoint.h"

namespace Ruba {
class RubaImage;
}

class CRouteTrail {
public:
    // One corner of the route: a way point's position, whether it may be walked (it is not
    // blocked) and whether it is climbed (its walk animation is "ladder").
    struct Corner {
        float x = 0.0f;
        float y = 0.0f;
        bool passable = true;
        bool ladder = false;
    };

    explicit CRouteTrail(const std::vector<Corner>& route);
    ~CRouteTrail();
    CRouteTrail(const CRouteTrail&) = delete;
    CRouteTrail& operator=(const CRouteTrail&) = delete;

    // One update; true once the trail has faded out and may be deleted.
    bool Update();

    const std::vector<std::unique_ptr<CDrawWayPoint>>& GetDots() const { return dots_; }
    float GetAlpha() const { return alpha_; }
    float GetAge() const { return age_; }
    // The fraction of the path between two dots (0 for a route shorter than one gap).
    float GetStep() const { return step_; }

    static constexpr float kDotSpacing = 25.0f;
    // At most this many gaps between dots (25,000 pixels of route at the usual spacing).
    static constexpr int kMaxGaps = 1000;
    // The trail fades in and stays while its age is below this many seconds, then fades out.
    static constexpr float kShownSeconds = 1.3f;
    // Alpha gained or lost per second.
    static constexpr float kFadeSpeed = 3.0f;

private:
    std::vector<std::unique_ptr<CDrawWayPoint>> dots_;
    CWalkPath path_;
    float step_ = 0.0f;
    Ruba::RubaImage* wayImage_ = nullptr;
    Ruba::RubaImage* blockedImage_ = nullptr;
    float age_ = 0.0f; // seconds
    float alpha_ = 0.0f;
};
