// A building's property words come from a level file. Any words are read without a crash; a
// long construction's step price stays within its non-negative build cost; a click dialog
// stays inside the game's folder; shifts stay finite.
#include "support/FakeLevel.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "game/foundation/tuning/GameSettings.h"
#include "game/world/animation/AnimationFiles.h"
#include "game/world/buildings/CBuilding.h"
#include "game/world/buildings/CBuildingAttention.h"
#include "game/world/buildings/CBuildingLayouts.h"
#include "game/world/objects/CDrawableObject.h"
#include "support/FakeBuildingLayouts.h"
#include "support/FakeSceneBoard.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static testsupport::FakeLevel level;
    static bool ready = [] {
        CBuildingSettings bridge;
        bridge.longTimeBuildingProcces = true;
        bridge.buildCost[Resource::kGold] = 10;
        gBuildingsSettings["bridge"] = bridge;
        return true;
    }();
    (void)ready;
    CBuilding::Links links;
    links.layouts = std::make_unique<testsupport::FakeBuildingLayouts>();
    // The words stand on the level's scene object the building is made on.
    static testsupport::FakeSceneBoard board;
    Ruba::CDrawableObject levelObject("", &board);
    levelObject.propertyText.assign(reinterpret_cast<const char*>(data), size);
    CBuilding building(&levelObject, "bridge", "not_build", level.context, std::move(links));

    for (Resource r : kResources) {
        const int owed = building.GetStepPayment().GetOwed()[r];
        if (owed < 0 || owed > std::max(0, building.GetSettings().buildCost[r]))
            std::abort();
    }
    if (building.Attention().HasDialog() && !IsInsideDataFolder(building.Attention().GetDialog()))
        std::abort();
    // Both shifts are read by the same words reader.
    if (!std::isfinite(building.spawnShift.x) || !std::isfinite(building.spawnShift.y))
        std::abort();
    return 0;
}
