#pragma once
// All the level's role doubles at once, with the context a world object under test is given.
#include "game/world/roles/CLevelContext.h"
#include "support/FakeLevelOrders.h"
#include "support/FakeLevelPersons.h"
#include "support/FakeLevelProgress.h"
#include "support/FakeLevelResources.h"
#include "support/FakeLevelRoutes.h"
#include "support/FakeLevelScene.h"
#include "support/FakeLevelScripts.h"
#include "support/FakeLevelStatus.h"
#include "support/FakeLevelWin.h"
#include "support/FakeResourceHighlights.h"
#include "support/FakeWorldDialogs.h"
#include "support/FakeWorldSheriff.h"

namespace testsupport {

class FakeLevel {
public:
    FakeLevel() = default;
    FakeLevel(const FakeLevel&) = delete;
    FakeLevel& operator=(const FakeLevel&) = delete;

    FakeLevelStatus status;
    FakeLevelResources resources;
    FakeLevelPersons persons;
    FakeLevelRoutes routes; // also the route measures
    FakeLevelOrders orders; // also the action buttons
    FakeLevelScripts scripts;
    FakeWorldDialogs dialogs;
    FakeLevelProgress progress;
    FakeLevelWin win;
    FakeWorldSheriff sheriff;
    FakeResourceHighlights highlights;
    FakeLevelScene scene;
    CLevelContext context{{status, resources, persons, routes, routes, orders, orders, scripts, dialogs,
                           progress, win, sheriff, highlights, scene}};
};

} // namespace testsupport
