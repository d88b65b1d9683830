#pragma once
// What a town worker asks of the town it works in. The town's workers (CTownWorkers) implement
// it; tests give a double.
class CTownBuilding;
class CTownWorkerRoutes;

class CTownWorkerHost {
public:
    virtual ~CTownWorkerHost() = default;

    // Workers waiting at the building for the rest of their crew.
    virtual int CountWorkersOnTask(const CTownBuilding* building) = 0;
    // Workers whose target is the building: the crew that was sent to it, whether walking,
    // waiting or working.
    virtual int CountWorkersAtBuilding(const CTownBuilding* building) = 0;
    // What routes the workers' walks now (the routes may change while a worker lives).
    virtual CTownWorkerRoutes& GetWorkerRoutes() = 0;
};
