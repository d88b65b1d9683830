#pragma once
// What a town worker asks of the town it works in: besides the crew sent to a building (what
// the building itself asks, CTownWorkerCount), those of the crew waiting there and the routes.
// The town's workers (CTownWorkers) implement it; tests give a double.
#include "game/town/buildings/CTownWorkerCount.h"

class CTownBuilding;
class CTownWorkerRoutes;

class CTownWorkerHost : public CTownWorkerCount {
public:
    // Workers waiting at the building for the rest of their crew.
    virtual int CountWorkersOnTask(const CTownBuilding* building) = 0;
    // What routes the workers' walks now (the routes may change while a worker lives).
    virtual CTownWorkerRoutes& GetWorkerRoutes() = 0;
};
