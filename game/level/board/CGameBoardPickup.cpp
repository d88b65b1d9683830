// Payments: the stock a building takes flies from the resource panel, one icon a resource.
#include <algorithm>
#include <memory>
#include <string>

#include "game/foundation/catalogues/CImageSource.h"
#include "game/foundation/tuning/ResourceAmounts.h"
#include "game/level/board/CGameBoard.h"
#include "game/world/effects/CFlyingIcon.h"

namespace Ruba {

std::vector<CEffectList::FlightId> CGameBoard::LaunchPaidResourceIcons(const ResourceAmount& paid, float x,
                                                                       float y) {
    std::vector<CEffectList::FlightId> launched;
    // The amounts only say which resources fly: one icon each, whatever was paid.
    for (Resource r : kResources) {
        if (paid[r] <= 0)
            continue;
        const std::string name = ResourceName(r);
        const CVector2 from = hud_.GetResourcePanelPoint(name);
        RubaImage* image =
            CImageSource::Get().GetImage(std::string("images/resources/") + name, false, true, false).image;
        launched.push_back(
            effects_.AddFlyingIcon(std::make_unique<CFlyingIcon>(from.x, from.y, x, y, image)));
    }
    return launched;
}

bool CGameBoard::IsFlyingIconActive(uint64_t flight) {
    return effects_.IsFlyingIconActive(flight);
}

} // namespace Ruba
