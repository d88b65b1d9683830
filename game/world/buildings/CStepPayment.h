#pragma once
// The price of a long construction, paid in whole units while the work goes on: each second
// of progress pays cost / total time of every resource, and what is still owed when the work
// ends is paid then. Paid plus owed always equals the price: a unit is only taken while it is
// owed and while the level's stock holds it, so the level is never charged more than the price
// nor asked for more than it has.
#include <array>

#include "game/foundation/geometry/CVector2.h"
#include "game/foundation/tuning/ResourceAmount.h"

class CLevelResources;

class CStepPayment {
public:
    // A new price: nothing paid, everything owed.
    void Reset(const ResourceAmount& cost);
    // One work step of stepSeconds over a work of totalSeconds: takes the whole units that have
    // come due from the level (one payment per resource at (0, 0), as the level shows them
    // later in bulk). Without a positive total time nothing comes due before the end.
    void Advance(float stepSeconds, float totalSeconds, CLevelResources& level);
    // Once at least aliquot units of one resource have been paid since the last display, the
    // level shows the paid units floating up from the point (display only).
    void ShowPaid(float aliquot, CLevelResources& level, CVector2 at);
    // The end of the work: what is still owed is taken at once and the units not yet shown are
    // shown at the point; afterwards nothing is owed.
    void PayRest(CLevelResources& level, CVector2 at);
    // Every resource still owed is in stock (at least one unit).
    bool CanPayNextUnit(CLevelResources& level) const;

    const ResourceAmount& GetOwed() const { return owed_; }
    const ResourceAmount& GetPaid() const { return paid_; }

private:
    ResourceAmount owed_;
    ResourceAmount paid_;
    ResourceAmount notShown_;
    std::array<float, 4> due_{};
};
