/*
 * Checks how XML text becomes the game's global tuning values: defaults, conversions, and the
 * handling of odd or incomplete input. A test writes its XML through the fixture's Load, which
 * passes the file to LoadGameSettings, and then reads the global variables and containers
 * directly. Because those globals outlive a test, the fixture resets them on the way in and on the
 * way out. Draw names and tips appear in the XML as text numbers and are resolved through the
 * fixture's fake game services, so the texts must be in place before Load runs. Cursor names are
 * checked at the end without the fixture.
 */
#include <gtest/gtest.h>

#include "support/FakeGameServices.h"

#include "game/foundation/tuning/GameSettings.h"

#include "support/TempFolder.h"
#include "support/TraceCapture.h"

namespace {

// GoogleTest builds a new fixture object for each test, so the folder and the texts start afresh,
// but the settings are process-wide and would carry over without the two resets.
class GameSettingsTest : public ::testing::Test {
protected:
    GameSettingsTest() {
        ResetGameSettings();
        // Number 100 is the text a building gets when it names no build_action_string; 201 to 203
        // are referred to by the XML in the tests. 999 is not registered, and the tips test relies
        // on that.
        app.texts[100] = u"Build";
        app.texts[201] = u"Church";
        app.texts[202] = u"Worker";
        app.texts[203] = u"Tip";
    }
    // Puts the defaults back so that tests outside this fixture, run later in the same process, do
    // not see the values loaded here.
    ~GameSettingsTest() override { ResetGameSettings(); }

    // The relative path is fixed, so a second Load in one test replaces the first file before
    // reading it.
    void Load(const std::string& xml) { LoadGameSettings(folder.write("data/game_settings.xml", xml)); }

    testsupport::TempFolder folder;
    // Members are built before the constructor body runs, which is why the body can already fill
    // app.texts.
    testsupport::FakeGameServices app;
};

// Three kinds of unusable content are tried: an empty file, a tag cut off before its end, and an
// end tag that closes the wrong element. The loader must survive them, fall back to the defaults
// and say so in the trace. The value checks run once, after the last load.
TEST_F(GameSettingsTest, WithoutAFileEveryValueKeepsItsDefault) {
    for (const char* content : {"", "<settings", "<a><b></a>"}) {
        // Made anew for each content, so a message traced for one cannot satisfy the check for the
        // next.
        testsupport::TraceCapture trace;
        Load(content);
        EXPECT_TRUE(trace.contains("built-in defaults")) << content;
    }
    // Nothing in this test writes nothing.xml, so this is the case of a missing file.
    LoadGameSettings(folder.file("nothing.xml"));
    EXPECT_FALSE(gShowMoreGames);
    EXPECT_FALSE(gSelectBuildingByMouseOver);
    EXPECT_TRUE(gShowSplashes);
    EXPECT_EQ(gTownButtonsTextDrawShift, CVector2(0, 0));
    EXPECT_FALSE(gCanEnableF5);
    EXPECT_FALSE(gCanEnableCheats);
    // These numbers repeat the built-in defaults, so a default changed in the game code has to be
    // changed here as well.
    EXPECT_FLOAT_EQ(gPlaneFlyPeriod, 50);
    EXPECT_EQ(gPlaneStartFlyLevel, 7);
    EXPECT_FLOAT_EQ(gSilverTimeMult, 1.3f);
    EXPECT_FLOAT_EQ(gBronzeTimeMult, 1.6f);
    EXPECT_FLOAT_EQ(gWolfRadiusForWorker, 100);
    EXPECT_FLOAT_EQ(gRobberRadiusForEndWalk, 70);
    EXPECT_FLOAT_EQ(gRobberCoolDownTime, 50);
    EXPECT_TRUE(gLoadAllImages);
    EXPECT_FLOAT_EQ(gTailStartAlpha, 1);
    EXPECT_FLOAT_EQ(gTailDecAlphaSpeed, 1);
    EXPECT_FLOAT_EQ(gTailAddImageDelta, 0.05f);
    EXPECT_TRUE(gTownObjectsToEnable.empty());
    EXPECT_TRUE(gTownBuildingsSettings.empty());
    EXPECT_TRUE(gLoadScreenTips.empty());
    EXPECT_TRUE(gAnimFrameSounds.empty());
    EXPECT_TRUE(gTownPersonsCount.empty());
    EXPECT_TRUE(gAbilities.empty());
    EXPECT_TRUE(gBuildingUpgradeLevels.empty());
    EXPECT_TRUE(gInteractionActions.empty());
    EXPECT_TRUE(gSequenceLoopFrames.empty());
    EXPECT_TRUE(gPersonSettings.empty());
    EXPECT_TRUE(gResourceProducersSettings.empty());
    EXPECT_TRUE(gBuildingsSettings.empty());
}

// Each attribute with a variable gets a value other than its default, so one that is not read
// shows up as a failed check. The attribute named unknown has no variable and must be passed over
// without disturbing the rest.
TEST_F(GameSettingsTest, RootValues) {
    Load("<game show_more_games='1' select_building_by_mouse_over='2' show_splashes='0'"
         " town_buttons_text_draw_shift='10  -4' can_enable_f5='1' can_enable_cheats='1'"
         " plane_fly_period='12.5' plane_start_fly_level='3' silver_time_mult='1.1'"
         " bronze_time_mult='1.9' wolf_radius_for_worker='80' robber_radius_for_end_walk='60'"
         " robber_cool_down_time='30' load_all_images='0' unknown='9'/>");
    EXPECT_TRUE(gShowMoreGames);
    // The file says 2 here, so a flag is on for a number other than 1 too.
    EXPECT_TRUE(gSelectBuildingByMouseOver);
    EXPECT_FALSE(gShowSplashes);
    // Two blanks stand between 10 and -4 in the file. They must count as one gap, as a pair with a
    // third, empty word would be refused.
    EXPECT_EQ(gTownButtonsTextDrawShift, CVector2(10, -4));
    EXPECT_TRUE(gCanEnableF5);
    EXPECT_TRUE(gCanEnableCheats);
    EXPECT_FLOAT_EQ(gPlaneFlyPeriod, 12.5f);
    EXPECT_EQ(gPlaneStartFlyLevel, 3);
    EXPECT_FLOAT_EQ(gSilverTimeMult, 1.1f);
    EXPECT_FLOAT_EQ(gBronzeTimeMult, 1.9f);
    EXPECT_FLOAT_EQ(gWolfRadiusForWorker, 80);
    EXPECT_FLOAT_EQ(gRobberRadiusForEndWalk, 60);
    EXPECT_FLOAT_EQ(gRobberCoolDownTime, 30);
    EXPECT_FALSE(gLoadAllImages);
}

// A pair is taken only when it has exactly two words: 10 alone and 1 2 3 both leave the shift at
// (0, 0). The words themselves are not checked, so x 2 is accepted with x read as 0 and gives (0,
// 2). The start alpha is brought into 0 to 1: 2.5 becomes 1, -1 becomes 0, and 0.25 passes
// unchanged.
TEST_F(GameSettingsTest, PairsNeedTwoWordsAndTheTailAlphaIsClamped) {
    struct Case {
        const char* shift;
        CVector2 expected;
        const char* alpha;
        float alphaAfter;
    };
    const Case cases[] = {
        {"10", {0, 0}, "2.5", 1.0f},
        {"10 -4", {10, -4}, "-1", 0.0f},
        {"1 2 3", {0, 0}, "0.25", 0.25f},
        {"x 2", {0, 2}, "nan", 0.0f},
    };
    for (const Case& c : cases) {
        // Starts the row from the defaults, so the (0, 0) expected for a refused pair cannot be
        // confused with the row before, which for 1 2 3 had set (10, -4).
        ResetGameSettings();
        Load(std::string("<g town_buttons_text_draw_shift='") + c.shift +
             "'><persons_tail tail_start_alpha='" + c.alpha +
             "' tail_dec_alpha_speed='3' tail_add_image_delta='0.5'/></g>");
        EXPECT_EQ(gTownButtonsTextDrawShift, c.expected) << c.shift;
        // NaN compares false with any number, so testing only for below 0 and above 1 would let it
        // through. The nan row demands 0, and a NaN left in the variable would fail this
        // comparison.
        EXPECT_FLOAT_EQ(gTailStartAlpha, c.alphaAfter) << c.alpha;
        // The clamp belongs to the alpha alone: a speed of 3 is kept as written.
        EXPECT_FLOAT_EQ(gTailDecAlphaSpeed, 3);
        EXPECT_FLOAT_EQ(gTailAddImageDelta, 0.5f);
    }
}

// The element name is the key of a town object or building, and what an element leaves out takes a
// default. The persons count is read from attribute values instead: a='0 2' becomes the pair (0,
// 2), while c with one word and d with three are dropped.
TEST_F(GameSettingsTest, TownSections) {
    Load("<g>"
         "<town_objects_to_enable><fountain building_count_to_enable='3'/><bench/><fountain "
         "building_count_to_enable='4'/></town_objects_to_enable>"
         "<town_buildings><church draw_name='201' cost='7' upgrade_cost='2' upgrade_cost_2='3'"
         " available_after_level_id='4' can_be_upgraded_after_level_id='8'"
         " can_be_upgraded_to_level_2_after_level_id='12' obstacle='1' not_builded_cursor_type='shovel'"
         " build_time='2.5' build_interaction_name='build_x'/><mill/></town_buildings>"
         "<town_persons_count a='0 2' b='10 6' c='20' d='20 8 1' e='30 9'/>"
         "</g>");
    // The fountain is listed twice, with 3 and then 4. The later element wins, so the order in the
    // file matters.
    EXPECT_EQ(gTownObjectsToEnable["fountain"].buildingCountToEnable, 4);
    // An element without attributes is still recorded under its name, here with a count of 100.
    EXPECT_EQ(gTownObjectsToEnable["bench"].buildingCountToEnable, 100);
    EXPECT_EQ(gTownObjectsToEnable["bench"].name, "bench");
    const CTownBuildingSettings& church = gTownBuildingsSettings["church"];
    EXPECT_EQ(church.name, "church");
    EXPECT_EQ(church.drawName, u"Church");
    EXPECT_EQ(church.cost, 7);
    EXPECT_EQ(church.upgradeCost, 2);
    EXPECT_EQ(church.upgradeCost2, 3);
    EXPECT_EQ(church.availableAfterLevelId, 4);
    EXPECT_EQ(church.canBeUpgradedAfterLevelId, 8);
    EXPECT_EQ(church.canBeUpgradedToLevel2AfterLevelId, 12);
    EXPECT_TRUE(church.obstacle);
    // The cursor name is stored as a number: shovel is 8, its position in the list of the
    // CursorTypes test.
    EXPECT_EQ(church.notBuildedCursorType, 8);
    EXPECT_FLOAT_EQ(church.buildTime, 2.5f);
    EXPECT_EQ(church.buildInteractionName, "build_x");
    // The mill has no attributes, so it shows the defaults of a town building. Its cursor number 2
    // is that of hammer_2.
    const CTownBuildingSettings& mill = gTownBuildingsSettings["mill"];
    EXPECT_EQ(mill.buildInteractionName, "build_building_down");
    EXPECT_EQ(mill.canBeUpgradedAfterLevelId, 999);
    EXPECT_EQ(mill.notBuildedCursorType, 2);
    EXPECT_FLOAT_EQ(mill.buildTime, 5);
    EXPECT_EQ(gTownPersonsCount, (std::vector<std::pair<int, int>>{{0, 2}, {10, 6}, {30, 9}}));
}

TEST_F(GameSettingsTest, TipsSoundsAbilitiesAndLevels) {
    Load("<g>"
         "<load_screen_tips><t text='203' available_level_id='2' force_level_id='5' image='images/tips/a'/>"
         "<t force_level_id='5'/><t text='999'/></load_screen_tips>"
         "<anim_frame_sounds><s anim='chop' sound='sounds/chop' frame='3'/><s anim='chop' "
         "sound='sounds/chop2'/>"
         "<s/></anim_frame_sounds>"
         "<abilities><fast_run available_level='3' charge_time='30' work_time='5' max_mult_value='3'/>"
         "<fast_work/></abilities>"
         "<building_upgrade_levels sawmill='5' farm='x'/>"
         "<sequence_loop_frames><a file_name='Images/Fire/Fire_' loop_frame='4'/></sequence_loop_frames>"
         "</g>");
    // ASSERT ends the test when the count is wrong, as the indexing below would otherwise read
    // past the end of the list.
    ASSERT_EQ(gLoadScreenTips.size(), 3u);
    EXPECT_EQ(gLoadScreenTips[0].text, u"Tip");
    EXPECT_EQ(gLoadScreenTips[0].textId, 203);
    EXPECT_EQ(gLoadScreenTips[0].availableLevelId, 2);
    EXPECT_EQ(gLoadScreenTips[0].forceLevelId, -1) << "forced only without an available level";
    EXPECT_EQ(gLoadScreenTips[0].image, "images/tips/a");
    // The same 5 that was turned into -1 on the first tip stands here, because this tip names no
    // available level.
    EXPECT_EQ(gLoadScreenTips[1].forceLevelId, 5);
    EXPECT_EQ(gLoadScreenTips[1].textId, -1);
    // No text is registered under 999, so the tip's text is empty, but the tip itself stays in the
    // list.
    EXPECT_EQ(gLoadScreenTips[2].text, u"");
    EXPECT_EQ(gLoadScreenTips[2].availableLevelId, -1);

    // Sounds with the same anim are gathered in one list in file order, so the second chop does
    // not replace the first.
    ASSERT_EQ(gAnimFrameSounds["chop"].size(), 2u);
    EXPECT_EQ(gAnimFrameSounds["chop"][0].sound, "sounds/chop");
    EXPECT_EQ(gAnimFrameSounds["chop"][0].frame, 3);
    EXPECT_EQ(gAnimFrameSounds["chop"][1].frame, 0);
    // The element without attributes is not skipped; it is filed under the empty animation name.
    EXPECT_EQ(gAnimFrameSounds[""].size(), 1u);

    ASSERT_EQ(gAbilities.size(), 2u);
    EXPECT_EQ(gAbilities[0].name, "fast_run");
    EXPECT_EQ(gAbilities[0].availableLevel, 3);
    EXPECT_FLOAT_EQ(gAbilities[0].chargeTime, 30);
    EXPECT_FLOAT_EQ(gAbilities[0].workTime, 5);
    EXPECT_FLOAT_EQ(gAbilities[0].maxMultValue, 3);
    // The index is the ability's position in the file, counted from 0. The fuzz test aborts when
    // the two differ, so entries must not be reordered after loading.
    EXPECT_EQ(gAbilities[1].index, 1);
    EXPECT_EQ(gAbilities[1].availableLevel, 100);
    EXPECT_FLOAT_EQ(gAbilities[1].chargeTime, 60);
    EXPECT_FLOAT_EQ(gAbilities[1].workTime, 10);
    EXPECT_FLOAT_EQ(gAbilities[1].maxMultValue, 2);

    EXPECT_EQ(gBuildingUpgradeLevels["sawmill"], 5);
    // The level given for farm is x, which is no number and reads as 0.
    EXPECT_EQ(gBuildingUpgradeLevels["farm"], 0);
    // The key is the file name in lower case with backslashes for slashes: Images/Fire/Fire_
    // becomes the form used here, and code that looks up a loop frame needs the name in that form.
    EXPECT_EQ(gSequenceLoopFrames["images\\fire\\fire_"], 4);
}

// Each start of the game reads the file again (several starts share a process in tests and
// benchmarks): what a file lists replaces what an earlier one listed, and a value the new file
// leaves out goes back to its default.
TEST_F(GameSettingsTest, ReadingAgainReplacesWhatTheLastFileSaid) {
    const std::string xml = "<g show_more_games='1'><load_screen_tips><t text='203'/></load_screen_tips>"
                            "<abilities><fast_run/></abilities>"
                            "<anim_frame_sounds><s anim='chop' sound='sounds/chop'/></anim_frame_sounds></g>";
    Load(xml);
    Load(xml);
    // If a load added to what the last one left, these three sizes would be 2.
    EXPECT_EQ(gLoadScreenTips.size(), 1u);
    EXPECT_EQ(gAbilities.size(), 1u);
    EXPECT_EQ(gAnimFrameSounds["chop"].size(), 1u);
    EXPECT_TRUE(gShowMoreGames);
    // This file has none of the sections, so clearing cannot wait until a section is met in the
    // new file.
    Load("<g/>");
    EXPECT_TRUE(gLoadScreenTips.empty());
    EXPECT_TRUE(gAbilities.empty());
    // The whole map must be empty: clearing the chop list but leaving its key would fail here.
    EXPECT_TRUE(gAnimFrameSounds.empty());
    EXPECT_FALSE(gShowMoreGames);
}

// One action element is spread over its frame list: '3 7  12' gives three records that differ in
// the frame alone, and the double blank adds none. An empty frame list gives no record.
TEST_F(GameSettingsTest, InteractionActionsMakeOneRecordPerFrame) {
    std::string many;
    // 5000 numbers are 904 more than the 4096 that are kept, so the cut is really reached.
    for (int i = 0; i < 5000; ++i)
        many += std::to_string(i) + " ";
    Load("<g><interaction_actions>"
         "<woodcutter_chop><a action_name='spawn' anim_name='chop' action_param='wood' action_param_2='2'"
         " frame='3 7  12'/><a action_name='none' frame=''/></woodcutter_chop>"
         "<empty_group/>"
         "<big><a anim_name='many' frame='" +
         many +
         "'/></big>"
         "</interaction_actions></g>");
    const std::vector<CInteractionAction>& chop = gInteractionActions["woodcutter_chop"];
    ASSERT_EQ(chop.size(), 3u);
    EXPECT_EQ(chop[0].frame, 3);
    EXPECT_EQ(chop[1].frame, 7);
    EXPECT_EQ(chop[2].frame, 12);
    for (const CInteractionAction& action : chop) {
        EXPECT_EQ(action.actionName, "spawn");
        EXPECT_EQ(action.animName, "chop");
        EXPECT_EQ(action.actionParam, "wood");
        EXPECT_EQ(action.actionParam2, "2");
    }
    // The count is asked before the brackets are used, since brackets on a map create a missing
    // key and the group would then seem to have been loaded.
    EXPECT_EQ(gInteractionActions.count("empty_group"), 1u);
    EXPECT_TRUE(gInteractionActions["empty_group"].empty());
    EXPECT_EQ(gInteractionActions["big"].size(), 4096u) << "a frame list is held to a sane length";
    // The second woodcutter action has no anim_name and makes no record, and no empty name may
    // turn up in this set.
    EXPECT_EQ(gInteractionAnimNames, (std::set<std::string>{"chop", "many"}));
}

// The worker and the tree give most of their values; the hero and the bush give one each and so
// show the defaults.
TEST_F(GameSettingsTest, PersonsAndProducers) {
    Load("<g><person_settings><worker walk_speed='2' frame_rate='20' stay_time='1' draw_scale='0.8'"
         " interaction_wth_hero_time='4' draw_shift_y='5' progress_panel_shift='1 2' "
         "attention_icon_add_shift='3'"
         " draw_name='202'/><hero run_speed='3'/></person_settings>"
         "<resource_producers_settings><tree interaction_time='4' charge_time='6' resource_name='wood'"
         " resource_count='12' spawn_resource_batch_count='3' interaction_anim_name='chop' draw_name='201'"
         " charge_after_n_usings='2' can_be_robber_target='1' spawn_resource_shift='5 -5'"
         " cursor_type='ax'/><bush cursor_type='Ax'/></resource_producers_settings></g>");
    const CPersonSettings& worker = gPersonSettings["worker"];
    EXPECT_FLOAT_EQ(worker.walkSpeed, 2);
    EXPECT_FLOAT_EQ(worker.runSpeed, 2) << "the run speed follows the walk speed";
    EXPECT_FLOAT_EQ(worker.frameRate, 20);
    EXPECT_FLOAT_EQ(worker.stayTime, 1);
    EXPECT_FLOAT_EQ(worker.drawScale, 0.8f);
    EXPECT_FLOAT_EQ(worker.interactionWithHeroTime, 4);
    EXPECT_EQ(worker.drawShiftY, 5);
    EXPECT_EQ(worker.progressPanelShift, CVector2(1, 2));
    // The file gives the single word 3, which is no pair, so the shift stays at (0, 0).
    EXPECT_EQ(worker.attentionIconAddShift, CVector2(0, 0));
    EXPECT_EQ(worker.drawName, u"Worker");
    const CPersonSettings& hero = gPersonSettings["hero"];
    EXPECT_FLOAT_EQ(hero.runSpeed, 3);
    // The rule works one way: a run speed of 3 leaves the walk speed at its default of 1.
    EXPECT_FLOAT_EQ(hero.walkSpeed, 1);
    EXPECT_EQ(hero.drawShiftY, 12);
    // A default shift need not be zero, so a refused or missing pair must leave the field's own
    // default alone.
    EXPECT_EQ(hero.progressPanelShift, CVector2(0, 60));

    const CResourceProducerSettings& tree = gResourceProducersSettings["tree"];
    EXPECT_FLOAT_EQ(tree.interactionTime, 4);
    EXPECT_FLOAT_EQ(tree.chargeTime, 6);
    EXPECT_EQ(tree.resourceName, "wood");
    EXPECT_EQ(tree.resourceCount, 12);
    EXPECT_EQ(tree.spawnResourceBatchCount, 3);
    EXPECT_EQ(tree.interactionAnimName, "chop");
    EXPECT_EQ(tree.drawName, u"Church");
    EXPECT_EQ(tree.chargeAfterNUsings, 2);
    EXPECT_TRUE(tree.canBeRobberTarget);
    EXPECT_EQ(tree.spawnResourceShift, CVector2(5, -5));
    EXPECT_EQ(tree.cursorType, 11);
    const CResourceProducerSettings& bush = gResourceProducersSettings["bush"];
    EXPECT_EQ(bush.cursorType, 4) << "cursor names are matched exactly";
    EXPECT_EQ(bush.resourceCount, 10);
    EXPECT_FLOAT_EQ(bush.interactionTime, 10);
}

// The farm shows how attributes are read, the well what a building gets without them. The well's
// one attribute is incomplete on purpose of the check at its spawn name.
TEST_F(GameSettingsTest, BuildingTypes) {
    Load("<g><buildings_settings>"
         "<farm gold_build_cost='10' food_build_cost='20' wood_build_cost='30' coal_build_cost='40'"
         " gold_upgrade_cost='1' coal_upgrade_cost='4' wood_repair_cost='7' draw_name='201' "
         "broken_draw_name='202'"
         " build_action_string='203' level_goal_name='farms' workers_to_build_count='2' build_time='8'"
         " upgrade_time='9' repair_time='3' selection_sound='s1' start_work_sound='s2' "
         "was_builded_sound='s3_loop'"
         " empty_sound='' spawn_resource_shift='4 5' build_count_to_build='3' produce_time='12'"
         " resource_name='food' resource_count='30' resource_name_2='gold' resource_count_2='2'"
         " spawn_resource_batch_count='3' can_be_selected_when_builded='0' interaction_name='work'"
         " build_interaction_name='build_farm' spawn_resource_when_builded='gold 15'"
         " spawn_resource_count_before_empty='6' draw_res_count_when_produce='0' "
         "produce_progress_draw_shift='1 2'"
         " build_progress_draw_shift='3 4' draw_produce_info='0' resource_concentrate_count='5'"
         " resource_concentrate_name='ore' applay_build_time_to_build_anim='0' "
         "draw_builded_board_over_mouse='0'"
         " long_time_building_procces='1' long_time_building_aliquot_val='2.5' can_be_robber_target='1'"
         " cursor_type='money' not_builded_cursor_type='fish' interactipable='0' worker_placed_inside='1'"
         " obstacle='1' applay_force_interaction_dir_on_build_interaction='1'>"
         "<action_buttons><b name='add_worker'/><b name='Upgrade' gold_cost='5'/><b name='buy_coal_3' "
         "gold_cost='1'"
         " wood_cost='2' coal_cost='3' food_cost='4' produce_name='coal' produce_count='9'"
         " spawn_resource_batch_count='2'/><b name='buy_worker'/><b/></action_buttons></farm>"
         "<well spawn_resource_when_builded='gold'/>"
         "</buildings_settings></g>");
    const CBuildingSettings& farm = gBuildingsSettings["farm"];
    // Values lists gold, food, wood, coal, whatever the order in the file. A resource without an
    // attribute costs 0, so wood_repair_cost='7' alone gives {0, 0, 7, 0}.
    EXPECT_EQ(farm.buildCost.Values(), (std::array<int, 4>{10, 20, 30, 40}));
    EXPECT_EQ(farm.upgradeCost.Values(), (std::array<int, 4>{1, 0, 0, 4}));
    EXPECT_EQ(farm.repairCost.Values(), (std::array<int, 4>{0, 0, 7, 0}));
    EXPECT_EQ(farm.drawName, u"Church");
    EXPECT_EQ(farm.brokenDrawName, u"Worker");
    EXPECT_EQ(farm.buildActionString, u"Tip");
    EXPECT_EQ(farm.levelGoalName, "farms");
    EXPECT_EQ(farm.workersToBuildCount, 2);
    EXPECT_FLOAT_EQ(farm.buildTime, 8);
    EXPECT_FLOAT_EQ(farm.upgradeTime, 9);
    EXPECT_FLOAT_EQ(farm.repairTime, 3);
    EXPECT_EQ(farm.selectionSound, "s1");
    EXPECT_EQ(farm.startWorkSound, "s2");
    EXPECT_EQ(farm.wasBuildedSound, "s3_loop");
    // An attribute that is present but empty is kept as an empty string, while the well, which
    // lacks it, gets sounds/building_empty. The reader must therefore tell empty from missing.
    EXPECT_EQ(farm.emptySound, "");
    EXPECT_EQ(farm.spawnResourceShift, CVector2(4, 5));
    EXPECT_EQ(farm.buildCountToBuild, 3);
    EXPECT_FLOAT_EQ(farm.produceTime, 12);
    EXPECT_EQ(farm.resourceName, "food");
    EXPECT_EQ(farm.resourceCount, 30);
    EXPECT_EQ(farm.resourceName2, "gold");
    EXPECT_EQ(farm.resourceCount2, 2);
    EXPECT_EQ(farm.spawnResourceBatchCount, 3);
    EXPECT_FALSE(farm.canBeSelectedWhenBuilded);
    EXPECT_EQ(farm.interactionName, "work");
    EXPECT_EQ(farm.buildInteractionName, "build_farm");
    // The single attribute 'gold 15' is split at the blank into a name and a count.
    EXPECT_EQ(farm.spawnResourceWhenBuildedName, "gold");
    EXPECT_EQ(farm.spawnResourceWhenBuildedCount, 15);
    EXPECT_EQ(farm.spawnResourceCountBeforeEmpty, 6);
    EXPECT_FALSE(farm.drawResCountWhenProduce);
    EXPECT_EQ(farm.produceProgressDrawShift, CVector2(1, 2));
    EXPECT_EQ(farm.buildProgressDrawShift, CVector2(3, 4));
    EXPECT_FALSE(farm.drawProduceInfo);
    EXPECT_EQ(farm.resourceConcentrateCount, 5);
    EXPECT_EQ(farm.resourceConcentrateName, "ore");
    EXPECT_FALSE(farm.applayBuildTimeToBuildAnim);
    EXPECT_FALSE(farm.drawBuildedBoardOverMouse);
    EXPECT_TRUE(farm.longTimeBuildingProcces);
    EXPECT_FLOAT_EQ(farm.longTimeBuildingAliquotVal, 2.5f);
    EXPECT_TRUE(farm.canBeRobberTarget);
    EXPECT_EQ(farm.cursorType, 3);
    // Fish is number 0, a real cursor, so 0 cannot be used to mean that no cursor was given.
    EXPECT_EQ(farm.notBuildedCursorType, 0);
    EXPECT_FALSE(farm.interactipable);
    EXPECT_TRUE(farm.workerPlacedInside);
    EXPECT_TRUE(farm.obstacle);
    EXPECT_TRUE(farm.applayForceInteractionDirOnBuildInteraction);
    // The button without attributes counts too, and the buttons keep their file order, on which
    // the indexes below depend.
    ASSERT_EQ(farm.actionButtons.size(), 5u);
    EXPECT_EQ(farm.actionButtons[0].type, kActionAddWorker);
    EXPECT_EQ(farm.actionButtons[1].type, kActionAddWorker) << "names are matched exactly";
    // The fallback touches the type alone: the button still carries its own price.
    EXPECT_EQ(farm.actionButtons[1].cost.Gold(), 5);
    const CBuildingAction& coal = farm.actionButtons[2];
    EXPECT_EQ(coal.type, kActionBuyCoal3);
    // The file gives gold 1, wood 2, coal 3 and food 4, which in the order of Values reads 1, 4,
    // 2, 3.
    EXPECT_EQ(coal.cost.Values(), (std::array<int, 4>{1, 4, 2, 3}));
    EXPECT_EQ(coal.produceName, "coal");
    EXPECT_EQ(coal.produceCount, 9);
    EXPECT_EQ(coal.spawnResourceBatchCount, 2);
    EXPECT_EQ(farm.actionButtons[3].type, kActionBuyWorker);
    // A button with no name ends up with the same type as one with an unknown name.
    EXPECT_EQ(farm.actionButtons[4].type, kActionAddWorker);
    EXPECT_EQ(farm.actionButtons[4].spawnResourceBatchCount, 1);

    const CBuildingSettings& well = gBuildingsSettings["well"];
    EXPECT_EQ(well.buildActionString, u"Build") << "game text 100 without a build action string";
    // The well says just gold. Without a count the pair is refused whole, so the name is not kept
    // either.
    EXPECT_EQ(well.spawnResourceWhenBuildedName, "");
    EXPECT_EQ(well.emptySound, "sounds/building_empty");
    EXPECT_EQ(well.resourceCount, 25);
    EXPECT_FLOAT_EQ(well.produceTime, 25);
    EXPECT_FLOAT_EQ(well.buildTime, -1);
    EXPECT_EQ(well.produceProgressDrawShift, CVector2(-1, -1));
    EXPECT_TRUE(well.interactipable);
    EXPECT_EQ(well.cursorType, 4);
    EXPECT_EQ(well.notBuildedCursorType, 2);
}

// The position in names is the number expected, so the order of the array is part of the check:
// numbers such as 8 for shovel and 11 for ax are compared with loaded settings above.
// GetCursorType needs only a name, hence no fixture.
TEST(CursorTypes, NamesAreMatchedExactly) {
    const char* const names[] = {"fish",    "hammer",      "hammer_2",       "money",
                                 "pointer", "pointer_2",   "research_point", "revolver",
                                 "shovel",  "shovel_snow", "machete",        "ax"};
    // The 12 is the length of names written out, so a name added to the array needs this bound
    // raised too.
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(GetCursorType(names[i]), i) << names[i];
    // The fallback 4 is also the number of pointer, so a caller cannot tell an unknown name from
    // pointer by the result.
    for (const char* other : {"Hammer", "", "axe", "pointer "})
        EXPECT_EQ(GetCursorType(other), 4) << other;
}

} // namespace
