// Producers on a small level made here, through the board's input, updates and drawing: where a
// worker stands to work when the producer's scene marks places with path objects, the yield
// panel while the pointer rests on a producer, the order feedback when no worker can go, and a
// bush that grows back bursting with berries, a coal hill's stages, and a worker who finds his
// tree emptied by the time he gets there.
#include <gtest/gtest.h>

#include "game/level/board/LevelBoardFixture.h"

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "game/world/buildings/CBuilding.h"
#include "game/world/objects/CDrawableObject.h"
#include "game/world/objects/CObjectHover.h"
#include "game/world/persons/CPerson.h"
#include "game/world/persons/CPersonState.h"
#include "game/world/producers/CResourceProducer.h"
#include "game/world/route/CWayPoint.h"

namespace levelproducerstest {
namespace {

using levelboardtest::LevelBoardTest;

// A tree worked for a second; a bush emptied by one yield that grows back after half a second;
// a gold hill that a research point hides until it is done.
const char* kProducerSettingsXml =
    "<settings>"
    "<building_upgrade_levels camp='3' research_point='9'/>"
    "<resource_producers_settings>"
    "<tree_00 resource_name='wood' resource_count='5' interaction_time='1' draw_name='30'/>"
    "<fruits_bush resource_name='food' resource_count='4' interaction_time='1' charge_after_n_usings='1' "
    "charge_time='0.5'/>"
    "<coal_hill resource_name='coal' resource_count='1' interaction_time='1' charge_after_n_usings='10'/>"
    "<gold_hill resource_name='gold' resource_count='1'/>"
    "</resource_producers_settings>"
    "<buildings_settings><camp build_time='0.1'/><research_point build_time='0.1'/>"
    "<gold_mine build_time='1'/><fence obstacle='1' build_time='0.1'/></buildings_settings>"
    "</settings>";

// The yield panel (four rows) is cyan, the order feedback panel (two rows) orange: nothing else
// on the level comes near either, even faded over the dark blue ground.
constexpr uint32_t kYieldPanel = 0xFF00FFFFu;
constexpr uint32_t kFeedbackPanel = 0xFFFF8000u;

int Channel(uint32_t argb, int shift) {
    return static_cast<int>((argb >> shift) & 0xFFu);
}
bool LooksLikeYieldPanel(uint32_t argb) {
    return Channel(argb, 16) < 0x30 && Channel(argb, 8) > 0x40 && Channel(argb, 0) > 0x90;
}
bool LooksLikeFeedbackPanel(uint32_t argb) {
    return Channel(argb, 16) > 0x60 && Channel(argb, 8) > 0x30 && Channel(argb, 8) < 0xC0 &&
           Channel(argb, 0) < 0x60;
}

class LevelProducersTest : public LevelBoardTest {
protected:
    void SetUp() override {
        LevelBoardTest::SetUp();
        app.activeProfile = &profile;
        LoadGameSettings(folder.write("data/game_settings.xml", kProducerSettingsXml));
        for (const char* piece : {"_left", "_middle", "_right"}) {
            AddImage(std::string("images/hud/info_panels/resources_dialog_04") + piece, 10, 80, kYieldPanel);
            AddImage(std::string("images/hud/info_panels/resources_dialog_02") + piece, 10, 40,
                     kFeedbackPanel);
        }
        app.texts[30] = u"tree";
    }
    // The fixture's scene, its tree's own scene given, and the objects added; false when the
    // level did not load.
    bool LoadLevel(const std::string& treeScene, const std::string& attributes,
                   const std::string& extraObjects = "") {
        folder.write("data/resource_producers/tree_00/back.xml", treeScene);
        std::string scene = levelboardtest::kSceneXml;
        scene.insert(scene.rfind("</board>"), extraObjects);
        folder.write("data/levels/level_3_back.xml", scene);
        // A goal out of reach keeps the level running.
        if (!Load(WriteLevel(
                3,
                "background='data/levels/level_3_back.xml' min_butterlys_count='0' "
                "max_butterlys_count='0' " +
                    attributes,
                "<goals><g type='collect_n_resources' need_name='gold' need_count='1000'/></goals>")))
            return false;
        board->OnAttachedToManager(nullptr);
        board->GetLevelState().SetStarted(true);
        return true;
    }
    CResourceProducer* Tree() { return board->GetLevelStructures().GetProducers().at(0); }
    CPerson* Worker() {
        for (CPerson* person : board->GetPopulation().GetPersons())
            if (person->IsWorker())
                return person;
        return nullptr;
    }
    // The pixels of the panel in the frame the board draws now.
    int PixelsOf(bool (*panel)(uint32_t)) {
        drawFrame([&](Ruba::Graphics& graphics) { board->Draw(graphics); });
        int count = 0;
        for (int y = 0; y < graphicstest::kHeight; ++y)
            for (int x = 0; x < graphicstest::kWidth; ++x)
                count += panel(pixel(x, y)) ? 1 : 0;
        return count;
    }
};

// The tree's scene lies from the top-left of its 4 x 4 picture at (148, 38); the main way
// points run along y = 100 every 40 pixels from x = 20, way point 4 at x = 140. A path object
// at (x, y) in the scene stands at (148 + x, 38 + y) on the map.
std::string TreeScene(const std::vector<std::pair<int, int>>& paths) {
    std::string scene = "<board><Object image='images/test/tree_look' center_pos='5 15'/>";
    for (const auto& [x, y] : paths)
        scene +=
            "<Object image='images/path' center_pos='" + std::to_string(x) + " " + std::to_string(y) + "'/>";
    return scene + "</board>";
}

struct PathCase {
    const char* name;
    std::vector<std::pair<int, int>> paths;
    CVector2 workPoint;
    int wayPointId; // 0: none, and no worker can be sent
};

void PrintTo(const PathCase& c, std::ostream* out) {
    *out << c.name;
}

class ProducerPathObjects : public LevelProducersTest, public ::testing::WithParamInterface<PathCase> {};

TEST_P(ProducerPathObjects, TheWorkerWorksWhereTheNearestPathObjectOfTheSceneStands) {
    const PathCase& c = GetParam();
    ASSERT_TRUE(LoadLevel(TreeScene(c.paths), "workers_at_main_building='1'"));
    CResourceProducer* tree = Tree();
    ASSERT_EQ(tree->workPoints, std::vector<CVector2>{c.workPoint});
    ASSERT_EQ(tree->useWayPoints.size(), 1u);
    EXPECT_EQ(tree->useWayPoints[0] ? tree->useWayPoints[0]->id : 0, c.wayPointId);
    // The places are taken out of the scene: only the tree's own picture is left to draw.
    const auto& objects = tree->GetLayout()->GetObjects();
    EXPECT_TRUE(std::none_of(objects.begin(), objects.end(),
                             [](const Ruba::CDrawableObject* object) { return object->isWayPointObject; }));
    // Half the width of the tree's picture on the level (its 4-pixel fallback).
    EXPECT_EQ(tree->halfWidth, 2);

    board->OnMouseMove(152, 50);
    Step(1);
    ClickAt(152, 50);
    CPerson* worker = Worker();
    ASSERT_NE(worker, nullptr);
    if (c.wayPointId == 0) {
        EXPECT_EQ(worker->GetTarget(), nullptr);
        return;
    }
    ASSERT_EQ(worker->GetTarget(), tree);
    for (int i = 0; i < 1000 && worker->Orders().GetState() != CPersonState::kWork; ++i)
        Step(1);
    ASSERT_EQ(worker->Orders().GetState(), CPersonState::kWork);
    EXPECT_EQ(worker->GetPosition(), c.workPoint);
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, ProducerPathObjects,
    ::testing::Values(
        // Without path objects the worker stands at the tree and walks from the way point
        // nearest to it within 150.
        PathCase{"NoPathObjects", {}, CVector2(150, 40), 4},
        PathCase{"OnePathObject", {{2, 52}}, CVector2(150, 90), 4},
        // Of two, the one whose way point lies nearer wins, wherever it stands in the scene.
        PathCase{"TheNearerWayPointWins", {{-60, 150}, {-48, 57}}, CVector2(100, 95), 3},
        // Equally near their way points: the earlier in the scene keeps its place.
        PathCase{"TheEarlierOnATie", {{-88, 52}, {-48, 52}}, CVector2(60, 90), 2},
        // Beyond 250 from every way point a path object does not compete; when none does, the
        // tree has no way point and no worker can be sent to it.
        PathCase{"TooFarDoesNotCompete", {{2, 400}, {-8, 52}}, CVector2(140, 90), 4},
        PathCase{"NoneInRange", {{2, 400}}, CVector2(150, 40), 0}),
    [](const ::testing::TestParamInfo<PathCase>& testCase) { return std::string(testCase.param.name); });

TEST_F(LevelProducersTest, ThePointerRestingOnATreeShowsItsYieldPanelUntilItLeaves) {
    ASSERT_TRUE(LoadLevel(TreeScene({}), "workers_at_main_building='1'"));
    Step(100);
    EXPECT_EQ(PixelsOf(LooksLikeYieldPanel), 0);
    // Faded out for a while, the panel takes half a second to begin to show, and another
    // half to show fully.
    board->OnMouseMove(152, 50);
    Step(50);
    EXPECT_EQ(PixelsOf(LooksLikeYieldPanel), 0);
    Step(25);
    EXPECT_GT(PixelsOf(LooksLikeYieldPanel), 0);
    Step(25);
    // Above the tree, held 10 pixels below the top of the screen, and fully shown.
    drawFrame([&](Ruba::Graphics& graphics) { board->Draw(graphics); });
    EXPECT_TRUE(LooksLikeYieldPanel(pixel(140, 12)));
    EXPECT_GE(Channel(pixel(140, 12), 8), 0xF8);
    EXPECT_EQ(pixel(140, 8), 0xFF000080u);
    EXPECT_EQ(PixelsOf(LooksLikeFeedbackPanel), 0);
    // Half a second after the pointer left the panel is gone.
    board->OnMouseMove(10, 140);
    Step(50);
    EXPECT_EQ(PixelsOf(LooksLikeYieldPanel), 0);
}

TEST_F(LevelProducersTest, WithNoWorkerToSendTheOrderFeedbackShowsTwoAndAHalfSecondsAfterTheClick) {
    ASSERT_TRUE(LoadLevel(TreeScene({}), "workers_at_main_building='0'"));
    Step(100);
    board->OnMouseMove(152, 50);
    Step(100);
    ASSERT_GT(PixelsOf(LooksLikeYieldPanel), 0);
    ClickAt(152, 50);
    // The feedback takes the yield panel's place while the pointer stays...
    Step(300);
    EXPECT_EQ(PixelsOf(LooksLikeYieldPanel), 0);
    EXPECT_GT(PixelsOf(LooksLikeFeedbackPanel), 0);
    // ...and once it has left, lasts 2.5 s from the click, then fades out in half a second.
    board->OnMouseMove(10, 140);
    Step(1);
    EXPECT_GT(PixelsOf(LooksLikeFeedbackPanel), 0);
    Step(50);
    EXPECT_EQ(PixelsOf(LooksLikeFeedbackPanel), 0);

    // Clicked and left at once: still shown two seconds later, gone a second after that.
    board->OnMouseMove(152, 50);
    ClickAt(152, 50);
    board->OnMouseMove(10, 140);
    Step(200);
    EXPECT_GT(PixelsOf(LooksLikeFeedbackPanel), 0);
    Step(100);
    EXPECT_EQ(PixelsOf(LooksLikeFeedbackPanel), 0);
}

TEST_F(LevelProducersTest, AnEmptiedBushGrowsBackWithItsSoundAndItsBerries) {
    AddImage("images/fruits_bush", 10, 10, levelboardtest::Palette().at('G'));
    folder.write("data/resource_producers/fruits_bush/back.xml",
                 "<board><Object image='images/test/tree_look' center_pos='5 15'/></board>");
    ASSERT_TRUE(LoadLevel(TreeScene({}), "workers_at_main_building='1'",
                          "<Object image='images/fruits_bush' center_pos='60 130' render_queue='1'/>"));
    ASSERT_EQ(board->GetLevelStructures().GetProducers().size(), 2u);
    CResourceProducer* bush = board->GetLevelStructures().GetProducers()[1];
    ASSERT_EQ(bush->GetKindName(), "fruits_bush");
    const CVector2 at = bush->workPoints.front();
    board->OnMouseMove(static_cast<int>(at.x), static_cast<int>(at.y));
    Step(1);
    ClickAt(static_cast<int>(at.x), static_cast<int>(at.y));
    ASSERT_EQ(Worker()->GetTarget(), bush);
    for (int i = 0; i < 1000 && !bush->IsEmpty(); ++i)
        Step(1);
    ASSERT_TRUE(bush->IsEmpty());
    EXPECT_TRUE(std::count(app.emittersAsked.begin(), app.emittersAsked.end(), "berries") == 0);
    Step(50);
    EXPECT_FALSE(bush->IsEmpty());
    EXPECT_EQ(std::count(app.emittersAsked.begin(), app.emittersAsked.end(), "berries"), 1);
    EXPECT_EQ(std::count_if(app.sounds.begin(), app.sounds.end(),
                            [](const auto& sound) { return sound.name == "sounds/berries"; }),
              1);
}

TEST_F(LevelProducersTest, ABushClickedWhileBothSettlersAreBusyWaitsForTheFirstOneFree) {
    AddImage("images/fruits_bush", 10, 10, levelboardtest::Palette().at('G'));
    folder.write("data/resource_producers/fruits_bush/back.xml",
                 "<board><Object image='images/test/tree_look' center_pos='5 15'/></board>");
    ASSERT_TRUE(LoadLevel(TreeScene({}), "workers_at_main_building='2'",
                          "<Object image='images/fruits_bush' center_pos='60 130' render_queue='1'/>"
                          "<Object image='images/tree_00' center_pos='100 160' render_queue='1'/>"));
    CResourceProducer* bush = nullptr;
    std::vector<CResourceProducer*> trees;
    for (CResourceProducer* producer : board->GetLevelStructures().GetProducers())
        (producer->GetKindName() == "fruits_bush" ? bush : trees.emplace_back()) = producer;
    ASSERT_NE(bush, nullptr);
    ASSERT_EQ(trees.size(), 2u);
    auto click = [&](const CResourceProducer* producer) {
        const CVector2 at = producer->workPoints.front();
        board->OnMouseMove(static_cast<int>(at.x), static_cast<int>(at.y));
        Step(1);
        ClickAt(static_cast<int>(at.x), static_cast<int>(at.y));
    };
    // Both settlers set out for the trees; the bush gets nobody now, but its order is taken.
    click(trees[0]);
    click(trees[1]);
    app.sounds.clear();
    click(bush);
    EXPECT_TRUE(board->GetOrderDesk().IsQueued(bush));
    ASSERT_EQ(app.sounds.size(), 1u);
    EXPECT_EQ(app.sounds[0].name, "sounds/worker_start_action/worker_start_action_0000");
    for (CPerson* person : board->GetPopulation().GetPersons())
        EXPECT_NE(person->GetTarget(), bush);
    // The first settler done with its tree picks the bush, and its berries come in.
    ASSERT_TRUE(StepUntil([&] { return !board->GetOrderDesk().IsQueued(bush); }, 2000));
    ASSERT_TRUE(StepUntil([&] { return board->GetLevelStock().GetStock().Food() == 4; }, 2000));
    EXPECT_EQ(board->GetLevelStock().GetStock().Wood(), 10) << "both trees were worked too";
}

// The coal hill shows a new stage every second yield, and only the stages it has pictures for
// in the coal hill's own picture folder: without a third it keeps the second rather than the
// catalogue's stand-in, and a hill drawn from pictures elsewhere keeps its first look however
// many stages lie beside it there.
TEST_F(LevelProducersTest, ACoalHillShowsOnlyTheStagesPicturedInItsFolder) {
    const auto& palette = levelboardtest::Palette();
    struct Case {
        const char* folder; // of the hill's pictures in its layout
        const char* looks;
    };
    // The pictures elsewhere come first: the catalogue keeps what a case adds.
    const Case cases[] = {
        {"images/test/hill/", "GGGGGG"},
        {"images/resource_producers/coal_hill/", "GRYYYY"},
    };
    AddImage("images/resource_producers/coal_hill/coal_hill", 20, 20, palette.at('G'));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        const std::string folderName = c.folder;
        AddImage(folderName + "coal_hill", 20, 20, palette.at('G'));
        AddImage(folderName + "coal_hill_01", 20, 20, palette.at('R'));
        AddImage(folderName + "coal_hill_02", 20, 20, palette.at('Y'));
        folder.write("data/resource_producers/coal_hill/back.xml",
                     "<board><Object image='" + folderName + "coal_hill' center_pos='10 10'/></board>");
        ASSERT_TRUE(
            LoadLevel(TreeScene({}), "workers_at_main_building='1'",
                      "<Object image='images/resource_producers/coal_hill/coal_hill' center_pos='60 130' "
                      "render_queue='1'/>"));
        ASSERT_EQ(board->GetLevelStructures().GetProducers().size(), 2u);
        CResourceProducer* hill = board->GetLevelStructures().GetProducers()[1];
        ASSERT_EQ(hill->GetKindName(), "coal_hill");
        // The letter of the hill's picture, off its centre where a worker at work or a stand-in
        // picture of 4 x 4 would stand.
        auto look = [&] {
            drawFrame([&](Ruba::Graphics& graphics) { board->Draw(graphics); });
            for (const auto& [letter, argb] : palette)
                if (pixel(53, 123) == argb)
                    return letter;
            return '?';
        };
        std::string looks(1, look());
        for (int yield = 1; yield <= 5; ++yield) {
            board->OnMouseMove(60, 130);
            Step(1);
            ClickAt(60, 130);
            board->OnMouseMove(10, 140);
            ASSERT_TRUE(StepUntil([&] { return hill->GetYields() == yield; }, 3000)) << "yield " << yield;
            // The hover highlight has faded.
            Step(50);
            looks += look();
        }
        EXPECT_EQ(looks, c.looks);
        board.reset();
    }
}

// A worker walking to a tree that another emptied meanwhile finds nothing left: he stops there,
// yields nothing and is not frightened.
TEST_F(LevelProducersTest, AWorkerReachingATreeEmptiedMeanwhileStopsUnfrightened) {
    ASSERT_TRUE(LoadLevel(TreeScene({}), "workers_at_main_building='2'"));
    board->OnMouseMove(152, 50);
    Step(1);
    ClickAt(152, 50);
    board->OnMouseMove(10, 140);
    CResourceProducer* tree = Tree();
    CPerson* sent = nullptr;
    CPerson* other = nullptr;
    for (CPerson* person : board->GetPopulation().GetPersons())
        if (person->IsWorker())
            (person->GetTarget() == tree ? sent : other) = person;
    ASSERT_NE(sent, nullptr);
    ASSERT_NE(other, nullptr);
    ASSERT_EQ(sent->Orders().GetState(), CPersonState::kWalkToTarget);
    // The other worker works the tree empty (one yield empties it) before the first arrives.
    for (int frame = 0; frame < 1000 && !tree->IsEmpty(); ++frame)
        tree->DoWork(*other);
    ASSERT_TRUE(tree->IsEmpty());
    ASSERT_EQ(sent->Orders().GetState(), CPersonState::kWalkToTarget);
    const size_t items = board->GetLevelStock().GetItemCount();
    ASSERT_TRUE(StepUntil([&] { return sent->Orders().GetState() != CPersonState::kWalkToTarget; }, 2000));
    Step(5);
    EXPECT_FALSE(sent->Orders().IsFrightened());
    EXPECT_NE(sent->Orders().GetState(), CPersonState::kFright);
    EXPECT_NE(sent->Orders().GetState(), CPersonState::kWork);
    EXPECT_NE(sent->GetTarget(), tree);
    EXPECT_TRUE(tree->IsEmpty());
    EXPECT_EQ(board->GetLevelStock().GetItemCount(), items);
}

// A gold hill under a research point is out of play until the research is done: its scene
// object, hidden behind the hill's own look but on top of the point's, is not what the board's
// pick finds under the pointer, so it does not light up; the finished research brings the hill
// back, and with it the pick.
TEST_F(LevelProducersTest, AGoldHillUnderAResearchPointIsPickedOnlyOnceTheResearchIsDone) {
    AddImage("images/resource_producers/gold_hill/gold_hill", 20, 20, levelboardtest::Palette().at('G'));
    AddImage("images/test/hill_look", 20, 20, levelboardtest::Palette().at('G'));
    folder.write("data/resource_producers/gold_hill/back.xml",
                 "<board><Object image='images/test/hill_look' center_pos='10 10'/></board>");
    // The research point's look covers 120..160 each way (way point 4 lies above it), the
    // hill's 140..160.
    ASSERT_TRUE(
        LoadLevel(TreeScene({}), "workers_at_main_building='1'",
                  "<Object image='images/buildings/research_point/building_place/building_place' "
                  "center_pos='140 140'/>"
                  "<Object image='images/resource_producers/gold_hill/gold_hill' center_pos='150 150' "
                  "render_queue='2'/>"));
    ASSERT_EQ(board->GetLevelStructures().GetProducers().size(), 2u);
    CResourceProducer* hill = board->GetLevelStructures().GetProducers()[1];
    ASSERT_EQ(hill->GetKindName(), "gold_hill");
    Ruba::CDrawableObject* hillObject = board->FindDrawableByName("gold_hill");
    ASSERT_NE(hillObject, nullptr);
    CBuilding* research = nullptr;
    for (CBuilding* building : BuildingsOfType("research_point"))
        if (building->position.x < 200.0f)
            research = building;
    ASSERT_NE(research, nullptr);

    gMouseX = 155;
    gMouseY = 155;
    board->OnMouseMove(gMouseX, gMouseY);
    Step(60);
    EXPECT_FALSE(hill->IsActive());
    EXPECT_NE(board->FindObjectAt(gMouseX, gMouseY), hillObject);
    EXPECT_EQ(hillObject->Hover().GetAlpha(), 0.0f);
    ASSERT_EQ(board->GetOrderDesk().GetHoveredObject(), research);

    // The hero looks the spot over; the pointer stays where it is.
    ClickAt(gMouseX, gMouseY);
    ASSERT_TRUE(StepUntil([&] { return hill->IsActive(); }, 3000));
    EXPECT_FALSE(research->IsActive());
    EXPECT_EQ(board->FindObjectAt(gMouseX, gMouseY), hillObject);
    // The next timed pick finds the hill: its hover look rises.
    Step(60);
    EXPECT_GT(hillObject->Hover().GetAlpha(), 0.0f);
}

} // namespace
} // namespace levelproducerstest
