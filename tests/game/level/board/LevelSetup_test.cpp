// A level file made here, loaded behind the loading screen on the update count and set up:
// the board's lists, its way-point graphs, the classification of the scene's objects, the
// values read from the file, and the file's faults (missing file, missing profile, malformed
// and oversized numbers).
#include <gtest/gtest.h>

#include "game/level/board/LevelBoardFixture.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "../../screens/widgets/RecordingGraphics.h"
#include "engine/system/ZSystem.h"
#include "framework/widgets/Widget.h"
#include "game/foundation/boards/CBoardKind.h"
#include "game/screens/widgets/CMyButton.h"
#include "game/world/animals/CAnimal.h"
#include "game/world/buildings/CBuilding.h"
#include "game/world/objects/CDrawableObject.h"
#include "game/world/persons/CPerson.h"
#include "game/world/producers/CResourceProducer.h"
#include "game/world/route/CWayPoint.h"
#include "platform/system/Clock.h"
#include "support/TraceCapture.h"

namespace levelsetuptest {
namespace {

using levelboardtest::LevelBoardTest;
using levelboardtest::Palette;

std::vector<int> IdsOf(const std::vector<CWayPoint*>& nodes) {
    std::vector<int> ids;
    for (const CWayPoint* node : nodes)
        ids.push_back(node->id);
    return ids;
}

std::vector<int> NeighbourIds(const CWayPoint* node) {
    return IdsOf(node->GetNeighbours());
}

const char* kLevelAttributes =
    "background='data/levels/level_3_back.xml' gold='50' wood='7x' coal='abc' food='-3'"
    " min_butterlys_count='3' max_butterlys_count='3' workers_at_main_building='2'"
    " workers_at_main_building_max='5' gold_time='100' happy_pathes_id='4 2 9'"
    " season='winter' dialog='data/game_dialogs/start.xml'";

TEST_F(LevelBoardTest, ALevelFileIsLoadedBehindTheLoadingScreenAndSetUpInFileOrder) {
    app.activeProfile = &profile;
    const std::string file = WriteLevel(3, kLevelAttributes);
    board = std::make_unique<Ruba::CGameBoard>(file);
    EXPECT_EQ(board->GetBoardKind(), kBoardLevel);
    EXPECT_EQ(board->GetContext().Status().GetLevelId(), 3);
    EXPECT_TRUE(board->Loading().IsActive());
    // Nothing of the level exists or moves while the loading screen runs.
    Step(5);
    EXPECT_TRUE(board->GetLevelStructures().GetBuildings().empty());
    EXPECT_FLOAT_EQ(board->GetLevelGoals().GetBoardClock(), 100.0f);
    board.reset();
    ASSERT_TRUE(Load(file));

    // Counters and limits as the file says; malformed numbers are 0.
    EXPECT_EQ(board->GetLevelStock().GetStock().Gold(), 50);
    EXPECT_EQ(board->GetLevelStock().GetStock().Wood(), 7);
    EXPECT_EQ(board->GetLevelStock().GetStock().Coal(), 0);
    EXPECT_EQ(board->GetLevelStock().GetStock().Food(), -3);
    EXPECT_EQ(board->GetPopulation().GetWorkerCount(), 2);
    EXPECT_EQ(board->GetPopulation().GetMaxWorkers(), 5);
    EXPECT_FLOAT_EQ(board->GetLevelClock().GetGoldTime(), 100.0f);
    EXPECT_FLOAT_EQ(board->GetLevelClock().GetSilverTime(), 100.0f * gSilverTimeMult);
    EXPECT_FLOAT_EQ(board->GetLevelClock().GetBronzeTime(), 100.0f * gBronzeTimeMult);
    EXPECT_EQ(board->GetPopulation().GetHappyPathIds(), (std::vector<int>{4, 2, 9}));
    EXPECT_EQ(board->GetPopulation().GetInitialHappyPathCount(), 3);
    EXPECT_EQ(gCurrentSeason, "winter");
    EXPECT_EQ(board->GetLevelDialogs().GetStartDialog(), "data/game_dialogs/start.xml");

    // The main graph in path-object order, linked both ways; the unlinked node and the
    // unknown id are gone, path_3 never becomes a node, and no path object is left.
    CLevelWayGraphs& level = board->GetWayGraphs();
    EXPECT_EQ(IdsOf(level.GetMainWayPoints()), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(NeighbourIds(level.GetMainWayPoints()[0]), (std::vector<int>{2}));
    EXPECT_EQ(NeighbourIds(level.GetMainWayPoints()[1]), (std::vector<int>{1, 3}));
    EXPECT_EQ(NeighbourIds(level.GetMainWayPoints()[2]), (std::vector<int>{2, 4}));
    EXPECT_EQ(IdsOf(level.GetAnimalWayPoints()), (std::vector<int>{21, 22}));
    for (const Ruba::CDrawableObject* object : board->GetObjects())
        EXPECT_FALSE(object->isWayPointObject) << object->GetImagePath();
    std::vector<CWayPoint*> route;
    ASSERT_TRUE(level.FindPath(level.FindWayPointById(1), level.FindWayPointById(4), route, false));
    EXPECT_EQ(IdsOf(route), (std::vector<int>{1, 2, 3, 4}));

    // Buildings in file order, the camp the main building; the research point hides the mine.
    const std::vector<CBuilding*> buildings = board->GetLevelStructures().GetBuildings();
    ASSERT_EQ(buildings.size(), 3u);
    EXPECT_EQ(buildings[0]->GetTypeName(), "camp");
    EXPECT_EQ(buildings[1]->GetTypeName(), "research_point");
    EXPECT_EQ(buildings[2]->GetTypeName(), "gold_mine");
    EXPECT_EQ(board->GetLevelStructures().GetMainBuilding(), buildings[0]);
    EXPECT_TRUE(buildings[0]->IsBuilt());
    EXPECT_FALSE(buildings[2]->IsActive());
    EXPECT_TRUE(buildings[1]->IsActive());
    // Only the camp may be upgraded from level 3; its button is the first upgrade button.
    ASSERT_EQ(board->GetLevelActionButtons().GetUpgradeButtonCount(), 1u);
    ASSERT_NE(board->GetLevelActionButtons().GetUpgradeButton(buildings[0]), nullptr);
    EXPECT_EQ(board->GetLevelActionButtons().GetUpgradeButton(buildings[0])->GetId(), 100);

    // The tree is a producer kept under its scene object, hidden and hit-testable.
    const std::vector<CResourceProducer*> producers = board->GetLevelStructures().GetProducers();
    ASSERT_EQ(producers.size(), 1u);
    EXPECT_EQ(producers[0]->GetKindName(), "tree_00");
    const auto& objects = board->GetObjects();
    auto tree = std::find_if(objects.begin(), objects.end(), [](const Ruba::CDrawableObject* object) {
        return object->GetName() == "tree_00";
    });
    ASSERT_NE(tree, objects.end());
    EXPECT_TRUE(board->GetLevelStructures().IsBuildingOrProducerObject(*tree));
    EXPECT_TRUE((*tree)->IsHidden());
    EXPECT_TRUE((*tree)->IsCollidable());

    // Persons: the camp's two workers and its hero, then the two scene wolves, whose second
    // idle chance is shared between them. The wolves' scene objects are gone.
    std::vector<std::string> kinds;
    for (const CPerson* person : board->GetPopulation().GetPersons())
        kinds.push_back(person->GetKindName());
    EXPECT_EQ(kinds, (std::vector<std::string>{"worker", "worker", "main_person", "wolf", "wolf"}));
    EXPECT_FLOAT_EQ(board->GetPopulation().GetPersons()[3]->Look().GetStay2Chance(), 0.1f);
    EXPECT_FLOAT_EQ(board->GetPopulation().GetPersons()[4]->Look().GetStay2Chance(), 0.1f);
    EXPECT_EQ(board->GetPopulation().CountPersonsOfKind("worker"), 2);
    EXPECT_EQ(board->GetPopulation().GetWildlife().GetAnimalCount(), 1u);
    EXPECT_EQ(board->GetPopulation().GetWildlife().GetButterflyCount(), 3u);
    for (const Ruba::CDrawableObject* object : objects) {
        EXPECT_EQ(object->GetImagePath().find("persons/wolf"), std::string::npos);
        EXPECT_EQ(object->GetImagePath().find("animals/frog"), std::string::npos);
    }

    // The start hint and the three medals are on the board.
    ASSERT_NE(board->GetLevelDialogs().GetStartHint(), nullptr);
    EXPECT_NE(std::find(objects.begin(), objects.end(), board->GetLevelDialogs().GetStartHint()),
              objects.end());
    for (int i = 0; i < 3; ++i)
        EXPECT_NE(std::find(objects.begin(), objects.end(), board->GetLevelHud().GetMedal(i)), objects.end());
}

TEST_F(LevelBoardTest, PersonsAndAnimalsStartWhereTheirSceneObjectsStandWithTheirAnimation) {
    // Both pictures are moved 30 px down by their keyframe animation: a wolf and a frog start
    // where the picture stands, not at the centre the file gives.
    folder.write("data/animations/sink.anm", "2\n20\n0 0.0390625 0 1 1 1\n0 0.0390625 0 1 1 1\n"
                                             "0 0.0390625 0 1 1 1\n");
    folder.write("data/levels/level_4_back.xml",
                 "<board>"
                 "<Object image='images/persons/wolf/stay/stay_0000' center_pos='500 500' "
                 "animation='data/animations/sink.anm' animation_looped='1'/>"
                 "<Object image='images/animals/frog/stay/stay_0000' center_pos='600 600' "
                 "animation='data/animations/sink.anm' animation_looped='1'/>"
                 "</board>");
    ASSERT_TRUE(Load(WriteLevel(4, "background='data/levels/level_4_back.xml' min_butterlys_count='0' "
                                   "max_butterlys_count='0'")));
    ASSERT_EQ(board->GetPopulation().GetPersons().size(), 1u);
    EXPECT_FLOAT_EQ(board->GetPopulation().GetPersons()[0]->GetPosition().y, 530.0f);
    std::vector<CDrawableDummy*> animals;
    board->GetPopulation().GetWildlife().AppendAnimalsToSort(animals);
    ASSERT_EQ(animals.size(), 1u);
    EXPECT_FLOAT_EQ(static_cast<CAnimal*>(animals[0])->GetY(), 630.0f);
}

// Each person of the scene is placed, then asks whether it is cut off from the camp, then joins
// the others. Without a camp the route's goal is the way point near the first worker already on
// the level that may take an order: the file's order decides which worker that is. Way points 1
// to 3 run along y = 100, 4 and 5 apart; each "far" worker stands 220 below a way point (3 or 5),
// out of reach of its own cut-off check (200) but near enough to be the goal (250).
TEST_F(LevelBoardTest, WithoutACampAWorkerIsCutOffUnlessAnEarlierOneIsItsWayToTheCamp) {
    const std::string nearOne = "<Object image='images/persons/worker/stay/stay_0000' center_pos='100 100'/>";
    const std::string farOne = "<Object image='images/persons/worker/stay/stay_0000' center_pos='300 320'/>";
    const std::string farApart =
        "<Object image='images/persons/worker/stay/stay_0000' center_pos='700 720'/>";
    struct Case {
        const char* name;
        std::string workers;
        std::vector<bool> cutOff; // in the order of the persons
    } cases[] = {
        {"alone: no worker before it", nearOne, {true}},
        {"after a worker whose way point it reaches", farOne + nearOne, {false, false}},
        {"before that worker", nearOne + farOne, {true, false}},
        {"after a worker whose way point it cannot reach", farApart + nearOne, {false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        folder.write("data/levels/level_4_back.xml",
                     "<board>"
                     "<Object image='images/path' id='1' linked_to_id='2' center_pos='100 100'/>"
                     "<Object image='images/path' id='2' linked_to_id='1 3' center_pos='200 100'/>"
                     "<Object image='images/path' id='3' linked_to_id='2' center_pos='300 100'/>"
                     "<Object image='images/path' id='4' linked_to_id='5' center_pos='600 500'/>"
                     "<Object image='images/path' id='5' linked_to_id='4' center_pos='700 500'/>" +
                         c.workers + "</board>");
        ASSERT_TRUE(Load(WriteLevel(4, "background='data/levels/level_4_back.xml' min_butterlys_count='0' "
                                       "max_butterlys_count='0'")));
        ASSERT_EQ(board->GetLevelStructures().GetMainBuilding(), nullptr);
        std::vector<bool> cutOff;
        for (const CPerson* person : board->GetPopulation().GetPersons())
            cutOff.push_back(person->Orders().IsCutOff());
        EXPECT_EQ(cutOff, c.cutOff);
        board.reset();
    }
}

// A level with a tip: through the preloading a click is not heard, and the prompt under the tip
// does not show. Loaded, the level waits on the prompt however long the player takes, the prompt
// blinking out and back; clicked, the prompt stays as it was while the screen fades out.
TEST_F(LevelBoardTest, TheTipsClickPromptBlinksWhileTheLoadedLevelWaitsAndStaysThroughTheFadeOut) {
    app.activeProfile = &profile;
    std::string settings = levelboardtest::kSettingsXml;
    settings.insert(settings.rfind("</settings>"),
                    "<load_screen_tips><tip text='3001' force_level_id='3'/></load_screen_tips>");
    LoadGameSettings(folder.write("data/game_settings.xml", settings));
    screentest::StubFont font;
    app.fonts[0] = &font;
    app.texts[126] = u"Click to continue";
    app.texts[3001] = u"A tip";
    board = std::make_unique<Ruba::CGameBoard>(WriteLevel(3, "background='data/levels/level_3_back.xml'"));
    auto promptDrawn = [&] {
        screentest::RecordingGraphics graphics;
        board->DrawOverlay(graphics);
        const std::vector<screentest::DrawCall> texts = graphics.Of(screentest::DrawCall::kText);
        return std::any_of(texts.begin(), texts.end(), [](const screentest::DrawCall& call) {
            return call.text == u"Click to continue";
        });
    };
    int updates = 0;
    for (; !board->Loading().IsPreloaded() && updates < 2000; ++updates) {
        ASSERT_FALSE(promptDrawn()) << "update " << updates << " of the loading";
        ClickAt(10, 10);
        Step(1);
    }
    ASSERT_TRUE(board->Loading().IsPreloaded());
    int shown = 0;
    int gone = 0;
    for (int i = 0; i < 500; ++i) {
        (promptDrawn() ? shown : gone) += 1;
        Step(1);
    }
    ASSERT_TRUE(board->Loading().IsActive());
    EXPECT_GT(shown, 350);
    EXPECT_GT(gone, 60);
    // Clicked while it shows: it is drawn until the level takes the screen.
    ASSERT_TRUE(StepUntil([&] { return promptDrawn(); }, 100));
    ClickAt(10, 10);
    int fading = 0;
    for (; board->Loading().IsActive() && fading < 1000; ++fading) {
        ASSERT_TRUE(promptDrawn()) << "update " << fading << " after the click";
        Step(1);
    }
    EXPECT_FALSE(board->Loading().IsActive());
    EXPECT_GT(fading, 10);
}

TEST_F(LevelBoardTest, AnObstacleBlocksTheWayPointNearestItsObstaclePoint) {
    AddImage("images/buildings/bridge/building_place/building_place", 10, 10, Palette().at('Y'));
    // The layout's obstacle_path anchor lands on (190, 100): the second node is the nearest.
    folder.write("data/buildings/bridge/building_place/back.xml",
                 "<board><Object image='images/obstacle_path' center_pos='5 5'/></board>");
    folder.write(
        "data/levels/level_4_back.xml",
        "<board>"
        "<Object image='images/path' id='1' linked_to_id='2' center_pos='20 100'/>"
        "<Object image='images/path' id='2' linked_to_id='1 3' center_pos='200 100'/>"
        "<Object image='images/path' id='3' linked_to_id='2' center_pos='400 100'/>"
        "<Object image='images/buildings/bridge/building_place/building_place' center_pos='190 100'/>"
        "</board>");
    LoadGameSettings(folder.write("data/game_settings.xml",
                                  "<settings><buildings_settings><bridge obstacle='1' build_time='1'/>"
                                  "</buildings_settings></settings>"));
    ASSERT_TRUE(Load(WriteLevel(4, "background='data/levels/level_4_back.xml'")));
    const std::vector<CBuilding*> buildings = board->GetLevelStructures().GetBuildings();
    ASSERT_EQ(buildings.size(), 1u);
    EXPECT_FALSE(buildings[0]->IsBuilt());
    CLevelWayGraphs& routes = board->GetWayGraphs();
    std::vector<bool> blocked;
    for (const CWayPoint* node : routes.GetMainWayPoints())
        blocked.push_back(node->blocked);
    EXPECT_EQ(blocked, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(routes.FindWayPointById(2)->building, buildings[0]);
    // Ordinary searches go round a blocked node; the blocked-route view may pass it.
    std::vector<CWayPoint*> route;
    EXPECT_FALSE(routes.FindPath(routes.FindWayPointById(1), routes.FindWayPointById(3), route, false));
    EXPECT_TRUE(routes.FindPath(routes.FindWayPointById(1), routes.FindWayPointById(3), route, true));
}

// A building set up before the obstacle that blocks one of its way points binds again once
// the obstacle has blocked it: of its two use points only the free one is kept.
TEST_F(LevelBoardTest, BuildingsBindTheirUsePointsAgainOnceObstaclesBlockWayPoints) {
    AddImage("images/buildings/bridge/building_place/building_place", 10, 10, Palette().at('Y'));
    folder.write("data/buildings/bridge/building_place/back.xml",
                 "<board><Object image='images/obstacle_path' center_pos='5 5'/></board>");
    // On the map the mine's path objects lie on the second and third nodes.
    folder.write("data/buildings/gold_mine/stay/back.xml",
                 "<board><Object image='images/paths/path' center_pos='-10 50'/>"
                 "<Object image='images/paths/path' center_pos='30 50'/></board>");
    folder.write(
        "data/levels/level_4_back.xml",
        "<board>"
        "<Object image='images/path' id='1' linked_to_id='2' center_pos='20 100'/>"
        "<Object image='images/path' id='2' linked_to_id='1 3' center_pos='200 100'/>"
        "<Object image='images/path' id='3' linked_to_id='2' center_pos='240 100'/>"
        "<Object image='images/buildings/gold_mine/stay/gold_mine_stay' center_pos='220 60'/>"
        "<Object image='images/buildings/bridge/building_place/building_place' center_pos='190 100'/>"
        "</board>");
    LoadGameSettings(folder.write("data/game_settings.xml",
                                  "<settings><buildings_settings><bridge obstacle='1' build_time='1'/>"
                                  "<gold_mine build_time='1'/></buildings_settings></settings>"));
    ASSERT_TRUE(Load(WriteLevel(4, "background='data/levels/level_4_back.xml'")));
    const std::vector<CBuilding*> buildings = board->GetLevelStructures().GetBuildings();
    ASSERT_EQ(buildings.size(), 2u);
    ASSERT_EQ(buildings[0]->GetTypeName(), "gold_mine");
    CLevelWayGraphs& routes = board->GetWayGraphs();
    ASSERT_TRUE(routes.FindWayPointById(2)->blocked);
    EXPECT_EQ(buildings[0]->useWayPoints, (std::vector<CWayPoint*>{routes.FindWayPointById(3)}));
    EXPECT_EQ(buildings[0]->workPoints, (std::vector<CVector2>{{240, 100}}));
}

TEST_F(LevelBoardTest, ButterflyCountsFollowTheRangeOfTheFile) {
    struct Case {
        const char* attributes;
        std::vector<int> randoms;
        size_t expected;
        std::vector<int> bounds;
    };
    const Case cases[] = {
        {"min_butterlys_count='3' max_butterlys_count='3'", {}, 3, {}},
        {"min_butterlys_count='2' max_butterlys_count='4'", {1}, 3, {2}},
        {"min_butterlys_count='5' max_butterlys_count='2'", {}, 5, {}},
        {"", {0}, 2, {2}},
        // A damaged file cannot ask for a runaway number of butterflies.
        {"min_butterlys_count='2000000000' max_butterlys_count='2000000000'", {}, 64, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attributes);
        app.randoms = c.randoms;
        app.randomBounds.clear();
        ASSERT_TRUE(Load(WriteLevel(5, c.attributes)));
        EXPECT_EQ(board->GetPopulation().GetWildlife().GetButterflyCount(), c.expected);
        std::vector<int> butterflyBounds(
            app.randomBounds.begin(),
            app.randomBounds.begin() +
                static_cast<std::ptrdiff_t>(std::min(app.randomBounds.size(), c.bounds.size())));
        EXPECT_EQ(butterflyBounds, c.bounds);
        board.reset();
    }
}

TEST_F(LevelBoardTest, GoalsAndZonesAreReadAsValues) {
    app.texts[41] = u"Build %i camps";
    const std::string children =
        "<goals>"
        "<g type='build_n_buildings' need_count='1' need_name='camp' need_upgrade_level='2' text='41'"
        " enable_level_task_id='2 3' start_dialog_xml='data/game_dialogs/done.xml'/>"
        "<g type='buy_n_workers' need_count='x' need_name='ignored' enabled='0'/>"
        "<g type='dance'/>"
        "</goals>"
        "<not_draw_persons_zones a='10 20 30 60' b='1 2 3' c='5 5 5 5 5' d='0 0 8 4'/>";
    ASSERT_TRUE(Load(WriteLevel(3, "background='data/levels/level_3_back.xml'", children)));
    const std::vector<LevelGoal>& goals = board->GetLevelGoals().GetGoals();
    ASSERT_EQ(goals.size(), 3u);
    EXPECT_EQ(goals[0].type, GoalType::kBuildBuildings);
    EXPECT_EQ(goals[0].needCount, 1);
    EXPECT_EQ(goals[0].needName, "camp");
    EXPECT_EQ(goals[0].needUpgradeLevel, 2);
    EXPECT_TRUE(goals[0].enabled);
    EXPECT_EQ(goals[0].goalsToEnable, (std::vector<int>{2, 3}));
    EXPECT_EQ(goals[0].startDialog, "data/game_dialogs/done.xml");
    EXPECT_EQ(goals[0].text, u"Build %i camps");
    EXPECT_EQ(goals[1].type, GoalType::kBuyWorkers);
    EXPECT_EQ(goals[1].needCount, 0);
    EXPECT_EQ(goals[1].needName, "");
    EXPECT_FALSE(goals[1].enabled);
    EXPECT_FLOAT_EQ(goals[1].alpha, -2.5f);
    EXPECT_EQ(goals[2].type, GoalType::kUnknown);
    EXPECT_FALSE(board->GetContext().Progress().AreAllGoalsDone());
    EXPECT_FALSE(board->GetContext().Win().IsWinShown());

    // Zones of exactly four numbers, half-open.
    ASSERT_EQ(board->GetPopulation().GetNoPersonZones().size(), 2u);
    struct Point {
        float x, y;
        bool inside;
    };
    // a is (10, 20) to (30, 60); d is (0, 0) to (8, 4); points are truncated toward zero.
    const Point points[] = {{10.0f, 20.0f, true},  {29.9f, 59.9f, true}, {30.0f, 40.0f, false},
                            {20.0f, 60.0f, false}, {9.9f, 30.0f, false}, {7.5f, 3.0f, true},
                            {-0.5f, 1.0f, true},   {1e30f, 1.0f, false}};
    for (const Point& p : points)
        EXPECT_EQ(board->GetPopulation().IsInNoPersonZone(p.x, p.y), p.inside) << p.x << ", " << p.y;
}

TEST_F(LevelBoardTest, NumbersOfTheFileAreReadSafelyAndKeptInBounds) {
    struct Case {
        const char* attributes;
        int gold, workers, limit;
        float goldTime;
        size_t happyPaths;
    };
    std::string manyIds;
    for (int i = 0; i < 1000; ++i)
        manyIds += std::to_string(i) + " ";
    const std::string many = "happy_pathes_id='" + manyIds + "'";
    const Case cases[] = {
        {"", 0, 1, 1, 120.0f, 0},
        {"gold='12abc' workers_at_main_building='3' workers_at_main_building_max='4' gold_time='90.5'", 12, 3,
         4, 90.5f, 0},
        {"gold='abc' workers_at_main_building='-5' workers_at_main_building_max='1000000' gold_time='nan'", 0,
         0, 200, 0.0f, 0},
        {"gold='99999999999' gold_time='1e30' happy_pathes_id='1 x 3'", 1000000, 1, 1, 100000.0f, 3},
        {many.c_str(), 0, 1, 1, 120.0f, 256},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attributes);
        ASSERT_TRUE(Load(WriteLevel(6, c.attributes)));
        EXPECT_EQ(board->GetLevelStock().GetStock().Gold(), c.gold);
        EXPECT_EQ(board->GetPopulation().GetWorkerCount(), c.workers);
        EXPECT_EQ(board->GetPopulation().GetMaxWorkers(), c.limit);
        EXPECT_FLOAT_EQ(board->GetLevelClock().GetGoldTime(), c.goldTime);
        EXPECT_EQ(board->GetPopulation().GetHappyPathIds().size(), c.happyPaths);
        board.reset();
    }
}

TEST_F(LevelBoardTest, FilesTheLevelNamesAreTakenOnlyFromInsideTheDataFolder) {
    app.activeProfile = &profile;
    folder.write("outside_back.xml", levelboardtest::kSceneXml);
    struct Case {
        const char* attributes;
        bool scene;
        bool dialog;
    };
    const std::string absolute = folder.file("outside_back.xml");
    const std::string absoluteCase = "background='" + absolute + "'";
    // The program folder is the data folder: a path may climb within it but not above it.
    const Case cases[] = {
        {"background='data/levels/level_3_back.xml' dialog='data/game_dialogs/a.xml'", true, true},
        {"background='data/levels/../../outside_back.xml' dialog='../a.xml'", true, false},
        {absoluteCase.c_str(), false, false},
        {"dialog='/tmp/a.xml'", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attributes);
        ASSERT_TRUE(Load(WriteLevel(3, c.attributes)));
        EXPECT_EQ(!board->GetLevelStructures().GetBuildings().empty(), c.scene);
        EXPECT_EQ(!board->GetLevelDialogs().GetStartDialog().empty(), c.dialog);
        board.reset();
    }
}

TEST_F(LevelBoardTest, AMissingLevelFileShowsTheTownAndNeverWins) {
    app.activeProfile = &profile;
    board = std::make_unique<Ruba::CGameBoard>("data/levels/level_8.xml");
    for (int i = 0; i < 3000 && app.switches.empty(); ++i)
        Step(1);
    EXPECT_EQ(app.switches, (std::vector<std::string>{"data/town/town.xml"}));
    EXPECT_FALSE(board->GetContext().Progress().AreAllGoalsDone());
    EXPECT_FALSE(board->GetContext().Win().IsWinShown());
    EXPECT_TRUE(board->GetPopulation().GetPersons().empty());
    EXPECT_FALSE(profile.HasLevelResult(8));
}

TEST_F(LevelBoardTest, TheSetUpReadsTheProfileOnlyWhenThereIsOne) {
    struct Case {
        bool withProfile;
        bool wonBefore;
        bool eternal;
        bool hintArrow;
        bool startDialog;
    };
    const Case cases[] = {
        {false, false, false, true, false}, // no profile: defaults, no start dialog
        {true, false, false, true, true},   // first play of level 0
        {true, true, false, false, false},  // won before: no hint arrow, no dialog
        {true, true, true, false, true},    // an eternal dialog stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.withProfile << c.wonBefore << c.eternal);
        CUserProfile player(u"player", nullptr);
        player.SetFlag("male", "yes", false);
        player.SetFlag("was_robber_tutorial", "yes", false);
        if (c.wonBefore)
            player.StoreLevelResult(0, 2);
        app.activeProfile = c.withProfile ? &player : nullptr;
        ASSERT_TRUE(Load(WriteLevel(0, std::string("dialog='data/game_dialogs/first.xml'") +
                                           (c.eternal ? " eternal_dialog='1'" : ""))));
        EXPECT_EQ(board->GetLevelState().HasProfile(), c.withProfile);
        EXPECT_EQ(board->GetLevelDialogs().IsHintArrowMode(), c.hintArrow);
        EXPECT_EQ(board->GetLevelDialogs().GetHintArrow() != nullptr, c.hintArrow);
        EXPECT_EQ(!board->GetLevelDialogs().GetStartDialog().empty(), c.startDialog);
        EXPECT_EQ(board->GetLevelState().HasMaleHero(), c.withProfile);
        EXPECT_EQ(board->GetLevelDialogs().IsRobberTutorialPending(), !c.withProfile);
        board.reset();
    }
}

TEST_F(LevelBoardTest, TheLevelIdComesFromTheFileName) {
    struct Case {
        const char* file;
        int id;
    };
    const Case cases[] = {{"data/levels/level_12.xml", 12},
                          {"data/levels/level_0.xml", 0},
                          {"data/levels/level_39.xml", 39},
                          {"data/levels/7.xml", 0},
                          {"42.xml", 42},
                          {"data/levels/level_x1.xml", 0},
                          {"a_b", 0},
                          {"", 0}};
    for (const Case& c : cases) {
        Ruba::CGameBoard level(c.file);
        EXPECT_EQ(level.GetContext().Status().GetLevelId(), c.id) << c.file;
    }
}

// The loading time the trace reports runs on the clock from the first preloading step to the
// step that finds the end of the preload set. The first step is the 101st update, once the bar
// has faded in; it reads the clock even though the screen's own fade-in (128 updates) still
// holds the loading back. Then 10 pictures an update from the 128th, and the end in the 131st:
// 30 updates of 13 ms.
TEST_F(LevelBoardTest, TheLoadingTimeRunsFromTheFirstPreloadingStepToTheEndOfTheSet) {
    app.activeProfile = &profile;
    std::set<std::string> pictures;
    for (int i = 0; i < 25; ++i)
        pictures.insert("images/preload_" + std::to_string(100 + i));
    gImageGroups = {{"worker", pictures}};
    const bool wasVirtual = Platform::virtualClockEnabled();
    Platform::setVirtualClock(true);
    // The clock has started (and moved on) before the board first reads it.
    (void)ZSystem::getMilliseconds();
    Platform::advanceVirtualClockMs(1000);
    testsupport::TraceCapture trace;
    board = std::make_unique<Ruba::CGameBoard>(WriteLevel(3, "background='data/levels/level_3_back.xml'"));
    ASSERT_EQ(gLevelPreloadSet.size(), 25u);
    int firstStep = 0;
    int firstLoad = 0;
    int end = 0;
    for (int update = 1; update <= 400 && end == 0; ++update) {
        Platform::advanceVirtualClockMs(13);
        Step(1);
        if (firstStep == 0 && board->Loading().GetAlpha() == 1.0f)
            firstStep = update;
        if (firstLoad == 0 && board->Loading().GetPreloadedCount() > 0)
            firstLoad = update;
        if (board->Loading().IsPreloaded())
            end = update;
    }
    Platform::setVirtualClock(wasVirtual);
    EXPECT_EQ(firstStep, 101);
    EXPECT_EQ(firstLoad, 128);
    EXPECT_EQ(end, 131);
    EXPECT_TRUE(trace.contains("Loading time = 0.390000"));
}

TEST_F(LevelBoardTest, ThePreloadSetHoldsTheGroupsTheSceneNeeds) {
    gAnimationFileSet = {"data/animations/a.anm"};
    gImageGroups = {{"worker", {"images/w"}},        {"main_person", {"images/h"}},
                    {"wolf", {"images/wolf_g"}},     {"bear", {"images/bear_g"}},
                    {"camp", {"images/camp_g"}},     {"sheriff", {"images/s"}},
                    {"research_point", {"images/r"}}};
    struct Case {
        int level;
        std::set<std::string> expected;
    };
    const Case cases[] = {
        {3,
         {"data/animations/a.anm", "images/w", "images/h", "images/wolf_g", "images/camp_g", "images/r",
          "images/none"}},
        {0,
         {"data/animations/a.anm", "images/w", "images/wolf_g", "images/camp_g", "images/r", "images/none"}},
    };
    for (const Case& c : cases) {
        gImageGroups["gold_mine"] = {"images/none"};
        folder.write("data/levels/level_" + std::to_string(c.level) + "_back.xml", levelboardtest::kSceneXml);
        const std::string file =
            WriteLevel(c.level, "background='data/levels/level_" + std::to_string(c.level) + "_back.xml'");
        Ruba::CGameBoard level(file);
        EXPECT_EQ(gLevelPreloadSet, c.expected) << c.level;
    }
}

} // namespace
} // namespace levelsetuptest
