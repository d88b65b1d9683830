#pragma once
// The one question a town building asks of the workers: how many are sent to it (an unbuilt
// building is previewed only while none is). The town's workers (CTownWorkers) answer it, so
// the workers see the buildings and the buildings never see the workers.
class CTownBuilding;

class CTownWorkerCount {
public:
    virtual ~CTownWorkerCount() = default;

    // Workers whose target is the building: the crew that was sent to it, whether walking,
    // waiting or working.
    virtual int CountWorkersAtBuilding(const CTownBuilding* building) = 0;
};
