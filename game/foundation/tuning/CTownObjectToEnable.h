#pragma once
// A town object shown once enough town buildings stand ("town_objects_to_enable").
#include <string>

struct CTownObjectToEnable {
    std::string name;
    int buildingCountToEnable = 100;
};
