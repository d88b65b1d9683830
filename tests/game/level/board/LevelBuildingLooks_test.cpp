// What buildings look like as they are worked, by clicks and updates on a small level made
// here: the neighbour's and the indian's border posts (their keepers turning to trade and
// leaving, the border posts fading, and on level 10 the neighbour's dynamite and blast), the
// gold mine's barrows under construction, the construction look with its action emitter held
// back for the worker, the selection marker, the elevator at the end of its wait for the paid
// icons, the trade hut once emptied, and an obstacle shaking while its old look fades.
#include <gtest/gtest.h>

#include "game/level/board/LevelBoardFixture.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "game/foundation/texts/PathNames.h"
#include "game/screens/widgets/CMyButton.h"
#include "game/world/animation/CAnimation.h"
#include "game/world/board/CBaseBoard.h"
#include "game/world/buildings/CBuilding.h"
#include "game/world/buildings/CBuildingLayoutBoards.h"
#include "game/world/objects/CDrawableObject.h"
#include "game/world/persons/CPerson.h"
#include "game/world/route/CWayPoint.h"

namespace levelbuildinglookstest {
namespace {

using levelboardtest::LevelBoardTest;
using levelboardtest::Palette;
using Ruba::CDrawableObject;

// The neighbour's post costs 5 gold and takes two and a half seconds (his charge fades in
// meanwhile); the indian's post half a second; the water pump one second of one
// worker's work; the elevator turns 5 gold into a bar; the trade hut sells its food once.
const char* kLooksSettingsXml =
    "<settings>"
    "<building_upgrade_levels camp='9' research_point='9'/>"
    "<resource_producers_settings><tree_00 resource_name='wood' "
    "resource_count='5'/></resource_producers_settings>"
    "<buildings_settings>"
    "<camp build_time='0.1'/><research_point build_time='0.1'/><gold_mine build_time='1'/>"
    "<fence obstacle='1' build_time='0.1'/><fallen_tree obstacle='1' build_time='1'/>"
    "<neighbor build_time='2.5' gold_build_cost='5'/><indian build_time='0.5' gold_build_cost='5'/>"
    "<water_pump build_time='1' workers_to_build_count='1'/>"
    "<elevator resource_name='gold' resource_count='5' resource_concentrate_name='gold' "
    "resource_concentrate_count='10' produce_time='1' can_be_selected_when_builded='1'/>"
    "<indian_hut produce_time='0.5' resource_count='30' can_be_selected_when_builded='1' "
    "spawn_resource_count_before_empty='1' spawn_resource_batch_count='1'>"
    "<action_buttons><b name='buy_food_1' produce_name='food' produce_count='30' gold_cost='5'/>"
    "</action_buttons></indian_hut>"
    "</buildings_settings>"
    "<interaction_actions><worker>"
    "<a frame='2' anim_name='build_building' action_name='spawn_action_particle'/>"
    "</worker></interaction_actions></settings>";

// The neighbour's post stands below way point 3 at (100, 100) between two border posts, with
// the level's dynamite and the cutting the blast opens beside it (the scene keeps the charge
// transparent and the cutting waiting on its start delay until their moments); the water pump's place
// below way point 4 at (140, 100); the elevator by way point 1 at (20, 100); the trade hut
// above way point 2 at (60, 100).
const char* kLooksObjects =
    "<Object image='images/buildings/neighbor/building_place/neighbor' center_pos='100 130'/>"
    "<Object image='images/levels/border_post_sort' center_pos='80 160'/>"
    "<Object image='images/levels/border_post_sort' center_pos='120 160'/>"
    "<Object image='images/levels/dinamit_sort' center_pos='160 170'/>"
    "<Object image='images/levels/dinamit_02' center_pos='170 180' color='255 255 255 0'/>"
    "<Object image='images/levels/cutting_01' center_pos='190 190' "
    "command_2='disable_after_end_anim 1000000 1000000'/>"
    "<Object image='images/buildings/water_pump/building_place/building_place' center_pos='140 130'/>"
    "<Object image='images/buildings/elevator/stay/elevator_stay' center_pos='20 130'/>"
    "<Object image='images/buildings/indian_hut/stay/indian_hut' center_pos='60 70'/>";

class LevelBuildingLooksTest : public LevelBoardTest {
protected:
    // Level 3 with a fallen tree on the way to the water pump's place: the tree and the pump.
    std::pair<CBuilding*, CBuilding*> LoadFallenTreeBeforePump() {
        LoadLevel(
            3, "gold='0' workers_at_main_building='1'",
            "<Object image='images/buildings/fallen_tree/building_place/fallen_tree' center_pos='100 100'/>");
        return {Building("fallen_tree"), Building("water_pump")};
    }
    void SetUp() override {
        LevelBoardTest::SetUp();
        app.activeProfile = &profile;
        LoadGameSettings(folder.write("data/game_settings.xml", kLooksSettingsXml));
        const uint32_t yellow = Palette().at('Y');
        for (const char* image : {"images/buildings/neighbor/building_place/neighbor",
                                  "images/levels/border_post_sort",
                                  "images/levels/dinamit_sort",
                                  "images/levels/dinamit_02",
                                  "images/levels/cutting_01",
                                  "images/buildings/water_pump/building_place/building_place",
                                  "images/buildings/elevator/stay/elevator_stay",
                                  "images/test/look",
                                  "images/test/selection",
                                  "images/test/elevator_bag",
                                  "images/test/elevator_smoke",
                                  "images/test/elevator_dust",
                                  "images/buildings/indian_hut/stay/indian_hut",
                                  "images/persons/indian/stay/stay_0000",
                                  "images/persons/indian/interaction/trade/trade_right/interaction_0000",
                                  "images/buildings/indian_hut/empty/indian_hut_empty",
                                  "images/test/indian_fireplace",
                                  "images/persons/neighbor/stay/neighbor_stay_0000",
                                  "images/persons/neighbor/trade/right/interaction_0000",
                                  "images/persons/neighbor/trade/up/interaction_0000",
                                  "images/persons/neighbor/trade/down/interaction_0000"})
            AddImage(image, 10, 10, yellow);
        // The worker's hammer strokes, one spark a stroke.
        for (const char* direction : {"down", "up", "right", "right_up", "right_down"})
            AddSequence(std::string("images/persons/worker/interaction/build_building/") + direction +
                            "/interaction_",
                        4, 10, 10, 0.1f);
        // The blast: 30 frames, the explosion at the 29th.
        AddSequence("images/persons/neighbor/boom/boom_", 30, 10, 10, 0.01f);
        // The keeper stands in his post's place, its selection marker around it.
        folder.write(
            "data/buildings/neighbor/building_place/back.xml",
            "<board><Object image='images/persons/neighbor/stay/neighbor_stay_0000' center_pos='5 5'/>"
            "<Object image='images/test/selection' center_pos='5 5'/></board>");
        // The pump is built with a spark on either side; one worker gets the nearer.
        folder.write("data/buildings/water_pump/building_place/back.xml",
                     "<board><Object image='images/test/look' center_pos='10 10'/></board>");
        folder.write("data/buildings/water_pump/building_process/back.xml",
                     "<board><Object image='images/test/look' center_pos='10 10'/>"
                     "<Object image='particles/action_sparks_left.emt' center_pos='-40 0'/>"
                     "<Object image='particles/action_sparks_right.emt' center_pos='60 0'/></board>");
        folder.write("data/buildings/water_pump/stay/back.xml",
                     "<board><Object image='images/test/look' center_pos='10 10'/></board>");
        // The hut with its keeper and his fire.
        folder.write("data/buildings/indian_hut/stay/back.xml",
                     "<board><Object image='images/buildings/indian_hut/stay/indian_hut' center_pos='10 10'/>"
                     "<Object image='images/persons/indian/stay/stay_0000' center_pos='20 10'/>"
                     "<Object image='images/test/indian_fireplace' center_pos='0 15'/></board>");
        folder.write("data/buildings/elevator/stay/back.xml",
                     "<board><Object image='images/test/look' center_pos='10 10'/>"
                     "<Object image='images/test/elevator_bag' center_pos='10 0'/>"
                     "<Object image='images/test/elevator_smoke' center_pos='10 -5'/>"
                     "<Object image='images/test/elevator_dust' center_pos='10 15'/></board>");
    }
    void LoadLevel(int id, const std::string& attributes, const std::string& moreObjects = "",
                   const std::string& moreChildren = "") {
        std::string scene = levelboardtest::kSceneXml;
        scene.insert(scene.rfind("</board>"), moreObjects + kLooksObjects);
        const std::string back = "data/levels/level_" + std::to_string(id) + "_back.xml";
        folder.write(back, scene);
        // A goal out of reach keeps the level running.
        ASSERT_TRUE(Load(
            WriteLevel(id, "background='" + back + "' " + attributes,
                       "<goals><g type='collect_n_resources' need_name='gold' need_count='1000'/></goals>" +
                           moreChildren)));
        board->OnAttachedToManager(nullptr);
        board->GetLevelState().SetStarted(true);
        // The layouts' objects reach the level as the board on the screen.
        app.currentBoard = board.get();
    }
    void TearDown() override {
        app.currentBoard = nullptr;
        LevelBoardTest::TearDown();
    }
    CDrawableObject* LevelObject(const std::string& name) {
        std::vector<CDrawableObject*> found = board->FindDrawablesByName(name);
        return found.empty() ? nullptr : found.front();
    }
    CDrawableObject* LayoutObject(CBuilding* building, const std::string& name) {
        std::vector<CDrawableObject*> found = building->GetLayouts().FindObjects(name);
        return found.empty() ? nullptr : found.front();
    }
    // Drawn on the level where a player sees it: alive, not waiting on its start delay, and
    // not transparent.
    static bool Seen(const CDrawableObject* object) {
        return object->IsAlive() && object->GetStartDelay() <= 0.0f && object->GetAlpha() > 0.0f;
    }
    void Click(CBuilding* building) {
        ClickAt(static_cast<int>(building->position.x), static_cast<int>(building->position.y));
    }
};

TEST_F(LevelBuildingLooksTest, TheNeighboursPostTurnsHimToTheHeroAndEndsWithTheLevelsBlast) {
    struct Case {
        int level;
        bool blast;
    };
    for (const Case& c : {Case{10, true}, Case{11, false}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        LoadLevel(c.level, "gold='10' workers_at_main_building='1'");
        CBuilding* post = Building("neighbor");
        ASSERT_NE(post, nullptr);
        CDrawableObject* figure = LayoutObject(post, "neighbor_stay_0000");
        ASSERT_NE(figure, nullptr);
        CDrawableObject* ready = LevelObject("dinamit_sort");
        CDrawableObject* charge = LevelObject("dinamit_02");
        ASSERT_NE(ready, nullptr);
        ASSERT_NE(charge, nullptr);
        CDrawableObject* cutting = LevelObject("cutting_01");
        ASSERT_NE(cutting, nullptr);
        // The charge and the cutting are on the map from the start, only out of sight until
        // their moments come.
        EXPECT_TRUE(charge->IsAlive());
        EXPECT_TRUE(cutting->IsAlive());
        EXPECT_FALSE(Seen(charge));
        EXPECT_FALSE(Seen(cutting));
        const std::vector<CDrawableObject*> borders = board->FindDrawablesByName("border_post_sort");
        ASSERT_EQ(borders.size(), 2u);

        Click(post);
        ASSERT_TRUE(StepUntil([&] { return post->GetState() == kBuildingConstruction; }, 2000));
        // The hero works the post standing right of the keeper: the keeper turns right to him,
        // and keeps the name he is known by.
        EXPECT_TRUE(
            IsSamePath(figure->GetImagePath(), "images/persons/neighbor/trade/right/interaction_0000"))
            << figure->GetImagePath();
        EXPECT_EQ(LayoutObject(post, "neighbor_stay_0000"), figure);
        EXPECT_EQ(post->GetLayouts().GetShownFolder(), "building_place");

        ASSERT_TRUE(StepUntil([&] { return post->IsBuilt(); }, 2000));
        // On level 10 his charge has been set at the rock meanwhile; the cutting is still unseen.
        EXPECT_EQ(Seen(charge), c.blast);
        EXPECT_FALSE(Seen(cutting));
        EXPECT_EQ(IsSamePath(figure->GetImagePath(), "images/persons/neighbor/boom/boom_0000"), c.blast)
            << figure->GetImagePath();
        // The keeper goes once his part is played, the border posts with the border.
        ASSERT_TRUE(StepUntil([&] { return !figure->IsAlive(); }, 500));
        Step(200);
        for (CDrawableObject* border : borders)
            EXPECT_FALSE(border->IsAlive());
        // Only the blast takes the dynamite (ready and set) away and opens the cutting.
        EXPECT_EQ(ready->IsAlive(), !c.blast);
        EXPECT_FALSE(Seen(charge));
        EXPECT_EQ(Seen(cutting), c.blast);
        const bool exploded = std::find(app.emittersAsked.begin(), app.emittersAsked.end(),
                                        "level_10_explsion") != app.emittersAsked.end();
        EXPECT_EQ(exploded, c.blast);
        app.currentBoard = nullptr;
        board.reset();
        app.emittersAsked.clear();
    }
}

// The blast's frame rule goes by the picture's name alone, and plays on the board on the screen
// also for an object that belongs to no board: here the weather's after-weather object, named so
// by its file, which plays once when the first short spell of weather ends.
TEST_F(LevelBuildingLooksTest, ABlastPlayedByTheWeathersAfterEffectReachesTheLevelOnTheScreen) {
    AddSequence("images/levels/boom_", 30, 10, 10, 0.01f);
    folder.write("data/levels/after_blast.xml",
                 "<effect><Object image='images/levels/boom_0000' center_pos='300 50'/></effect>");
    LoadLevel(3, "gold='0'", "",
              "<weather after_weather_effect='data/levels/after_blast.xml' disabled_time='5' "
              "enabled_time='0.1'/>");
    ASSERT_EQ(board->Weather().GetObjects().size(), 1u);
    CDrawableObject* blast = board->Weather().GetObjects()[0];
    CDrawableObject* cutting = LevelObject("cutting_01");
    CDrawableObject* charge = LevelObject("dinamit_02");
    ASSERT_NE(cutting, nullptr);
    ASSERT_NE(charge, nullptr);
    auto blasts = [&] {
        return std::count(app.emittersAsked.begin(), app.emittersAsked.end(), "level_10_explsion");
    };
    // The weather comes and goes; its after-effect shows 2 s later and plays its 30 frames.
    ASSERT_TRUE(StepUntil([&] { return blast->IsAlive() && blast->GetStartDelay() <= 0.0f; }, 1000));
    EXPECT_EQ(blasts(), 0);
    ASSERT_TRUE(StepUntil([&] { return blasts() > 0; }, 40));
    EXPECT_EQ(blasts(), 1);
    EXPECT_TRUE(charge->Fade().IsFadingOut());
    EXPECT_FLOAT_EQ(cutting->GetStartDelay(), 1.2f);
    const bool sounded = std::any_of(app.sounds.begin(), app.sounds.end(), [](const auto& call) {
        return call.name == "sounds/levels/level_10_explosion";
    });
    EXPECT_TRUE(sounded);
}

// The keeper faces the hero from where he stands on the map: his top-left there (the layout's
// offset already in it) with half his height down. The post's place lies with its top-left at
// (95, 125) on the map, and the hero works it standing at its middle (100, 130). Counting the
// layout's offset twice would put the keeper some 100 px right of and below where he stands.
TEST_F(LevelBuildingLooksTest, TheNeighbourFacesTheHeroFromWhereHeStandsOnTheMap) {
    struct Case {
        const char* keeperAt; // in the post's layout
        const char* folder;
        float mirror;
    };
    const Case cases[] = {
        // Just left of the hero: he looks right (up with the offset twice).
        {"5 5", "right", 1.0f},
        // Above the hero: he looks down (left with the offset twice).
        {"5 -35", "down", 1.0f},
        // Below the hero: he looks up.
        {"5 45", "up", 1.0f},
        // Right of the hero: the right-facing picture mirrored.
        {"60 5", "right", -1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keeperAt);
        folder.write("data/buildings/neighbor/building_place/back.xml",
                     std::string("<board><Object image='images/persons/neighbor/stay/neighbor_stay_0000' "
                                 "center_pos='") +
                         c.keeperAt + "'/><Object image='images/test/selection' center_pos='5 5'/></board>");
        LoadLevel(11, "gold='10' workers_at_main_building='1'");
        CBuilding* post = Building("neighbor");
        ASSERT_NE(post, nullptr);
        CDrawableObject* figure = LayoutObject(post, "neighbor_stay_0000");
        ASSERT_NE(figure, nullptr);
        Click(post);
        ASSERT_TRUE(StepUntil([&] { return post->GetState() == kBuildingConstruction; }, 2000));
        EXPECT_TRUE(IsSamePath(figure->GetImagePath(), std::string("images/persons/neighbor/trade/") +
                                                           c.folder + "/interaction_0000"))
            << figure->GetImagePath();
        EXPECT_EQ(figure->GetScale().x, c.mirror);
        app.currentBoard = nullptr;
        board.reset();
    }
}

TEST_F(LevelBuildingLooksTest, TheIndiansPostTurnsHimToTradeWhereHeStandsAndHeLeavesOnceBuilt) {
    // His post stands above way point 3, his figure on its place.
    folder.write("data/buildings/indian/building_place/back.xml",
                 "<board><Object image='images/persons/indian/stay/stay_0000' center_pos='5 5'/></board>");
    LoadLevel(3, "gold='10' workers_at_main_building='1'",
              "<Object image='images/persons/indian/stay/stay_0000' center_pos='100 70'/>");
    CBuilding* post = Building("indian");
    ASSERT_NE(post, nullptr);
    CDrawableObject* figure = LayoutObject(post, "stay_0000");
    ASSERT_NE(figure, nullptr);
    const std::vector<CDrawableObject*> borders = board->FindDrawablesByName("border_post_sort");
    ASSERT_EQ(borders.size(), 2u);

    Click(post);
    ASSERT_TRUE(StepUntil([&] { return post->GetState() == kBuildingConstruction; }, 2000));
    // He trades facing right wherever the hero comes from, and keeps the name he is known by.
    EXPECT_TRUE(IsSamePath(figure->GetImagePath(),
                           "images/persons/indian/interaction/trade/trade_right/interaction_0000"))
        << figure->GetImagePath();
    EXPECT_EQ(figure->GetScale().x, 1.0f);
    EXPECT_EQ(LayoutObject(post, "stay_0000"), figure);
    EXPECT_EQ(post->GetLayouts().GetShownFolder(), "building_place");

    ASSERT_TRUE(StepUntil([&] { return post->IsBuilt(); }, 2000));
    // No standing look replaces his place: he fades away, the border posts with the border.
    EXPECT_EQ(post->GetLayouts().GetShownFolder(), "building_place");
    EXPECT_TRUE(figure->Fade().IsFadingOut());
    ASSERT_TRUE(StepUntil([&] { return !figure->IsAlive(); }, 500));
    Step(200);
    for (CDrawableObject* border : borders)
        EXPECT_FALSE(border->IsAlive());
}

TEST_F(LevelBuildingLooksTest, TheGoldMinesBarrowsMoveByFractionsOfAPixelFromTheFirstWork) {
    // Only the gold mine's own type: its mirrored copy keeps its barrows on whole pixels.
    struct Case {
        const char* type;
        bool smooth;
    };
    AddImage("images/test/barrow", 5, 5, Palette().at('Y'));
    for (const Case& c : {Case{"gold_mine", true}, Case{"gold_mine_mirror", false}}) {
        SCOPED_TRACE(c.type);
        const std::string type = c.type;
        AddImage("images/buildings/" + type + "/building_place/building_place", 10, 10, Palette().at('Y'));
        for (const char* stage : {"building_place", "building_process"})
            folder.write("data/buildings/" + type + "/" + stage + "/back.xml",
                         "<board><Object image='images/test/look' center_pos='5 5'/>"
                         "<Object image='images/test/barrow' center_pos='8 8'/></board>");
        // The place stands above way point 4.
        LoadLevel(3, "gold='0' workers_at_main_building='1'",
                  "<Object image='images/buildings/" + type +
                      "/building_place/building_place' center_pos='140 70'/>");
        CBuilding* mine = nullptr;
        for (CBuilding* building : BuildingsOfType(type))
            if (!building->IsBuilt())
                mine = building;
        ASSERT_NE(mine, nullptr);
        Click(mine);
        ASSERT_TRUE(StepUntil([&] { return mine->GetState() == kBuildingConstruction; }, 2000));
        ASSERT_EQ(mine->GetLayouts().GetShownFolder(), "building_process");
        CDrawableObject* barrow = LayoutObject(mine, "barrow");
        ASSERT_NE(barrow, nullptr);
        EXPECT_EQ(barrow->HasSmoothPlacement(), c.smooth);
        app.currentBoard = nullptr;
        board.reset();
    }
}

TEST_F(LevelBuildingLooksTest, TheSelectionMarkerShowsWhileTheBuildingIsSelected) {
    LoadLevel(3, "gold='0' workers_at_main_building='1'");
    CBuilding* post = Building("neighbor");
    ASSERT_NE(post, nullptr);
    CDrawableObject* marker = LayoutObject(post, "selection");
    ASSERT_NE(marker, nullptr);
    Step(1);
    EXPECT_TRUE(marker->IsHidden());
    // Too poor to pay him, the player still selects the post.
    Click(post);
    ASSERT_EQ(board->GetOrderDesk().GetSelectedObject(), post);
    Step(1);
    EXPECT_FALSE(marker->IsHidden());
    ClickAt(600, 300);
    Step(1);
    ASSERT_NE(board->GetOrderDesk().GetSelectedObject(), post);
    EXPECT_TRUE(marker->IsHidden());
}

TEST_F(LevelBuildingLooksTest, TheConstructionLookCrossFadesInHoldsTheWorkersSparkBackAndEndsAtOnce) {
    LoadLevel(3, "gold='0' workers_at_main_building='1'");
    CBuilding* pump = Building("water_pump");
    ASSERT_NE(pump, nullptr);
    auto* boards = dynamic_cast<CBuildingLayoutBoards*>(&pump->GetLayouts());
    ASSERT_NE(boards, nullptr);
    Click(pump);
    ASSERT_TRUE(StepUntil([&] { return pump->GetState() == kBuildingConstruction; }, 2000));
    // The place fades out over the new look.
    EXPECT_NE(boards->GetFading(), nullptr);
    EXPECT_EQ(boards->GetShownFolder(), "building_process");
    // Of the two sparks the one on the worker's side (he comes from the left) is kept, and it
    // has not burst yet: the worker's strokes set it off.
    std::vector<std::string> kept;
    for (CDrawableObject* object : boards->GetCurrent()->GetObjects())
        if (object->Emitter().IsActionEmitter()) {
            kept.push_back(object->GetName());
            EXPECT_TRUE(object->deferredActionEmitter);
        }
    EXPECT_EQ(kept.size(), 1u);
    for (const std::string& name : app.emittersAsked)
        EXPECT_EQ(name.find("action_sparks"), std::string::npos) << name;
    // The old look is gone once faded.
    Step(60);
    EXPECT_EQ(boards->GetFading(), nullptr);
    // The worker's stroke: the kept spark bursts on the level, and only that one.
    auto askedSparks = [&] {
        std::vector<std::string> sparks;
        for (const std::string& name : app.emittersAsked)
            if (name.find("action_sparks") == 0)
                sparks.push_back(name);
        return sparks;
    };
    ASSERT_TRUE(StepUntil([&] { return !askedSparks().empty(); }, 300));
    EXPECT_EQ(askedSparks().front(), kept.at(0));
    EXPECT_EQ(kept.at(0), "action_sparks_left");
    // The finished look replaces the work's at once: only the start of the work cross-faded.
    ASSERT_TRUE(StepUntil([&] { return pump->IsBuilt(); }, 1000));
    EXPECT_EQ(boards->GetShownFolder(), "stay");
    EXPECT_EQ(boards->GetFading(), nullptr);
}

TEST_F(LevelBuildingLooksTest, TheElevatorsBagGoesUpWhenThePaidGoldHasLanded) {
    LoadLevel(3, "gold='10' workers_at_main_building='1'");
    CBuilding* elevator = Building("elevator");
    ASSERT_NE(elevator, nullptr);
    ASSERT_TRUE(elevator->IsBuilt());
    CDrawableObject* bag = LayoutObject(elevator, "elevator_bag");
    ASSERT_NE(bag, nullptr);
    // Standing idle, the bag is down.
    EXPECT_FALSE(bag->IsAlive());
    Click(elevator);
    ASSERT_EQ(elevator->GetState(), kBuildingWaiting);
    ASSERT_TRUE(StepUntil([&] { return elevator->GetState() != kBuildingWaiting; }, 1000));
    for (const char* name : {"elevator_bag", "elevator_smoke", "elevator_dust"}) {
        SCOPED_TRACE(name);
        CDrawableObject* object = LayoutObject(elevator, name);
        ASSERT_NE(object, nullptr);
        EXPECT_TRUE(object->IsAlive());
        EXPECT_EQ(object->GetAlpha(), 255.0f);
    }
    // No work layout replaces the elevator's own.
    EXPECT_EQ(elevator->GetLayouts().GetShownFolder(), "stay");
}

TEST_F(LevelBuildingLooksTest, TheTradeHutSoldOutStandsEmptyWithoutItsKeeperAndFire) {
    LoadLevel(3, "gold='10' food='0' workers_at_main_building='1'");
    CBuilding* hut = Building("indian_hut");
    ASSERT_NE(hut, nullptr);
    ASSERT_TRUE(hut->IsBuilt());
    CDrawableObject* picture = LayoutObject(hut, "indian_hut");
    CDrawableObject* keeper = LayoutObject(hut, "stay_0000");
    CDrawableObject* fire = LayoutObject(hut, "indian_fireplace");
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(keeper, nullptr);
    ASSERT_NE(fire, nullptr);
    // The player selects the hut and buys its food: the hero trades it all.
    Click(hut);
    ASSERT_EQ(board->GetOrderDesk().GetSelectedObject(), hut);
    Ruba::CMyButton* buy = board->GetLevelHud().GetHudButton(Ruba::CGameBoard::kBuyFood1Button);
    ASSERT_NE(buy, nullptr);
    for (int i = 0; i < 60 && buy->GetAlpha() < 1.0f; ++i) {
        Step(1);
        buy->Update();
    }
    board->OnButtonPress(Ruba::CGameBoard::kBuyFood1Button);
    ASSERT_TRUE(StepUntil([&] { return hut->IsExhausted(); }, 3000));
    // The hut stands empty, still known by its name, as its keeper and fire fade away.
    EXPECT_EQ(LayoutObject(hut, "indian_hut"), picture);
    EXPECT_TRUE(IsSamePath(picture->GetImagePath(), "images/buildings/indian_hut/empty/indian_hut_empty"))
        << picture->GetImagePath();
    EXPECT_EQ(hut->GetLayouts().GetShownFolder(), "stay");
    Step(200);
    EXPECT_FALSE(keeper->IsAlive());
    EXPECT_FALSE(fire->IsAlive());
    EXPECT_TRUE(picture->IsAlive());
}

TEST_F(LevelBuildingLooksTest, AnObstacleInTheWayOfAnOrderShakesItsLayout) {
    // A fallen tree lies across way point 3, between the camp and the water pump's place (the
    // first building on that way point, so the one that shows it is in the way).
    AddImage("images/buildings/fallen_tree/building_place/fallen_tree", 10, 10, Palette().at('G'));
    AddImage("images/levels/obstacle_path", 4, 4, Palette().at('G'));
    folder.write("data/buildings/fallen_tree/building_place/back.xml",
                 "<board><Object image='images/test/look' center_pos='5 5'/>"
                 "<Object image='images/levels/obstacle_path' center_pos='5 5'/></board>");
    // A shake 10 px to the right and back in a tenth of a second.
    folder.write("data/animations/obstacle.anm", "2\n20\n0 0 0 1 1 1\n0.009765625 0 0 1 1 1\n0 0 0 1 1 1\n");
    const std::pair<CBuilding*, CBuilding*> loaded = LoadFallenTreeBeforePump();
    CBuilding* tree = loaded.first;
    CBuilding* pump = loaded.second;
    ASSERT_NE(tree, nullptr);
    ASSERT_NE(pump, nullptr);
    Ruba::CBaseBoard* layout = static_cast<CInteractionObj&>(*tree).GetLayout();
    ASSERT_NE(layout, nullptr);
    const CVector2 rest = layout->GetBoardOffset();
    // The pump's place cannot be reached: the tree in the way shakes.
    ASSERT_FALSE(tree->useWayPoints.empty());
    ASSERT_NE(tree->useWayPoints.front(), nullptr);
    EXPECT_TRUE(tree->useWayPoints.front()->blocked);
    Click(pump);
    float furthest = 0.0f;
    for (int i = 0; i < 30; ++i) {
        Step(1);
        furthest =
            std::max(furthest, static_cast<CInteractionObj&>(*tree).GetLayout()->GetBoardOffset().x - rest.x);
        EXPECT_EQ(static_cast<CInteractionObj&>(*tree).GetLayout()->GetBoardOffset().y, rest.y);
    }
    EXPECT_GT(furthest, 5.0f);
    EXPECT_EQ(static_cast<CInteractionObj&>(*tree).GetLayout()->GetBoardOffset().x, rest.x);
    EXPECT_FALSE(pump->GetState() == kBuildingConstruction);
}

// An obstacle whose work has just started shakes while its old look still fades: the old look
// picks the object under the pointer where it stood in the last update, before this update's
// shake moves it. The shake jumps between two places every update, and each place puts a
// different object of the old look under the pointer.
TEST_F(LevelBuildingLooksTest, AFadingLookThatShakesPicksWhereItStoodInTheLastUpdate) {
    AddImage("images/buildings/fallen_tree/building_place/fallen_tree", 10, 10, Palette().at('G'));
    AddImage("images/levels/obstacle_path", 4, 4, Palette().at('G'));
    AddImage("images/test/look_left", 10, 10, Palette().at('Y'));
    // At rest the pointer is on "look"; shaken 20 px to the right, on "look_left".
    folder.write("data/buildings/fallen_tree/building_place/back.xml",
                 "<board><Object image='images/test/look' center_pos='5 5' collide_by_rect='1'/>"
                 "<Object image='images/test/look_left' center_pos='-15 5' collide_by_rect='1'/>"
                 "<Object image='images/levels/obstacle_path' center_pos='5 5'/>"
                 "<Object image='images/path' center_pos='-35 5'/></board>");
    folder.write("data/buildings/fallen_tree/building_process/back.xml",
                 "<board><Object image='images/test/look' center_pos='5 5'/></board>");
    // 100 frames a second, one an update: at rest, 20 px to the right, at rest, and so on.
    std::string shake = "99\n100\n";
    for (int frame = 0; frame < 100; ++frame)
        shake += frame % 2 == 0 ? "0 0 0 1 1 1\n" : "0.01953125 0 0 1 1 1\n";
    folder.write("data/animations/obstacle.anm", shake);
    gMouseX = 1000;
    gMouseY = 10;
    const std::pair<CBuilding*, CBuilding*> loaded = LoadFallenTreeBeforePump();
    CBuilding* tree = loaded.first;
    CBuilding* pump = loaded.second;
    ASSERT_NE(tree, nullptr);
    ASSERT_NE(pump, nullptr);
    CDrawableObject* atRest = LayoutObject(tree, "look");
    CDrawableObject* shaken = LayoutObject(tree, "look_left");
    ASSERT_NE(atRest, nullptr);
    ASSERT_NE(shaken, nullptr);
    const CVector2 restCorner = atRest->GetTopLeft();
    const int pointerX = static_cast<int>(restCorner.x) + 5;
    const int pointerY = static_cast<int>(restCorner.y) + 5;
    auto& boards = static_cast<CBuildingLayoutBoards&>(tree->GetLayouts());
    auto offset = [&] { return boards.GetCurrentBoard()->GetBoardOffset().x; };
    const float rest = offset();

    // A worker starts clearing the tree: its old look fades out over the new one.
    Click(tree);
    gMouseX = 1000;
    gMouseY = 10;
    ASSERT_TRUE(StepUntil([&] { return tree->GetState() == kBuildingConstruction; }, 3000));
    ASSERT_NE(boards.GetFading(), nullptr);
    ASSERT_EQ(boards.GetFading()->FindDrawableByName("look"), atRest);
    // An order the tree blocks sets it shaking; the pointer rests where "look" lies at rest.
    Click(pump);
    gMouseX = pointerX;
    gMouseY = pointerY;
    // The layouts' place after each update, from the one before the shake on.
    std::vector<float> places{offset()};
    CDrawableObject* picked = nullptr;
    size_t pickedAfter = 0;
    while (boards.GetFading() != nullptr && picked == nullptr) {
        Step(1);
        places.push_back(offset());
        if (boards.GetFading() == nullptr)
            break;
        // A pick shows in the update after it, as the picked object starts to light up.
        if (atRest->Hover().GetAlpha() > 0.0f)
            picked = atRest;
        else if (shaken->Hover().GetAlpha() > 0.0f)
            picked = shaken;
        pickedAfter = places.size() - 1;
    }
    ASSERT_NE(picked, nullptr) << "the old look picked nothing while it faded";
    // The pick ran in the update before; the last update left the layouts where the pick saw them.
    ASSERT_GE(pickedAfter, 2u) << "the pick came before the shake";
    const float seen = places[pickedAfter - 2];
    const float movedTo = places[pickedAfter - 1];
    ASSERT_NE(seen, movedTo) << "the shake moved the layouts in the update of the pick";
    EXPECT_EQ(picked, seen == rest ? atRest : shaken);
}

TEST_F(LevelBuildingLooksTest, OnlyTheFirstObstacleOnTheBlockedRouteShakes) {
    // Two fallen trees lie on the path from the camp to the water pump's place: the first
    // across way point 2, worked from way point 1; the second across way point 3, worked from
    // way point 2. The first blocked node is the first tree's, whatever is worked from it.
    AddImage("images/buildings/fallen_tree/building_place/fallen_tree", 10, 10, Palette().at('G'));
    AddImage("images/levels/obstacle_path", 4, 4, Palette().at('G'));
    folder.write("data/buildings/fallen_tree/building_place/back.xml",
                 "<board><Object image='images/test/look' center_pos='5 5'/>"
                 "<Object image='images/levels/obstacle_path' center_pos='5 5'/>"
                 "<Object image='images/path' center_pos='-35 5'/></board>");
    folder.write("data/animations/obstacle.anm", "2\n20\n0 0 0 1 1 1\n0.009765625 0 0 1 1 1\n0 0 0 1 1 1\n");
    LoadLevel(
        3, "gold='0' workers_at_main_building='1'",
        "<Object image='images/buildings/fallen_tree/building_place/fallen_tree' center_pos='60 100'/>"
        "<Object image='images/buildings/fallen_tree/building_place/fallen_tree' center_pos='100 100'/>");
    std::vector<CBuilding*> trees = BuildingsOfType("fallen_tree");
    ASSERT_EQ(trees.size(), 2u);
    std::sort(trees.begin(), trees.end(),
              [](const CBuilding* a, const CBuilding* b) { return a->position.x < b->position.x; });
    CBuilding* pump = Building("water_pump");
    ASSERT_NE(pump, nullptr);
    ASSERT_EQ(trees[1]->useWayPoints.size(), 1u);
    ASSERT_NE(trees[1]->useWayPoints.front(), nullptr);
    EXPECT_TRUE(trees[1]->useWayPoints.front()->blocked) << "the second tree is worked from the first's node";
    float rest[2];
    float furthest[2] = {0.0f, 0.0f};
    for (int i = 0; i < 2; ++i) {
        ASSERT_NE(static_cast<CInteractionObj&>(*trees[i]).GetLayout(), nullptr);
        rest[i] = static_cast<CInteractionObj&>(*trees[i]).GetLayout()->GetBoardOffset().x;
    }
    Click(pump);
    for (int step = 0; step < 30; ++step) {
        Step(1);
        for (int i = 0; i < 2; ++i)
            furthest[i] =
                std::max(furthest[i],
                         static_cast<CInteractionObj&>(*trees[i]).GetLayout()->GetBoardOffset().x - rest[i]);
    }
    EXPECT_GT(furthest[0], 5.0f) << "the first tree in the way shakes";
    EXPECT_EQ(furthest[1], 0.0f) << "the one behind it stays still";
}

} // namespace
} // namespace levelbuildinglookstest
