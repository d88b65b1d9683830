#pragma once
// A building persons wait inside (the camp, a house): it counts the persons of each kind it
// expects. Buildings that shelter persons implement it beside their interaction object.
#include <string>

class CPersonShelter {
public:
    virtual ~CPersonShelter() = default;
    virtual void AddExpectedPerson(const std::string& kindName) = 0;
    virtual void RemoveExpectedPerson(const std::string& kindName) = 0;
};
