/*
 * Turns environment variables into one CGameTestHooks value. FromEnvironment reads them through
 * small helpers that treat an unset variable like an empty one, and passes the hold list to
 * ParseHoldList. The parser collects numbers in a local list and hands them over only on success,
 * so a bad list yields no holds and a reason in holdAtError.
 */
#include "game/foundation/app/CGameTestHooks.h"

#include <cstdlib>
#include <limits>

#include "game/foundation/texts/TextNumbers.h"

namespace {

std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

// Any non-empty text except exactly "0" counts as on, so "false" and "00" do too.
bool Flag(const char* name) {
    const std::string value = Variable(name);
    return !value.empty() && value != "0";
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

} // namespace

bool CGameTestHooks::ParseHoldList(const std::string& text, std::vector<int>* updates, std::string* error) {
    updates->clear();
    std::vector<int> list;
    size_t at = 0;
    const auto fail = [&](const std::string& reason) {
        if (error != nullptr)
            *error = reason + " (\"" + text + "\")";
        return false;
    };
    // Stays true for an empty text, so an unset variable succeeds with no holds.
    bool blank = true;
    for (char c : text)
        blank = blank && IsBlank(c);
    if (blank)
        return true;
    while (true) {
        while (at < text.size() && IsBlank(text[at]))
            ++at;
        long long value = 0;
        size_t digits = 0;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
            value = value * 10 + (text[at] - '0');
            // Tested after every digit, so value is rejected long before a long string of digits
            // could overflow long long.
            if (value > std::numeric_limits<int>::max())
                return fail("update " + std::to_string(list.size() + 1) + " is too large");
            ++at;
            ++digits;
        }
        while (at < text.size() && IsBlank(text[at]))
            ++at;
        // "5 6" fails here because a digit follows the spaces where a comma must stand; "5," fails
        // on the next pass, which finds no digits.
        if (digits == 0 || (at < text.size() && text[at] != ','))
            return fail("update " + std::to_string(list.size() + 1) + " is not a whole number");
        if (value == 0)
            return fail("update " + std::to_string(list.size() + 1) + " is 0; holds start at update 1");
        // Equal numbers fail too: "5,5" is refused like "5,3".
        if (!list.empty() && value <= list.back())
            return fail("update " + std::to_string(value) + " does not come after " +
                        std::to_string(list.back()));
        list.push_back(static_cast<int>(value));
        if (at == text.size())
            break;
        ++at; // the comma
    }
    *updates = std::move(list);
    return true;
}

CGameTestHooks CGameTestHooks::FromEnvironment() {
    CGameTestHooks hooks;
    hooks.dataFolder = Variable("RAVENMOOR_DATA_DIR");
    hooks.userFolder = Variable("RAVENMOOR_USER_DIR");
    hooks.virtualClock = Flag("RAVENMOOR_VIRTUAL_CLOCK");
    hooks.noDrawing = Flag("RAVENMOOR_NO_DRAWING");
    hooks.inputScript = Variable("RAVENMOOR_INPUT_SCRIPT");
    const int maxUpdates = AtoI(Variable("RAVENMOOR_MAX_UPDATES"));
    hooks.maxUpdates = maxUpdates > 0 ? maxUpdates : 0;
    hooks.endPlayback = Flag("RAVENMOOR_END_PLAYBACK");
    hooks.digestLog = Variable("RAVENMOOR_DIGEST_LOG");
    const std::string every = Variable("RAVENMOOR_DIGEST_EVERY");
    // Keeps the default of 10 unless the variable has text.
    if (!every.empty())
        hooks.digestEvery = AtoI(every);
    hooks.traceBoards = Flag("RAVENMOOR_TRACE_BOARDS");
    hooks.trace = Flag("RAVENMOOR_TRACE");
    std::string holdError;
    if (!ParseHoldList(Variable("RAVENMOOR_HOLD_AT"), &hooks.holdAt, &holdError))
        hooks.holdAtError = "RAVENMOOR_HOLD_AT: " + holdError;
    hooks.holdMarker = Variable("RAVENMOOR_HOLD_MARKER");
    hooks.startBoard = Variable("RAVENMOOR_START_BOARD");
    return hooks;
}
