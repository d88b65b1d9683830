// The pop-up panel over a button: how wide its lines are for centring, and where the panel,
// its title and a line of icons with texts land.
#include <gtest/gtest.h>

#include "game/world/objects/SceneFixture.h"

#include <map>

#include "framework/graphics/GraphicsWindowTest.h"
#include "game/world/drawables/TooltipPanel.h"
#include "support/BlockFont.h"

namespace tooltippaneltest {
namespace {

using tooltippanel::TooltipItem;
using tooltippanel::TooltipLine;

class TooltipPanelTest : public graphicstest::GraphicsWindowTest, public scenetest::SceneWorld {
protected:
    testsupport::BlockFont font;
};

TEST_F(TooltipPanelTest, ALineMeasuresItsCaptionAndEachIconAndTextWithTheGapAfterIt) {
    CImageEntry icon;
    icon.frameRect = IntRect(0, 0, 6, 6);
    struct Case {
        const char* what;
        TooltipLine line;
        bool withFont;
        int width;
    };
    const Case cases[] = {
        {"a caption alone", {u"ab", {}, true}, true, 20},
        {"an icon and its text, with the gap after", {u"ab", {{&icon, u"1"}}, true}, true, 46},
        {"without the gap after the last", {u"ab", {{&icon, u"1"}, {&icon, u"23"}}, false}, true, 72},
        {"an item without icon", {u"ab", {{nullptr, u"1"}}, true}, true, 40},
        {"without a font only the icons and gaps count", {u"ab", {{&icon, u"1"}}, true}, false, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.line.Measure(c.withFont ? &font : nullptr), c.width);
    }
}

// A two-row panel at (20, 30): the title centred in the drawn width on the first text line,
// the line below centred too, its icon lifted to sit beside its text.
TEST_F(TooltipPanelTest, TheTitleAndTheLinesAreCentredInTheDrawnPanel) {
    const std::map<char, uint32_t> palette = {
        {'G', 0xFF00FF00u}, {'B', 0xFF0000FFu}, {'W', 0xFFFFFFFFu}, {'.', 0xFF000000u}};
    for (const char* piece : {"_left", "_middle", "_right"})
        AddImage(std::string("images/hud/info_panels/resources_dialog_02") + piece, 10, 44, palette.at('G'));
    const CImageEntry& icon = AddImage("images/test/icon", 10, 10, palette.at('B'));
    int drawn = 0;
    drawFrame([&](Ruba::Graphics& graphics) {
        drawn = tooltippanel::DrawTooltipPanel(graphics, &font, 1.0f, 2, 20, 30, 100, u"abcd",
                                               {TooltipLine{u"x", {{&icon, u"12"}}, true}});
    });
    // The middle piece is tiled (100 - both ends) / 10 + 1 times: 110 drawn. The title at
    // 20 + 55 - 20; the line (x, icon, "12" and the gap: 50) from 50, its icon from 55 to 65 in y.
    EXPECT_EQ(drawn, 110);
    EXPECT_EQ(letterFrame(palette), "....................\n"
                                    "....................\n"
                                    "....................\n"
                                    "..GGGGGGGGGGG.......\n"
                                    "..GGGGGGGGGGG.......\n"
                                    "..GGGWBWWGGGG.......\n"
                                    "..GGGWWWWGGGG.......\n"
                                    ".....W.WW...........\n"
                                    ".....W.WW...........\n"
                                    "....................\n"
                                    "....................\n"
                                    "....................\n"
                                    "....................\n"
                                    "....................\n"
                                    "....................\n");
}

} // namespace
} // namespace tooltippaneltest
