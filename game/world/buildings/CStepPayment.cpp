#include "game/world/buildings/CStepPayment.h"

#include <algorithm>

#include "game/foundation/tuning/ResourceAmounts.h"
#include "game/world/roles/CLevelResources.h"

namespace {

// Float steps added many times land a crumb below a whole unit; this much counts as whole.
constexpr double kWholeTolerance = 1e-6;

int Stock(CLevelResources& level, size_t resource) {
    switch (resource) {
    case 0:
        return level.GetGold();
    case 1:
        return level.GetFood();
    case 2:
        return level.GetWood();
    default:
        return level.GetCoal();
    }
}

} // namespace

void CStepPayment::Reset(const int cost[4]) {
    for (size_t r = 0; r < 4; ++r)
        owed_[r] = std::max(0, cost[r]);
    paid_ = {};
    notShown_ = {};
    due_ = {};
}

void CStepPayment::Clear() {
    owed_ = {};
    paid_ = {};
    notShown_ = {};
    due_ = {};
}

void CStepPayment::Advance(float stepSeconds, float totalSeconds, CLevelResources& level) {
    if (!(totalSeconds > 0.0f) || !(stepSeconds > 0.0f))
        return;
    for (size_t r = 0; r < 4; ++r) {
        if (owed_[r] <= 0)
            continue;
        const int cost = amounts::Add(owed_[r], paid_[r]);
        due_[r] += static_cast<double>(stepSeconds) * cost / totalSeconds;
        // More than is owed never comes due, however fast the work runs.
        due_[r] = std::min(due_[r], static_cast<double>(owed_[r]));
        const int whole = static_cast<int>(due_[r] + kWholeTolerance);
        const int units = std::min({whole, owed_[r], std::max(0, Stock(level, r))});
        // The units that came due in this step are taken in one payment: a price far above the
        // work time would otherwise make one payment (and one floating text) per unit.
        if (units > 0) {
            int amounts[4] = {0, 0, 0, 0};
            amounts[r] = units;
            level.PayResources(amounts[0], amounts[1], amounts[2], amounts[3], 0.0f, 0.0f, false);
        }
        owed_[r] -= units;
        paid_[r] += units;
        notShown_[r] += units;
        due_[r] = std::max(0.0, due_[r] - units);
    }
}

void CStepPayment::ShowPaid(float aliquot, CLevelResources& level, CVector2 at) {
    const float threshold = std::max(1.0f, aliquot);
    bool reached = false;
    for (int units : notShown_)
        reached = reached || static_cast<float>(units) >= threshold;
    if (!reached)
        return;
    level.PayResources(notShown_[0], notShown_[1], notShown_[2], notShown_[3], at.x, at.y, true);
    notShown_ = {};
}

void CStepPayment::PayRest(CLevelResources& level, CVector2 at) {
    if (owed_ != Amounts{})
        level.PayResources(owed_[0], owed_[1], owed_[2], owed_[3], 0.0f, 0.0f, false);
    for (size_t r = 0; r < 4; ++r)
        notShown_[r] += owed_[r];
    if (notShown_ != Amounts{})
        level.PayResources(notShown_[0], notShown_[1], notShown_[2], notShown_[3], at.x, at.y, true);
    for (size_t r = 0; r < 4; ++r)
        paid_[r] += owed_[r];
    owed_ = {};
    notShown_ = {};
    due_ = {};
}

bool CStepPayment::CanPayNextUnit(CLevelResources& level) const {
    for (size_t r = 0; r < 4; ++r)
        if (owed_[r] > 0 && Stock(level, r) <= 0)
            return false;
    return true;
}
