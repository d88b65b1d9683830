// Floating amounts and flying icons stepped update by update: texts and icons of gains and
// payments, the delay, rise and fade of a text, the arc and arrival of an icon, and flights that
// cannot be measured. The level's list that owns them is tested through the level board.
#include <gtest/gtest.h>

#include "support/FakeGameServices.h"

#include <cmath>
#include <limits>
#include <memory>

#include "framework/image/RubaImage.h"
#include "game/world/effects/CFloatingText.h"
#include "game/world/effects/CFlyingIcon.h"
#include "support/BlockFont.h"

namespace effecttest {
using testsupport::BlockFont;
namespace {

std::unique_ptr<Ruba::RubaImage> Icon(int width, int height) {
    auto image = std::make_unique<Ruba::RubaImage>();
    std::vector<uint32_t> pixels(static_cast<size_t>(width * height), 0xFF0000FFu);
    image->SetBits(pixels.data(), width, height);
    return image;
}

TEST(FloatingTextTest, GainsShowAPlusAndNoIconPaymentsKeepTheirIcon) {
    BlockFont font;
    auto icon = Icon(20, 10);
    struct Case {
        int amount;
        const char16_t* text;
        bool hasIcon;
        int width;
    };
    const Case cases[] = {
        {12, u"+12 ", false, 40},
        {-5, u"-5 ", true, 30 + 20},
        {0, u"0 ", true, 20 + 20},
        {std::numeric_limits<int>::min(), u"-2147483648 ", true, 120 + 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        CFloatingText text(100.0f, 50.0f, c.amount, icon.get(), 0.0f, &font);
        EXPECT_EQ(text.GetText(), c.text);
        EXPECT_EQ(text.GetIcon() != nullptr, c.hasIcon);
        EXPECT_EQ(text.GetWidth(), c.width);
    }
}

TEST(FloatingTextTest, TakesTheDigitsFontOfTheApplication) {
    BlockFont font;
    testsupport::FakeGameServices app;
    app.fonts[CFloatingText::kFontSlot] = &font;
    CFloatingText text(0.0f, 0.0f, 7, nullptr, 0.0f);
    EXPECT_EQ(text.GetWidth(), 30);
    app.fonts.clear();
    CFloatingText noFont(0.0f, 0.0f, 7, nullptr, 0.0f);
    EXPECT_EQ(noFont.GetWidth(), 0);
}

TEST(FloatingTextTest, WaitsRisesHoldsAndFadesOnTheUpdateCount) {
    BlockFont font;
    CFloatingText text(100.0f, 100.0f, 3, nullptr, 0.5f, &font);
    // 0.5 s less 0.01 per update, in float, first reaches 0 or below in the 51st update.
    constexpr int kDelayUpdates = 51;
    int updates = 0;
    int firstOpaque = -1;
    int fadeStart = -1;
    bool done = false;
    while (!done && updates < 1000) {
        EXPECT_EQ(text.IsShown(), updates >= kDelayUpdates) << updates;
        const float before = text.GetAlpha();
        done = text.Update();
        ++updates;
        if (firstOpaque < 0 && text.GetAlpha() == 1.0f)
            firstOpaque = updates;
        if (fadeStart < 0 && text.GetAlpha() < before)
            fadeStart = updates;
    }
    ASSERT_TRUE(done);
    EXPECT_EQ(firstOpaque, kDelayUpdates + 34); // opaque about 0.34 s after it shows
    EXPECT_EQ(fadeStart, kDelayUpdates + 111);  // fading once its age passes 1.1 s
    EXPECT_EQ(updates, kDelayUpdates + 144);    // gone at about 1.44 s
    EXPECT_NEAR(100.0f - text.GetY(), 57.6f, 0.05f);
    EXPECT_EQ(text.GetAlpha(), 0.0f);
}

TEST(FlyingIconTest, ThreeHundredPixelsTakeFortyUpdatesAlongAnArcSixtyHigh) {
    CFlyingIcon icon(0.0f, 200.0f, 300.0f, 200.0f, nullptr);
    EXPECT_FLOAT_EQ(icon.GetTotal(), 300.0f);
    float furthest = 0.0f;
    int steps = 0;
    bool arrived = false;
    while (!arrived && steps < 100) {
        arrived = icon.Step();
        ++steps;
        const CVector2 at = icon.GetArcPosition();
        furthest = std::fmax(furthest, std::fabs(at.y - 200.0f));
        if (steps == 20) {
            EXPECT_FLOAT_EQ(icon.GetCurrent().x, 150.0f);
            // The arc's side is the way turned by -90 degrees, positive angles turning toward
            // screen-up: down the screen for a flight to the right.
            EXPECT_NEAR(at.y, 260.0f, 0.01f);
            EXPECT_FLOAT_EQ(icon.GetScaleFactor(), 1.0f);
        }
    }
    EXPECT_EQ(steps, 40);
    EXPECT_NEAR(furthest, 60.0f, 0.01f);
    EXPECT_FLOAT_EQ(icon.GetArcPosition().x, 300.0f);
    EXPECT_NEAR(icon.GetArcPosition().y, 200.0f, 1e-3f);
    EXPECT_FLOAT_EQ(icon.GetScaleFactor(), 0.0f);
}

TEST(FlyingIconTest, ShrinksOverTheLastHundredPixels) {
    CFlyingIcon icon(0.0f, 0.0f, 0.0f, 150.0f, nullptr);
    for (int i = 0; i < 10; ++i)
        icon.Step(); // 75 px done, 75 left
    EXPECT_FLOAT_EQ(icon.GetScaleFactor(), 0.75f);
}

// Flights that cannot be measured land at once, on a defined point, with no NaN anywhere.
TEST(FlyingIconTest, FlightsWithoutLengthLandAtOnceWithDefinedNumbers) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        float fromX, fromY, toX, toY;
        float landX, landY; // where it lands
    };
    const Case cases[] = {
        {"start is target", 50.0f, 60.0f, 50.0f, 60.0f, 50.0f, 60.0f},
        {"NaN start", nan, 0.0f, 10.0f, 0.0f, 10.0f, 0.0f},
        {"infinite target", 0.0f, 0.0f, inf, 5.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CFlyingIcon icon(c.fromX, c.fromY, c.toX, c.toY, nullptr);
        const CVector2 before = icon.GetArcPosition();
        EXPECT_TRUE(std::isfinite(before.x) && std::isfinite(before.y));
        EXPECT_TRUE(icon.Step());
        const CVector2 at = icon.GetArcPosition();
        EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y));
        EXPECT_TRUE(std::isfinite(icon.GetScaleFactor()));
        EXPECT_EQ(at, CVector2(c.landX, c.landY));
    }
}

TEST(FlyingIconTest, EndsFarBeyondAnyBoardAreHeldSoTheFlightEnds) {
    const float big = std::numeric_limits<float>::max();
    CFlyingIcon icon(-big, 0.0f, big, 0.0f, nullptr);
    EXPECT_FLOAT_EQ(icon.GetTotal(), 2.0e6f);
    EXPECT_TRUE(std::isfinite(icon.GetArcPosition().y));
}

TEST(FloatingTextTest, DelaysThatAreNotNumbersShowAtOnce) {
    const float cases[] = {0.0f, -3.0f, std::numeric_limits<float>::quiet_NaN(),
                           std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()};
    for (float delay : cases) {
        CFloatingText text(0.0f, 0.0f, 1, nullptr, delay, nullptr);
        EXPECT_TRUE(text.IsShown()) << delay;
    }
    // A huge delay is held at an hour, which the update step still lowers: the text shows.
    CFloatingText late(0.0f, 0.0f, 1, nullptr, std::numeric_limits<float>::max(), nullptr);
    EXPECT_FALSE(late.IsShown());
    for (int i = 0; i < 360000; ++i)
        late.Update();
    EXPECT_TRUE(late.IsShown());
}

} // namespace
} // namespace effecttest
