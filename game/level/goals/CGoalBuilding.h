#pragma once
// One building of the level as its goals see it: what it is, its level and its state.
#include <string>

struct CGoalBuilding {
    std::string typeName;
    std::string marker; // the marker word of its level object
    int level = 0;      // upgrade level
    bool built = false; // construction finished
    bool active = false;
    bool camp = false; // a camp building (the main building)
};
