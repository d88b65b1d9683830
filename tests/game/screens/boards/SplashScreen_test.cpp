// The splash board: its pictures, their fades and show times, clicks, and the way on to the
// opening cut scene.
#include <gtest/gtest.h>

#include "game/world/objects/SceneFixture.h"

#include <algorithm>
#include <string>
#include <vector>

#include "game/foundation/boards/CScreenFader.h"
#include "game/foundation/globals/GameGlobals.h"
#include "game/foundation/recording/CDigestHasher.h"
#include "game/screens/splash/CSplashScreen.h"
#include "support/TempFolder.h"

namespace {

using Ruba::CSplashScreen;

class SplashScreenTest : public ::testing::Test, public scenetest::SceneWorld {
protected:
    void TearDown() override { CScreenFader::DestroyInstance(); }

    void AddSplashes(std::initializer_list<int> numbers) {
        for (int n : numbers)
            AddImage("splashes/splash_" + std::to_string(n), 1280, 768, 0xFF102030u);
    }
    std::string BoardFile() { return folder.write("splashes.xml", "<board level_type=\"splash_screen\"/>"); }
    // One game update as the application runs it: the fader first, then the board.
    static void Step(CSplashScreen& board, int updates = 1) {
        for (int i = 0; i < updates; ++i) {
            CScreenFader::GetInstance()->Update();
            board.Update();
        }
    }
    static void StepUntilFaderIdle(CSplashScreen& board) {
        for (int i = 0; i < 1000 && !CScreenFader::GetInstance()->IsIdle(); ++i)
            Step(board);
    }

    testsupport::TempFolder folder;
};

TEST_F(SplashScreenTest, PicturesAreNumberedFromOneUntilTheFirstGapAndAtMostTen) {
    struct Case {
        std::initializer_list<int> numbers;
        size_t count;
    } cases[] = {{{1, 2, 3}, 3}, {{1, 2, 4}, 2}, {{2, 3}, 0}, {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 10}};
    for (const auto& c : cases) {
        app.entries.clear();
        AddSplashes(c.numbers);
        gSplashImagesPending = true;
        CSplashScreen testBoard(BoardFile());
        EXPECT_EQ(testBoard.GetSplashCount(), c.count);
        EXPECT_FALSE(gSplashImagesPending);
        EXPECT_EQ(testBoard.GetBoardKind(), 7);
    }
}

// Each splash: 1 s fade-in, 3 s shown, 1 s fade-out; the last one is not faded out by the
// board: the cut scene is asked for after it has been shown, and comes after the switch's fade.
// The phase and the show timer are float sums of the update step held to their ends, which
// reach 1 and 3 in their 101st and 301st updates: a splash is current for 502 updates, the
// update that makes the next one current being the last of the fade-out.
TEST_F(SplashScreenTest, EachSplashFadesInShowsAndFadesOutThenTheCutSceneFollows) {
    AddSplashes({1, 2, 3});
    CSplashScreen testBoard(BoardFile());
    // The update in which the fader goes idle is the first of the splash timing.
    StepUntilFaderIdle(testBoard);
    std::vector<int> index{testBoard.GetCurrentSplash()};
    std::vector<float> darkness{testBoard.GetDarkness()};
    while (!testBoard.IsNextRequested() && index.size() < 3000) {
        Step(testBoard);
        index.push_back(testBoard.GetCurrentSplash());
        darkness.push_back(testBoard.GetDarkness());
    }
    ASSERT_TRUE(testBoard.IsNextRequested());
    EXPECT_EQ(index.size(), 1408u);
    EXPECT_EQ(std::count(index.begin(), index.end(), 0), 502);
    EXPECT_EQ(std::count(index.begin(), index.end(), 1), 503);
    const size_t second = static_cast<size_t>(std::find(index.begin(), index.end(), 1) - index.begin());
    EXPECT_EQ(darkness[250], 0.0f);                   // the first one shown
    EXPECT_NEAR(darkness[second - 50], 0.51f, 1e-4f); // fading out, by 0.01 an update
    EXPECT_LT(darkness[second - 1], 1.0f);            // a crumb short of black
    EXPECT_EQ(darkness[second], 1.0f);                // black between two splashes
    EXPECT_NEAR(darkness[second + 50], 0.5f, 1e-4f);  // the next one fading in
    EXPECT_EQ(darkness[second + 200], 0.0f);          // and shown
    EXPECT_EQ(testBoard.GetRequestedPath(), CSplashScreen::kCutSceneFile);
    StepUntilFaderIdle(testBoard);
    ASSERT_FALSE(app.switches.empty());
    EXPECT_EQ(app.switches.front(), CSplashScreen::kCutSceneFile);
}

TEST_F(SplashScreenTest, TimingWaitsForTheBoardSwitchFadeAndAnActiveWindow) {
    AddSplashes({1, 2});
    CSplashScreen testBoard(BoardFile());
    Step(testBoard, 10); // the switch's own fade-in still runs
    EXPECT_EQ(testBoard.GetPhase(), 0.0f);
    StepUntilFaderIdle(testBoard);
    const float phase = testBoard.GetPhase();
    app.active = false;
    Step(testBoard, 50);
    EXPECT_EQ(testBoard.GetPhase(), phase);
    app.active = true;
    Step(testBoard, 50);
    EXPECT_NEAR(testBoard.GetPhase(), phase + 0.5f, 1e-4f);
}

TEST_F(SplashScreenTest, ClicksCutTheSplashShortAndKeysDoNothing) {
    AddSplashes({1, 2});
    CSplashScreen testBoard(BoardFile());
    StepUntilFaderIdle(testBoard);
    testBoard.OnKeyDown(7);
    Step(testBoard, 30); // fading in
    EXPECT_EQ(testBoard.GetShowTimer(), 0.0f);
    EXPECT_EQ(testBoard.GetCurrentSplash(), 0);

    // A click during the fade-in: the fade-out starts at once from the darkness reached.
    testBoard.OnMouseDown(10, 10, 1);
    Step(testBoard); // ends the splash: the phase restarts
    EXPECT_EQ(testBoard.GetPhase(), 0.0f);
    EXPECT_EQ(testBoard.GetShowTimer(), CSplashScreen::kShowTime);
    Step(testBoard, 60);
    EXPECT_NEAR(testBoard.GetDarkness(), 0.6f, 1e-3);
    EXPECT_EQ(testBoard.GetCurrentSplash(), 0);

    // A click during the fade-out restarts its one-second phase, whose float sum reaches 1 in
    // its 101st update.
    testBoard.OnMouseDown(10, 10, -1);
    Step(testBoard);
    EXPECT_EQ(testBoard.GetPhase(), 0.0f);
    Step(testBoard, 100);
    EXPECT_EQ(testBoard.GetCurrentSplash(), 0);
    Step(testBoard);
    EXPECT_EQ(testBoard.GetCurrentSplash(), 1);

    // A click on the last splash asks for the cut scene.
    Step(testBoard, 20);
    EXPECT_FALSE(testBoard.IsNextRequested());
    testBoard.OnMouseDown(10, 10, 1);
    Step(testBoard);
    EXPECT_TRUE(testBoard.IsNextRequested());
}

TEST_F(SplashScreenTest, WithoutPicturesTheCutSceneFollowsAfterOneFadeAndOneShowTime) {
    CSplashScreen testBoard(BoardFile());
    // The update in which the fader goes idle is the first of the splash timing.
    StepUntilFaderIdle(testBoard);
    int updates = 1;
    while (!testBoard.IsNextRequested() && updates < 3000) {
        Step(testBoard);
        ++updates;
    }
    // The phase's 101 updates, then the show timer's 301.
    EXPECT_EQ(updates, 402);
    EXPECT_TRUE(testBoard.IsNextRequested());
    EXPECT_EQ(testBoard.GetRequestedPath(), CSplashScreen::kCutSceneFile);
}

TEST_F(SplashScreenTest, DigestFollowsTheTimers) {
    AddSplashes({1});
    CSplashScreen testBoard(BoardFile());
    StepUntilFaderIdle(testBoard);
    CDigestHasher before;
    testBoard.AddToDigest(before);
    Step(testBoard);
    CDigestHasher after;
    testBoard.AddToDigest(after);
    EXPECT_NE(before.Value(), after.Value());
}

} // namespace
