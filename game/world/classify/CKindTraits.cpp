/*
 * Maps a kind's name to a constant record of how that kind looks and behaves. A row spells out
 * only what differs from the defaults of CKindTraits, and the lookup scans the rows and falls back
 * to a record made of defaults alone. Designated initializers must follow the order in which the
 * fields are declared, so a new entry in a row has to keep that order.
 */
#include "game/world/classify/CKindTraits.h"

namespace {

using Emptied = CKindTraits::Emptied;
using Regrowth = CKindTraits::Regrowth;

// One row per kind, in no particular order: names are unique.
const CKindTraits kKinds[] = {
    {.name = "hole", .markedWhenWorkedFacingUp = true},
    {.name = "deltaplan", .sheriffGlider = true},
    {.name = "pine_tree",
     .chopAnimation = "data/animations/resources/pine_tree/pine_tree_hit.anm",
     .yieldsPerHitStage = 1,
     .emptied = Emptied::kFalls,
     .shadowFadesWhenEmptied = true,
     .regrowth = Regrowth::kFadesIn},
    {.name = "oak_tree",
     .chopAnimation = "data/animations/resources/oak_tree/oak_tree_hit.anm",
     .yieldsPerHitStage = 1,
     .emptied = Emptied::kFalls,
     .shadowFadesWhenEmptied = true,
     .regrowth = Regrowth::kFadesIn},
    {.name = "yucca_tree",
     .chopAnimation = "data/animations/resources/yucca_tree/yucca_tree_hit.anm",
     .yieldsPerHitStage = 1,
     .emptied = Emptied::kFalls},
    {.name = "palm_tree",
     .chopAnimation = "data/animations/resources/palm_tree/palm_tree_hit.anm",
     .yieldsPerHitStage = 1,
     .emptied = Emptied::kFalls},
    {.name = "fruits_bush",
     .pickAnimation = "data/animations/resources/fruits_bush/fruits_bush_tearing.anm",
     .emptied = Emptied::kFadesOut,
     .regrowth = Regrowth::kBursts},
    {.name = "fruits_bush_winter", .yieldsPerHitStage = 1, .emptied = Emptied::kBarePicture},
    {.name = "gold_hill", .yieldsPerHitStage = 1, .hiddenUntilResearched = true},
    {.name = "coal_hill",
     .yieldsPerHitStage = 2,
     .hitStagesPicturedIn = "images/resource_producers/coal_hill/",
     .hiddenUntilResearched = true},
    {.name = "frog", .boundedWalks = true, .hops = true},
    {.name = "rabbit_summer", .boundedWalks = true},
    {.name = "rabbit_winter", .boundedWalks = true},
    {.name = "mayor", .mayor = true},
    {.name = "woman_1", .voice = "woman_1"},
    {.name = "woman_2", .voice = "woman_1"},
};

// Shared by all names without a row.
const CKindTraits kPlain{};

} // namespace

// Compares whole names, case included: "woman_2" reaches the last row and gets the voice
// "woman_1", while "woman_3" matches nothing. The reference points into static data, so callers
// need not copy or free it.
const CKindTraits& CKindTraits::Of(const std::string& name) {
    for (const CKindTraits& kind : kKinds)
        if (name == kind.name)
            return kind;
    // An unknown or empty name is no error, so a misspelt one silently gets the defaults.
    return kPlain;
}
