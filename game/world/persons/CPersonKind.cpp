/*
 * Looks a kind name up in a fixed table, comparing whole names with case, so "Wolf", an empty name
 * or one not listed gives kOther and no behaviour of its own.
 */
#include "game/world/persons/CPersonKind.h"

CPersonKind PersonKindFromName(const std::string& kindName) {
    struct Entry {
        const char* name;
        CPersonKind kind;
    };
    static constexpr Entry kKinds[] = {
        {"main_person", CPersonKind::kMainHero},
        {"sheriff", CPersonKind::kSheriff},
        {"gangster", CPersonKind::kGangster},
        {"worker", CPersonKind::kWorker},
        {"bear", CPersonKind::kBear},
        {"robber", CPersonKind::kRobber},
        {"wolf", CPersonKind::kWolf},
    };
    for (const Entry& entry : kKinds)
        if (kindName == entry.name)
            return entry.kind;
    return CPersonKind::kOther;
}
