#pragma once
// How a town worker's walk is routed: the town answers with the corners of the walk between a
// start and a goal, over its worker way points (CTownWayPointRoutes). A worker goes only where
// a route is found.
#include <vector>

#include "game/foundation/geometry/CVector2.h"

class CTownWorkerRoutes {
public:
    virtual ~CTownWorkerRoutes() = default;

    // True with the corners strictly between from and to (neither end included) in between;
    // false, with between emptied, when the goal cannot be reached from the start.
    virtual bool FindWorkerRoute(const CVector2& from, const CVector2& to,
                                 std::vector<CVector2>& between) = 0;
};
