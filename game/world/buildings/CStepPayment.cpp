#include "game/world/buildings/CStepPayment.h"

#include <algorithm>

#include "game/foundation/tuning/ResourceAmounts.h"
#include "game/world/roles/CLevelResources.h"

namespace {

int Stock(CLevelResources& level, Resource resource) {
    return level.GetStock()[resource];
}

} // namespace

void CStepPayment::Reset(const ResourceAmount& cost) {
    owed_ = cost.AtLeastZero();
    paid_ = {};
    notShown_ = {};
    due_ = {};
}

void CStepPayment::Advance(float stepSeconds, float totalSeconds, CLevelResources& level) {
    if (!(totalSeconds > 0.0f) || !(stepSeconds > 0.0f))
        return;
    for (Resource r : kResources) {
        if (owed_[r] <= 0)
            continue;
        // A float sum, as the work's time is: a unit comes due in the step where the sum
        // reaches 1, which may be one step after the round time.
        float& due = due_[static_cast<size_t>(r)];
        const int cost = amounts::Add(owed_[r], paid_[r]);
        due += stepSeconds * static_cast<float>(cost) / totalSeconds;
        // More than is owed never comes due, however fast the work runs.
        due = std::min(due, static_cast<float>(owed_[r]));
        const int whole = static_cast<int>(due);
        const int units = std::min({whole, owed_[r], std::max(0, Stock(level, r))});
        // The units that came due in this step are taken in one payment: a price far above the
        // work time would otherwise make one payment (and one floating text) per unit.
        if (units > 0)
            level.PayResources(ResourceAmount::Of(r, units), 0.0f, 0.0f, false);
        owed_[r] -= units;
        paid_[r] += units;
        notShown_[r] += units;
        due = std::max(0.0f, due - static_cast<float>(units));
    }
}

void CStepPayment::ShowPaid(float aliquot, CLevelResources& level, CVector2 at) {
    const float threshold = std::max(1.0f, aliquot);
    bool reached = false;
    for (int units : notShown_.Values())
        reached = reached || static_cast<float>(units) >= threshold;
    if (!reached)
        return;
    level.PayResources(notShown_, at.x, at.y, true);
    notShown_ = {};
}

void CStepPayment::PayRest(CLevelResources& level, CVector2 at) {
    if (!owed_.IsZero())
        level.PayResources(owed_, 0.0f, 0.0f, false);
    notShown_ += owed_;
    if (!notShown_.IsZero())
        level.PayResources(notShown_, at.x, at.y, true);
    paid_ += owed_;
    owed_ = {};
    notShown_ = {};
    due_ = {};
}

bool CStepPayment::CanPayNextUnit(CLevelResources& level) const {
    for (Resource r : kResources)
        if (owed_[r] > 0 && Stock(level, r) <= 0)
            return false;
    return true;
}
