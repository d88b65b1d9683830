#pragma once
// The level's persons in the level's list order and who stands at a use point, as the level's
// route measures read them. The level's population answers them.
#include <vector>

class CInteractionObj;
class CPerson;

class CPersonList {
public:
    virtual ~CPersonList() = default;

    // Not owned.
    virtual const std::vector<CPerson*>& GetPersons() = 0;
    // Some person whose target is the object stands at (x, y).
    virtual bool IsUsePointTaken(float x, float y, CInteractionObj* object) = 0;
};
