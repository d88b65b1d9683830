// The program's icon resources: registered by id, refused when the picture makes no icon, and
// shown on a window.
#include <gtest/gtest.h>

#include "WindowFixture.h"

#include "platform/window/ProgramIcons.h"

#include <vector>

namespace {

using namespace Platform;

// Stores pictures under resource ids, reads them back and puts one on a window. The icons are kept
// for the whole process, so they are cleared after each test, before the base fixture takes its
// window down. An icon has to be stored under its id before it can be applied.
class ProgramIconsTest : public WindowFixture {
protected:
    void TearDown() override {
        clearProgramIcons();
        WindowFixture::TearDown();
    }
};

TEST_F(ProgramIconsTest, IconsByResourceId) {
    const std::vector<uint32_t> pixels(16 * 16, 0xFF804020u);
    struct Case {
        const char* name;
        const uint32_t* pixels;
        int width, height;
        bool accepted;
    } cases[] = {{"a 16 x 16 picture", pixels.data(), 16, 16, true},
                 {"no pixels", nullptr, 16, 16, false},
                 {"no width", pixels.data(), 0, 16, false},
                 {"larger than an icon", pixels.data(), 16, 257, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without clearing, a refused picture would still find the icon of an earlier case under
        // 101 and the null check would fail.
        clearProgramIcons();
        EXPECT_EQ(setProgramIcon(101, c.pixels, c.width, c.height), c.accepted);
        const ProgramIcon* icon = programIcon(101);
        ASSERT_EQ(icon != nullptr, c.accepted);
        if (icon) {
            EXPECT_EQ(icon->width, 16);
            // 16 x 16 gives 256 pixels; index 255 is the last, so the whole picture was taken
            // over.
            EXPECT_EQ(icon->pixels.size(), 256u);
            EXPECT_EQ(icon->pixels[255], 0xFF804020u);
        }
    }
    EXPECT_EQ(programIcon(160), nullptr);
}

TEST_F(ProgramIconsTest, AppliedToAWindow) {
    const uint32_t pixels[4] = {0xFFFFFFFFu, 0xFF000000u, 0xFF000000u, 0xFFFFFFFFu};
    EXPECT_FALSE(applyProgramIcon(window_, 160)) << "no such icon";
    // The refused call left no trace: -1 says that no icon has been applied to the window.
    EXPECT_EQ(appliedProgramIcon(window_), -1);
    ASSERT_TRUE(setProgramIcon(160, pixels, 2, 2));
    EXPECT_TRUE(applyProgramIcon(window_, 160));
    EXPECT_EQ(appliedProgramIcon(window_), 160);
    EXPECT_FALSE(applyProgramIcon(nullptr, 160));
}

} // namespace
