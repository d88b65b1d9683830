#pragma once
// All the level's role doubles at once, with the context a world object under test is given.
#include "game/world/roles/CLevelContext.h"
#include "support/FakeLevelOrders.h"
#include "support/FakeLevelPersons.h"
#include "support/FakeLevelResources.h"
#include "support/FakeLevelRoutes.h"
#include "support/FakeLevelScripts.h"
#include "support/FakeLevelStatus.h"

namespace testsupport {

class FakeLevel {
public:
    FakeLevel() = default;
    FakeLevel(const FakeLevel&) = delete;
    FakeLevel& operator=(const FakeLevel&) = delete;

    FakeLevelStatus status;
    FakeLevelResources resources;
    FakeLevelPersons persons;
    FakeLevelRoutes routes;
    FakeLevelOrders orders;
    FakeLevelScripts scripts;
    CLevelContext context{status, resources, persons, routes, orders, scripts};
};

} // namespace testsupport
