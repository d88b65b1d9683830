// Golden frames of the effects drawn on the software device: a payment's floating amount with
// its icon when it has just become opaque and half-way through its fade, and a flying icon at
// its start and part-way along its arc, shrunk.
#include <gtest/gtest.h>

#include "framework/graphics/GraphicsWindowTest.h"

#include <limits>
#include <map>
#include <memory>
#include <string>

#include "framework/graphics/Graphics.h"
#include "game/world/effects/CFloatingText.h"
#include "game/world/effects/CFlyingIcon.h"
#include "support/BlockFont.h"

namespace effecttest {
using testsupport::BlockFont;
namespace {

// Draws one effect and reads the window back as rows of letters, so an expected frame can be
// written as a picture in the test and a failure shows what moved.
class EffectFramesTest : public graphicstest::GraphicsWindowTest {
protected:
    // The frame sampled every `step` pixels: W white, R red, Y yellow, w a faded white (grey),
    // r a faded red, y a faded yellow, . black, ? anything else.
    std::string Frame(int step) {
        // Each letter is the pixel at the middle of a step-sized square: with step 10, column 7
        // and row 5 read the pixel (75, 55). Anything lying wholly between two samples goes
        // unseen.
        std::string out;
        for (int row = 0; row < graphicstest::kHeight / step; ++row) {
            for (int col = 0; col < graphicstest::kWidth / step; ++col)
                out += Letter(pixel(col * step + step / 2, row * step + step / 2));
            out += '\n';
        }
        return out;
    }

    // Ignores alpha, and the order of the tests matters: black and white also have three equal
    // channels, so they must be sorted out before the grey test, and full red and yellow before
    // their faded forms. White at about half strength over black gives three channels near 125 and
    // so 'w'.
    static char Letter(uint32_t argb) {
        const int r = static_cast<int>((argb >> 16) & 0xFF);
        const int g = static_cast<int>((argb >> 8) & 0xFF);
        const int b = static_cast<int>(argb & 0xFF);
        if (r == 0 && g == 0 && b == 0)
            return '.';
        if (r == 255 && g == 255 && b == 255)
            return 'W';
        if (r == 255 && g == 0 && b == 0)
            return 'R';
        if (r == 255 && g == 255 && b == 0)
            return 'Y';
        if (r == g && g == b)
            return 'w';
        if (g == 0 && b == 0)
            return 'r';
        if (r == g && b == 0)
            return 'y';
        // Marks a colour no test expects, such as a mix of channels, instead of passing it off as
        // the nearest letter.
        return '?';
    }

    // A template, so the text and the icon need only a matching Draw and no common base. The order
    // is fixed: the effect draws into the Graphics first, PrepareDraw follows, and the redraw
    // comes last. The clear in front lets one test compare two frames without the first showing in
    // the second.
    template <typename Effect> void DrawOne(Effect& effect) {
        clear();
        Ruba::Graphics graphics;
        effect.Draw(graphics);
        graphics.PrepareDraw();
        redraw();
    }
};

// Follows one text through its delay, its rise and part of its fade, comparing the picture at two
// moments.
TEST_F(EffectFramesTest, PaymentRisesWithItsIconAndFades) {
    BlockFont font;
    // The image colour has red in its lowest byte, while Letter reads red from bits 16 to 23 of a
    // window pixel; the same red would be 0xFFFF0000 there.
    auto icon = solidImage(20, 20, 0xFF0000FFu); // red, engine layout
    // "-5 " is 30 wide, the icon 20: the 50-pixel row is centred on x = 100.
    CFloatingText text(100.0f, 80.0f, -5, icon.get(), 0.2f, &font);
    // An update stands for 0.01 s, so the first 20 use up the 0.2 s delay without moving the text.
    // The other 34 lift it by 0.4 pixels each.
    for (int i = 0; i < 20 + 34; ++i)
        text.Update();
    // Full opacity is needed for the picture below: any less would turn W and R into w and r. It
    // stops the test here, as the frame would then say little.
    ASSERT_EQ(text.GetAlpha(), 1.0f);
    DrawOne(text);
    // y = 80 - 34 x 0.4 = 66.4: the 20-pixel glyphs of "-5" from y 66 at x 75 and 85, the
    // icon 14 pixels higher at x 105, after the blank.
    EXPECT_EQ(Frame(10), "....................\n"
                         "....................\n"
                         "....................\n"
                         "....................\n"
                         "....................\n"
                         "..........RR........\n"
                         "..........RR........\n"
                         ".......WW...........\n"
                         ".......WW...........\n"
                         "....................\n"
                         "....................\n"
                         "....................\n"
                         "....................\n"
                         "....................\n"
                         "....................\n");

    // 1.1 s in, then 17 updates of fading: about half transparent, 63 pixels up from the
    // start.
    for (int i = 0; i < 110 - 34 + 17; ++i)
        text.Update();
    // The text has now had 34 + 93 = 127 updates after its delay, 17 of them past the 110 at which
    // the fade starts. A loss of 0.03 an update gives 1 - 17 x 0.03 = 0.49.
    EXPECT_NEAR(text.GetAlpha(), 0.49f, 0.001f);
    DrawOne(text);
    // Small letters for both parts show that the icon fades along with the text, and their
    // unchanged columns that the rise is straight up.
    EXPECT_EQ(Frame(10), "....................\n"
                         "..........rr........\n"
                         "..........rr........\n"
                         ".......ww...........\n"
                         ".......ww...........\n"
                         "....................\n"
                         "....................\n"
                         "....................\n"
                         "....................\n"
                         "....................\n"
                         "....................\n"
                         "....................\n"
                         "....................\n"
                         "....................\n"
                         "....................\n");
}

// Covers coordinates that cannot become pixel positions: finite ones far beyond the range of an
// int, and one that is not a number. Both texts also go without an icon.
TEST_F(EffectFramesTest, TextsFarOffTheBoardOrNowhereDrawNothingThere) {
    BlockFont font;
    // Still a finite float, but converting it to an int would be undefined in C++, so the position
    // has to be handled before any such conversion.
    const float far = 1.0e30f;
    CFloatingText offBoard(far, -far, -5, nullptr, 0.0f, &font);
    offBoard.Update();
    DrawOne(offBoard);
    EXPECT_EQ(drawn().n, 0);
    CFloatingText nowhere(std::numeric_limits<float>::quiet_NaN(), 100.0f, 8, nullptr, 0.0f, &font);
    // NaN equals nothing, itself included, so this passes only if the constructor replaced it with
    // 0.
    EXPECT_EQ(nowhere.GetX(), 0.0f);
}

// Start and target share the same height, so any change in y comes from the arc alone.
TEST_F(EffectFramesTest, IconFliesAlongTheArcAndShrinks) {
    auto image = solidImage(20, 20, 0xFF00FFFFu); // yellow, engine layout
    CFlyingIcon icon(20.0f, 60.0f, 180.0f, 60.0f, image.get());
    DrawOne(icon); // centred on its start: 20 pixels around (20, 60)
    // With step 5 the samples lie at 2, 7, 12 and so on. The icon spans 10 to 30 across and 50 to
    // 70 down, which takes in columns 2 to 5 and rows 10 to 13.
    EXPECT_EQ(Frame(5), "........................................\n"
                        "........................................\n"
                        "........................................\n"
                        "........................................\n"
                        "........................................\n"
                        "........................................\n"
                        "........................................\n"
                        "........................................\n"
                        "........................................\n"
                        "........................................\n"
                        "..YYYY..................................\n"
                        "..YYYY..................................\n"
                        "..YYYY..................................\n"
                        "..YYYY..................................\n"
                        "........................................\n"
                        "........................................\n"
                        "........................................\n"
                        "........................................\n"
                        "........................................\n"
                        "........................................\n"
                        "........................................\n"
                        "........................................\n"
                        "........................................\n"
                        "........................................\n"
                        "........................................\n"
                        "........................................\n"
                        "........................................\n"
                        "........................................\n"
                        "........................................\n"
                        "........................................\n");

    // 12 updates: 90 of 160 pixels flown, 70 left (scale 0.7: 14 pixels), 31 pixels below the
    // line (the way turned by -90 degrees, positive angles turning toward screen-up), centred
    // on (110, 91.4).
    for (int i = 0; i < 12; ++i)
        icon.Step();
    // Draws the same icon again, so the new place and size come from the steps alone.
    DrawOne(icon);
    // The 14-pixel icon spans 103 to 117 across, so only the samples at 107 and 112 hit it:
    // columns 21 and 22. Downwards it runs from 84.4 to 98.4, hitting 87, 92 and 97: rows 17 to
    // 19. The block is therefore two letters wide but three high, although the icon is square.
    EXPECT_EQ(Frame(5), "........................................\n"
                        "........................................\n"
                        "........................................\n"
                        "........................................\n"
                        "........................................\n"
                        "........................................\n"
                        "........................................\n"
                        "........................................\n"
                        "........................................\n"
                        "........................................\n"
                        "........................................\n"
                        "........................................\n"
                        "........................................\n"
                        "........................................\n"
                        "........................................\n"
                        "........................................\n"
                        "........................................\n"
                        ".....................YY.................\n"
                        ".....................YY.................\n"
                        ".....................YY.................\n"
                        "........................................\n"
                        "........................................\n"
                        "........................................\n"
                        "........................................\n"
                        "........................................\n"
                        "........................................\n"
                        "........................................\n"
                        "........................................\n"
                        "........................................\n"
                        "........................................\n");
}

} // namespace
} // namespace effecttest
