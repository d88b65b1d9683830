/*
 * Turns a profile name into decimal numbers and back, working on UTF-16 units rather than
 * characters, so a surrogate pair becomes two numbers and is whole again after reading.
 */
#include "game/foundation/profiles/ProfileNames.h"

#include <vector>

#include "framework/util/StringUtils.h"
#include "game/foundation/texts/TextNumbers.h"
#include "game/foundation/texts/TextSplitting.h"

std::string EncodeProfileName(const std::u16string& name) {
    std::string codes;
    for (char16_t unit : name)
        codes += FormatString("%i ", static_cast<int>(unit));
    return codes;
}

std::u16string DecodeProfileName(const std::string& codes) {
    std::vector<std::string> words;
    SplitBySpaces(codes, words);
    std::u16string name;
    // The word "65601" gives 65, the letter A.
    for (const std::string& word : words)
        name.push_back(static_cast<char16_t>(static_cast<unsigned>(AtoI(word)) & 0xFFFFu));
    return name;
}
