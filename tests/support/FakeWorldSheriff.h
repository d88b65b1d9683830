#pragma once
// A stand-in for the level's sheriff: his presence is a field the test sets (and the sheriff's
// arrival sets); every change and glider flight is recorded.
#include <string>
#include <vector>

#include "game/world/roles/CWorldSheriff.h"

namespace testsupport {

class FakeWorldSheriff : public CWorldSheriff {
public:
    struct Flight {
        const CPerson* sheriff = nullptr;
        const CInteractionObj* target = nullptr;
    };

    bool IsPresent() const override { return present; }
    void SetPresent(bool value) override {
        calls.push_back("SetPresent");
        present = value;
    }
    void StartGliderFlight(CPerson* sheriff, CInteractionObj* target) override {
        calls.push_back("StartGliderFlight");
        flights.push_back(Flight{sheriff, target});
    }

    bool present = false;
    std::vector<std::string> calls; // in order
    std::vector<Flight> flights;
};

} // namespace testsupport
