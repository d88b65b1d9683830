#pragma once
// The kinds of person the game gives behaviour of their own; every other kind name only walks,
// stands and plays what its image folder provides.
#include <string>

enum class CPersonKind {
    kOther,
    kMainHero,
    kSheriff,
    kGangster,
    kWorker,
    kBear,
    kRobber,
    kWolf,
};

// The kind of a kind name, matched exactly.
CPersonKind PersonKindFromName(const std::string& kindName);
