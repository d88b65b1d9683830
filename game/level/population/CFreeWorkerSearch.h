#pragma once
// The search for the free worker nearest a place by route, as the population asks it when an
// occupant it sends back into his building is busy. The level's route measures answer it.
class CPerson;

class CFreeWorkerSearch {
public:
    virtual ~CFreeWorkerSearch() = default;

    // The free, non-resident worker with the smallest route cost from (x, y), or null.
    virtual CPerson* FindNearestFreeWorker(float x, float y) = 0;
};
