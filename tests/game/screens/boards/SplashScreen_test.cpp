// The splash board: its pictures, their fades and show times, clicks, and the way on to the
// opening cut scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/foundation/boards/CScreenFader.h"
#include "game/foundation/globals/GameGlobals.h"
#include "game/foundation/recording/CDigestHasher.h"
#include "game/screens/splash/CSplashScreen.h"
#include "game/world/objects/SceneFixture.h"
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
        CSplashScreen board(BoardFile());
        EXPECT_EQ(board.GetSplashCount(), c.count);
        EXPECT_FALSE(gSplashImagesPending);
        EXPECT_EQ(board.GetBoardKind(), 7);
    }
}

// Each splash: 1 s fade-in, 3 s shown, 1 s fade-out; the last one is not faded out by the
// board: the cut scene is asked for after it has been shown, and comes after the switch's fade.
TEST_F(SplashScreenTest, EachSplashFadesInShowsAndFadesOutThenTheCutSceneFollows) {
    AddSplashes({1, 2, 3});
    CSplashScreen board(BoardFile());
    StepUntilFaderIdle(board);
    std::vector<int> index;
    std::vector<float> darkness;
    while (!board.IsNextRequested() && index.size() < 3000) {
        Step(board);
        index.push_back(board.GetCurrentSplash());
        darkness.push_back(board.GetDarkness());
    }
    ASSERT_TRUE(board.IsNextRequested());
    EXPECT_NEAR(static_cast<int>(index.size()), 1400, 3);
    EXPECT_NEAR(std::count(index.begin(), index.end(), 0), 500, 3);
    EXPECT_NEAR(std::count(index.begin(), index.end(), 1), 500, 3);
    const size_t second = static_cast<size_t>(std::find(index.begin(), index.end(), 1) - index.begin());
    EXPECT_FLOAT_EQ(darkness[250], 0.0f);            // the first one shown
    EXPECT_NEAR(darkness[second - 50], 0.5f, 0.02f); // fading out
    EXPECT_NEAR(darkness[second - 1], 1.0f, 0.02f);  // black between two splashes
    EXPECT_NEAR(darkness[second + 50], 0.5f, 0.02f); // the next one fading in
    EXPECT_FLOAT_EQ(darkness[second + 200], 0.0f);   // and shown
    EXPECT_EQ(board.GetRequestedPath(), CSplashScreen::kCutSceneFile);
    StepUntilFaderIdle(board);
    ASSERT_FALSE(app.switches.empty());
    EXPECT_EQ(app.switches.front(), CSplashScreen::kCutSceneFile);
}

TEST_F(SplashScreenTest, TimingWaitsForTheBoardSwitchFadeAndAnActiveWindow) {
    AddSplashes({1, 2});
    CSplashScreen board(BoardFile());
    Step(board, 10); // the switch's own fade-in still runs
    EXPECT_EQ(board.GetPhaseUpdates(), 0);
    StepUntilFaderIdle(board);
    const int phase = board.GetPhaseUpdates();
    app.active = false;
    Step(board, 50);
    EXPECT_EQ(board.GetPhaseUpdates(), phase);
    app.active = true;
    Step(board, 50);
    EXPECT_EQ(board.GetPhaseUpdates(), phase + 50);
}

TEST_F(SplashScreenTest, ClicksCutTheSplashShortAndKeysDoNothing) {
    AddSplashes({1, 2});
    CSplashScreen board(BoardFile());
    StepUntilFaderIdle(board);
    board.OnKeyDown(7);
    Step(board, 30); // fading in
    EXPECT_EQ(board.GetShowUpdates(), 0);
    EXPECT_EQ(board.GetCurrentSplash(), 0);

    // A click during the fade-in: the fade-out starts at once from the darkness reached.
    board.OnMouseDown(10, 10, 1);
    Step(board); // ends the splash: the phase restarts
    EXPECT_EQ(board.GetPhaseUpdates(), 0);
    EXPECT_EQ(board.GetShowUpdates(), CSplashScreen::kShowUpdates);
    Step(board, 60);
    EXPECT_NEAR(board.GetDarkness(), 0.6f, 1e-3);
    EXPECT_EQ(board.GetCurrentSplash(), 0);

    // A click during the fade-out restarts its one-second phase.
    board.OnMouseDown(10, 10, -1);
    Step(board);
    EXPECT_EQ(board.GetPhaseUpdates(), 0);
    Step(board, 99);
    EXPECT_EQ(board.GetCurrentSplash(), 0);
    Step(board);
    EXPECT_EQ(board.GetCurrentSplash(), 1);

    // A click on the last splash asks for the cut scene.
    Step(board, 20);
    EXPECT_FALSE(board.IsNextRequested());
    board.OnMouseDown(10, 10, 1);
    Step(board);
    EXPECT_TRUE(board.IsNextRequested());
}

TEST_F(SplashScreenTest, WithoutPicturesTheCutSceneFollowsAfterOneFadeAndOneShowTime) {
    CSplashScreen board(BoardFile());
    StepUntilFaderIdle(board);
    int updates = 0;
    while (!board.IsNextRequested() && updates < 3000) {
        Step(board);
        ++updates;
    }
    EXPECT_NEAR(updates, 400, 3);
    EXPECT_TRUE(board.IsNextRequested());
    EXPECT_EQ(board.GetRequestedPath(), CSplashScreen::kCutSceneFile);
}

TEST_F(SplashScreenTest, DigestFollowsTheTimers) {
    AddSplashes({1});
    CSplashScreen board(BoardFile());
    StepUntilFaderIdle(board);
    CDigestHasher before;
    board.AddToDigest(before);
    Step(board);
    CDigestHasher after;
    board.AddToDigest(after);
    EXPECT_NE(before.Value(), after.Value());
}

} // namespace
