/*
 * Gives paths one spelling for comparison, with backslashes and in lower case, and derives the
 * season suffix from a global.
 */
#include "game/foundation/queries/PathNames.h"

#include "framework/util/StringUtils.h"

std::string gCurrentSeason;
bool gTrySeasonImages = false;

std::string NormalizePath(const std::string& path) {
    std::string normal = LowerCaseCopy(path);
    for (char& c : normal)
        if (c == '/')
            c = '\\';
    return normal;
}

// Comparing the sizes first spares both copies when they differ.
bool IsSamePath(const std::string& a, const std::string& b) {
    return a.size() == b.size() && NormalizePath(a) == NormalizePath(b);
}

std::string GetSeasonSuffix() {
    return gCurrentSeason.empty() ? std::string() : "_" + gCurrentSeason;
}
