// Names from data files that become part of a path.
#include <gtest/gtest.h>

#include "game/foundation/texts/PathNames.h"

namespace {

// Two dots in a row are refused even inside a name, while single dots and spaces pass. The zero
// byte case gives its length, 5, as the text would otherwise end after three characters.
TEST(PathNames, PlainFileNamesStayInsideTheirFolder) {
    struct Case {
        std::string name;
        bool plain;
    } cases[] = {
        {"level_icon_3", true},
        {"flag", true},
        {"Studio Site.v2", true},
        {"", false},
        {"..", false},
        {"a..b", false},
        {"../secret", false},
        {"sub/name", false},
        {"sub\\name", false},
        {"/etc/passwd", false},
        {"line\nbreak", false},
        {std::string("nul\0x", 5), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsPlainFileName(c.name), c.plain) << c.name;
}

} // namespace
