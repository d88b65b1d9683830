// The level scripts on small levels made here: each level id's start script with the objects it
// needs and without them, the reactions to a finished building, the map events that work at a
// building sets off, the rebuild of a blown-up bridge, and the tutorial hint arrow.
#include <gtest/gtest.h>

#include "game/level/board/LevelBoardFixture.h"

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/particles/MP_Emitter.h"
#include "framework/widgets/WidgetManager.h"
#include "game/foundation/texts/PathNames.h"
#include "game/screens/gamedialog/CGameDialog.h"
#include "game/screens/gamedialog/CGameDialogPage.h"
#include "game/screens/widgets/CMyButton.h"
#include "game/world/animation/CAnimation.h"
#include "game/world/buildings/CBuilding.h"
#include "game/world/buildings/CBuildingLayouts.h"
#include "game/world/objects/CDrawableObject.h"
#include "game/world/persons/CPerson.h"
#include "game/world/producers/CResourceProducer.h"
#include "game/world/route/CWayPoint.h"
#include "support/ParticleEffects.h"
#include "support/PersonAccess.h"
#include "support/ShownDialogHost.h"
#include "support/TraceCapture.h"

namespace levelscriptstest {
namespace {

using levelboardtest::LevelBoardTest;
using Ruba::CDrawableObject;
using Ruba::CGameBoard;

constexpr const char* kOpenGoal =
    "<goals><g type='collect_n_resources' need_name='gold' need_count='1000'/></goals>";

// A scene object line of the image at (x, y), with property words when given.
std::string Object(const std::string& image, int x, int y, const std::string& words = "") {
    std::string line =
        "<Object image='" + image + "' center_pos='" + std::to_string(x) + " " + std::to_string(y) + "'";
    if (!words.empty())
        line += " command_2='" + words + "'";
    return line + "/>";
}

CBuilding* FindBuilding(CGameBoard& board, const std::string& type) {
    for (CBuilding* building : board.GetLevelStructures().GetBuildings())
        if (building->GetTypeName() == type)
            return building;
    return nullptr;
}

CBuilding* FindMarked(CGameBoard& board, const std::string& marker) {
    for (CBuilding* building : board.GetLevelStructures().GetBuildings())
        if (building->GetMarkerName() == marker)
            return building;
    return nullptr;
}

// The scene object of the producer carrying the marker; null when there is none.
CDrawableObject* MarkedProducerObject(CGameBoard& board, const std::string& marker) {
    for (CDrawableObject* object : board.GetObjects()) {
        const CResourceProducer* producer = board.GetLevelStructures().FindProducerOf(object);
        if (producer != nullptr && producer->GetMarkerName() == marker)
            return object;
    }
    return nullptr;
}

CPerson* FindPersonOfKind(CGameBoard& board, const std::string& kind) {
    for (CPerson* person : board.GetPopulation().GetPersons())
        if (person->GetKindName() == kind)
            return person;
    return nullptr;
}

CDrawableObject* FindObject(CGameBoard& board, const std::string& name) {
    return board.FindDrawableByName(name);
}

CDrawableObject* FindMayor(CGameBoard& board) {
    for (CDrawableObject* object : board.GetObjects())
        if (IsSamePath(object->GetImagePath(), "images/town_persons/mayor/stay/stay_0000"))
            return object;
    return nullptr;
}

// The updates for which the pointer resting on the camp picks nothing, as the board picks the
// object under the pointer at every update: how long the level's input lock still holds (the
// levels here open no dialog that would hold picking too). The pointer stays on the camp.
int UpdatesPickingLocked(CGameBoard& board) {
    CBuilding* camp = FindBuilding(board, "camp");
    if (camp == nullptr)
        return -1;
    gMouseX = static_cast<int>(camp->position.x);
    gMouseY = static_cast<int>(camp->position.y) - 2;
    int updates = 0;
    for (; updates < 3000; ++updates) {
        board.OnMouseMove(gMouseX, gMouseY);
        if (board.GetOrderDesk().GetHoveredObject() == camp)
            return updates;
        CScreenFader::GetInstance()->Update();
        board.Update();
    }
    return updates;
}

std::vector<CPerson*> Workers(CGameBoard& board) {
    std::vector<CPerson*> workers;
    for (CPerson* person : board.GetPopulation().GetPersons())
        if (person->IsWorker())
            workers.push_back(person);
    return workers;
}

class LevelScriptsTest : public LevelBoardTest {
protected:
    void SetUp() override {
        LevelBoardTest::SetUp();
        app.activeProfile = &profile;
    }
    // A building place of the picture (images/buildings/<type>/building_place/...) at (x, y),
    // with a layout the pointer hits.
    std::string PlaceToBuild(const std::string& image, int x, int y, const std::string& words = "") {
        AddImage(image, 20, 20, levelboardtest::Palette().at('Y'));
        AddImage("images/test/place_look", 20, 20, levelboardtest::Palette().at('Y'));
        const size_t from = std::string("images/buildings/").size();
        const std::string type = image.substr(from, image.find('/', from) - from);
        folder.write("data/buildings/" + type + "/building_place/back.xml",
                     "<board><Object image='images/test/place_look' center_pos='10 10'/></board>");
        return Object(image, x, y, words);
    }
    // The place at (x, y) clicked as a player does: a worker goes and builds it.
    void BuildByClick(int x, int y) {
        CBuilding* building = nullptr;
        for (CBuilding* candidate : board->GetLevelStructures().GetBuildings())
            if (candidate->position.x == static_cast<float>(x) &&
                candidate->position.y == static_cast<float>(y))
                building = candidate;
        ASSERT_NE(building, nullptr);
        ASSERT_FALSE(building->IsBuilt());
        gMouseX = x;
        gMouseY = y;
        board->OnMouseMove(x, y);
        Step(2);
        ClickAt(x, y);
        ASSERT_GT(board->GetPopulation().CountPersonsTargeting(building, true), 0);
        ASSERT_TRUE(StepUntil([&] { return building->IsBuilt(); }, 3000));
    }
    // The level of the id on the fixture's scene with the extra objects; loaded, and one update
    // of the shown level on.
    bool LoadLevel(int id, const std::string& extraObjects, const std::string& attributes = "",
                   const std::string& children = kOpenGoal) {
        std::string scene = levelboardtest::kSceneXml;
        scene.insert(scene.rfind("</board>"), extraObjects);
        const std::string sceneFile = "data/levels/scene_" + std::to_string(id) + ".xml";
        folder.write(sceneFile, scene);
        if (!Load(WriteLevel(id, "background='" + sceneFile + "' workers_at_main_building='2' " + attributes,
                             children)))
            return false;
        Step(1);
        return true;
    }
};

// Every level id with a start script, once on a level holding what its script needs (the effect
// is checked) and once on the plain scene (nothing breaks; a trace line names what is missing).
TEST_F(LevelScriptsTest, EachLevelsStartScriptChangesWhatItNamesAndSkipsWhatIsMissing) {
    struct Case {
        int level;
        std::string objects;
        std::function<void(CGameBoard&)> check;
        const char* missingTrace;
    };
    AddImage("images/town_persons/mayor/stay/stay_0000", 10, 10, levelboardtest::Palette().at('G'));
    const std::string lava = Object("images/test/lava_01", 10, 10) + Object("images/test/lava_03", 20, 10) +
                             Object("images/test/lava_03_additive", 30, 10);
    folder.write("data/buildings/neighbor/building_place/back.xml",
                 "<board><Object image='images/test/neighbor_stay_0000' center_pos='5 5'/></board>");
    const std::vector<Case> cases = {
        {0,
         Object("images/buildings/tree_00/building_place/tree", 140, 120) +
             Object("images/town_persons/mayor/stay/stay_0000", 60, 60),
         [this](CGameBoard& testBoard) {
             // The hint waits for the first click.
             EXPECT_FLOAT_EQ(testBoard.GetLevelDialogs().GetHintTimer(), -3.0f);
             ASSERT_NE(testBoard.GetLevelDialogs().GetHintArrow(), nullptr);
             EXPECT_EQ(testBoard.GetLevelDialogs().GetHintArrow()->GetAlpha(), 0.0f);
             ASSERT_EQ(Workers(testBoard).size(), 2u);
             for (CPerson* worker : Workers(testBoard))
                 EXPECT_TRUE(worker->Orders().IsRemoved());
             CDrawableObject* mayor = FindMayor(testBoard);
             ASSERT_NE(mayor, nullptr);
             EXPECT_FALSE(mayor->IsAlive());
             // Gone from the scene; when he comes back the board draws him over the world.
             drawFrame([&](Ruba::Graphics& graphics) { testBoard.Draw(graphics); });
             EXPECT_NE(pixel(60, 60), levelboardtest::Palette().at('G')) << Frame();
             mayor->Revive();
             drawFrame([&](Ruba::Graphics& graphics) { testBoard.Draw(graphics); });
             EXPECT_EQ(pixel(60, 60), levelboardtest::Palette().at('G')) << Frame();
         },
         "level 0 has no mayor"},
        {7,
         Object("images/buildings/sawmill_work/broken/sawmill_work_broken", 400, 200) +
             "<Object image='images/path' id='6' linked_to_id='4' center_pos='470 280'/>",
         [](CGameBoard& testBoard) {
             EXPECT_EQ(testBoard.GetLevelDialogs().Slot().GetDelayedCount(), 1u);
             CBuilding* sawmill = FindBuilding(testBoard, "sawmill_work");
             ASSERT_NE(sawmill, nullptr);
             EXPECT_TRUE(sawmill->IsBuilt()); // standing until the quake
             // Both workers and the hero run to the one way point near the three places, one
             // after another.
             std::vector<float> delays;
             for (CPerson* person : testBoard.GetPopulation().GetPersons())
                 if (person->IsWorker() || person->IsMainHero())
                     delays.push_back(person->Orders().GetStartDelay());
             ASSERT_EQ(delays.size(), 3u);
             // 1 s, then a quarter more each, less the one update step already taken.
             EXPECT_EQ(delays[0], 1.0f - 0.01f);
             EXPECT_EQ(delays[1], 1.25f - 0.01f);
             EXPECT_EQ(delays[2], 1.5f - 0.01f);
             // The input stays locked until the dialog opens, 5.5 s after the start.
             EXPECT_EQ(UpdatesPickingLocked(testBoard), 549);
         },
         "level 7 has no broken building"},
        {9,
         Object("images/buildings/farm/building_place/building_place", 400, 400,
                "marker level_9_disable_by_drilling_rig"),
         [](CGameBoard& testBoard) {
             CBuilding* farm = FindMarked(testBoard, "level_9_disable_by_drilling_rig");
             ASSERT_NE(farm, nullptr);
             EXPECT_FALSE(farm->IsActive());
         },
         "no building marked \"level_9_disable_by_drilling_rig\""},
        {11,
         Object("images/buildings/farm/building_place/building_place", 400, 400, "marker level_11_disable") +
             Object("images/tree_00", 250, 40, "marker level_11_disable"),
         [](CGameBoard& testBoard) {
             CBuilding* farm = FindMarked(testBoard, "level_11_disable");
             ASSERT_NE(farm, nullptr);
             EXPECT_FALSE(farm->IsActive());
             // The shore's tree is out of play too: its scene object takes no hits.
             CDrawableObject* tree = MarkedProducerObject(testBoard, "level_11_disable");
             ASSERT_NE(tree, nullptr);
             EXPECT_FALSE(testBoard.GetLevelStructures().FindProducerOf(tree)->IsActive());
             EXPECT_FALSE(tree->IsCollidable());
             EXPECT_NE(testBoard.FindObjectAt(250, 40), tree);
         },
         "no building marked \"level_11_disable\""},
        {20, Object("images/buildings/neighbor/building_place/neighbor", 400, 400),
         [](CGameBoard& testBoard) {
             CBuilding* neighbor = FindBuilding(testBoard, "neighbor");
             ASSERT_NE(neighbor, nullptr);
             std::vector<CDrawableObject*> figures = neighbor->GetLayouts().FindObjects("neighbor_stay_0000");
             ASSERT_EQ(figures.size(), 1u);
             EXPECT_TRUE(IsSamePath(figures[0]->GetImagePath(), "images/persons/motorman/stay/stay_0000"));
         },
         "level 20 has no neighbour"},
        {24,
         Object("images/buildings/bridge/building_place/building_place", 400, 400,
                "marker bridge_to_explode_lvl24") +
             Object("images/test/bomb_over_object", 10, 10),
         [](CGameBoard& testBoard) {
             EXPECT_EQ(testBoard.GetLevelDialogs().GetStartHint()->GetAlpha(), 0.0f);
             CBuilding* bridge = FindMarked(testBoard, "bridge_to_explode_lvl24");
             ASSERT_NE(bridge, nullptr);
             EXPECT_TRUE(bridge->IsBuilt());
             EXPECT_FALSE(FindObject(testBoard, "bomb_over_object")->IsAlive());
             EXPECT_EQ(UpdatesPickingLocked(testBoard), 1449) << "the input is locked for 14.5 s";
         },
         "no building marked \"bridge_to_explode_lvl24\""},
        {25, Object("images/test/boat_level_25", 10, 10) + Object("images/test/boat_level_25_full", 20, 10),
         [](CGameBoard& testBoard) {
             // Without the gangster the boat waits 3 s and the sheriff speaks 3 s later.
             EXPECT_EQ(testBoard.GetLevelDialogs().Slot().GetDelayedCount(), 1u);
             EXPECT_FALSE(FindObject(testBoard, "boat_level_25")->IsAlive());
             EXPECT_EQ(UpdatesPickingLocked(testBoard), 300);
         },
         "level 25 has no object \"boat_level_25\""},
        {38,
         Object("images/buildings/farm/building_place/building_place", 400, 400, "marker level_38_disable") +
             Object("images/test/01", 10, 10) + Object("images/test/02", 20, 10),
         [](CGameBoard& testBoard) {
             EXPECT_FALSE(FindMarked(testBoard, "level_38_disable")->IsActive());
             ASSERT_EQ(testBoard.GetLevelScripts().GetHeldObjects().size(), 2u);
             EXPECT_EQ(testBoard.GetLevelScripts().GetHeldObjects()[0]->GetName(), "01");
         },
         "level 38 has no rocks"},
        {39, lava,
         [](CGameBoard& testBoard) {
             for (const char* name : {"lava_01", "lava_03", "lava_03_additive"})
                 EXPECT_FALSE(FindObject(testBoard, name)->IsAlive()) << name;
         },
         "level 39 has no object \"lava_02\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        ASSERT_TRUE(LoadLevel(c.level, c.objects));
        c.check(*board);
        board.reset();

        testsupport::TraceCapture trace;
        ASSERT_TRUE(LoadLevel(c.level, ""));
        EXPECT_TRUE(trace.contains(c.missingTrace));
        Step(100);
        board.reset();
    }
}

TEST_F(LevelScriptsTest, LevelSevenSendsOnlyWhoHasAWayPointNearTheNextPlaceAndShiftsOnTheNarrowScreen) {
    // One way point on the level besides the fixture's. The places are (480, 269), (375, 279)
    // and (484, 317) in 1280-pixel scene coordinates; on the narrow screen the scene and the
    // places move 128 left together, so the same persons go. A place without a way point within
    // 250 holds everybody after it.
    struct Case {
        int width;
        int nodeX;
        int sent;
    };
    const Case cases[] = {
        {1280, 700, 1}, // only the first place is near (220); the second (325) stops the rest
        {1280, 600, 3}, // 120, 225 and 125 away
        {1280, 760, 0}, // the first place is 280 away: nobody goes
        {1024, 700, 1}, {1024, 600, 3}, {1024, 760, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " " << c.nodeX);
        app.width = c.width;
        ASSERT_TRUE(LoadLevel(7, "<Object image='images/path' id='6' linked_to_id='4' center_pos='" +
                                     std::to_string(c.nodeX) + " 269'/>"));
        std::vector<std::pair<CPerson*, CVector2>> sent;
        for (CPerson* person : board->GetPopulation().GetPersons())
            if (person->Orders().GetStartDelay() > 0.5f)
                sent.emplace_back(person, person->GetPosition());
        EXPECT_EQ(static_cast<int>(sent.size()), c.sent);
        // Each waits its turn where it stands (the first a second, each further one a quarter
        // more), and then sets off.
        Step(90);
        for (const auto& [person, start] : sent)
            EXPECT_EQ(person->GetPosition(), start);
        Step(110);
        for (const auto& [person, start] : sent)
            EXPECT_NE(person->GetPosition(), start);
        board.reset();
    }
}

TEST_F(LevelScriptsTest, LevelThirtyNineLavaFlowsOnlyWhenADamStands) {
    const std::string objects = Object("images/test/lava_01", 10, 10) +
                                Object("images/test/lava_03", 20, 10) +
                                Object("images/buildings/dam/building_place/dam", 400, 400) +
                                Object("images/buildings/farm/building_place/building_place", 300, 400);
    ASSERT_TRUE(LoadLevel(39, objects));
    CDrawableObject* lava = FindObject(*board, "lava_01");
    ASSERT_FALSE(lava->IsAlive());
    board->GetContext().Scripts().OnConstructionStarted(FindBuilding(*board, "farm"));
    EXPECT_FALSE(lava->IsAlive());
    board->GetContext().Scripts().OnConstructionStarted(FindBuilding(*board, "dam"));
    EXPECT_TRUE(lava->IsAlive());
    EXPECT_EQ(lava->GetAlpha(), 255.0f);
    EXPECT_TRUE(FindObject(*board, "lava_03")->IsAlive());
    board.reset();
    // Another level: no lava.
    ASSERT_TRUE(LoadLevel(38, objects));
    board->GetContext().Scripts().OnConstructionStarted(FindBuilding(*board, "dam"));
    EXPECT_TRUE(FindObject(*board, "lava_01")->IsAlive());
}

// A finished building: what every level does, then the level's own reaction, as a table.
TEST_F(LevelScriptsTest, AFinishedBuildingBringsTheLevelsReaction) {
    constexpr const char* kDialog = "<d><p text='20' skip_by_click='0'/></d>";
    for (const char* file :
         {"data/game_dialogs/lelel_0_tree_builded.xml", "data/game_dialogs/level_2_gold.xml",
          "data/game_dialogs/level_4_dialog_gold_river.xml",
          "data/game_dialogs/level_4_dialog_gold_river_builded.xml",
          "data/game_dialogs/level_5_dialog_gold_mine.xml", "data/game_dialogs/level_16_upgrade_dialog.xml"})
        folder.write(file, kDialog);
    app.texts[20] = u"aaaa";
    struct Case {
        const char* name;
        int level;
        std::string objects;
        const char* finished; // the finished building's marker, or its type
        bool wonBefore;
        const char* dialog; // the dialog open afterwards, or null
    };
    const std::string research = Object("images/buildings/research_point/building_place/building_place", 500,
                                        300, "marker need_gold_hill_dialog");
    const std::vector<Case> cases = {
        {"tutorial tree", 0, Object("images/buildings/tree_00/building_place/tree", 140, 120), "tree_00",
         false, nullptr}, // its dialog waits half a second
        {"gold hill research", 2, research, "need_gold_hill_dialog", false,
         "data/game_dialogs/level_2_gold.xml"},
        {"gold hill research replayed", 2, research, "need_gold_hill_dialog", true, nullptr},
        {"research without its marker", 2,
         Object("images/buildings/farm/building_place/building_place", 500, 300), "farm", false, nullptr},
        {"river research", 4,
         Object("images/buildings/research_point/building_place/building_place", 500, 300,
                "marker need_gold_river_dialog"),
         "need_gold_river_dialog", false, "data/game_dialogs/level_4_dialog_gold_river.xml"},
        {"river built", 4, Object("images/buildings/gold_river/building_place/building_place", 500, 300),
         "gold_river", false, "data/game_dialogs/level_4_dialog_gold_river_builded.xml"},
        {"mine research", 5,
         Object("images/buildings/research_point/building_place/building_place", 500, 300,
                "marker need_gold_mine_dialog"),
         "need_gold_mine_dialog", false, "data/game_dialogs/level_5_dialog_gold_mine.xml"},
        {"coal research without a coal hill", 6, "", "research_point", false, nullptr},
        {"drilling research without a rig", 9,
         Object("images/buildings/research_point/building_place/building_place", 500, 300,
                "marker need_drilling_rig_dialog"),
         "need_drilling_rig_dialog", false, nullptr},
        {"upgrade mine", 16, "", "gold_mine", false, "data/game_dialogs/level_16_upgrade_dialog.xml"},
        {"upgrade mine replayed", 16, "", "gold_mine", true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CUserProfile player(u"player", nullptr);
        if (c.wonBefore)
            player.StoreLevelResult(c.level, 2);
        app.activeProfile = &player;
        ASSERT_TRUE(LoadLevel(c.level, c.objects));
        CBuilding* building = FindMarked(*board, c.finished);
        if (building == nullptr)
            building = FindBuilding(*board, c.finished);
        ASSERT_NE(building, nullptr);
        const size_t persons = board->GetPopulation().GetPersons().size();
        board->GetContext().Scripts().OnBuildingBuilt(building);
        // Every level: no sheriff without a sheriff house.
        EXPECT_EQ(board->GetPopulation().GetPersons().size(), persons);
        if (c.dialog == nullptr) {
            EXPECT_FALSE(board->GetContext().Dialogs().GetOpenDialog() != nullptr);
        } else {
            ASSERT_TRUE(board->GetContext().Dialogs().GetOpenDialog() != nullptr);
            EXPECT_EQ(board->GetContext().Dialogs().GetOpenDialog()->GetFile(), c.dialog);
        }
        // The one-time dialogs do not open twice.
        if (c.dialog != nullptr) {
            board->GetContext().Dialogs().StartDialog("data/game_dialogs/lelel_0_tree_builded.xml", 0.0f);
            board->GetContext().Scripts().OnBuildingBuilt(building);
            EXPECT_EQ(board->GetContext().Dialogs().GetOpenDialog()->GetFile(),
                      std::string("data/game_dialogs/lelel_0_tree_builded.xml"));
        }
        board.reset();
    }
}

TEST_F(LevelScriptsTest, TheTutorialTreeBringsBackTheWorkersAndTheMayor) {
    ASSERT_TRUE(LoadLevel(0, Object("images/buildings/tree_00/building_place/tree", 140, 120) +
                                 Object("images/town_persons/mayor/stay/stay_0000", 60, 60)));
    CDrawableObject* mayor = FindMayor(*board);
    ASSERT_FALSE(mayor->IsAlive());
    board->GetContext().Scripts().OnBuildingBuilt(FindBuilding(*board, "tree_00"));
    for (CPerson* worker : Workers(*board))
        EXPECT_FALSE(worker->Orders().IsRemoved());
    EXPECT_TRUE(mayor->IsAlive());
    EXPECT_EQ(board->GetLevelDialogs().Slot().GetDelayedCount(), 1u);
}

TEST_F(LevelScriptsTest, AFinishedSheriffHouseBringsItsSheriffAlsoOnAReplay) {
    for (bool wonBefore : {false, true}) {
        SCOPED_TRACE(wonBefore);
        CUserProfile player(u"player", nullptr);
        if (wonBefore)
            player.StoreLevelResult(3, 2);
        app.activeProfile = &player;
        ASSERT_TRUE(
            LoadLevel(3, Object("images/buildings/sheriff_house/building_place/building_place", 400, 100)));
        CBuilding* house = FindBuilding(*board, "sheriff_house");
        ASSERT_NE(house, nullptr);
        EXPECT_FALSE(board->GetContext().Sheriff().IsPresent());
        const size_t persons = board->GetPopulation().GetPersons().size();
        board->GetContext().Scripts().OnBuildingBuilt(house);
        EXPECT_TRUE(board->GetContext().Sheriff().IsPresent());
        ASSERT_EQ(board->GetPopulation().GetPersons().size(), persons + 1);
        CPerson* sheriff = board->GetPopulation().GetPersons().back();
        EXPECT_TRUE(sheriff->IsSheriff());
        const CVector2 at = house->workPoints.empty() ? house->position : house->workPoints.front();
        EXPECT_EQ(sheriff->GetPosition().x, at.x);
        EXPECT_EQ(sheriff->GetPosition().y, at.y);
        board.reset();
    }
}

// The same map events reached as in play: a worker sent by a click builds the named building,
// and its work starting sets the level's event off.
TEST_F(LevelScriptsTest, ABuildingWorkersFinishSetsOffTheLevelsMapEvent) {
    LoadGameSettings(folder.write("data/game_settings.xml",
                                  "<settings><building_upgrade_levels camp='3' research_point='9'/>"
                                  "<resource_producers_settings><tree_00 resource_name='wood'/>"
                                  "</resource_producers_settings>"
                                  "<buildings_settings><camp build_time='0.1'/>"
                                  "<research_point build_time='0.1'/><gold_mine build_time='0.2'/>"
                                  "<drilling_rig build_time='0.2'/><fallen_tree build_time='0.2'/>"
                                  "</buildings_settings></settings>"));
    const std::string twoGoals = "<goals><g type='collect_n_resources' need_name='gold' need_count='1000'/>"
                                 "<g type='collect_n_resources' need_name='gold' need_count='1000'/></goals>";
    struct Case {
        int level;
        const char* place; // the building place the worker is sent to, under way point 3
        std::string objects;
        std::function<void(CGameBoard&)> check;
    };
    const std::vector<Case> cases = {
        {9, "images/buildings/drilling_rig/building_place/building_place",
         Object("images/test/cracked_ground", 10, 10) +
             Object("images/buildings/farm/building_place/building_place", 400, 400,
                    "marker level_9_disable_by_drilling_rig"),
         [](CGameBoard& b) {
             EXPECT_TRUE(FindObject(b, "cracked_ground")->Fade().IsFadingOut());
             EXPECT_TRUE(FindMarked(b, "level_9_disable_by_drilling_rig")->IsActive());
         }},
        // The lake brings the shore's tree back into play, its scene object hit again.
        {11, "images/buildings/fallen_tree/building_place/fallen_tree",
         Object("images/test/cutting_03", 10, 10) +
             Object("images/tree_00", 250, 40, "marker level_11_disable"),
         [](CGameBoard& b) {
             EXPECT_TRUE(b.GetLevelScripts().IsLakeOpen());
             EXPECT_TRUE(FindObject(b, "cutting_03")->Fade().IsFadingOut());
             EXPECT_TRUE(b.GetLevelGoals().GetGoals()[0].done);
             EXPECT_FALSE(b.GetLevelGoals().GetGoals()[1].done);
             CDrawableObject* tree = MarkedProducerObject(b, "level_11_disable");
             ASSERT_NE(tree, nullptr);
             EXPECT_TRUE(b.GetLevelStructures().FindProducerOf(tree)->IsActive());
             EXPECT_TRUE(tree->IsCollidable());
             EXPECT_EQ(b.FindObjectAt(250, 40), tree);
         }},
        // While a water barrier stands unbuilt the lake stays closed, and the tree out of play.
        {11, "images/buildings/fallen_tree/building_place/fallen_tree",
         Object("images/test/cutting_03", 10, 10) +
             Object("images/buildings/farm/building_place/building_place", 300, 400,
                    "marker level_11_water_barrier") +
             Object("images/tree_00", 250, 40, "marker level_11_disable"),
         [](CGameBoard& b) {
             EXPECT_FALSE(b.GetLevelScripts().IsLakeOpen());
             EXPECT_FALSE(FindObject(b, "cutting_03")->Fade().IsFadingOut());
             EXPECT_FALSE(b.GetLevelGoals().GetGoals()[0].done);
             CDrawableObject* tree = MarkedProducerObject(b, "level_11_disable");
             ASSERT_NE(tree, nullptr);
             EXPECT_FALSE(tree->IsCollidable());
             EXPECT_NE(b.FindObjectAt(250, 40), tree);
         }},
        {38, "images/buildings/gold_mine/building_place/building_place",
         "<Object image='images/path' id='73' linked_to_id='4' center_pos='200 100'/>" +
             Object("images/buildings/farm/building_place/building_place", 300, 400,
                    "marker level_38_disable"),
         [](CGameBoard& b) {
             EXPECT_TRUE(b.GetWayGraphs().FindWayPointById(73)->disabled);
             EXPECT_TRUE(FindMarked(b, "level_38_disable")->IsActive());
             EXPECT_EQ(b.GetLevelDialogs().Slot().GetDelayedCount(), 1u);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        const std::string place =
            PlaceToBuild(c.place, 100, 130, c.level == 38 ? "marker level_38_disable_pathes" : "");
        ASSERT_TRUE(LoadLevel(c.level, place + c.objects, "", twoGoals));
        board->OnAttachedToManager(nullptr);
        board->GetLevelState().SetStarted(true);
        BuildByClick(100, 130);
        if (HasFatalFailure())
            return;
        c.check(*board);
        board.reset();
    }
}

// On level 26 the sheriff of a house the workers built walks to the glider they built, and
// takes off on it when he gets there.
TEST_F(LevelScriptsTest, TheSheriffOfABuiltHouseWalksToTheBuiltGliderAndTakesOff) {
    LoadGameSettings(folder.write("data/game_settings.xml",
                                  "<settings><building_upgrade_levels camp='3' research_point='9'/>"
                                  "<buildings_settings><camp build_time='0.1'/>"
                                  "<research_point build_time='0.1'/><sheriff_house build_time='0.2'/>"
                                  "<deltaplan build_time='0.2'/></buildings_settings></settings>"));
    const std::string places =
        PlaceToBuild("images/buildings/sheriff_house/building_place/building_place", 100, 130) +
        PlaceToBuild("images/buildings/deltaplan/building_place/building_place", 140, 130);
    ASSERT_TRUE(LoadLevel(26, places));
    board->OnAttachedToManager(nullptr);
    board->GetLevelState().SetStarted(true);
    BuildByClick(100, 130);
    ASSERT_TRUE(board->GetContext().Sheriff().IsPresent());
    CPerson* sheriff = board->GetPopulation().GetPersons().back();
    ASSERT_TRUE(sheriff->IsSheriff());
    EXPECT_EQ(board->GetSheriff().GetGlider(), nullptr);
    BuildByClick(140, 130);
    CBuilding* glider = FindBuilding(*board, "deltaplan");
    ASSERT_TRUE(StepUntil([&] { return board->GetSheriff().GetGlider() != nullptr; }, 3000));
    EXPECT_TRUE(sheriff->Orders().IsRemoved());
    EXPECT_FALSE(glider->IsActive());
    EXPECT_NE(board->GetSheriff().GetGlider()->GetAnimation(), nullptr);
}

// As in play: the level's gangster plants his bomb, laughs and walks off to the right; when his
// walk ends the bridge goes up, and without a bridge the shake and the dialog still come.
TEST_F(LevelScriptsTest, TheGangstersWalkEndingBlowsUpTheBridgeAndTheShakeComesEvenWithoutOne) {
    // The bridge's picture sways 40 px right of its centre: the blast goes up where it stands.
    folder.write("data/animations/bridge_sway.anm", "2\n20\n0.0390625 0 0 1 1 1\n0.0390625 0 0 1 1 1\n"
                                                    "0.0390625 0 0 1 1 1\n");
    Magic_DestroyAll();
    auto blast = std::make_unique<MP_Emitter>(
        particletest::loadEmitter(folder, particletest::effect("loop no", "life 500"), "spray"), nullptr);
    for (bool withBridge : {true, false}) {
        SCOPED_TRACE(withBridge);
        app.emitters["level_24_explsion"] = {blast.get()};
        const std::string bridgeObject =
            withBridge ? "<Object image='images/buildings/bridge/building_place/building_place' "
                         "center_pos='400 400' animation='data/animations/bridge_sway.anm' "
                         "animation_looped='1' command_2='marker bridge_to_explode_lvl24'/>"
                       : "";
        ASSERT_TRUE(
            LoadLevel(24, bridgeObject + Object("images/persons/gangster/stay/stay_0000", 140, 100) +
                              "<Object image='images/path' id='40' linked_to_id='4' center_pos='1200 60'/>"));
        CBuilding* bridge = FindMarked(*board, "bridge_to_explode_lvl24");
        ASSERT_EQ(bridge != nullptr, withBridge);
        if (bridge != nullptr) {
            ASSERT_TRUE(bridge->IsBuilt());
        }
        CPerson* gangster = FindPersonOfKind(*board, "gangster");
        ASSERT_NE(gangster, nullptr);
        const size_t emitters = board->Emitters().GetCount();
        ASSERT_TRUE(StepUntil([&] { return gangster->Orders().IsRemoved(); }, 5000))
            << "the gangster's part ends at the bridge";
        EXPECT_EQ(board->GetLevelDialogs().Slot().GetDelayedCount(), 1u);
        if (withBridge) {
            EXPECT_FALSE(bridge->IsBuilt()); // a bridge becomes a building place again
            ASSERT_EQ(board->Emitters().GetCount(), emitters + 1);
            ParticlePosition at;
            blast->GetPosition(at);
            EXPECT_FLOAT_EQ(at.x, 440.0f);
            EXPECT_FLOAT_EQ(at.y, 400.0f);
        } else {
            EXPECT_EQ(board->Emitters().GetCount(), emitters);
        }
        board.reset();
    }
    blast.reset();
    Magic_DestroyAll();
}

// A bridge paid for as its work goes stands from the level's start and is blown up by the
// gangster: the building place it becomes still owes the price it was given at the set-up, and
// its rebuild, a worker sent by the add-worker button, takes that wood as it goes.
TEST_F(LevelScriptsTest, ABridgePaidAsItsWorkGoesIsRebuiltForItsPriceOnceBlownUp) {
    LoadGameSettings(folder.write(
        "data/game_settings.xml",
        levelboardtest::SettingsXmlWith("<bridge build_time='0.2' long_time_building_procces='1' "
                                        "wood_build_cost='10' long_time_building_aliquot_val='100'>"
                                        "<action_buttons><b name='add_worker'/></action_buttons></bridge>")));
    ASSERT_TRUE(LoadLevel(24,
                          PlaceToBuild("images/buildings/bridge/building_place/building_place", 140, 130,
                                       "marker bridge_to_explode_lvl24") +
                              Object("images/persons/gangster/stay/stay_0000", 140, 100) +
                              "<Object image='images/path' id='40' linked_to_id='4' center_pos='1200 60'/>",
                          "wood='30'"));
    // The action buttons come with the board's place among the widgets.
    board->OnAttachedToManager(nullptr);
    CBuilding* bridge = FindMarked(*board, "bridge_to_explode_lvl24");
    ASSERT_NE(bridge, nullptr);
    ASSERT_TRUE(bridge->IsLongConstruction());
    ASSERT_TRUE(bridge->IsBuilt());
    CPerson* gangster = FindPersonOfKind(*board, "gangster");
    ASSERT_NE(gangster, nullptr);
    ASSERT_TRUE(StepUntil([&] { return gangster->Orders().IsRemoved(); }, 5000));
    ASSERT_EQ(bridge->GetState(), kBuildingPlace);
    // Once the input is free again (the level locks it for its first 14.5 s) the place is selected
    // by a click and its add-worker button pressed once it has come in.
    Step(1500);
    gMouseX = 140;
    gMouseY = 130;
    board->OnMouseMove(gMouseX, gMouseY);
    Step(2);
    ClickAt(gMouseX, gMouseY);
    ASSERT_EQ(board->GetOrderDesk().GetSelectedObject(), bridge);
    Ruba::CMyButton* addWorker = board->GetLevelHud().GetHudButton(CGameBoard::kAddWorkerButton);
    ASSERT_NE(addWorker, nullptr);
    ASSERT_TRUE(StepUntil(
        [&] {
            addWorker->Update();
            return addWorker->GetAlpha() >= 1.0f;
        },
        60));
    board->OnButtonPress(CGameBoard::kAddWorkerButton);
    ASSERT_EQ(board->GetPopulation().CountPersonsTargeting(bridge, true), 1);
    ASSERT_TRUE(StepUntil([&] { return bridge->IsBuilt(); }, 1000));
    EXPECT_EQ(board->GetLevelStock().GetStock().Wood(), 20);
}

TEST_F(LevelScriptsTest, TheTutorialHintArrowShowsAfterTheIdleWaitOverSomethingToOrder) {
    ASSERT_TRUE(LoadLevel(0, Object("images/buildings/tree_00/building_place/tree", 140, 120)));
    CDrawableObject* arrow = board->GetLevelDialogs().GetHintArrow();
    ASSERT_NE(arrow, nullptr);
    // Before the first click the wait does not run.
    Step(500);
    EXPECT_EQ(arrow->GetAlpha(), 0.0f);
    board->GetLevelState().SetStarted(true);
    // The wait starts at -3 s: the arrow comes 6.5 s later, 90 above the object. Grown by 0.01
    // in float, the wait passes 3.5 s in its 651st update.
    int waited = 0;
    while (!arrow->Fade().IsFadingIn() && waited < 1000) {
        EXPECT_EQ(arrow->GetAlpha(), 0.0f) << waited;
        Step(1);
        ++waited;
    }
    EXPECT_EQ(waited, 651);
    CInteractionObj* object = nullptr;
    const CVector2 at = board->GetRouteMeasures().FindOrderableObject("", &object, false);
    EXPECT_FLOAT_EQ(arrow->GetCentre().y, at.y - 90.0f);
    // An open dialog resets the wait.
    board->GetContext().Dialogs().StartDialog("data/game_dialogs/any.xml", 0.0f);
    Step(1);
    EXPECT_EQ(board->GetLevelDialogs().GetHintTimer(), 0.0f);
}

// The glider flies over the world: drawn after the buildings, not with the scene's layers
// under them.
TEST_F(LevelScriptsTest, TheGliderIsDrawnOverTheBuildings) {
    constexpr uint32_t kWhite = 0xFFFFFFFFu;
    AddImage("images/persons/sheriff/interaction/deltaplan_sit/interaction_0000", 10, 10, kWhite);
    ASSERT_TRUE(LoadLevel(26, Object("images/buildings/farm/building_place/building_place", 300, 400),
                          "min_butterlys_count='0' max_butterlys_count='0'"));
    CBuilding* farm = FindBuilding(*board, "farm");
    CPerson* sheriff = board->GetPopulation().AddPerson(farm, "sheriff");
    ASSERT_NE(sheriff, nullptr);
    board->GetContext().Sheriff().StartGliderFlight(sheriff, farm);
    CDrawableObject* glider = board->GetSheriff().GetGlider();
    ASSERT_NE(glider, nullptr);
    // Over the camp's layout, red at (30, 30) to (50, 50).
    glider->SetPosition(40.0f, 40.0f);
    Step(100);
    glider->SetPosition(40.0f, 40.0f);
    drawFrame([&](Ruba::Graphics& graphics) { board->Draw(graphics); });
    EXPECT_EQ(pixel(40, 40), kWhite);
    EXPECT_EQ(pixel(32, 32), levelboardtest::Palette().at('R'));
}

// The arrow hangs 90 pixels above what it points at; a tall one reaches down over it, and is
// drawn over it, not under it with the scene.
TEST_F(LevelScriptsTest, TheTutorialHintArrowIsDrawnOverWhatItPointsAt) {
    constexpr uint32_t kWhite = 0xFFFFFFFFu;
    AddImage("images/dialogs/arrow_tutorial", 6, 200, kWhite);
    ASSERT_TRUE(LoadLevel(0, "", "min_butterlys_count='0' max_butterlys_count='0'"));
    CDrawableObject* arrow = board->GetLevelDialogs().GetHintArrow();
    ASSERT_NE(arrow, nullptr);
    board->GetLevelState().SetStarted(true);
    int updates = 0;
    while (arrow->GetAlpha() < 255.0f && updates < 2000) {
        Step(1);
        ++updates;
    }
    ASSERT_EQ(arrow->GetAlpha(), 255.0f);
    CInteractionObj* object = nullptr;
    const CVector2 at = board->GetRouteMeasures().FindOrderableObject("", &object, false);
    ASSERT_NE(object, nullptr);
    const int x = static_cast<int>(at.x);
    const int y = static_cast<int>(at.y);
    // Without the arrow something of the object is drawn there.
    arrow->SetAlpha(0.0f);
    drawFrame([&](Ruba::Graphics& graphics) { board->Draw(graphics); });
    const uint32_t objectPixel = pixel(x, y);
    ASSERT_NE(objectPixel, levelboardtest::Palette().at('K'));
    ASSERT_NE(objectPixel, kWhite);
    arrow->SetAlpha(255.0f);
    drawFrame([&](Ruba::Graphics& graphics) { board->Draw(graphics); });
    EXPECT_EQ(pixel(x, y), kWhite);
}

} // namespace
} // namespace levelscriptstest

namespace levelscriptstest {
namespace {

TEST_F(LevelScriptsTest, TheFirstClickOfLevelSevenAndAFedBearOfLevelFifteenOpenTheirHelpOnTheFirstPlayOnly) {
    constexpr const char* kSawmill = "data/game_dialogs/level_7_sawmill_work.xml";
    constexpr const char* kCoalMine = "data/game_dialogs/level_15_coal_mine_builded.xml";
    for (const char* file : {kSawmill, kCoalMine})
        folder.write(file, "<d><p text='20' skip_by_click='0'/></d>");
    app.texts[20] = u"aaaa";
    struct Case {
        int level;
        bool wonBefore;
        const char* dialog; // opened, or null
    };
    const Case cases[] = {
        {7, false, kSawmill}, {7, true, nullptr},  {15, false, kCoalMine},
        {15, true, nullptr},  {3, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.level << " " << c.wonBefore);
        CUserProfile player(u"player", nullptr);
        if (c.wonBefore)
            player.StoreLevelResult(c.level, 2);
        app.activeProfile = &player;
        ASSERT_TRUE(LoadLevel(c.level, ""));
        // Level 7's earthquake dialog waits; it is not what is checked here.
        const bool opened = board->GetLevelScripts().OnFirstClick();
        board->GetContext().Scripts().OnBearFed(nullptr);
        EXPECT_EQ(opened, c.level == 7 && c.dialog != nullptr);
        if (c.dialog == nullptr) {
            EXPECT_FALSE(board->GetContext().Dialogs().GetOpenDialog() != nullptr);
        } else {
            ASSERT_TRUE(board->GetContext().Dialogs().GetOpenDialog() != nullptr);
            EXPECT_EQ(board->GetContext().Dialogs().GetOpenDialog()->GetFile(), c.dialog);
        }
        board.reset();
    }
}

// The board's own orders for the sheriff: after a robber that has been on screen 2 s, looked for
// on every update whose count is a multiple of 5. The count is the widget manager's, which runs
// on while the level loads behind its loading screen and while the options dialog holds the
// level; on level 26 to the standing glider.
TEST_F(LevelScriptsTest, AFreeSheriffRunsAfterARobberOnScreenLongEnough) {
    struct Case {
        const char* name;
        float onScreen;
        int held; // updates for which the options dialog holds the level first
        bool sent;
    };
    const Case cases[] = {
        {"on screen 2 s", 2.0f, 0, true},
        {"on screen 2 s, the options open for 3 updates", 2.0f, 3, true},
        {"on screen 1.9 s", 1.9f, 0, false},
    };
    std::string scene = levelboardtest::kSceneXml;
    scene.insert(scene.rfind("</board>"),
                 Object("images/buildings/sheriff_house/building_place/building_place", 100, 120) +
                     Object("images/persons/robber/stay/stay_0000", 60, 100));
    folder.write("data/levels/scene_3.xml", scene);
    const std::string file =
        WriteLevel(3, "background='data/levels/scene_3.xml' workers_at_main_building='2'", kOpenGoal);
    ShownDialogHost dialogs;
    app.dialogHost = &dialogs;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The board on the widget manager from the start, as the board switch puts it there.
        Ruba::WidgetManager manager{nullptr};
        manager.SetScreenArea(IntRect(0, 0, 1280, 768), IntRect(0, 0, 1280, 768));
        board = std::make_unique<CGameBoard>(file);
        manager.AddWidget(board.get());
        const auto frame = [&] {
            CScreenFader::GetInstance()->Update();
            manager.UpdateFrame();
        };
        for (int i = 0; i < 2000 && board->Loading().IsActive(); ++i)
            frame();
        ASSERT_FALSE(board->Loading().IsActive());
        CPerson* robber = FindPersonOfKind(*board, "robber");
        ASSERT_NE(robber, nullptr);
        ASSERT_NE(robber->GetPersonTarget(), nullptr);
        board->GetContext().Scripts().OnBuildingBuilt(FindBuilding(*board, "sheriff_house"));
        CPerson* sheriff = board->GetPopulation().GetPersons().back();
        ASSERT_TRUE(sheriff->IsSheriff());
        testsupport::PersonAccess::HomeFlag(*robber) = false;
        testsupport::PersonAccess::RobberOnScreenTime(*robber) = c.onScreen;
        dialogs.ids = {1};
        for (int i = 0; i < c.held; ++i)
            frame();
        dialogs.ids.clear();
        // Nobody is sent before the first update whose count is a multiple of 5.
        const int look = (manager.GetUpdateCounter() / 5 + 1) * 5;
        while (manager.GetUpdateCounter() + 1 < look) {
            frame();
            ASSERT_EQ(sheriff->GetTarget(), nullptr) << "update " << manager.GetUpdateCounter();
        }
        frame();
        EXPECT_EQ(sheriff->GetTarget() == robber->GetPersonTarget(), c.sent);
        manager.RemoveWidget(board.get());
        board.reset();
    }
    app.dialogHost = nullptr;
}

TEST_F(LevelScriptsTest, OnLevelTwentySixAFreeSheriffGoesToTheStandingGlider) {
    for (int level : {26, 3}) {
        SCOPED_TRACE(level);
        ASSERT_TRUE(LoadLevel(
            level, Object("images/buildings/sheriff_house/building_place/building_place", 100, 120) +
                       Object("images/buildings/deltaplan/building_place/building_place", 60, 120)));
        CBuilding* glider = FindBuilding(*board, "deltaplan");
        ASSERT_NE(glider, nullptr);
        board->GetContext().Scripts().OnBuildingBuilt(FindBuilding(*board, "sheriff_house"));
        CPerson* sheriff = board->GetPopulation().GetPersons().back();
        // Not while the glider is a building place.
        board->GetLevelScripts().Update();
        EXPECT_EQ(sheriff->GetTarget(), nullptr);
        glider->SetBuilt();
        // The check runs once a second.
        board->GetLevelScripts().Update();
        EXPECT_EQ(sheriff->GetTarget(), nullptr);
        for (int i = 0; i < 100; ++i)
            board->GetLevelScripts().Update();
        EXPECT_EQ(sheriff->GetTarget() == glider, level == 26);
        board.reset();
    }
}

} // namespace
} // namespace levelscriptstest

namespace levelscriptstest {
namespace {

// With the gangster on the boat: he laughs after 1.5 s, then turns into the boat figure and
// rides off; the input stays locked for his sequence and the sheriff speaks 3 s after it.
TEST_F(LevelScriptsTest, LevelTwentyFivesGangsterLaughsBeforeTheBoatLeaves) {
    struct Case {
        const char* name;
        int frames; // of the gangster's figure on the boat
    };
    // Frames added by a case stay for the next, so the case without comes first.
    const Case cases[] = {{"no frames", 0}, {"four frames", 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gFrameSequenceCache.clear();
        if (c.frames > 0)
            AddSequence("images/persons/gangster/interaction/boat_stay/interaction_", c.frames, 8, 8, 0.5f);
        ASSERT_TRUE(LoadLevel(25, Object("images/test/boat_0000", 10, 10) +
                                      Object("images/test/boat_level_25_full", 20, 10)));
        CDrawableObject* gangster = FindObject(*board, "boat_0000");
        ASSERT_NE(gangster, nullptr); // the name stays though the image changed
        EXPECT_TRUE(IsSamePath(gangster->Changes().GetPendingName(),
                               "images/persons/gangster/interaction/boat_laughter/interaction_0000"));
        ASSERT_EQ(gangster->Changes().GetQueued().size(), 2u);
        // The wait: the figure's sequence (frames times its frame time) less 0.05 s, or 3 s
        // when it has no frames.
        ASSERT_EQ(gangster->Playback().GetFrames().size(), static_cast<size_t>(c.frames));
        const float wait = c.frames > 0 ? c.frames * gangster->GetFrameDelay() - 0.05f : 3.0f;
        // Less the one update step taken since the start.
        EXPECT_EQ(gangster->Changes().GetQueued()[0].delay.GetSeconds(), wait + 1.5f - 0.01f);
        EXPECT_EQ(board->GetLevelDialogs().Slot().GetDelayedCount(), 1u);
        // The input stays locked for the figure's sequence, counted down by the update.
        EXPECT_EQ(UpdatesPickingLocked(*board), static_cast<int>(std::lround(wait * 100.0f)));
        board.reset();
    }
    gFrameSequenceCache.clear();
}

} // namespace
} // namespace levelscriptstest
