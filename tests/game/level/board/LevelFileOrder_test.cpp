// The level's buildings and producers answer in the order of the level file, wherever the heap
// puts their scene objects: the same file and the same input give the same play and the same
// digest after any allocation history, as a playback must give its recording's, though the run
// that recorded drew frames and played sounds and so allocated otherwise. Kept in maps keyed by
// their scene objects, the level would scan them in address order, and the click on two
// overlapping places, or on two trees standing together, would go elsewhere in some runs.
#include <gtest/gtest.h>

#include "game/level/board/LevelBoardFixture.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/foundation/recording/CDigestHasher.h"
#include "game/world/buildings/CBuilding.h"
#include "game/world/objects/CDrawableObject.h"
#include "game/world/producers/CResourceProducer.h"
#include "support/AllocationHistory.h"
#include "support/SeededRandom.h"

namespace levelfileordertest {
namespace {

using levelboardtest::LevelBoardTest;
using levelboardtest::Palette;

// Two building places of different kinds on the same spot below way point 3 at (100, 100), the
// water pump's first in the file, and a second tree on the fixture's tree, which comes first.
const char* kOverlappingObjects =
    "<Object image='images/buildings/water_pump/building_place/building_place' center_pos='100 130'/>"
    "<Object image='images/buildings/town_hall/building_place/building_place' center_pos='100 130'/>"
    "<Object image='images/tree_00' center_pos='150 40' render_queue='1'/>";

class LevelFileOrderTest : public LevelBoardTest {
protected:
    void SetUp() override {
        LevelBoardTest::SetUp();
        app.activeProfile = &profile;
        LoadGameSettings(folder.write(
            "data/game_settings.xml",
            levelboardtest::SettingsXmlWith("<water_pump build_time='0.1'/><town_hall build_time='0.1'/>")));
        for (const char* type : {"water_pump", "town_hall"}) {
            AddImage(std::string("images/buildings/") + type + "/building_place/building_place", 20, 20,
                     Palette().at('Y'));
            folder.write(std::string("data/buildings/") + type + "/building_place/back.xml",
                         "<board><Object image='images/test/mine_look' center_pos='10 10'/></board>");
        }
        std::string scene = levelboardtest::kSceneXml;
        scene.insert(scene.rfind("</board>"), kOverlappingObjects);
        folder.write("data/levels/level_3_back.xml", scene);
        // A goal out of reach keeps the level running.
        file =
            WriteLevel(3, "background='data/levels/level_3_back.xml' workers_at_main_building='1'",
                       "<goals><g type='collect_n_resources' need_name='gold' need_count='1000'/></goals>");
    }

    // What one run of the level saw and ended in.
    struct Run {
        bool placesRising = false; // the water pump's scene object lies below the town hall's
        bool treesRising = false;  // the first tree's scene object lies below the second's
        std::string hoveredPlace;
        std::string builtPlaces;
        int hoveredTree = -1;
        std::vector<CResourceProducer::State> treeStates;
        uint32_t digest = 0;
    };

    // The level loaded after the allocation history, then a click on the two places and, once
    // the worker is back, one on the two trees; the same random numbers in every run, as a
    // playback draws its recording's.
    Run Play(int history) {
        const testsupport::SeededRandom random(87u);
        Run run;
        {
            std::unique_ptr<Ruba::CGameBoard> previous = std::move(board);
            if (!testsupport::AllocationHistory::KeepsThePrevious(history))
                previous.reset();
            const testsupport::AllocationHistory made(sizeof(Ruba::CDrawableObject), history);
            EXPECT_TRUE(Load(file));
        }
        board->OnAttachedToManager(nullptr);
        board->GetLevelState().SetStarted(true);
        const Ruba::CDrawableObject* places[2] = {};
        const Ruba::CDrawableObject* trees[2] = {};
        for (const Ruba::CDrawableObject* object : board->GetObjects()) {
            if (const CBuilding* building = board->GetLevelStructures().FindBuildingOf(object)) {
                if (building->GetTypeName() == "water_pump")
                    places[0] = object;
                else if (building->GetTypeName() == "town_hall")
                    places[1] = object;
            }
            if (board->GetLevelStructures().FindProducerOf(object) != nullptr)
                trees[trees[0] == nullptr ? 0 : 1] = object;
        }
        run.placesRising = testsupport::LiesBelow(places[0], places[1]);
        run.treesRising = testsupport::LiesBelow(trees[0], trees[1]);

        board->OnMouseMove(100, 130);
        CBuilding* hovered = board->GetOrderDesk().GetHoveredBuilding();
        run.hoveredPlace = hovered != nullptr ? hovered->GetTypeName() : "";
        ClickAt(100, 130);
        Step(600);
        for (CBuilding* building : board->GetLevelStructures().GetBuildings())
            if (building->IsBuilt() &&
                (building->GetTypeName() == "water_pump" || building->GetTypeName() == "town_hall"))
                run.builtPlaces += building->GetTypeName() + " ";

        const std::vector<CResourceProducer*>& producers = board->GetLevelStructures().GetProducers();
        const IntRect treeRect = producers.at(0)->GetLayoutRect();
        const int x = treeRect.x + treeRect.width / 2;
        const int y = treeRect.y + treeRect.height / 2;
        board->OnMouseMove(x, y);
        for (size_t i = 0; i < producers.size(); ++i)
            if (board->GetOrderDesk().GetHoveredProducer() == producers[i])
                run.hoveredTree = static_cast<int>(i);
        ClickAt(x, y);
        Step(300);
        for (CResourceProducer* producer : board->GetLevelStructures().GetProducers())
            run.treeStates.push_back(producer->GetState());
        CDigestHasher hasher;
        board->AddToDigest(hasher);
        run.digest = hasher.Value();
        return run;
    }

    std::string file;
};

TEST_F(LevelFileOrderTest, TheSameFileAndInputPlayTheSameWhereverTheHeapPutsTheScene) {
    const Run recorded = Play(0);
    // The click takes the place and the tree that come first in the file.
    EXPECT_EQ(recorded.hoveredPlace, "water_pump");
    EXPECT_EQ(recorded.builtPlaces, "water_pump ");
    EXPECT_EQ(recorded.hoveredTree, 0);
    EXPECT_EQ(recorded.treeStates,
              (std::vector<CResourceProducer::State>{CResourceProducer::kWorked, CResourceProducer::kReady}));

    // Replays after other histories, until each pair has lain both ways round: a scan in
    // address order would then have taken the other place or tree in some of them.
    std::set<bool> placeOrders{recorded.placesRising};
    std::set<bool> treeOrders{recorded.treesRising};
    for (int history = 1;
         testsupport::WantsHistory(history, placeOrders.size() == 2 && treeOrders.size() == 2); ++history) {
        SCOPED_TRACE(history);
        const Run replayed = Play(history);
        EXPECT_EQ(replayed.hoveredPlace, recorded.hoveredPlace);
        EXPECT_EQ(replayed.builtPlaces, recorded.builtPlaces);
        EXPECT_EQ(replayed.hoveredTree, recorded.hoveredTree);
        EXPECT_EQ(replayed.treeStates, recorded.treeStates);
        EXPECT_EQ(replayed.digest, recorded.digest);
        placeOrders.insert(replayed.placesRising);
        treeOrders.insert(replayed.treesRising);
    }
    if (testsupport::kFreedMemoryIsReused) {
        EXPECT_EQ(placeOrders.size(), 2u) << "every history placed the two places alike";
        EXPECT_EQ(treeOrders.size(), 2u) << "every history placed the two trees alike";
    }
}

} // namespace
} // namespace levelfileordertest
