// The credits board: credit lines from the text table, the scroll and where lines and title
// are drawn, the links of the scene, and the way back to the town.
#include <gtest/gtest.h>

#include "game/world/objects/SceneFixture.h"

#include <memory>

#include "../widgets/RecordingGraphics.h"
#include "game/foundation/app/CGameApp.h"
#include "game/foundation/boards/CScreenFader.h"
#include "game/foundation/globals/GameGlobals.h"
#include "game/foundation/tuning/GameSettings.h"
#include "game/screens/credits/CCredistBoard.h"
#include "game/screens/widgets/CMyButton.h"
#include "platform/system/UrlOpener.h"
#include "support/TempFolder.h"

namespace {

using Ruba::CCredistBoard;

class CreditsTest : public ::testing::Test, public scenetest::SceneWorld {
protected:
    void SetUp() override {
        AddImage("images/credits/button_back", 100, 30, 0xFF806040u);
        AddImage("images/credits/studio_site", 80, 40, 0xFF2040A0u);
        AddImage("images/credits/studio_site_over", 80, 40, 0xFF4080FFu);
        AddImage("images/credits/odd", 80, 40, 0xFF2040A0u);
        app.texts[127] = u"Back";
        app.texts[130] = u"Credits";
        for (int id = 1100; id <= 1104; ++id)
            app.texts[id] = u"line " + std::u16string(1, static_cast<char16_t>(u'0' + id - 1100));
        app.texts[1106] = u"after the gap";
        app.fonts[Ruba::CGameApp::kMainMenuFont] = &font;
        app.fonts[Ruba::CGameApp::kDialogFont] = &font;
        const std::string scene = folder.write(
            "scene.xml", "<layout><Object image=\"images/credits/studio_site\" center_pos=\"400 300\"/>"
                         "<Object image=\"images/credits/odd\" center_pos=\"800 300\"/></layout>");
        file =
            folder.write("credits.xml", "<board level_type=\"credits_board\" background=\"" + scene + "\"/>");
        Platform::setUrlOpenRecordOnly(true);
        Platform::clearRecordedUrlOpens();
    }
    void TearDown() override {
        CScreenFader::DestroyInstance();
        gSkipTownLoading = false;
        ResetGameSettings();
        Platform::setUrlOpenRecordOnly(false);
        Platform::clearRecordedUrlOpens();
    }
    static void Step(CCredistBoard& board, int updates) {
        for (int i = 0; i < updates; ++i) {
            CScreenFader::GetInstance()->Update();
            board.Update();
        }
    }

    testsupport::TempFolder folder;
    screentest::StubFont font;
    std::string file;
};

TEST_F(CreditsTest, LinesRunFromTheFirstIdToTheFirstGap) {
    CCredistBoard testBoard(file);
    EXPECT_EQ(testBoard.GetBoardKind(), 5);
    EXPECT_EQ(testBoard.GetLines(),
              (std::vector<std::u16string>{u"line 0", u"line 1", u"line 2", u"line 3", u"line 4"}));
    app.texts.erase(1100);
    CCredistBoard none(file);
    EXPECT_TRUE(none.GetLines().empty());
    EXPECT_TRUE(none.VisibleLines().empty());
}

TEST_F(CreditsTest, LinesEnterAtTheBottomAndRepeatEndlessly) {
    CCredistBoard testBoard(file);
    // Nothing shows until the first line has scrolled up from y 780.
    EXPECT_TRUE(testBoard.VisibleLines().empty());
    Step(testBoard, 100); // 40 pixels
    auto rows = testBoard.VisibleLines();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].line, 0);
    EXPECT_EQ(rows[0].baseline, 740);
    EXPECT_EQ(rows[1].baseline, 760);

    // The sixth row shows line 0 again, 100 pixels below the first copy.
    testBoard.SetScroll(300.0f);
    rows = testBoard.VisibleLines();
    ASSERT_GE(rows.size(), 6u);
    EXPECT_EQ(rows[5].line, 0);
    EXPECT_EQ(rows[5].baseline - rows[0].baseline, 100);
    // Rows above -15 are left out.
    testBoard.SetScroll(800.0f);
    rows = testBoard.VisibleLines();
    ASSERT_FALSE(rows.empty());
    EXPECT_GE(rows.front().baseline, -15);
    EXPECT_LT(rows.back().baseline, 780);
}

TEST_F(CreditsTest, ScrollStaysBoundedWithoutChangingThePicture) {
    for (const bool withLines : {true, false}) {
        if (!withLines)
            app.texts.erase(1100);
        CCredistBoard testBoard(file);
        std::vector<std::vector<CCredistBoard::LinePlacement>> seen;
        float highest = 0.0f;
        for (int i = 0; i < 20000; ++i) {
            Step(testBoard, 1);
            highest = std::max(highest, testBoard.GetScroll());
        }
        // One round of five lines is 100 pixels past the settled 795.
        EXPECT_LT(highest, withLines ? 895.0f : 815.0f);
        if (!withLines)
            continue;
        // The picture at a scroll and one round later is the same.
        testBoard.SetScroll(850.0f);
        const auto before = testBoard.VisibleLines();
        testBoard.SetScroll(950.0f);
        const auto after = testBoard.VisibleLines();
        ASSERT_EQ(before.size(), after.size());
        for (size_t i = 0; i < before.size(); ++i) {
            EXPECT_EQ(before[i].line, after[i].line);
            EXPECT_EQ(before[i].baseline, after[i].baseline);
        }
    }
}

// The scroll is a float that grows by 0.4 an update: left to grow, it would stand still at
// 2^23 pixels (after about fifty hours on the board), where adding 0.4 no longer changes it,
// and the lines would stop. Stepping back by whole rounds keeps it small and the lines moving.
TEST_F(CreditsTest, LinesKeepMovingWhereAGrowingScrollWouldStandStill) {
    CCredistBoard testBoard(file);
    testBoard.SetScroll(8388608.0f);
    Step(testBoard, 1);
    const float scroll = testBoard.GetScroll();
    EXPECT_LT(scroll, 895.0f);
    const auto before = testBoard.VisibleLines();
    ASSERT_FALSE(before.empty());
    Step(testBoard, 5);
    EXPECT_GT(testBoard.GetScroll(), scroll);
    const auto after = testBoard.VisibleLines();
    ASSERT_FALSE(after.empty());
    // Five updates of 0.4 pixel move every row up by two.
    bool moved = false;
    for (const auto& row : after)
        for (const auto& old : before)
            if (old.line == row.line && old.baseline - row.baseline == 2)
                moved = true;
    EXPECT_TRUE(moved);
}

TEST_F(CreditsTest, TitleAndLinesMoveLeftOnTheNarrowScreen) {
    for (const bool wide : {true, false}) {
        app.wideScreen = wide;
        CCredistBoard testBoard(file);
        static_cast<CSwitchableBoard&>(testBoard).PlaceBoard(0, 0, wide ? 1280 : 1024, 768);
        testBoard.SetScroll(100.0f);
        screentest::RecordingGraphics graphics;
        testBoard.Draw(graphics);
        const auto texts = graphics.Of(screentest::DrawCall::kText);
        // Seven title letters, each 6 wide plus 6 of spacing: 78 pixels, centred on 860 or 725.
        ASSERT_GE(texts.size(), 8u);
        const int centre = wide ? 860 : 725;
        EXPECT_EQ(texts[0].text, u"C");
        EXPECT_EQ(texts[0].x, centre - (42 + 36) / 2);
        EXPECT_EQ(texts[0].y, 81);
        EXPECT_EQ(texts[1].x - texts[0].x, 12);
        EXPECT_EQ(texts[6].text, u"s");
        // The first line, centred on 295 or 225.
        EXPECT_EQ(texts[7].text, u"line 0");
        EXPECT_EQ(texts[7].x, (wide ? 295 : 225) - 18);
        EXPECT_EQ(texts[7].y, 680);
    }
}

TEST_F(CreditsTest, LinksOpenOnlyWithMoreGamesAndOnlyFromLinkFiles) {
    folder.write("studio_site.url", "[InternetShortcut]\nURL=https://example.org/studio\n");
    folder.write("odd.url", "URL=file:///etc/passwd\n");
    char previous[4096];
    ASSERT_NE(::getcwd(previous, sizeof previous), nullptr);
    ASSERT_EQ(::chdir(folder.path().c_str()), 0);

    {
        // Off: the scene is not picked, nothing lights up, clicks do nothing.
        CCredistBoard testBoard(file);
        EXPECT_FALSE(testBoard.GetObjects()[0]->collideByRect);
        EXPECT_EQ(testBoard.GetObjects()[0]->Hover().GetImage().image, nullptr);
        testBoard.OnMouseDown(400, 300, 1);
        EXPECT_TRUE(Platform::recordedUrlOpens().empty());
    }
    gShowMoreGames = true;
    {
        CCredistBoard testBoard(file);
        EXPECT_TRUE(testBoard.GetObjects()[0]->collideByRect);
        EXPECT_NE(testBoard.GetObjects()[0]->Hover().GetImage().image, nullptr);
        testBoard.OnMouseDown(400 - 128, 300, 1); // the 1280 scene moves left by 128 on 1024
        testBoard.OnMouseDown(800 - 128, 300, 1); // a link file that names no web address
        testBoard.OnMouseDown(5, 5, 1);           // nothing there
        EXPECT_EQ(Platform::recordedUrlOpens(), std::vector<std::string>{"https://example.org/studio"});
    }
    ASSERT_EQ(::chdir(previous), 0);
}

TEST_F(CreditsTest, BackButtonGoesToTheTownOnce) {
    for (const bool wide : {true, false}) {
        app.wideScreen = wide;
        app.sounds.clear();
        CCredistBoard testBoard(file);
        testBoard.OnAttachedToManager(nullptr);
        ASSERT_NE(testBoard.GetBackButton(), nullptr);
        EXPECT_EQ(testBoard.GetBackButton()->GetX(), wide ? 802 : 674);
        EXPECT_EQ(testBoard.GetBackButton()->GetY(), 714);
        testBoard.OnButtonRelease(1);
        EXPECT_EQ(testBoard.GetRequestedPath(), "data/town/town.xml");
        EXPECT_TRUE(gSkipTownLoading);
        testBoard.OnButtonRelease(1);
        ASSERT_EQ(app.sounds.size(), 1u);
        EXPECT_EQ(app.sounds[0].name, "sounds/button_click");
    }
}

} // namespace
