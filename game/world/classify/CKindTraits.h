#pragma once
// What the world's persons, resource producers and animals, and the town's people, make of a
// kind name: the few kinds that behave otherwise than their settings say. One row per kind,
// looked up by the kind name; a name without a row answers with the plain row, whose traits
// are all off, so a trait holds exactly for the names whose rows set it.
//
// Buildings keep the rules of their kinds in CBuildingKind; the rows here for building kinds
// say what a person makes of the building it works at.
#include <string>

struct CKindTraits {
    // How a resource producer looks once it is emptied.
    enum class Emptied {
        kEmptyPictures, // every picture switches to its "_empty" variant where there is one
        kFalls,         // the tree plays its falling animation
        kFadesOut,      // the main picture fades out
        kBarePicture,   // the main picture shows its "_empty" variant
    };
    // How a resource producer looks when it grows back.
    enum class Regrowth {
        kOwnPictures, // every picture shows its own picture again
        kFadesIn,     // the main picture comes back and fades in
        kBursts,      // is heard and shows its berries bursting out, then fades back in
    };

    const char* name = "";

    // --- objects persons work at ---
    // A person who starts working at it facing up marks it as worked facing up.
    bool markedWhenWorkedFacingUp = false;
    // The sheriff flies it instead of working there.
    bool sheriffGlider = false;
    // The animation a chop plays on the object's own picture; null for none.
    const char* chopAnimation = nullptr;
    // The animation picking plays on the object's own picture; null for none.
    const char* pickAnimation = nullptr;

    // --- resource producers ---
    // Every so many yields the main picture shows its next hit stage; 0 for no hit stages.
    int yieldsPerHitStage = 0;
    // A hit stage is shown only when its picture exists in this folder; null to show every
    // stage.
    const char* hitStagesPicturedIn = nullptr;
    Emptied emptied = Emptied::kEmptyPictures;
    // Its "<kind>_shadow" picture fades out as it falls.
    bool shadowFadesWhenEmptied = false;
    Regrowth regrowth = Regrowth::kOwnPictures;
    // A research point standing over it hides it until the research.
    bool hiddenUntilResearched = false;

    // --- ambient animals ---
    // Its walks last a bounded number of walk cycles.
    bool boundedWalks = false;
    // It moves only on the frames of its hops.
    bool hops = false;

    // --- the town's people ---
    bool mayor = false;
    // The voice it speaks with; null for the men's voice.
    const char* voice = nullptr;

    // The row of the name; the plain row when it has none.
    static const CKindTraits& Of(const std::string& name);
};
