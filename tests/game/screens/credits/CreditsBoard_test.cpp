// The credits board: credit lines from the text table, the scroll and where lines and title
// are drawn, the links of the scene, and the way back to the town.
#include <gtest/gtest.h>

#include "game/world/objects/SceneFixture.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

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

// The rows drawn are those of the scroll's float sum, 40 x 0.01 added once an update, all the
// while it moves: after a minute and after ten minutes (where the sum is 14 pixels past 0.4 x
// 60000) every row stands where the truncated 20 j + 780 - sum puts it.
TEST_F(CreditsTest, RowsStandWhereTheScrollsFloatSumPutsThem) {
    CCredistBoard testBoard(file);
    static_cast<CSwitchableBoard&>(testBoard).PlaceBoard(0, 0, 1024, 768);
    float sum = 0.0f;
    int done = 0;
    for (const int updates : {6000, 60000}) {
        SCOPED_TRACE(updates);
        Step(testBoard, updates - done);
        for (; done < updates; ++done)
            sum += CCredistBoard::kScrollSpeed * gUpdateStep;
        EXPECT_EQ(testBoard.GetScroll(), sum);
        std::vector<std::pair<std::u16string, int>> expected;
        for (int j = 0;; ++j) {
            const int y = static_cast<int>(static_cast<float>(20 * j + 780) - sum);
            if (y < -15)
                continue;
            if (y >= 780)
                break;
            expected.emplace_back(u"line " + std::u16string(1, static_cast<char16_t>(u'0' + j % 5)), y);
        }
        screentest::RecordingGraphics graphics;
        testBoard.Draw(graphics);
        const auto texts = graphics.Of(screentest::DrawCall::kText);
        ASSERT_EQ(texts.size(), 7u + expected.size()); // the title's seven letters, then the rows
        for (size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(texts[7 + i].text, expected[i].first) << i;
            EXPECT_EQ(texts[7 + i].y, expected[i].second) << i;
        }
    }
    EXPECT_NEAR(testBoard.GetScroll(), 24014.02f, 0.01f);
}

// From 2^20 pixels a step of 0.4 adds 0.375 to the float, and the scroll takes that as it is.
// At 2^23 pixels adding a step would no longer change it and the lines would stand still: there
// the scroll steps back by whole rounds of the five lines (100 pixels), which draws the same
// rows, and the lines move on.
TEST_F(CreditsTest, LinesKeepMovingWhereAGrowingScrollWouldStandStill) {
    CCredistBoard testBoard(file);
    testBoard.SetScroll(1048576.0f);
    Step(testBoard, 1);
    EXPECT_EQ(testBoard.GetScroll(), 1048576.375f);

    testBoard.SetScroll(8388607.5f);
    Step(testBoard, 1);
    EXPECT_EQ(testBoard.GetScroll(), 8388608.0f);
    const auto atTheTop = testBoard.VisibleLines();
    ASSERT_FALSE(atTheTop.empty());
    // 8388608 - 795 leaves 13 over whole rounds of 100.
    testBoard.SetScroll(808.0f);
    const auto backAgain = testBoard.VisibleLines();
    ASSERT_EQ(atTheTop.size(), backAgain.size());
    for (size_t i = 0; i < atTheTop.size(); ++i) {
        EXPECT_EQ(atTheTop[i].line, backAgain[i].line);
        EXPECT_EQ(atTheTop[i].baseline, backAgain[i].baseline);
    }
    testBoard.SetScroll(8388608.0f);
    Step(testBoard, 1);
    EXPECT_EQ(testBoard.GetScroll(), 808.0f + CCredistBoard::kScrollSpeed * gUpdateStep);
    Step(testBoard, 4);
    // Five updates from the top: the scroll is a crumb above 810, so the rows that end at y 0 or
    // lower on the screen move up by three pixels, those above it by two (the truncation goes
    // towards 0).
    const auto after = testBoard.VisibleLines();
    ASSERT_EQ(after.size(), atTheTop.size());
    for (size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i].line, atTheTop[i].line);
        EXPECT_EQ(atTheTop[i].baseline - after[i].baseline, atTheTop[i].baseline > 2 ? 3 : 2) << i;
    }

    // Further on a step does not move it either; without lines the round is one line's spacing.
    testBoard.SetScroll(8388650.0f);
    Step(testBoard, 1);
    EXPECT_EQ(testBoard.GetScroll(), 850.0f + CCredistBoard::kScrollSpeed * gUpdateStep);
    app.texts.erase(1100);
    CCredistBoard none(file);
    none.SetScroll(8388650.0f);
    Step(none, 1);
    EXPECT_EQ(none.GetScroll(), 810.0f + CCredistBoard::kScrollSpeed * gUpdateStep);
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
