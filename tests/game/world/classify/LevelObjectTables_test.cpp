/*
 * Checks two lookups: one that turns an image path into a kind of building, person or animal, and
 * one that shortens a building type to its base type. Each has a single test body that runs once
 * for each row of a table, and a row carries both the input and the expected answer. The rows pair
 * hits with near misses, so a lookup that matches too loosely fails as surely as one that matches
 * too little. A new case needs a new row and no new code.
 */
#include "game/world/classify/LevelObjectTables.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Chooses the lookup a row calls. The same path can hit in one table and miss in another: the
// pastor's freezing frame is a building place but no person.
enum class Table { kBuilding, kPerson, kAnimal };

// A row that expects a miss leaves kind and state empty; the test then compares against its own
// starting texts instead.
struct ImageCase {
    const char* name;
    Table table;
    std::string path;
    bool found;
    std::string kind;  // kind or building type; the outputs' old value when not found
    std::string state; // buildings only
};

class ClassifyImage : public ::testing::TestWithParam<ImageCase> {};

// Covers the result and the outputs together: a hit must fill them, a miss must leave them as the
// caller had them.
TEST_P(ClassifyImage, FindsTheRowOfThePath) {
    const ImageCase& c = GetParam();
    // Starting texts that no row expects, so an output that was cleared or written on a miss shows
    // up.
    std::string kind = "old kind";
    std::string state = "old state";
    bool found = false;
    // Only the building lookup takes a state; for persons and animals the state keeps its starting
    // text even on a hit.
    switch (c.table) {
    case Table::kBuilding:
        found = ClassifyBuildingImage(c.path, kind, state);
        break;
    case Table::kPerson:
        found = ClassifyPersonImage(c.path, kind);
        break;
    case Table::kAnimal:
        found = ClassifyAnimalImage(c.path, kind);
        break;
    }
    EXPECT_EQ(found, c.found);
    EXPECT_EQ(kind, c.found ? c.kind : "old kind");
    EXPECT_EQ(state, c.found && c.table == Table::kBuilding ? c.state : "old state");
}

// The last argument names each test after its row, so names must be unique here and use only
// characters GoogleTest allows in a test name. The luggage rows mark the limits of the numbering:
// luggage_07 and luggage_16 are found, while luggage_17 and the one-digit luggage_7 are not.
INSTANTIATE_TEST_SUITE_P(
    Paths, ClassifyImage,
    ::testing::Values(
        ImageCase{"CampStays", Table::kBuilding, "images/buildings/camp/stay/camp", true, "camp", "stay"},
        ImageCase{"CaseAndSlashesDoNotMatter", Table::kBuilding, "IMAGES\\Buildings\\CAMP\\stay\\Camp", true,
                  "camp", "stay"},
        ImageCase{"CampBroken", Table::kBuilding, "images/buildings/camp/broken/camp_broken", true, "camp",
                  "broken"},
        ImageCase{"GoldMinePlace", Table::kBuilding,
                  "images/buildings/gold_mine/building_place/building_place", true, "gold_mine", "not_build"},
        ImageCase{"MirroredMineBroken", Table::kBuilding,
                  "images/buildings/gold_mine_mirror/broken/gold_mine_broken", true, "gold_mine_mirror",
                  "broken"},
        ImageCase{"BridgeGorStays", Table::kBuilding, "images/buildings/bridge_gor/stay/bridge_full", true,
                  "bridge_gor", "stay"},
        ImageCase{"RiverStays", Table::kBuilding, "images/buildings/gold_river_mirror/stay/gold_river_stay",
                  true, "gold_river_mirror", "stay"},
        ImageCase{"LastRow", Table::kBuilding,
                  "images/buildings/bridge_lvl_38_1/building_place/building_place", true, "bridge_lvl_38_1",
                  "not_build"},
        ImageCase{"PastorIsABuildingPlace", Table::kBuilding, "images/persons/pastor/freezing/freezing_0000",
                  true, "pastor", "not_build"},
        ImageCase{"IndianIsABuildingPlace", Table::kBuilding, "images/persons/indian/stay/stay_0000", true,
                  "indian", "not_build"},
        ImageCase{"FirstLuggage", Table::kBuilding, "images/buildings/luggage/luggage_01", true, "luggage_01",
                  "stay"},
        ImageCase{"Luggage07", Table::kBuilding, "images/buildings/luggage/luggage_07", true, "luggage_07",
                  "stay"},
        ImageCase{"LastLuggage", Table::kBuilding, "Images/Buildings/Luggage/LUGGAGE_16", true, "luggage_16",
                  "stay"},
        ImageCase{"Luggage17", Table::kBuilding, "images/buildings/luggage/luggage_17", false, "", ""},
        ImageCase{"LuggageWithoutTwoDigits", Table::kBuilding, "images/buildings/luggage/luggage_7", false,
                  "", ""},
        ImageCase{"TypeWithoutThatState", Table::kBuilding, "images/buildings/weed/stay/weed", false, "", ""},
        ImageCase{"PathWithAnExtension", Table::kBuilding, "images/buildings/camp/stay/camp.png", false, "",
                  ""},
        ImageCase{"PathWithoutItsFolder", Table::kBuilding, "camp/stay/camp", false, "", ""},
        ImageCase{"EmptyPath", Table::kBuilding, "", false, "", ""},
        ImageCase{"PersonIsNoBuilding", Table::kBuilding, "images/persons/wolf/stay/stay_0000", false, "",
                  ""},
        ImageCase{"Wolf", Table::kPerson, "images/persons/wolf/stay/stay_0000", true, "wolf", ""},
        ImageCase{"Bear", Table::kPerson, "images/persons/bear/stay/stay_down/stay_down_0000", true, "bear",
                  ""},
        ImageCase{"MainPerson", Table::kPerson, "IMAGES/PERSONS/MAIN_PERSON/STAY/STAY_0000", true,
                  "main_person", ""},
        ImageCase{"Gangster", Table::kPerson, "images\\persons\\gangster\\stay\\stay_0000", true, "gangster",
                  ""},
        ImageCase{"PastorIsNoPerson", Table::kPerson, "images/persons/pastor/freezing/freezing_0000", false,
                  "", ""},
        ImageCase{"WorkerWalking", Table::kPerson, "images/persons/worker/walk/walk_0000", false, "", ""},
        ImageCase{"Frog", Table::kAnimal, "images/animals/frog/stay/stay_0000", true, "frog", ""},
        ImageCase{"WinterRabbit", Table::kAnimal, "images/animals/rabbit_winter/stay/stay_0000", true,
                  "rabbit_winter", ""},
        ImageCase{"FrogWalking", Table::kAnimal, "images/animals/frog/walk/walk_0000", false, "", ""},
        ImageCase{"FrogsSecondFrame", Table::kAnimal, "images/animals/frog/stay/stay_0001", false, "", ""}),
    [](const ::testing::TestParamInfo<ImageCase>& testCase) { return std::string(testCase.param.name); });

struct BaseCase {
    const char* type;
    const char* base;
};

class BuildingBaseName : public ::testing::TestWithParam<BaseCase> {};

// A type without a base of its own must come back unchanged, the empty one included.
TEST_P(BuildingBaseName, MapsVariantsToTheirBaseType) {
    EXPECT_EQ(GetBuildingBaseName(GetParam().type), GetParam().base);
}

// GoogleTest numbers these tests, as no name function is given. bridge_lvl_12_2 becomes bridge,
// but bridge_lvl_7, with a single number, and bridge_lvl19 stay whole. old_luggage_ shows that
// luggage also counts past the start of a type, and Bridge_Gor that letter case matters here,
// unlike in the path lookup.
INSTANTIATE_TEST_SUITE_P(
    Types, BuildingBaseName,
    ::testing::Values(BaseCase{"bridge_gor", "bridge"}, BaseCase{"bridge_mirror", "bridge"},
                      BaseCase{"bridge_lvl_12_2", "bridge"}, BaseCase{"bridge_lvl_38_1", "bridge"},
                      BaseCase{"bridge_lvl19", "bridge_lvl19"}, BaseCase{"bridge_lvl_7", "bridge_lvl_7"},
                      BaseCase{"bridge_rope", "bridge_rope"}, BaseCase{"gold_river_up_left", "gold_river"},
                      BaseCase{"fish_river_mirror", "fish_river"}, BaseCase{"gold_mine_mirror", "gold_mine"},
                      BaseCase{"broken_indian_hut_mirror", "broken_indian_hut"},
                      BaseCase{"luggage_07", "luggage"}, BaseCase{"old_luggage_", "luggage"},
                      BaseCase{"Bridge_Gor", "Bridge_Gor"}, BaseCase{"camp", "camp"}, BaseCase{"", ""}));

} // namespace
