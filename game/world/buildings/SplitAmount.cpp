#include "game/world/buildings/SplitAmount.h"

#include <algorithm>

namespace {

// A batch beyond this many items is clamped: a yield is never spread over more.
constexpr int kMaxParts = 100;

} // namespace

std::vector<int> SplitAmount(int amount, int parts) {
    parts = std::clamp(parts, 1, kMaxParts);
    if (parts == 1)
        return {amount};
    const int each = amount / parts / 5 * 5;
    std::vector<int> items(static_cast<size_t>(parts - 1), each);
    items.push_back(amount - each * (parts - 1));
    return items;
}
