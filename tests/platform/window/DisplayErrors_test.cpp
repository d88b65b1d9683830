// Which failed requests tell that a window's display window was destroyed from outside.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/window/DisplayErrors.h"

using Platform::WindowDetail::namesDisplayWindowOf;

namespace displayerrorstest {
namespace {

// Runs a table through namesDisplayWindowOf, which gets the window numbers seen so far, oldest
// first, and the numbers named by failed requests. One failure is enough for a yes: it must equal
// a number seen, or lie between two seen in increasing order, which covers a window made and
// replaced unnoticed. No state is shared between the cases.
struct Case {
    std::string what;
    std::vector<uint64_t> had;
    std::vector<uint64_t> failed;
    bool lost;
};

TEST(DisplayErrorsTest, FailureNamesADisplayWindowTheWindowHasHad) {
    // With 0x200002 and 0x200012 seen, 0x20000a lies between them and counts; 0x200014 lies above
    // the last, and 0 below the first, so neither does. A single number seen leaves no range, only
    // the exact match.
    const std::vector<Case> cases = {
        {"the current one", {0x200002}, {0x200002}, true},
        {"an earlier one", {0x200002, 0x200012}, {0x200002}, true},
        {"one made and replaced between two looks", {0x200002, 0x200012}, {0x200008}, true},
        {"one among several failures", {0x200002, 0x200012}, {0x400001, 0x20000a}, true},
        {"one between later looks", {0x200002, 0x200012, 0x200020}, {0x200018}, true},
        {"another program's window", {0x200002, 0x200012}, {0x400001}, false},
        {"one made after the current one", {0x200002, 0x200012}, {0x200014}, false},
        {"one made before the first", {0x200008}, {0x200002}, false},
        {"a single look has nothing between", {0x200008}, {0x200007, 0x200009}, false},
        {"no window named", {0x200002, 0x200012}, {0}, false},
        {"no failure", {0x200002}, {}, false},
        {"nothing seen yet", {}, {0x200002}, false},
        // Numbers that did not come in increasing order tell nothing about what lies between.
        {"looks out of order", {0x200012, 0x200002}, {0x200008}, false},
        {"looks out of order, exact", {0x200012, 0x200002}, {0x200002}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(namesDisplayWindowOf(c.had, c.failed), c.lost);
    }
}

} // namespace
} // namespace displayerrorstest
