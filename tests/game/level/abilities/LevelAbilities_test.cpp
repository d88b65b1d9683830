// The abilities of a level: which ones a level offers and where their buttons stand, charging
// in the update where the float sum of the steps reaches the charge time, what each one does
// while it runs and how it ends, one use emptying every charge, presses in each state, the
// first-use tutorials once per profile, the frost of froze_time, the tooltips' fades, settings
// that are not numbers, and the replay digest.
#include <gtest/gtest.h>

#include "support/FakeAbilityLevel.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "game/foundation/recording/CDigestHasher.h"
#include "game/foundation/tuning/CAbilitySettings.h"
#include "game/level/abilities/CLevelAbilities.h"

namespace abilitiestest {
namespace {

CAbilitySettings Setting(const std::string& name, int availableLevel, float chargeTime = 60.0f,
                         float workTime = 10.0f, float maxFactor = 2.0f) {
    CAbilitySettings setting;
    setting.name = name;
    setting.availableLevel = availableLevel;
    setting.chargeTime = chargeTime;
    setting.workTime = workTime;
    setting.maxMultValue = maxFactor;
    return setting;
}

// The settings list as the tuning reads it: each entry knows its place.
std::vector<CAbilitySettings> Indexed(std::vector<CAbilitySettings> list) {
    for (size_t i = 0; i < list.size(); ++i)
        list[i].index = static_cast<int>(i);
    return list;
}

const std::string kEndSound = "sound sounds/abilities/ab_end_work";

class LevelAbilitiesTest : public ::testing::Test {
protected:
    void Make(std::vector<CAbilitySettings> settings, int levelId = 10, bool hardMode = true) {
        abilities.Create(Indexed(std::move(settings)), levelId, hardMode);
    }
    void Run(int updates) {
        for (int i = 0; i < updates; ++i)
            abilities.Update();
    }
    const GameAbility& At(size_t index) const { return abilities.GetAbilities().at(index); }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const GameAbility& ability : abilities.GetAbilities())
            names.push_back(ability.name);
        return names;
    }

    testsupport::FakeAbilityLevel world;
    CLevelAbilities abilities{world, world, world, world, world};
};

TEST_F(LevelAbilitiesTest, TheLevelIdHardModeAndNameDecideWhichAbilitiesAreOffered) {
    const std::vector<CAbilitySettings> settings = {
        Setting("fast_run", 3), Setting("fast_work", 5),      Setting("froze_time", 0),
        Setting("teleport", 0), Setting("drop_resources", 0), Setting("fast_res", 4),
        Setting("FAST_RUN", 0),
    };
    struct Case {
        int levelId;
        bool hardMode;
        std::vector<std::string> offered;
    };
    const Case cases[] = {
        {0, false, {"drop_resources"}},
        {0, true, {"froze_time", "drop_resources"}},
        {3, false, {"fast_run", "drop_resources"}},
        {4, false, {"fast_run", "drop_resources", "fast_res"}},
        {5, true, {"fast_run", "fast_work", "froze_time", "drop_resources", "fast_res"}},
        {99, false, {"fast_run", "fast_work", "drop_resources", "fast_res"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.levelId);
        Make(settings, c.levelId, c.hardMode);
        EXPECT_EQ(Names(), c.offered);
        // The buttons count on from 200 in the order made; all start charging.
        for (size_t i = 0; i < abilities.GetAbilities().size(); ++i) {
            EXPECT_EQ(At(i).buttonId, 200 + static_cast<int>(i));
            EXPECT_FALSE(At(i).charged);
            EXPECT_FALSE(At(i).active);
            EXPECT_EQ(abilities.FindByButton(At(i).buttonId), &At(i));
        }
    }
    EXPECT_EQ(abilities.FindByButton(199), nullptr);
    EXPECT_EQ(abilities.FindByButton(205), nullptr);
}

TEST_F(LevelAbilitiesTest, ButtonsStandInSettingsOrderCentredOnTheScreen) {
    // Three abilities in a 1024-pixel window.
    EXPECT_EQ(CLevelAbilities::GetButtonX(1024, 3, 0), 416);
    EXPECT_EQ(CLevelAbilities::GetButtonX(1024, 3, 1), 480);
    EXPECT_EQ(CLevelAbilities::GetButtonX(1024, 3, 2), 544);
    EXPECT_EQ(CLevelAbilities::GetButtonX(1280, 1, 0), 608);
    std::vector<CAbilitySettings> settings =
        Indexed({Setting("fast_run", 0), Setting("fast_work", 0), Setting("fast_res", 0)});
    settings[0].index = 7;
    settings[1].index = 2;
    settings[2].index = 5;
    abilities.Create(settings, 1, false);
    EXPECT_EQ(abilities.PlaceButtons(), (std::vector<size_t>{1, 2, 0}));
    for (const GameAbility& ability : abilities.GetAbilities())
        EXPECT_EQ(ability.order, GameAbility::kPlacedOrder);
}

TEST_F(LevelAbilitiesTest, AnAbilityIsChargedOnTheUpdateItsChargeTimeIsReached) {
    struct Case {
        float chargeTime;
        int updates; // until charged
    };
    // The charge is a float sum of 0.01 s steps, which lands a crumb off the round times: it
    // reaches 1 s in the 101st update but 10 s already in the 1000th (computed in float).
    const Case cases[] = {
        {1.0f, 101},
        {0.3f, 31},
        {0.015f, 2},
        {10.0f, 1000},
        {60.0f, 6001},
        {0.0f, 1},
        {-5.0f, 1},
        // Not a number: the default.
        {std::numeric_limits<float>::quiet_NaN(), 6001},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chargeTime);
        Make({Setting("fast_res", 0, c.chargeTime)});
        Run(c.updates - 1);
        EXPECT_FALSE(At(0).charged);
        EXPECT_EQ(At(0).chargeTimer > 0.0f, c.updates > 1);
        Run(1);
        EXPECT_TRUE(At(0).charged);
        // Charged, the charge is held at 0.
        Run(10);
        EXPECT_TRUE(At(0).charged);
        EXPECT_EQ(At(0).chargeTimer, 0.0f);
    }
}

TEST_F(LevelAbilitiesTest, EachAbilityHasItsEffectAndEndsOnTime) {
    struct Case {
        const char* name;
        float workTime;
        std::vector<std::string> startCalls;
        bool runs;      // active after the press
        bool freezes;   // the clock stands while it runs
        int warnUpdate; // the update (after the press) that plays the end sound; 0: none
        int endUpdate;  // the update that ends it; 0: ended at the press
    };
    // The run time falls by 0.01 s steps in float: 3 s is 2 s or less after 101 updates and 0 or
    // less after 301, 10 s after 800 and 1000 (computed in float).
    const Case cases[] = {
        {"fast_run", 10.0f, {"sound sounds/abilities/fast_run_ab_start"}, true, false, 800, 1000},
        {"fast_work", 5.0f, {"sound sounds/abilities/fast_work_ab_start"}, true, false, 300, 500},
        {"froze_time", 3.0f, {"sound sounds/abilities/froze_time_ab_start"}, true, true, 101, 301},
        {"fast_res", 2.5f, {}, true, false, 51, 251},
        // Two seconds or less: the end is warned in the first update.
        {"fast_run", 2.0f, {"sound sounds/abilities/fast_run_ab_start"}, true, false, 1, 201},
        {"fast_work", 0.5f, {"sound sounds/abilities/fast_work_ab_start"}, true, false, 1, 51},
        {"drop_resources", 10.0f, {"sound sounds/button_click", "plane"}, false, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.workTime));
        world.flags = {"was_fast_run_dialog", "was_fast_work_dialog", "was_froze_time_dialog",
                       "was_drop_resources_dialog"};
        Make({Setting(c.name, 0, 0.5f, c.workTime)});
        Run(51);
        ASSERT_TRUE(At(0).charged);
        world.calls.clear();
        EXPECT_TRUE(abilities.Activate(200));
        EXPECT_EQ(world.calls, c.startCalls);
        EXPECT_EQ(At(0).active, c.runs);
        EXPECT_FALSE(At(0).charged);
        EXPECT_EQ(abilities.IsFrozen(), c.freezes);
        world.calls.clear();
        int warnedAt = 0;
        int endedAt = 0;
        for (int update = 1; update <= 1200; ++update) {
            abilities.Update();
            if (warnedAt == 0 && !world.calls.empty())
                warnedAt = update;
            if (endedAt == 0 && c.runs && !At(0).active)
                endedAt = update;
            if (At(0).active) {
                EXPECT_EQ(abilities.IsFrozen(), c.freezes) << update;
            }
        }
        EXPECT_EQ(warnedAt, c.warnUpdate);
        EXPECT_EQ(endedAt, c.endUpdate);
        EXPECT_EQ(world.calls,
                  c.warnUpdate != 0 ? std::vector<std::string>{kEndSound} : std::vector<std::string>{});
        EXPECT_FALSE(abilities.IsFrozen());
        // After its end (or at once) it charges again: 0.5 s after its end it is charged.
        EXPECT_TRUE(At(0).charged);
    }
}

TEST_F(LevelAbilitiesTest, SpeedFactorsRiseInOneSecondHoldAndFallBackAfterTheEnd) {
    struct Case {
        const char* name;
        float maxFactor;
        bool run; // the run factor moves, else the work factor
    };
    // A maximum between hundredths is reached as it is, in the update that would pass it.
    const Case cases[] = {{"fast_run", 2.0f, true},
                          {"fast_work", 2.0f, false},
                          {"fast_work", 1.5f, false},
                          {"fast_work", 1.555f, false},
                          {"fast_run", 3.0f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.maxFactor));
        world.flags = {"was_fast_run_dialog", "was_fast_work_dialog"};
        Make({Setting(c.name, 0, 0.01f, 5.0f, c.maxFactor)});
        Run(1);
        ASSERT_TRUE(abilities.Activate(200));
        auto moving = [&] { return c.run ? abilities.GetRunSpeedFactor() : abilities.GetWorkSpeedFactor(); };
        auto other = [&] { return c.run ? abilities.GetWorkSpeedFactor() : abilities.GetRunSpeedFactor(); };
        const int rise = static_cast<int>(std::ceil((c.maxFactor - 1.0f) * 100.0f - 1e-3f));
        Run(50);
        EXPECT_NEAR(moving(), 1.5f, 1e-5f);
        // Hundredths added up as floats end within a hair of it; the next step stops on it.
        Run(rise - 50);
        EXPECT_NEAR(moving(), c.maxFactor, 1e-5f);
        Run(500 - rise - 1);
        EXPECT_FLOAT_EQ(moving(), c.maxFactor);
        EXPECT_TRUE(At(0).active);
        Run(1); // the end: the factor starts back
        EXPECT_FALSE(At(0).active);
        EXPECT_NEAR(moving(), c.maxFactor - 0.01f, 1e-5f);
        Run(rise - 1);
        EXPECT_NEAR(moving(), 1.0f, 1e-5f);
        Run(10);
        EXPECT_FLOAT_EQ(moving(), 1.0f);
        EXPECT_FLOAT_EQ(other(), 1.0f);
    }
}

TEST_F(LevelAbilitiesTest, OneUseEmptiesTheChargeOfEveryAbility) {
    world.flags = {"was_fast_run_dialog", "was_fast_work_dialog", "was_drop_resources_dialog"};
    struct Case {
        int workCharge; // updates fast_work has charged when fast_run (10 s) is used
        int recharge;   // updates it then takes to charge
    };
    // fast_run's 10 s of charge come off fast_work's float sum, which after 1000 updates stands
    // a crumb above 10 s: that crumb stays and spares an update when one more came before the use
    // (computed in float).
    const Case cases[] = {{2000, 3001}, {1000, 4001}, {1001, 4000}, {3999, 1002}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.workCharge);
        // fast_run charges in 10 s, fast_work in 40 s, drop_resources in 10 s.
        Make({Setting("fast_run", 0, 10.0f), Setting("fast_work", 0, 40.0f),
              Setting("drop_resources", 0, 10.0f)});
        Run(1000);
        ASSERT_TRUE(At(0).charged);
        ASSERT_TRUE(At(2).charged);
        Run(c.workCharge - 1000);
        ASSERT_FALSE(At(1).charged);
        EXPECT_TRUE(abilities.Activate(200));
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_FALSE(At(i).charged) << i;
            if (i != 1) {
                EXPECT_EQ(At(i).chargeTimer, 0.0f) << i;
            }
        }
        Run(c.recharge - 1);
        EXPECT_FALSE(At(1).charged);
        Run(1);
        EXPECT_TRUE(At(1).charged);
    }
}

TEST_F(LevelAbilitiesTest, AFreeAbilityStartsWithoutEmptyingTheOthers) {
    world.flags = {"was_fast_run_dialog", "was_fast_work_dialog"};
    Make({Setting("fast_run", 0, 0.0f), Setting("fast_work", 0, 40.0f)});
    Run(1000);
    ASSERT_TRUE(At(0).charged);
    EXPECT_FALSE(abilities.Activate(200));
    EXPECT_TRUE(At(0).active);
    // fast_work keeps its 1000 updates of charge and is charged in the 4001st, as without the use.
    Run(3000);
    EXPECT_FALSE(At(1).charged);
    Run(1);
    EXPECT_TRUE(At(1).charged);
}

TEST_F(LevelAbilitiesTest, PressesChangeSomethingOnlyOnACharged) {
    world.flags = {"was_fast_run_dialog", "was_fast_work_dialog"};
    Make({Setting("fast_run", 0, 1.0f, 3.0f), Setting("fast_work", 0, 2.0f)});
    struct Step {
        const char* state;
        int updatesBefore;
        int press;
        bool started;
        bool runActive;
        float runLeft;    // fast_run's run time left after the press, in seconds
        float workCharge; // fast_work's charge, in seconds
    };
    // fast_run is charged in the 101st update (a float sum of 0.01 s steps); fast_work's charge
    // then stands at 1.01 s, and its use takes 1 s of it.
    const Step steps[] = {
        {"charging", 50, 200, false, false, 0.0f, 0.5f},
        {"unknown button", 0, 202, false, false, 0.0f, 0.5f},
        {"charged", 51, 200, true, true, 3.0f, 0.01f},
        {"running", 100, 200, false, true, 2.0f, 1.01f},
        {"the other still charging", 0, 201, false, true, 2.0f, 1.01f},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.state);
        Run(step.updatesBefore);
        world.calls.clear();
        EXPECT_EQ(abilities.Activate(step.press), step.started);
        EXPECT_EQ(At(0).active, step.runActive);
        // Sums of 0.01 s steps, a crumb off the round values.
        EXPECT_NEAR(At(0).runTimer, step.runLeft, 1e-4f);
        EXPECT_NEAR(At(1).chargeTimer, step.workCharge, 1e-4f);
        if (!step.started) {
            EXPECT_TRUE(world.calls.empty());
        }
    }
}

TEST_F(LevelAbilitiesTest, EachTutorialOpensTheFirstTimeItsAbilityIsChargedPerProfile) {
    struct Case {
        const char* name;
        std::vector<std::string> calls; // at the first charge
    };
    const Case cases[] = {
        {"fast_run", {"flag was_fast_run_dialog", "tutorial data/game_dialogs/tutorial_fast_run.xml 200"}},
        {"fast_work", {"flag was_fast_work_dialog", "tutorial data/game_dialogs/tutorial_fast_work.xml 200"}},
        {"froze_time",
         {"flag was_froze_time_dialog", "tutorial data/game_dialogs/tutorial_froze_time.xml 200"}},
        {"drop_resources",
         {"flag was_drop_resources_dialog", "tutorial data/game_dialogs/tutorial_drop_resources.xml 200"}},
        {"fast_res", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.flags.clear();
        world.calls.clear();
        Make({Setting(c.name, 0, 0.1f, 0.1f)});
        Run(11);
        ASSERT_TRUE(At(0).charged);
        EXPECT_EQ(world.calls, c.calls);
        // Used and charged again, and on the next level with the same profile: no tutorial.
        abilities.Activate(200);
        Run(30);
        ASSERT_TRUE(At(0).charged);
        Make({Setting(c.name, 0, 0.1f, 0.1f)});
        world.calls.clear();
        Run(11);
        ASSERT_TRUE(At(0).charged);
        for (const std::string& call : world.calls)
            EXPECT_EQ(call.find("tutorial"), std::string::npos) << call;
    }
    // Without a profile nothing can be remembered: no tutorial.
    world.flags.clear();
    world.calls.clear();
    world.hasProfile = false;
    Make({Setting("fast_run", 0, 0.1f)});
    Run(11);
    EXPECT_TRUE(At(0).charged);
    EXPECT_TRUE(world.calls.empty());
}

TEST_F(LevelAbilitiesTest, FrozeTimeStopsTheClockAtOnceAndItsFrostShowsTheTimeLeft) {
    world.flags = {"was_froze_time_dialog"};
    Make({Setting("froze_time", 0, 0.01f, 4.0f)});
    Run(1);
    EXPECT_FLOAT_EQ(abilities.GetFrostAlpha(), 0.0f);
    ASSERT_TRUE(abilities.Activate(200));
    EXPECT_TRUE(abilities.IsFrozen());
    struct Row {
        int updates; // since the last row
        float alpha;
        float ratio;
        bool frozen;
    };
    // The alpha moves by 2 x 0.01 a step and the run time falls by 0.01 s, both in float: the
    // alpha is a hair below 1 after 50 updates and reaches it in the 51st; 4 s run out in the
    // 401st (computed in float).
    const Row rows[] = {
        {1, 0.02f, 0.9975f, true},
        {24, 0.5f, 0.9375f, true},
        {25, 0.9999996f, 0.875f, true},
        {1, 1.0f, 0.8725f, true},
        {99, 1.0f, 0.625f, true},
        {250, 1.0f, 0.0f, true},
        // The last update ends it; the frost starts to fade on the next.
        {1, 1.0f, 0.0f, false},
        {1, 0.98f, 0.0f, false},
        {49, 0.0f, 0.0f, false},
        {1, 0.0f, 0.0f, false},
    };
    for (const Row& row : rows) {
        Run(row.updates);
        EXPECT_NEAR(abilities.GetFrostAlpha(), row.alpha, 1e-6f);
        EXPECT_NEAR(abilities.GetFrostRatio(), row.ratio, 1e-6f);
        EXPECT_EQ(abilities.IsFrozen(), row.frozen);
    }
    EXPECT_EQ(abilities.GetFrostAlpha(), 0.0f);
}

TEST_F(LevelAbilitiesTest, TooltipsFadeInOnlyAfterHalfASecondOfHover) {
    Make({Setting("fast_run", 0), Setting("fast_work", 0)});
    world.hoverTimes[200] = 0.51f;
    world.hoverTimes[201] = 0.5f;
    abilities.UpdateTooltips();
    EXPECT_FLOAT_EQ(At(0).tooltipAlpha, 0.02f);
    EXPECT_FLOAT_EQ(At(1).tooltipAlpha, 0.0f);
    for (int i = 0; i < 60; ++i)
        abilities.UpdateTooltips();
    EXPECT_FLOAT_EQ(At(0).tooltipAlpha, 1.0f);
    world.hoverTimes.clear();
    for (int i = 0; i < 25; ++i)
        abilities.UpdateTooltips();
    EXPECT_NEAR(At(0).tooltipAlpha, 0.5f, 1e-4f);
    for (int i = 0; i < 30; ++i)
        abilities.UpdateTooltips();
    EXPECT_FLOAT_EQ(At(0).tooltipAlpha, 0.0f);
    // fast_run, fast_work, froze_time and drop_resources have texts; fast_res none.
    Make({Setting("fast_run", 0), Setting("fast_work", 0), Setting("froze_time", 0),
          Setting("drop_resources", 0), Setting("fast_res", 0)});
    std::vector<int> texts;
    for (const GameAbility& ability : abilities.GetAbilities())
        texts.push_back(ability.tooltipText);
    EXPECT_EQ(texts, (std::vector<int>{230, 231, 232, 233, -1}));
}

TEST_F(LevelAbilitiesTest, SettingsThatAreNoNumbersOrOutOfReachAreMadeSafe) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float chargeTime, workTime, maxFactor;
        float keptCharge, keptWork, keptFactor;
    };
    const Case cases[] = {
        {nan, nan, nan, 60.0f, 10.0f, 2.0f},    {inf, inf, inf, 100000.0f, 100000.0f, 2.0f},
        {5.0f, -1.0f, 0.0f, 5.0f, -1.0f, 2.0f}, {5.0f, 1.0f, -3.0f, 5.0f, 1.0f, 2.0f},
        {5.0f, 1.0f, 11.0f, 5.0f, 1.0f, 2.0f},  {5.0f, 1.0f, 1.25f, 5.0f, 1.0f, 1.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maxFactor);
        Make({Setting("fast_run", 0, c.chargeTime, c.workTime, c.maxFactor)});
        EXPECT_FLOAT_EQ(At(0).chargeTime, c.keptCharge);
        EXPECT_FLOAT_EQ(At(0).workTime, c.keptWork);
        EXPECT_FLOAT_EQ(At(0).maxFactor, c.keptFactor);
    }
    // A run time of nothing ends in the first update.
    world.flags = {"was_fast_run_dialog"};
    Make({Setting("fast_run", 0, 0.01f, -1.0f)});
    Run(1);
    ASSERT_TRUE(abilities.Activate(200));
    Run(1);
    EXPECT_FALSE(At(0).active);
}

TEST_F(LevelAbilitiesTest, TheDigestFollowsTheAbilitiesAndIsUntouchedWithoutThem) {
    auto digest = [&] {
        CDigestHasher hasher;
        abilities.AddToDigest(hasher);
        return hasher.Value();
    };
    const uint32_t empty = CDigestHasher().Value();
    Make({Setting("fast_run", 99)}, 1, false);
    ASSERT_TRUE(abilities.GetAbilities().empty());
    Run(10);
    EXPECT_EQ(digest(), empty);
    Make({Setting("fast_run", 0, 0.05f)});
    const uint32_t made = digest();
    EXPECT_NE(made, empty);
    Run(1);
    const uint32_t charging = digest();
    EXPECT_NE(charging, made);
    Run(5); // five steps of 0.01 s fall short of 0.05 s in float: charged in the sixth
    ASSERT_TRUE(At(0).charged);
    const uint32_t charged = digest();
    EXPECT_NE(charged, charging);
    abilities.Activate(200);
    EXPECT_NE(digest(), charged);
}

} // namespace
} // namespace abilitiestest
