// Payments and their floating texts: what a price takes is shown where it was paid.
#include <algorithm>
#include <memory>
#include <string>

#include "game/foundation/catalogues/CImageSource.h"
#include "game/foundation/tuning/ResourceAmounts.h"
#include "game/level/board/CGameBoard.h"
#include "game/world/effects/CFloatingText.h"
#include "game/world/effects/CFlyingIcon.h"

namespace Ruba {

void CGameBoard::ShowResourceChangeText(float x, float y, int amount, const std::string& resourceName,
                                        float delay) {
    Resource resource = Resource::kGold;
    if (!FindResource(resourceName, resource))
        return;
    const CImageEntry& icon = CostIcon(resource);
    if (icon.image == nullptr)
        return;
    effects_.AddFloatingText(std::make_unique<CFloatingText>(x, y, amount, icon.image, delay));
}

const CImageEntry& CGameBoard::CostIcon(Resource resource) const {
    return costIcons_[static_cast<size_t>(resource)];
}

std::vector<CEffectList::FlightId> CGameBoard::LaunchPaidResourceIcons(const ResourceAmount& paid, float x,
                                                                       float y) {
    std::vector<CEffectList::FlightId> launched;
    // The amounts only say which resources fly: one icon each, whatever was paid.
    for (Resource r : kResources) {
        if (paid[r] <= 0)
            continue;
        const std::string name = ResourceName(r);
        const CVector2 from = GetResourcePanelPoint(name);
        RubaImage* image =
            CImageSource::Get().GetImage(std::string("images/resources/") + name, false, true, false).image;
        launched.push_back(
            effects_.AddFlyingIcon(std::make_unique<CFlyingIcon>(from.x, from.y, x, y, image)));
    }
    return launched;
}

} // namespace Ruba
