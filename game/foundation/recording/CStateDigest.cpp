/*
 * Turns a digest into one line of text and back, and finds where two digests part. Format and
 * Parse share the key table and the fixed part order, so a line with parts missing, swapped or
 * followed by extra text is refused.
 */
#include "game/foundation/recording/CStateDigest.h"

#include <cstdio>

#include "framework/util/StringUtils.h"

namespace {

constexpr const char* kNames[CStateDigest::kPartCount] = {"random numbers", "boards", "widgets", "profiles",
                                                          "input"};
constexpr char kKeys[CStateDigest::kPartCount] = {'r', 'b', 'w', 'p', 'i'};

// Takes exactly eight digits, lower case only, as %08x writes them. On a bad digit value may
// already hold part of the number.
bool ParseHex8(const std::string& text, size_t at, uint32_t& value) {
    if (at + 8 > text.size())
        return false;
    value = 0;
    for (size_t i = at; i < at + 8; ++i) {
        const char c = text[i];
        uint32_t digit;
        if (c >= '0' && c <= '9')
            digit = static_cast<uint32_t>(c - '0');
        else if (c >= 'a' && c <= 'f')
            digit = static_cast<uint32_t>(c - 'a' + 10);
        else
            return false;
        // Each digit shifts the earlier ones up four bits: for "00000a1f" the last three steps
        // give 0xa, 0xa1 and 0xa1f.
        value = (value << 4) | digit;
    }
    return true;
}

} // namespace

const char* CStateDigest::PartName(int part) {
    return part >= 0 && part < kPartCount ? kNames[part] : "";
}

char CStateDigest::PartKey(int part) {
    return part >= 0 && part < kPartCount ? kKeys[part] : '?';
}

std::string CStateDigest::FormatParts() const {
    std::string line;
    for (int part = 0; part < kPartCount; ++part) {
        if (part > 0)
            line += ' ';
        line += FormatString("%c=%08x", kKeys[part], parts[static_cast<size_t>(part)]);
    }
    return line;
}

std::string CStateDigest::Format() const {
    return FormatString("%i ", update) + FormatParts();
}

bool CStateDigest::Parse(const std::string& line, CStateDigest& out) {
    // The update: decimal digits, at most nine, then one blank.
    size_t at = 0;
    long long update = 0;
    // Nine digits stay below one billion and so fit an int; a tenth digit is left standing and
    // fails the test for a blank.
    while (at < line.size() && line[at] >= '0' && line[at] <= '9' && at < 9)
        update = update * 10 + (line[at++] - '0');
    if (at == 0 || at >= line.size() || line[at] != ' ')
        return false;
    // Filled apart from out, so a line that fails halfway leaves the caller's digest as it was.
    CStateDigest digest;
    digest.update = static_cast<int>(update);
    ++at;
    for (int part = 0; part < kPartCount; ++part) {
        if (part > 0) {
            if (at >= line.size() || line[at] != ' ')
                return false;
            ++at;
        }
        if (at + 2 > line.size() || line[at] != kKeys[part] || line[at + 1] != '=')
            return false;
        if (!ParseHex8(line, at + 2, digest.parts[static_cast<size_t>(part)]))
            return false;
        // Past the key, the equals sign and eight digits.
        at += 10;
    }
    if (at != line.size())
        return false;
    out = digest;
    return true;
}

int CStateDigest::FirstDifference(const CStateDigest& a, const CStateDigest& b) {
    for (int part = 0; part < kPartCount; ++part)
        if (a.parts[static_cast<size_t>(part)] != b.parts[static_cast<size_t>(part)])
            return part;
    return -1;
}
