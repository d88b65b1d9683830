// A dialog page drawn to the software device: golden frames of the box with its typed text,
// the speaker beside it and the page's arrow, as the box and the text fade in.
#include <gtest/gtest.h>

#include "GameDialogFixture.h"

#include <string>

#include "framework/graphics/GraphicsWindowTest.h"
#include "game/foundation/app/CGameApp.h"
#include "game/foundation/ui/TypewriterText.h"
#include "support/BlockFont.h"

namespace gamedialogtest {
namespace {

constexpr uint32_t kGreen = 0xFF00FF00u;
constexpr uint32_t kRed = 0xFFFF0000u;
constexpr uint32_t kBlue = 0xFF0000FFu;

class GameDialogFrameTest : public graphicstest::GraphicsWindowTest, public DialogWorld {
protected:
    void SetUp() override {
        GraphicsWindowTest::SetUp();
        ClearTypewriterCache();
        app.wideScreen = true;
        app.fonts[Ruba::CGameApp::kDialogFont] = &font;
        app.texts[5] = u"ab cd ef gh";
        AddImage("images/dialogs/back", 130, 100, kGreen);
        AddImage("images/speaker", 20, 20, kRed);
        AddImage("images/arrow", 10, 10, kBlue);
        folder.write("data/game_dialogs/speaker.xml",
                     "<scene><Object image='images/speaker' pos='140 40'/></scene>");
    }
    void TearDown() override {
        ClearTypewriterCache();
        GraphicsWindowTest::TearDown();
    }
    // The dialog as its owner draws it, the window showing the screen from (240, 390).
    void DrawDialog(CGameDialog& dialog) {
        drawFrame([&](Ruba::Graphics& graphics) {
            graphics.TranslateF(-240.0f, -390.0f);
            dialog.Draw(graphics);
            dialog.DrawPageArrow(graphics);
        });
    }
    // One row of the frame as runs of colours: G box, R speaker, B arrow, . nothing (or the
    // black text), ? anything else; "25. 10B" is 25 pixels of nothing, then 10 of arrow.
    std::string Row(int y) {
        std::string out;
        char last = 0;
        int run = 0;
        auto flush = [&] {
            if (run > 0)
                out += (out.empty() ? "" : " ") + std::to_string(run) + last;
        };
        for (int x = 0; x < graphicstest::kWidth; ++x) {
            const uint32_t argb = pixel(x, y);
            const char c = argb == kGreen                 ? 'G'
                           : argb == kRed                 ? 'R'
                           : argb == kBlue                ? 'B'
                           : argb == graphicstest::kBlack ? '.'
                                                          : '?';
            if (c != last)
                flush(), run = 0;
            last = c;
            ++run;
        }
        flush();
        return out;
    }

    testsupport::BlockFont font;
};

TEST_F(GameDialogFrameTest, GoldenFramesOfAPageWithItsSpeakerAndArrow) {
    auto dialog = OpenPages({"text='5' skip_by_click='0' arrow_image='images/arrow' arrow_pos='270 425'"},
                            "person_xml='data/game_dialogs/speaker.xml'");
    // Before the first update nothing shows: the box, speaker and arrow start transparent.
    DrawDialog(*dialog);
    EXPECT_EQ(drawn(), graphicstest::Drawn());

    // Half way through the fade-in: box and speaker half shown; the page, its text and its
    // arrow wait for the box.
    Step(*dialog, 25);
    DrawDialog(*dialog);
    EXPECT_EQ(Row(30), "60. 130? 10.");
    EXPECT_EQ(Row(85), "50. 140? 10.");
    EXPECT_EQ(pixel(100, 50), 0xFF007F00u); // alpha 127 of 255

    // Shown: the speaker under the box's left edge, the arrow where the page puts it, and the
    // text typed out in black in two lines from 45 pixels into the box (the first line spread
    // to the wrap width, the last not).
    Step(*dialog, 175);
    DrawDialog(*dialog);
    EXPECT_EQ(Row(30), "25. 10B 25. 130G 10.");
    EXPECT_EQ(Row(85), "50. 10R 45G 8. 2G 8. 22G 8. 2G 8. 27G 10.");
    EXPECT_EQ(Row(100), "50. 10R 45G 8. 2G 8. 12G 8. 2G 8. 37G 10.");
    EXPECT_EQ(Row(110), "200.");
}

} // namespace
} // namespace gamedialogtest
