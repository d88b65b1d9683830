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

namespace {

constexpr float kTextStagger = 0.45f;

} // namespace

void CGameBoard::ShowResourceChangeText(float x, float y, int amount, const std::string& resourceName,
                                        float delay) {
    const CImageEntry* icon = nullptr;
    if (resourceName == "gold")
        icon = &goldCost_;
    else if (resourceName == "food")
        icon = &foodCost_;
    else if (resourceName == "wood")
        icon = &woodCost_;
    else if (resourceName == "coal")
        icon = &coalCost_;
    if (icon == nullptr || icon->image == nullptr)
        return;
    effects_.AddFloatingText(std::make_unique<CFloatingText>(x, y, amount, icon->image, delay));
}

void CGameBoard::PayResources(int gold, int food, int wood, int coal, float x, float y, bool showOnly) {
    if (!showOnly) {
        gold_ = amounts::Subtract(gold_, gold);
        food_ = amounts::Subtract(food_, food);
        wood_ = amounts::Subtract(wood_, wood);
        coal_ = amounts::Subtract(coal_, coal);
    }
    float delay = 0.0f;
    const std::pair<const char*, int> paid[] = {
        {"gold", gold}, {"food", food}, {"wood", wood}, {"coal", coal}};
    for (const auto& [name, amount] : paid) {
        if (amount <= 0)
            continue;
        ShowResourceChangeText(x, y, amounts::Subtract(0, amount), name, delay);
        delay += kTextStagger;
    }
    if (showOnly)
        return;
    // A price taken from a stock that no longer holds it leaves the stock empty, never below.
    gold_ = std::max(gold_, 0);
    food_ = std::max(food_, 0);
    wood_ = std::max(wood_, 0);
    coal_ = std::max(coal_, 0);
    UpdateWorkerButtons(true);
}

std::vector<CEffectList::FlightId> CGameBoard::LaunchPaidResourceIcons(int gold, int food, int wood, int coal,
                                                                       float x, float y) {
    std::vector<CEffectList::FlightId> launched;
    // The amounts only say which resources fly: one icon each, whatever was paid.
    const std::pair<const char*, int> paid[] = {
        {"gold", gold}, {"food", food}, {"wood", wood}, {"coal", coal}};
    for (const auto& [name, amount] : paid) {
        if (amount <= 0)
            continue;
        const CVector2 from = GetResourcePanelPoint(name);
        RubaImage* image =
            CImageSource::Get().GetImage(std::string("images/resources/") + name, false, true, false).image;
        launched.push_back(
            effects_.AddFlyingIcon(std::make_unique<CFlyingIcon>(from.x, from.y, x, y, image)));
    }
    return launched;
}

} // namespace Ruba
