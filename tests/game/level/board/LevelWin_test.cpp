// Winning a level made here: the completion sequence starts once, the win is shown once
// whatever asks for it (the sequence, the end of an in-game dialog, two goals done by one
// change), the result reaches the profile file at once and is not stored again, the result
// dialog opens once through the opener, and the stars follow the hard-mode clock.
#include <gtest/gtest.h>

#include "game/level/board/LevelBoardFixture.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "game/foundation/dialogs/CDialogHost.h"
#include "game/foundation/dialogs/CDialogOpener.h"
#include "game/foundation/profiles/CUserManager.h"
#include "game/foundation/recording/CDigestHasher.h"
#include "game/foundation/texts/PathNames.h"
#include "game/foundation/tuning/GameSettings.h"
#include "game/screens/gamedialog/CGameDialog.h"
#include "game/world/board/CFadingObjects.h"
#include "game/world/objects/CDrawableObject.h"
#include "support/ShownDialogHost.h"

namespace levelwintest {
namespace {

using levelboardtest::LevelBoardTest;

constexpr const char* kDone = "data/game_dialogs/done.xml";
constexpr const char* kCompletedSound = "sounds/level_completed/level_completed_0000";
constexpr const char* kFireworksSound = "sounds/win_fireworks/win_fireworks_0000";

constexpr int kCreateUserDialog = 3;
constexpr int kLevelResultDialog = 0;

// The result dialogs asked of the application.
class RecordingOpener : public CDialogOpener {
public:
    struct Opened {
        int levelId;
        int stars;
        float delay;
    };
    void ShowLevelWinDialog(int levelId, int stars, float showDelay) override {
        opened.push_back(Opened{levelId, stars, showDelay});
    }
    void ShowCreateUserDialog(int) override {
        ++createUserAsked;
        if (host != nullptr)
            host->ids.insert(kCreateUserDialog);
    }
    CDialogHost* GetDialogHost() const override { return host; }
    std::vector<Opened> opened;
    int createUserAsked = 0;
    ShownDialogHost* host = nullptr;
};

std::u16string Widen(const std::string& text) {
    return std::u16string(text.begin(), text.end());
}

class LevelWinTest : public LevelBoardTest {
protected:
    void SetUp() override {
        LevelBoardTest::SetUp();
        previousOpener = CDialogOpener::Install(&opener);
        profilesFile = folder.file("user/profiles.xml");
        std::filesystem::create_directories(folder.file("user"));
        manager.SetProfilesFile(Widen(profilesFile));
        ASSERT_TRUE(manager.CreateProfile(u"player", false));
        player = manager.GetActiveProfile();
        ASSERT_NE(player, nullptr);
        // The medal tutorial would stop the clock with its dialog.
        player->SetFlag("tutorial_lose_star_shown", "yes", false);
        app.activeProfile = player;
        app.texts[20] = std::u16string(20, u'a');
        folder.write(kDone, "<d><p text='20' skip_by_click='0'/></d>");
        // A star twice the medal's width: a flying star starts at half its size.
        AddImage("images/hud/medal", 20, 20, levelboardtest::Palette().at('Y'));
        AddImage("images/statistic/star", 40, 40, levelboardtest::Palette().at('Y'));
    }
    void TearDown() override {
        board.reset();
        CDialogOpener::Install(previousOpener);
        LevelBoardTest::TearDown();
    }
    // Loaded and one update of the shown level on; then started.
    bool LoadLevel(const std::string& attributes, const std::string& goals, int id = 3) {
        if (!Load(WriteLevel(id, "background='data/levels/level_3_back.xml' " + attributes,
                             "<goals>" + goals + "</goals>")))
            return false;
        Step(1);
        board->GetLevelState().SetStarted(true);
        return true;
    }
    int CountSounds(const std::string& name) const {
        return static_cast<int>(std::count_if(app.sounds.begin(), app.sounds.end(),
                                              [&](const auto& call) { return call.name == name; }));
    }
    // The result as the profiles file holds it now (-1: none).
    int StoredResult(int levelId) const {
        CUserManager loaded;
        loaded.SetProfilesFile(Widen(profilesFile));
        loaded.LoadProfiles(std::string());
        const CUserProfile* stored = loaded.GetActiveProfile();
        int stars = -1;
        if (stored == nullptr || !stored->HasLevelResult(levelId, &stars))
            return -1;
        return stars;
    }

    // After the win the file is taken away, so that any later store would write it again.
    void ExpectNoSecondStore(const std::function<void()>& more) {
        std::filesystem::remove(profilesFile);
        more();
        EXPECT_FALSE(std::filesystem::exists(profilesFile));
    }

    RecordingOpener opener;
    CDialogOpener* previousOpener = nullptr;
    CUserManager manager;
    CUserProfile* player = nullptr;
    std::string profilesFile;
};

TEST_F(LevelWinTest, TheLastGoalMetRunsTheSequenceAndShowsTheWinOnce) {
    struct Case {
        const char* name;
        const char* goals;
        int gold;
        int food;
    };
    const Case cases[] = {
        {"one goal", "<g type='collect_n_resources' need_name='gold' need_count='60'/>", 10, 0},
        {"two goals met by one change",
         "<g type='collect_n_resources' need_name='gold' need_count='60'/>"
         "<g type='collect_n_resources' need_name='food' need_count='10'/>",
         10, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        opener.opened.clear();
        app.sounds.clear();
        app.emittersAsked.clear();
        ASSERT_TRUE(LoadLevel("gold='50' music='music/level.ogg'", c.goals));
        EXPECT_EQ(StoredResult(3), -1);
        // A lying item vanishes with the completion.
        board->GetLevelStock().SpawnResource(100.0f, 100.0f, "gold", "tree_00", 1, 0, 0.0f);
        ASSERT_EQ(board->GetLevelStock().GetItemCount(), 1u);

        board->GetLevelStock().AddResources(ResourceAmount({c.gold, c.food, 0, 0}), 100.0f, 100.0f);
        ASSERT_TRUE(board->GetContext().Progress().AreAllGoalsDone());
        EXPECT_FALSE(board->GetContext().Win().IsWinShown());
        Step(1);
        EXPECT_EQ(CountSounds(kCompletedSound), 1);
        EXPECT_EQ(app.currentMusic, "music/no_music.ogg");
        EXPECT_TRUE(board->Music().GetTracks().empty());
        EXPECT_TRUE(board->GetContext().Win().IsWinShown());
        ASSERT_EQ(opener.opened.size(), 1u);
        EXPECT_EQ(opener.opened[0].levelId, 3);
        EXPECT_EQ(opener.opened[0].stars, 3);
        EXPECT_FLOAT_EQ(opener.opened[0].delay, 4.0f);
        // Every medal turns into a star that flies in from the left edge after the dialog's
        // delay, bronze first (the update that showed the win has already counted once).
        const float pauses[] = {1.1f, 0.8f, 0.5f};
        for (int i = 0; i < 3; ++i) {
            const Ruba::CDrawableObject* medal = board->GetLevelHud().GetMedal(i);
            ASSERT_NE(medal, nullptr);
            EXPECT_TRUE(medal->Changes().HasPending()) << i;
            EXPECT_EQ(medal->pause.GetSeconds(), 4.0f + pauses[i] - 0.01f) << i;
            EXPECT_FLOAT_EQ(medal->GetPosition().x, -30.0f) << i;
            EXPECT_FLOAT_EQ(medal->GetScale().x, 0.5f) << i;
        }
        // Stored and written at once: a stop now keeps the result.
        EXPECT_EQ(player->GetStars(), 3);
        EXPECT_EQ(StoredResult(3), 3);
        Step(50);
        EXPECT_EQ(board->GetLevelStock().GetItemCount(), 0u);

        // Fireworks: the first volley 0.7 s after they start at 0.8 s, then groups of four.
        ExpectNoSecondStore([&] { Step(1200); });
        EXPECT_EQ(opener.opened.size(), 1u);
        EXPECT_EQ(CountSounds(kCompletedSound), 1);
        // They burn until the timer reaches 10 s: three groups of four, 0.25 s apart, 2 s
        // between the groups, and the first volley of a fourth.
        const int volleys = CountSounds(kFireworksSound);
        EXPECT_EQ(volleys, 13);
        EXPECT_GE(static_cast<int>(app.emittersAsked.size()), volleys);
        // The flown stars show the star picture itself, not a picture of that name in the
        // medals' own folder.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(board->GetLevelHud().GetMedal(i)->GetImagePath(),
                      NormalizePath("images/statistic/star"))
                << i;
        // The fireworks end with the completion timer's tenth second.
        Step(500);
        EXPECT_EQ(CountSounds(kFireworksSound), volleys);
        EXPECT_EQ(player->GetStars(), 3);
    }
}

TEST_F(LevelWinTest, AWinWaitingForADialogIsShownOnceWhenItEnds) {
    struct Case {
        const char* name;
        const char* goal;
        bool openBefore;
    };
    const Case cases[] = {
        {"the goal's own delayed dialog",
         "<g type='collect_n_resources' need_name='gold' need_count='60' "
         "start_dialog_xml='data/game_dialogs/done.xml'/>",
         false},
        {"a dialog open when the goal is met",
         "<g type='collect_n_resources' need_name='gold' need_count='60'/>", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        opener.opened.clear();
        ASSERT_TRUE(LoadLevel("gold='50'", c.goal));
        if (c.openBefore) {
            ASSERT_NE(board->GetContext().Dialogs().StartDialog(kDone, 0.0f), nullptr);
        }
        board->GetLevelStock().AddResources(ResourceAmount({10, 0, 0, 0}), 100.0f, 100.0f);
        ASSERT_TRUE(board->GetContext().Progress().AreAllGoalsDone());
        Step(300);
        ASSERT_TRUE(board->GetContext().Dialogs().GetOpenDialog() != nullptr);
        EXPECT_EQ(board->GetContext().Dialogs().GetOpenDialog()->GetFile(), kDone);
        EXPECT_FALSE(board->GetContext().Win().IsWinShown());
        EXPECT_TRUE(opener.opened.empty());
        EXPECT_EQ(StoredResult(3), -1);

        board->GetContext().Dialogs().GetOpenDialog()->Finish(false);
        for (int i = 0; i < 500 && board->GetContext().Dialogs().GetOpenDialog() != nullptr; ++i)
            Step(1);
        ASSERT_FALSE(board->GetContext().Dialogs().GetOpenDialog() != nullptr);
        Step(1);
        EXPECT_TRUE(board->GetContext().Win().IsWinShown());
        ASSERT_EQ(opener.opened.size(), 1u);
        EXPECT_FLOAT_EQ(opener.opened[0].delay, 4.0f);
        EXPECT_EQ(StoredResult(3), 3);
        ExpectNoSecondStore([&] { Step(300); });
        EXPECT_EQ(opener.opened.size(), 1u);
        EXPECT_EQ(player->GetStars(), 3);
    }
}

TEST_F(LevelWinTest, TheLevelsPauseHoldsTheResultAndTheFireworksBack) {
    // The first volley comes 0.7 s after the fireworks start, 0.8 s into the completion timer.
    // Both are float sums of 0.01 compared strictly: the timer passes 0.8 in its 81st update
    // and the fireworks' own 0.7 in their 71st, so the first volley sounds in the 151st update
    // after the win; a long pause first counts the timer up from below zero.
    struct Case {
        int id;
        float pause;
        int firstVolley; // updates after the win
    };
    const Case cases[] = {{3, 4.0f, 151}, {26, 10.0f, 1150}, {39, 8.0f, 950}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        opener.opened.clear();
        app.sounds.clear();
        ASSERT_TRUE(
            LoadLevel("gold='50'", "<g type='collect_n_resources' need_name='gold' need_count='60'/>", c.id));
        board->GetLevelStock().AddResources(ResourceAmount({10, 0, 0, 0}), 100.0f, 100.0f);
        Step(1);
        ASSERT_EQ(opener.opened.size(), 1u);
        EXPECT_EQ(opener.opened[0].levelId, c.id);
        EXPECT_FLOAT_EQ(opener.opened[0].delay, c.pause);
        int volleyAt = 0;
        while (CountSounds(kFireworksSound) == 0 && volleyAt < c.firstVolley + 100) {
            Step(1);
            ++volleyAt;
        }
        EXPECT_EQ(volleyAt, c.firstVolley);
        EXPECT_EQ(CountSounds(kFireworksSound), 1);
    }
}

TEST_F(LevelWinTest, TheTutorialLevelClosesWithItsDialogFirst) {
    folder.write("data/game_dialogs/level_0_completed.xml", "<d><p text='20' skip_by_click='0'/></d>");
    ASSERT_TRUE(
        LoadLevel("gold='50'", "<g type='collect_n_resources' need_name='gold' need_count='60'/>", 0));
    board->GetLevelStock().AddResources(ResourceAmount({10, 0, 0, 0}), 100.0f, 100.0f);
    Step(1);
    ASSERT_TRUE(board->GetContext().Dialogs().GetOpenDialog() != nullptr);
    EXPECT_EQ(board->GetContext().Dialogs().GetOpenDialog()->GetFile(),
              "data/game_dialogs/level_0_completed.xml");
    EXPECT_FALSE(board->GetContext().Win().IsWinShown());
    board->GetContext().Dialogs().GetOpenDialog()->Finish(false);
    for (int i = 0; i < 500 && board->GetContext().Dialogs().GetOpenDialog() != nullptr; ++i)
        Step(1);
    Step(100);
    // A named profile wins 2 s after the closing dialog, once.
    EXPECT_TRUE(board->GetContext().Win().IsWinShown());
    EXPECT_EQ(opener.createUserAsked, 0);
    ASSERT_EQ(opener.opened.size(), 1u);
    EXPECT_EQ(opener.opened[0].levelId, 0);
    EXPECT_FLOAT_EQ(opener.opened[0].delay, 2.0f);
    EXPECT_EQ(StoredResult(0), 3);
}

// The tutorial level won while another dialog is open: its closing dialog follows that one's
// end, and the result follows the closing dialog's end, never any other dialog's end, so it
// never covers the closing words. A dialog that takes the closing dialog's place only delays
// it.
TEST_F(LevelWinTest, TheTutorialLevelsResultFollowsItsClosingDialogAfterAnotherDialog) {
    constexpr const char* kClosing = "data/game_dialogs/level_0_completed.xml";
    folder.write(kClosing, "<d><p text='20' skip_by_click='0'/></d>");
    ASSERT_TRUE(
        LoadLevel("gold='50'", "<g type='collect_n_resources' need_name='gold' need_count='60'/>", 0));
    auto open = [&] { return board->GetContext().Dialogs().GetOpenDialog(); };
    auto closeOpen = [&](const char* file) {
        ASSERT_NE(open(), nullptr);
        ASSERT_EQ(open()->GetFile(), file);
        open()->Finish(false);
        ASSERT_TRUE(StepUntil([&] { return open() == nullptr || open()->GetFile() != file; }, 500));
    };
    ASSERT_NE(board->GetContext().Dialogs().StartDialog(kDone, 0.0f), nullptr);
    board->GetLevelStock().AddResources(ResourceAmount({10, 0, 0, 0}), 100.0f, 100.0f);
    Step(100);
    ASSERT_TRUE(board->GetContext().Progress().AreAllGoalsDone());
    closeOpen(kDone);
    ASSERT_TRUE(StepUntil([&] { return open() != nullptr; }, 5));
    EXPECT_EQ(open()->GetFile(), kClosing);
    // Its words run their time with no result over them.
    Step(300);
    EXPECT_FALSE(board->GetContext().Win().IsWinShown());
    EXPECT_TRUE(opener.opened.empty());
    // Replaced before its end, it comes again after the dialog that replaced it.
    ASSERT_NE(board->GetContext().Dialogs().StartDialog(kDone, 0.0f), nullptr);
    closeOpen(kDone);
    ASSERT_TRUE(StepUntil([&] { return open() != nullptr; }, 5));
    EXPECT_FALSE(board->GetContext().Win().IsWinShown());
    closeOpen(kClosing);
    ASSERT_TRUE(StepUntil([&] { return board->GetContext().Win().IsWinShown(); }, 5));
    EXPECT_EQ(open(), nullptr);
    ASSERT_EQ(opener.opened.size(), 1u);
    EXPECT_FLOAT_EQ(opener.opened[0].delay, 2.0f);
    Step(300);
    EXPECT_EQ(open(), nullptr);
    EXPECT_EQ(opener.opened.size(), 1u);
}

// The tutorial level won under the placeholder profile: the player is asked for a name first,
// and the win (with its result and its way out) follows once no game dialog is open, stored
// in the profile as it is named then. Without a dialog to show, the win comes at once.
TEST_F(LevelWinTest, ThePlaceholderProfileIsNamedBeforeTheTutorialLevelIsWon) {
    folder.write("data/game_dialogs/level_0_completed.xml", "<d><p text='20' skip_by_click='0'/></d>");
    for (bool dialogShown : {true, false}) {
        SCOPED_TRACE(dialogShown ? "naming dialog shown" : "no dialog could be shown");
        ShownDialogHost dialogs;
        opener.host = dialogShown ? &dialogs : nullptr;
        opener.opened.clear();
        opener.createUserAsked = 0;
        ASSERT_TRUE(
            LoadLevel("gold='50'", "<g type='collect_n_resources' need_name='gold' need_count='60'/>", 0));
        // Set once loaded: the loading screen itself waits for a placeholder to be named.
        player->SetFlag("tech_user", "yes", false);
        board->GetLevelStock().AddResources(ResourceAmount({10, 0, 0, 0}), 100.0f, 100.0f);
        Step(1);
        ASSERT_TRUE(board->GetContext().Dialogs().GetOpenDialog() != nullptr);
        board->GetContext().Dialogs().GetOpenDialog()->Finish(false);
        for (int i = 0; i < 500 && board->GetContext().Dialogs().GetOpenDialog() != nullptr; ++i)
            Step(1);
        ASSERT_FALSE(board->GetContext().Dialogs().GetOpenDialog() != nullptr);
        EXPECT_EQ(opener.createUserAsked, 1);
        if (dialogShown) {
            Step(300);
            EXPECT_FALSE(board->GetContext().Win().IsWinShown());
            EXPECT_TRUE(opener.opened.empty());
            EXPECT_EQ(StoredResult(0), -1);
            ASSERT_TRUE(manager.NameProfile(u"Ann", false));
            dialogs.ids.clear();
        }
        Step(1);
        EXPECT_TRUE(board->GetContext().Win().IsWinShown());
        ASSERT_EQ(opener.opened.size(), 1u);
        EXPECT_EQ(opener.opened[0].levelId, 0);
        EXPECT_FLOAT_EQ(opener.opened[0].delay, 2.0f);
        EXPECT_EQ(StoredResult(0), 3);
        ExpectNoSecondStore([&] { Step(300); });
        EXPECT_EQ(opener.opened.size(), 1u);
        EXPECT_EQ(opener.createUserAsked, 1);
        board.reset();
        opener.host = nullptr;
    }
}

TEST_F(LevelWinTest, HardModeStarsFollowTheFinishingTime) {
    player->SetFlag("hard_mode", "yes", false);
    struct Multipliers {
        float silver = gSilverTimeMult;
        float bronze = gBronzeTimeMult;
        ~Multipliers() {
            gSilverTimeMult = silver;
            gBronzeTimeMult = bronze;
        }
    } kept;
    gSilverTimeMult = 1.5f;
    gBronzeTimeMult = 2.0f;
    // Gold time 1 s, silver 1.5 s, bronze 2 s; the clock runs 0.01 s an update.
    struct Case {
        int updates;
        int stars;
    };
    const Case cases[] = {{50, 3}, {120, 2}, {170, 1}, {250, 0}};
    int total = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.updates);
        opener.opened.clear();
        ASSERT_TRUE(
            LoadLevel("gold_time='1'", "<g type='collect_n_resources' need_name='gold' need_count='1000'/>"));
        Step(c.updates);
        board->GetLevelStock().AddResources(ResourceAmount({1000, 0, 0, 0}), 100.0f, 100.0f);
        Step(1);
        ASSERT_EQ(opener.opened.size(), 1u);
        EXPECT_EQ(opener.opened[0].stars, c.stars);
        EXPECT_EQ(board->GetLevelClock().ComputeStars(), c.stars);
        // Only the medals still hanging turn into stars, and they start where they hang.
        for (int i = 0; i < 3; ++i) {
            if (board->GetLevelClock().IsMedalDropped(i))
                continue;
            const Ruba::CDrawableObject* medal = board->GetLevelHud().GetMedal(i);
            EXPECT_TRUE(medal->Changes().HasPending()) << i;
            EXPECT_GT(medal->GetPosition().x, 0.0f) << i;
        }

        // A first result adds all its stars; a worse one later keeps the best and adds none.
        total = std::max(total, c.stars);
        EXPECT_EQ(StoredResult(3), total);
        EXPECT_EQ(player->GetStars(), total);
    }
}

// In hard mode the medals still hanging at the win stay in sight, where they hang, while their
// stars wait to fly; they are drawn by the result dialog over itself.
TEST_F(LevelWinTest, TheMedalsLeftStayDrawnWhileTheirStarsWait) {
    player->SetFlag("hard_mode", "yes", false);
    ShownDialogHost dialogs;
    opener.host = &dialogs;
    // Gold time 1 s, silver 1.3 s, bronze 1.6 s.
    ASSERT_TRUE(
        LoadLevel("gold_time='1'", "<g type='collect_n_resources' need_name='gold' need_count='1000'/>"));
    Step(120);
    ASSERT_TRUE(board->GetLevelClock().IsMedalDropped(0));
    ASSERT_FALSE(board->GetLevelClock().IsMedalDropped(1));
    board->GetLevelStock().AddResources(ResourceAmount({1000, 0, 0, 0}), 100.0f, 100.0f);
    Step(1);
    ASSERT_TRUE(board->GetContext().Win().IsWinShown());
    dialogs.ids.insert(kLevelResultDialog);
    // Two seconds into the dialog's delay of four: no star has moved yet.
    Step(200);
    const uint32_t yellow = levelboardtest::Palette().at('Y');
    // The medals hang at x 54, the silver one at y 465, the bronze one at 501.
    auto yellowAround = [&](int y) {
        int n = 0;
        for (int row = y - 10; row < y + 10; ++row)
            for (int x = 44; x < 64; ++x)
                n += pixel(x, row) == yellow ? 1 : 0;
        return n;
    };
    drawFrame([&](Ruba::Graphics& graphics) {
        graphics.TranslateF(0.0f, -400.0f);
        board->Draw(graphics);
        // As the result dialog does over itself.
        static_cast<CBoardUnderDialog&>(*board).GetFadingObjects().DrawFadingObjects(graphics);
    });
    EXPECT_GT(yellowAround(65), 0) << "silver";
    EXPECT_GT(yellowAround(101), 0) << "bronze";
    for (int i = 1; i < 3; ++i)
        EXPECT_FLOAT_EQ(board->GetLevelHud().GetMedal(i)->GetPosition().x, 54.0f) << i;
    // The board itself leaves them to the dialog.
    drawFrame([&](Ruba::Graphics& graphics) {
        graphics.TranslateF(0.0f, -400.0f);
        board->Draw(graphics);
    });
    EXPECT_EQ(yellowAround(65) + yellowAround(101), 0);
    opener.host = nullptr;
}

// A recording made with frames drawn is replayed without them: after the win (result dialog,
// fireworks, medals fading in and flying as stars) the board must pass through the same states
// whether frames are drawn between the updates or not. The medals take their alpha from the
// medal fade and the dialog's fade in the updates.
TEST_F(LevelWinTest, TheWonLevelGoesThroughTheSameStatesWithAndWithoutFrames) {
    ShownDialogHost dialogs;
    opener.host = &dialogs;
    constexpr int kUpdates = 1300; // past the star flights and the fireworks
    std::vector<uint32_t> withoutFrames;
    for (bool drawing : {false, true}) {
        SCOPED_TRACE(drawing ? "frames drawn" : "no frames");
        dialogs.ids.clear();
        ASSERT_TRUE(
            LoadLevel("gold='50'", "<g type='collect_n_resources' need_name='gold' need_count='60'/>"));
        board->GetLevelStock().AddResources(ResourceAmount({10, 0, 0, 0}), 100.0f, 100.0f);
        Step(1);
        ASSERT_TRUE(board->GetContext().Win().IsWinShown());
        dialogs.ids.insert(kLevelResultDialog);
        std::vector<uint32_t> digests;
        for (int update = 0; update < kUpdates; ++update) {
            Step(1);
            CDigestHasher hasher;
            board->AddToDigest(hasher);
            digests.push_back(hasher.Value());
            if (update == 24) {
                // Half-way through the medals' fade-in, their alpha already follows it.
                const float medalAlpha = board->GetLevelClock().GetMedalAlpha();
                EXPECT_GT(medalAlpha, 0.0f);
                EXPECT_LT(medalAlpha, 1.0f);
                for (int i = 0; i < 3; ++i)
                    EXPECT_NEAR(board->GetLevelHud().GetMedal(i)->GetAlpha(), medalAlpha * 255.0f, 1e-3f)
                        << i;
            }
            if (drawing)
                drawFrame([&](Ruba::Graphics& graphics) {
                    board->Draw(graphics);
                    board->DrawOverlay(graphics);
                    // The result dialog draws the medals over itself.
                    static_cast<CBoardUnderDialog&>(*board).GetFadingObjects().DrawFadingObjects(graphics);
                });
        }
        if (!drawing) {
            withoutFrames = digests;
            continue;
        }
        // The index of the first update after the win whose state differs (none: the count).
        const auto differs = std::mismatch(digests.begin(), digests.end(), withoutFrames.begin());
        EXPECT_EQ(differs.first - digests.begin(), kUpdates);
    }
    // The dialog's fade as it closes reaches the medals at the next update.
    static_cast<CBoardUnderDialog&>(*board).GetFadingObjects().SetFadingObjectsFade(0.5f);
    Step(1);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(board->GetLevelHud().GetMedal(i)->GetAlpha(), 127.5f, 1e-3f) << i;
    opener.host = nullptr;
}

} // namespace
} // namespace levelwintest
