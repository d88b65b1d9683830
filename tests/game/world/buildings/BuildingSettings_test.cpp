/*
 * These tests make single buildings through the fixture and read back what construction left in
 * them: the settings copied from the shared table by base type, the state, layout and interaction
 * chosen by the initial state name, and the changes made by a level's property words. The words
 * are applied on top of the copied record, so each expected value is either the record's own or
 * one the words replaced. The layouts shown and the level objects made are kept in the fixture, so
 * a check on them depends on which building was made last.
 */
#include <gtest/gtest.h>

#include "BuildingFixture.h"

#include <map>
#include <string>

namespace buildingtest {
namespace {

TEST_F(BuildingTest, CopiesTheRecordOfItsBaseTypeAndOwnsTheCopy) {
    auto store = Make("storehouse", "stay");
    EXPECT_EQ(store->baseKindName, "storehouse");
    EXPECT_EQ(store->GetSettings().buildCost[Resource::kGold], 10);
    EXPECT_EQ(store->GetSettings().resourceCount, 23);
    // A level's costs change this building only.
    auto priced = Make("storehouse", "stay", "build_cost 1 2 3 4");
    // The fourth number of a cost is coal. The two checks after it must follow the making of this
    // building, since they show that its words reached neither an earlier building of the type nor
    // the shared record.
    EXPECT_EQ(priced->GetSettings().buildCost[Resource::kCoal], 4);
    EXPECT_EQ(store->GetSettings().buildCost[Resource::kCoal], 0);
    EXPECT_EQ(gBuildingsSettings["storehouse"].buildCost[Resource::kCoal], 0);

    // A type without settings gets the built-in defaults.
    auto unknown = Make("hut_without_settings", "stay");
    // An unknown type name is no error: the building is still made and can be used.
    EXPECT_EQ(unknown->GetSettings().resourceCount, 25);
    EXPECT_EQ(unknown->GetSettings().emptySound, "sounds/building_empty");
    EXPECT_FLOAT_EQ(unknown->GetSettings().produceTime, 25.0f);
}

// The mirrored name is reduced to its base type to find the record, then the shift's x changes
// sign and y stays: (30, 10) becomes (-30, 10). The plain mine made afterwards still has 30, so
// the flip touches only the building's copy.
TEST_F(BuildingTest, MirroredGoldMineSpawnsOnTheOtherSide) {
    auto mine = Make("gold_mine_mirror", "stay");
    EXPECT_EQ(mine->baseKindName, "gold_mine");
    EXPECT_EQ(mine->GetSettings().spawnResourceShift, CVector2(-30, 10));
    EXPECT_EQ(Make("gold_mine", "stay")->GetSettings().spawnResourceShift, CVector2(30, 10));
}

TEST_F(BuildingTest, InitialStateByName) {
    struct Case {
        const char* name;
        CBuildingState state;
        const char* folder;
        const char* interaction;
    };
    // The state alone does not settle the interaction: "not_build" and "ruined" share the place
    // state and its layout, yet one offers build_store and the other build_building.
    const Case cases[] = {
        {"stay", kBuildingStay, "stay", "work_store"},
        {"not_build", kBuildingPlace, "building_place", "build_store"},
        {"broken", kBuildingBroken, "broken", "build_store"},
        {"ruined", kBuildingPlace, "building_place", "build_building"},
    };
    for (const Case& c : cases) {
        // The list is shared by all rows; clearing it lets the check below prove that making a
        // building shows exactly one layout.
        layouts.shown.clear();
        auto store = Make("storehouse", c.name);
        EXPECT_EQ(store->GetState(), c.state) << c.name;
        EXPECT_EQ(layouts.shown, std::vector<std::string>{c.folder}) << c.name;
        EXPECT_EQ(static_cast<CInteractionObj&>(*store).GetInteractionName(), c.interaction) << c.name;
        EXPECT_EQ(static_cast<CInteractionObj&>(*store).GetCursorType(), c.state == kBuildingStay ? 4 : 2)
            << c.name;
    }
}

TEST_F(BuildingTest, LevelPropertyWords) {
    struct Case {
        const char* words;
        ResourceAmount buildCost;
        const char* marker;
        // Counted in cycles, while the building reports amounts: 7 cycles of 23 are expected as
        // 161.
        int remainingCycles;
        CVector2 spawnShift;
    };
    // Every row gives the full result, so a key missing from the words expects the record's value:
    // cost 10 0 2 0, two cycles, no marker, zero shift. An unknown word such as "nonsense" is
    // skipped and the keys after it still count; a key with no value after it changes nothing.
    const Case cases[] = {
        {"build_cost 10 0 5 0 marker sign_1", ResourceAmount({10, 0, 5, 0}), "sign_1", 2, {}},
        // Too few values: the key is dropped and the words after it are read as keys.
        {"marker sign_2 build_cost 1 2", ResourceAmount({10, 0, 2, 0}), "sign_2", 2, {}},
        {"spawn_resource_count_before_empty 7 nonsense spawn_resource_unical_shift 4 -6",
         ResourceAmount({10, 0, 2, 0}),
         "",
         7,
         {4, -6}},
        {"spawn_resource_unical_shift 4", ResourceAmount({10, 0, 2, 0}), "", 2, {}},
        {"marker", ResourceAmount({10, 0, 2, 0}), "", 2, {}},
        // A negative price would pay out: it counts as free.
        {"build_cost -10 3 -1 4", ResourceAmount({0, 3, 0, 4}), "", 2, {}},
        {"", ResourceAmount({10, 0, 2, 0}), "", 2, {}},
    };
    for (const Case& c : cases) {
        auto store = Make("storehouse", "stay", c.words);
        const CBuildingSettings& s = store->GetSettings();
        EXPECT_EQ(s.buildCost.Values(), c.buildCost.Values()) << c.words;
        EXPECT_EQ(store->GetMarkerName(), c.marker) << c.words;
        // The storehouse yields 23 a cycle.
        EXPECT_EQ(store->GetRemainingStock(), c.remainingCycles * 23) << c.words;
        EXPECT_EQ(store->spawnShift, c.spawnShift) << c.words;
        // The words are read once and then cleared from the level object.
        EXPECT_TRUE(levelObjects.back()->propertyText.empty());
    }
    // The two literals join into one text, so the space after "up" is needed to keep the direction
    // and the next key separate words.
    auto other = Make("storehouse", "stay",
                      "repair_cost 1 1 1 1 dialog_by_click dlg.xml force_interaction_direction up "
                      "workers_inside_icon_shift 3 4");
    EXPECT_EQ(other->GetSettings().repairCost[Resource::kWood], 1);
    EXPECT_EQ(other->Attention().GetDialog(), "dlg.xml");
    EXPECT_EQ(other->forcedDirection, "up");
    // A dialog outside the game's folder is not taken.
    for (const char* words : {"dialog_by_click ../../etc/passwd", "dialog_by_click /etc/passwd"})
        EXPECT_FALSE(Make("storehouse", "stay", words)->Attention().HasDialog()) << words;
}

TEST_F(BuildingTest, CostsYieldsAndStock) {
    // The hut's stock of 20 below is two cycles of the 10 food its first action gives.
    auto hut = Make("indian_hut", "stay");
    EXPECT_EQ(hut->PriceOf(kActionBuyFood2).resources.Values(),
              ResourceAmount::Of(Resource::kGold, 5).Values());
    EXPECT_TRUE(hut->PriceOf(kActionBuyWood1).resources.IsZero()); // no record: free
    EXPECT_TRUE(hut->servedByMainHero);
    EXPECT_EQ(static_cast<CInteractionObj&>(*hut).GetInteractionName(), "trade");
    EXPECT_EQ(hut->forcedDirection, "right");
    // The trade types count their stock in the first action's yield.
    EXPECT_EQ(hut->GetRemainingStock(), 20);

    auto store = Make("storehouse", "stay");
    EXPECT_EQ(store->GetSettings().upgradeCost.Gold(), 7);
    EXPECT_EQ(store->GetProducedResources().Values(), ResourceAmount::Of(Resource::kWood, 23).Values());
    // Two cycles of 23 wood.
    EXPECT_EQ(store->GetRemainingStock(), 46);
    // -1 stands for a stock without limit and is reported as it is, not multiplied by a yield.
    EXPECT_EQ(Make("tower", "stay")->GetRemainingStock(), -1);
}

TEST_F(BuildingTest, SetActiveSwitchesTheLevelObjectsHit) {
    auto store = Make("storehouse", "stay");
    store->SetActive(false);
    EXPECT_FALSE(store->IsActive());
    // The last level object belongs to the store only while no other building has been made since.
    EXPECT_FALSE(levelObjects.back()->IsCollidable());
    store->SetActive(true);
    EXPECT_TRUE(levelObjects.back()->IsCollidable());
}

} // namespace
} // namespace buildingtest
