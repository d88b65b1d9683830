#pragma once
// The game state after one fixed update, as a handful of hashes, one per part of the state:
// the random numbers drawn so far, the boards, the widget tree, the player profiles and the
// input taken so far. Two runs that should be the same (a recording and its playback, or two
// playbacks) are compared digest by digest; the first digest that differs names the update
// and the part where the runs went apart.
#include <array>
#include <cstdint>
#include <string>

struct CStateDigest {
    enum Part { kRandoms = 0, kBoards, kWidgets, kProfiles, kInput, kPartCount };

    // "random numbers", "boards", "widgets", "profiles", "input".
    static const char* PartName(int part);
    // The key of the part in a digest line: r, b, w, p, i.
    static char PartKey(int part);

    // The widget manager's update count after the update.
    int update = 0;
    std::array<uint32_t, kPartCount> parts{};

    bool operator==(const CStateDigest& other) const = default;

    // "<update> r=xxxxxxxx b=xxxxxxxx w=xxxxxxxx p=xxxxxxxx i=xxxxxxxx".
    std::string Format() const;
    // The parts only: "r=xxxxxxxx b=... i=xxxxxxxx".
    std::string FormatParts() const;
    // Reads what Format writes; false for anything else.
    static bool Parse(const std::string& line, CStateDigest& out);
    // The first part that differs, -1 when every part is the same (the updates are not
    // compared).
    static int FirstDifference(const CStateDigest& a, const CStateDigest& b);
};
