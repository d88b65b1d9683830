/*
 * Turns the image path of a placed scene object into an animal or person kind, or into a building
 * type with its state, by comparing the whole path with fixed tables. The three classifiers can be
 * asked in any order, because no path stands in two of the tables. Luggage has no rows: its paths
 * are built from a number. The last function works on a building type name instead and maps
 * variants to the type they share. The tables are constant, so an answer depends only on the
 * argument.
 */
#include "game/world/classify/LevelObjectTables.h"

#include <cstdio>
#include <iterator>

#include "game/foundation/texts/PathNames.h"

namespace {

// Ties one full image path to a kind. Plain pointers to string literals let the tables be
// constexpr, so they need no construction and own nothing.
struct KindRow {
    const char* path;
    const char* kind;
};

// The type is written out because the picture's name does not give it: the built bridge is
// bridge_full, and the broken picture of gold_mine_mirror is gold_mine_broken. A state without a
// row is not recognised: camp has no building place row, so it is never reported as not_build.
struct BuildingRow {
    const char* path; // below images/buildings/ unless it starts with images/
    const char* type;
    const char* state;
};

// A path must match down to its last part, so another picture of the same folder, such as
// stay_0001, is not taken for a frog.
constexpr KindRow kAnimals[] = {
    {"images/animals/frog/stay/stay_0000", "frog"},
    {"images/animals/rabbit_summer/stay/stay_0000", "rabbit_summer"},
    {"images/animals/rabbit_winter/stay/stay_0000", "rabbit_winter"},
};

// The bear's path is one folder deeper than the others, so the paths cannot be built from the kind
// by one pattern. The pastor and the indian have no row although their pictures lie in
// images/persons/; a row here as well would let both this table and kBuildings claim the same
// object.
constexpr KindRow kPersons[] = {
    {"images/persons/wolf/stay/stay_0000", "wolf"},
    {"images/persons/bear/stay/stay_down/stay_down_0000", "bear"},
    {"images/persons/robber/stay/stay_0000", "robber"},
    {"images/persons/worker/stay/stay_0000", "worker"},
    {"images/persons/main_person/stay/stay_0000", "main_person"},
    {"images/persons/gangster/stay/stay_0000", "gangster"},
};

// These words leave through the state argument, so a change to the text of one changes what the
// callers receive.
constexpr const char* kPlace = "not_build";
constexpr const char* kStay = "stay";
constexpr const char* kBroken = "broken";

// Grouped by type: its building place, then built, then broken. Each path is listed once;
// no path belongs to two types, so the order between types does not change a result.
constexpr BuildingRow kBuildings[] = {
    {"gold_mine/building_place/building_place", "gold_mine", kPlace},
    {"gold_mine/stay/gold_mine_stay", "gold_mine", kStay},
    {"gold_mine/broken/gold_mine_broken", "gold_mine", kBroken},
    {"rails_lvl34/building_place/rails", "rails_lvl34", kPlace},
    {"weed/building_place/weed", "weed", kPlace},
    {"hidden_goldmine/stay/hidden_goldmine", "hidden_goldmine", kStay},
    {"ice_crack/building_place/ice_crack", "ice_crack", kPlace},
    {"lvl_31_dino/building_place/lvl_31_dino_bp", "lvl_31_dino", kPlace},
    {"gold_mine_mirror/building_place/building_place", "gold_mine_mirror", kPlace},
    {"gold_mine_mirror/broken/gold_mine_broken", "gold_mine_mirror", kBroken},
    {"water_pump/building_place/building_place", "water_pump", kPlace},
    {"camp/stay/camp", "camp", kStay},
    {"camp/broken/camp_broken", "camp", kBroken},
    {"wharf/building_place/wharf", "wharf", kPlace},
    {"wharf/stay/wharf", "wharf", kStay},
    {"tree_00/building_place/tree", "tree_00", kPlace},
    {"town_hall/building_place/building_place", "town_hall", kPlace},
    {"dam/building_place/dam", "dam", kPlace},
    {"dam/stay/dam", "dam", kStay},
    {"bridge_lvl19/building_place/building_place", "bridge_lvl19", kPlace},
    {"bridge/building_place/building_place", "bridge", kPlace},
    {"bridge/stay/bridge_full", "bridge", kStay},
    {"bridge/broken/bridge_broken", "bridge", kBroken},
    {"bridge_mirror/building_place/building_place", "bridge_mirror", kPlace},
    {"bridge_mirror/stay/bridge_full_mirror", "bridge_mirror", kStay},
    {"bridge_mirror/broken/bridge_broken_mirror", "bridge_mirror", kBroken},
    {"gangplank_level_21/building_place/building_place", "gangplank_level_21", kPlace},
    {"gangplank_level_22/building_place/building_place", "gangplank_level_22", kPlace},
    {"gangplank_level_23/building_place/building_place", "gangplank_level_23", kPlace},
    {"bridge_gor/building_place/building_place", "bridge_gor", kPlace},
    {"bridge_gor/stay/bridge_full", "bridge_gor", kStay},
    {"bridge_gor/broken/bridge_broken", "bridge_gor", kBroken},
    {"bridge_ver/building_place/building_place", "bridge_ver", kPlace},
    {"bridge_ver/stay/bridge_full", "bridge_ver", kStay},
    {"bridge_ver/broken/bridge_broken", "bridge_ver", kBroken},
    {"bridge_rope/building_place/building_place", "bridge_rope", kPlace},
    {"lodge/building_place/building_place", "lodge", kPlace},
    {"lodge/stay/lodge_stay", "lodge", kStay},
    {"hole/building_place/hole", "hole", kPlace},
    {"obstruction_lvl24/building_place/obstruction", "obstruction_lvl24", kPlace},
    {"gangplank_level_25/building_place/building_place", "gangplank_level_25", kPlace},
    {"gangplank_level_26/building_place/building_place", "gangplank_level_26", kPlace},
    {"gangplank_level_27/building_place/building_place", "gangplank_level_27", kPlace},
    {"obstruction_lvl18/building_place/obstruction", "obstruction_lvl18", kPlace},
    {"bridge_lvl18/building_place/building_place", "bridge_lvl18", kPlace},
    {"bridge_lvl_7/building_place/building_place", "bridge_lvl_7", kPlace},
    {"bridge_lvl_10/building_place/building_place", "bridge_lvl_10", kPlace},
    {"bridge_lvl_12_1/building_place/building_place", "bridge_lvl_12_1", kPlace},
    {"bridge_lvl_12_2/building_place/building_place", "bridge_lvl_12_2", kPlace},
    {"bridge_lvl18_2/building_place/building_place", "bridge_lvl18_2", kPlace},
    {"obstruction_cave/building_place/obstruction", "obstruction_cave", kPlace},
    {"obstruction/building_place/obstruction", "obstruction", kPlace},
    {"obstruction_snow/building_place/obstruction", "obstruction_snow", kPlace},
    {"fallen_tree/building_place/fallen_tree", "fallen_tree", kPlace},
    {"fallen_tree_big/building_place/fallen_tree", "fallen_tree_big", kPlace},
    {"sawmill_money/stay/sawmill_money", "sawmill_money", kStay},
    // The pastor and the indian stand on the map as persons but are buildings to play with.
    {"images/persons/pastor/freezing/freezing_0000", "pastor", kPlace},
    {"images/persons/indian/stay/stay_0000", "indian", kPlace},
    {"neighbor/building_place/neighbor", "neighbor", kPlace},
    {"gold_river/building_place/building_place", "gold_river", kPlace},
    {"gold_river/stay/gold_river_stay", "gold_river", kStay},
    {"gold_river_down/building_place/building_place", "gold_river_down", kPlace},
    {"gold_river_down/stay/gold_river_stay", "gold_river_down", kStay},
    {"gold_river_down_left/building_place/building_place", "gold_river_down_left", kPlace},
    {"gold_river_down_left/stay/gold_river_stay", "gold_river_down_left", kStay},
    {"gold_river_left/building_place/building_place", "gold_river_left", kPlace},
    {"gold_river_left/stay/gold_river_stay", "gold_river_left", kStay},
    {"gold_river_up_right/building_place/building_place", "gold_river_up_right", kPlace},
    {"gold_river_up_right/stay/gold_river_stay", "gold_river_up_right", kStay},
    {"gold_river_up_left/building_place/building_place", "gold_river_up_left", kPlace},
    {"gold_river_up_left/stay/gold_river_stay", "gold_river_up_left", kStay},
    {"gold_river_up/building_place/building_place", "gold_river_up", kPlace},
    {"gold_river_up/stay/gold_river_stay", "gold_river_up", kStay},
    {"gold_river_down_right/building_place/building_place", "gold_river_down_right", kPlace},
    {"gold_river_down_right/stay/gold_river_stay", "gold_river_down_right", kStay},
    {"gold_river_right/building_place/building_place", "gold_river_right", kPlace},
    {"gold_river_right/stay/gold_river_stay", "gold_river_right", kStay},
    {"gold_river_mirror/building_place/building_place", "gold_river_mirror", kPlace},
    {"gold_river_mirror/stay/gold_river_stay", "gold_river_mirror", kStay},
    {"fish_river/building_place/building_place", "fish_river", kPlace},
    {"fish_river/stay/fish_river_stay", "fish_river", kStay},
    {"fish_river_mirror/building_place/building_place", "fish_river_mirror", kPlace},
    {"fish_river_mirror/stay/fish_river_stay", "fish_river_mirror", kStay},
    {"sawmill_work/building_place/building_place", "sawmill_work", kPlace},
    {"sawmill_work/stay/sawmill_work", "sawmill_work", kStay},
    {"sawmill_work/broken/sawmill_work_broken", "sawmill_work", kBroken},
    {"pigsty/building_place/building_place", "pigsty", kPlace},
    {"pigsty/stay/pigsty_stay", "pigsty", kStay},
    {"pigsty/broken/pigsty_broken", "pigsty", kBroken},
    {"farm/building_place/building_place", "farm", kPlace},
    {"farm/stay/farm_stay", "farm", kStay},
    {"farm/broken/farm_broken", "farm", kBroken},
    {"research_point/building_place/building_place", "research_point", kPlace},
    {"indian_hut/stay/indian_hut", "indian_hut", kStay},
    {"coal_store/stay/coal_store", "coal_store", kStay},
    {"broken_indian_hut/building_place/broken_indian_hut", "broken_indian_hut", kPlace},
    {"broken_indian_hut_mirror/building_place/broken_indian_hut", "broken_indian_hut_mirror", kPlace},
    {"coal_mine/building_place/building_place", "coal_mine", kPlace},
    {"coal_mine/stay/coal_mine_stay", "coal_mine", kStay},
    {"coal_mine/broken/coal_broken", "coal_mine", kBroken},
    {"elevator/building_place/building_place", "elevator", kPlace},
    {"elevator/stay/elevator_stay", "elevator", kStay},
    {"golden_foundry/building_place/building_place", "golden_foundry", kPlace},
    {"golden_foundry/stay/golden_foundry_stay", "golden_foundry", kStay},
    {"sheriff_house/building_place/building_place", "sheriff_house", kPlace},
    {"sheriff_house/stay/sheriff_house_stay", "sheriff_house", kStay},
    {"water_tower/building_place/building_place", "water_tower", kPlace},
    {"drilling_rig/building_place/building_place", "drilling_rig", kPlace},
    {"deltaplan/building_place/building_place", "deltaplan", kPlace},
    {"ladder/building_place/building_place", "ladder", kPlace},
    {"hole_steam/building_place/hole", "hole_steam", kPlace},
    {"train_lvl_20/building_place/train_building_place", "train_lvl_20", kPlace},
    {"obstruction_lvl_39/building_place/stone", "obstruction_lvl_39", kPlace},
    {"bridge_lvl_38/building_place/building_place", "bridge_lvl_38", kPlace},
    {"bridge_lvl_38_1/building_place/building_place", "bridge_lvl_38_1", kPlace},
};

// Maps a type to its base by the exact name, not by a prefix: gold_river_down and
// gold_river_down_left each need a row of their own.
struct BaseRow {
    const char* type;
    const char* base;
};

// No base in this table is also a type in it, so one lookup is enough, and asking again with the
// result gives the same name.
constexpr BaseRow kBaseNames[] = {
    {"bridge_mirror", "bridge"},
    {"bridge_gor", "bridge"},
    {"bridge_ver", "bridge"},
    {"gold_river_mirror", "gold_river"},
    {"fish_river_mirror", "fish_river"},
    {"gold_mine_mirror", "gold_mine"},
    {"gold_river_down", "gold_river"},
    {"gold_river_down_left", "gold_river"},
    {"gold_river_left", "gold_river"},
    {"gold_river_up_right", "gold_river"},
    {"gold_river_up", "gold_river"},
    {"gold_river_up_left", "gold_river"},
    {"gold_river_down_right", "gold_river"},
    {"gold_river_right", "gold_river"},
    {"broken_indian_hut_mirror", "broken_indian_hut"},
};

// Searched after the luggage test. No name here is also in kBaseNames, so it does not matter for
// the result which of the two tables comes first.
constexpr BaseRow kLevelBridges[] = {
    {"bridge_lvl_10", "bridge"}, {"bridge_lvl_12_1", "bridge"}, {"bridge_lvl_12_2", "bridge"},
    {"bridge_lvl_38", "bridge"}, {"bridge_lvl_38_1", "bridge"},
};

// The highest luggage number recognised from a picture. The numbers run from 1 without gaps, so a
// seventeenth picture would need only a higher count here.
constexpr int kLuggageCount = 16;

// Searches the half-open range from begin to end, so that tables of different lengths share one
// loop. kind is written only on a match, so a caller's default survives a false result.
bool ClassifyKind(const KindRow* begin, const KindRow* end, const std::string& imagePath, std::string& kind) {
    for (const KindRow* row = begin; row != end; ++row)
        if (IsSamePath(imagePath, row->path)) {
            kind = row->kind;
            return true;
        }
    return false;
}

} // namespace

// std::begin and std::end take the length from the array itself, so a row added to kAnimals is
// searched without any other change.
bool ClassifyAnimalImage(const std::string& imagePath, std::string& kind) {
    return ClassifyKind(std::begin(kAnimals), std::end(kAnimals), imagePath, kind);
}

// Answers false for the pastor and the indian, whose pictures ClassifyBuildingImage claims.
bool ClassifyPersonImage(const std::string& imagePath, std::string& kind) {
    return ClassifyKind(std::begin(kPersons), std::end(kPersons), imagePath, kind);
}

// Tries the numbered luggage paths first, then the rows of kBuildings, and stops at the first
// match. type and state are set together, so after true both belong to the same picture. An object
// that is no building is compared with every luggage path and every row before the answer is
// false.
bool ClassifyBuildingImage(const std::string& imagePath, std::string& type, std::string& state) {
    for (int i = 1; i <= kLuggageCount; ++i) {
        // The prefix, two digits and the closing zero take 11 characters; even the longest
        // positive int would fit in 32.
        char name[32];
        // The precision pads the number to at least two digits: 7 gives luggage_07 and 16 gives
        // luggage_16. Without it the first nine names would lose their zero and miss the two-digit
        // pictures.
        std::snprintf(name, sizeof name, "luggage_%.2i", i);
        if (IsSamePath(imagePath, std::string("images/buildings/luggage/") + name)) {
            // The numbered name itself is the type, so each luggage picture is a type of its own
            // until GetBuildingBaseName brings it back to luggage.
            type = name;
            state = kStay;
            return true;
        }
    }
    // Static, so the prefix is built once and not on every call.
    static const std::string kBuildingsFolder = "images/buildings/";
    for (const BuildingRow& row : kBuildings) {
        const std::string path = row.path;
        // A search backwards from position 0 can match only at the very start, which makes this a
        // prefix test. camp/stay/camp becomes images/buildings/camp/stay/camp, while
        // images/persons/indian/stay/stay_0000 is used as it stands.
        const std::string rowPath = path.rfind("images/", 0) == 0 ? path : kBuildingsFolder + path;
        if (IsSamePath(imagePath, rowPath)) {
            type = row.type;
            state = row.state;
            return true;
        }
    }
    return false;
}

// Looks in kBaseNames, then for luggage, then in kLevelBridges. Unlike the path comparison this
// one minds letter case, so it needs the type spelled as ClassifyBuildingImage gives it.
// bridge_lvl_38_1 becomes bridge and luggage_07 becomes luggage.
std::string GetBuildingBaseName(const std::string& type) {
    for (const BaseRow& row : kBaseNames)
        if (type == row.type)
            return row.base;
    // Finds the text anywhere in the name and does not check the number against kLuggageCount. The
    // plain name luggage lacks the underscore, so it passes on to the last return and comes back
    // unchanged.
    if (type.find("luggage_") != std::string::npos)
        return "luggage";
    for (const BaseRow& row : kLevelBridges)
        if (type == row.type)
            return row.base;
    // A base, or a type without a row, is its own base: bridge gives bridge and camp gives camp.
    return type;
}
