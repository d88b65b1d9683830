#include "game/world/route/CRouteTrail.h"

#include <algorithm>

#include "game/foundation/catalogues/CImageSource.h"
#include "game/foundation/geometry/GameMath.h"
#include "game/foundation/globals/GameGlobals.h"

CRouteTrail::CRouteTrail(const std::vector<Corner>& route) {
    wayImage_ = CImageSource::Get().GetShownPicture("images/hud/way");
    blockedImage_ = CImageSource::Get().GetShownPicture("images/hud/way_impassable");
    for (const Corner& corner : route)
        path_.AddPoint(corner.x, corner.y, corner.passable, corner.ladder);
    path_.Resample();

    // Dots at fractions 0, step, 2 step ... 1; a route shorter than one gap gets its start. A
    // route longer than any scene (way points far out in a damaged file) spreads the most dots
    // a trail has over its length instead of making one per 25 pixels.
    const int gaps = std::clamp(TruncateToInt(path_.GetTotalLength() / kDotSpacing), 0, kMaxGaps);
    step_ = gaps > 0 ? 1.0f / static_cast<float>(gaps) : 0.0f;
    for (int i = 0; i <= gaps; ++i) {
        bool passable = true;
        const CVector2 at = path_.GetPointAt(static_cast<float>(i) * step_, &passable);
        dots_.push_back(std::make_unique<CDrawWayPoint>(static_cast<float>(TruncateToInt(at.x)),
                                                        static_cast<float>(TruncateToInt(at.y)),
                                                        passable ? wayImage_ : blockedImage_));
    }
}

CRouteTrail::~CRouteTrail() = default;

bool CRouteTrail::Update() {
    age_ += gUpdateStep;
    if (age_ < kShownSeconds)
        alpha_ = MinFloat(alpha_ + kFadeSpeed * gUpdateStep, 1.0f);
    else
        alpha_ = MaxFloat(alpha_ - kFadeSpeed * gUpdateStep, 0.0f);
    for (auto& dot : dots_)
        dot->alpha = alpha_;
    return alpha_ <= 0.0f;
}
