#pragma once
// How a town worker's walk is routed: the town answers with the corners of the walk between a
// start and a goal. This default walks straight from the start to the goal; the town's worker
// way points answer instead once the town has them.
#include <vector>

#include "game/foundation/geometry/CVector2.h"

class CTownWorkerRoutes {
public:
    virtual ~CTownWorkerRoutes() = default;

    // True with the corners strictly between from and to (neither end included) in between;
    // false, with between emptied, when the goal cannot be reached from the start.
    virtual bool FindWorkerRoute(const CVector2& from, const CVector2& to, std::vector<CVector2>& between) {
        (void)from;
        (void)to;
        between.clear();
        return true;
    }
};
