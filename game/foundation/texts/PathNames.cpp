/*
 * Brings path spellings to one form for comparison, checks names taken from data, and holds the
 * two season globals that other code sets and reads.
 */
#include "game/foundation/texts/PathNames.h"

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

bool IsSamePath(const std::string& a, const std::string& b) {
    // Comparing the lengths first avoids building two normalised copies for paths that cannot
    // match.
    return a.size() == b.size() && NormalizePath(a) == NormalizePath(b);
}

std::string GetSeasonSuffix() {
    return gCurrentSeason.empty() ? std::string() : "_" + gCurrentSeason;
}

bool IsPlainFileName(const std::string& name) {
    // Two dots are refused anywhere in the name, so "a..b" fails as well.
    if (name.empty() || name.find("..") != std::string::npos)
        return false;
    // The cast keeps bytes from 0x80 up from counting as control characters where char is signed.
    for (const char c : name)
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            return false;
    return true;
}

bool NameContains(const std::string& name, const char* part) {
    return name.find(part) != std::string::npos;
}
