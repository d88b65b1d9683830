#pragma once
// The level's buildings and resource producers in the level file's order, as the level's route
// measures scan them. The level's structures answer them.
#include <vector>

class CBuilding;
class CResourceProducer;

class CStructureLists {
public:
    virtual ~CStructureLists() = default;

    // Not owning views.
    virtual const std::vector<CBuilding*>& GetBuildings() = 0;
    virtual const std::vector<CResourceProducer*>& GetProducers() = 0;
};
