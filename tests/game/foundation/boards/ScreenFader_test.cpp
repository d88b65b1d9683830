// The screen fader's fades, counted in updates, and its overlay on the software device.
#include <gtest/gtest.h>

#include "framework/graphics/GraphicsWindowTest.h"

#include "game/foundation/boards/CScreenFader.h"
#include "support/FakeGameServices.h"

namespace {

class ScreenFaderTest : public graphicstest::GraphicsWindowTest {
protected:
    void SetUp() override {
        GraphicsWindowTest::SetUp();
        app.width = graphicstest::kWidth;
        app.height = graphicstest::kHeight;
        CScreenFader::DestroyInstance();
    }
    void TearDown() override {
        CScreenFader::DestroyInstance();
        GraphicsWindowTest::TearDown();
    }
    static void Step(CScreenFader& fader, int updates) {
        for (int i = 0; i < updates; ++i)
            fader.Update();
    }
    // White under the fader, then the fader drawn.
    uint32_t DrawnOverWhite(CScreenFader& fader) {
        clear();
        Ruba::Graphics graphics;
        graphics.SetColor(Color(255, 255, 255));
        graphics.FillRect(0, 0, graphicstest::kWidth, graphicstest::kHeight);
        fader.Draw(graphics);
        graphics.PrepareDraw();
        redraw();
        return pixel(100, 75);
    }

    testsupport::FakeGameServices app;
};

TEST_F(ScreenFaderTest, FadesEndInTheUpdateThatReachesTheirEnd) {
    CScreenFader* fader = CScreenFader::GetInstance();
    EXPECT_EQ(CScreenFader::GetInstance(), fader);
    EXPECT_EQ(fader->GetAlpha(), 255.0f);
    EXPECT_TRUE(fader->IsIdle());

    // In from black: 127 updates leave 1, the 128th ends the fade.
    fader->BeginFadeIn();
    Step(*fader, 127);
    EXPECT_EQ(fader->GetAlpha(), 1.0f);
    EXPECT_EQ(fader->GetState(), CScreenFader::kFadingIn);
    fader->Update();
    EXPECT_EQ(fader->GetAlpha(), 0.0f);
    EXPECT_TRUE(fader->IsIdle());
    EXPECT_EQ(DrawnOverWhite(*fader), 0xFFFFFFFFu);

    // Out from clear: 31 x 8 = 248, then held at 255 by the 32nd.
    fader->BeginFadeOut();
    Step(*fader, 31);
    EXPECT_EQ(fader->GetAlpha(), 248.0f);
    EXPECT_FALSE(fader->IsIdle());
    fader->Update();
    EXPECT_EQ(fader->GetAlpha(), 255.0f);
    EXPECT_TRUE(fader->IsIdle());
    EXPECT_EQ(DrawnOverWhite(*fader), 0xFF000000u);

    // A fade out during a fade in goes up from where the fade in was.
    fader->BeginFadeIn();
    Step(*fader, 50);
    fader->BeginFadeOut();
    fader->Update();
    EXPECT_EQ(fader->GetAlpha(), 255.0f - 100.0f + 8.0f);

    // Idle, nothing moves; an alpha set stays.
    Step(*fader, 20);
    EXPECT_TRUE(fader->IsIdle());
    fader->SetAlpha(300.0f);
    EXPECT_EQ(fader->GetAlpha(), 255.0f);
    fader->SetAlpha(40.0f);
    Step(*fader, 40);
    EXPECT_EQ(fader->GetAlpha(), 40.0f);

    CScreenFader::DestroyInstance();
    EXPECT_FALSE(CScreenFader::HasInstance());
}

TEST_F(ScreenFaderTest, TheOverlayDarkensTheWholeWindowAndLeavesTheContextAsItWas) {
    CScreenFader* fader = CScreenFader::GetInstance();
    fader->SetAlpha(128.0f);
    const uint32_t half = DrawnOverWhite(*fader);
    EXPECT_NEAR(static_cast<int>((half >> 16) & 0xFF), 127, 2);
    EXPECT_NEAR(static_cast<int>(half & 0xFF), 127, 2);

    // The whole window, whatever the translation; the translation comes back.
    clear();
    Ruba::Graphics graphics;
    graphics.Translate(30, 40);
    graphics.SetColor(Color(255, 255, 255));
    graphics.FillRect(-30, -40, graphicstest::kWidth, graphicstest::kHeight);
    fader->DrawWithAlpha(graphics, 255.0f);
    EXPECT_EQ(graphics.GetTranslateX(), 30.0f);
    EXPECT_EQ(graphics.GetTranslateY(), 40.0f);
    EXPECT_FALSE(graphics.GetColorizeImages());
    graphics.PrepareDraw();
    redraw();
    EXPECT_EQ(pixel(0, 0), 0xFF000000u);
    EXPECT_EQ(pixel(graphicstest::kWidth - 1, graphicstest::kHeight - 1), 0xFF000000u);
    // Drawing with an alpha of its own does not touch the fader's.
    EXPECT_EQ(fader->GetAlpha(), 128.0f);

    // Nothing at 0 (and below).
    clear();
    Ruba::Graphics plain;
    plain.SetColor(Color(255, 255, 255));
    plain.FillRect(0, 0, graphicstest::kWidth, graphicstest::kHeight);
    fader->DrawWithAlpha(plain, -5.0f);
    plain.PrepareDraw();
    redraw();
    EXPECT_EQ(pixel(100, 75), 0xFFFFFFFFu);
}

} // namespace
