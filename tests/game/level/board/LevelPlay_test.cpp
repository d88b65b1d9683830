// Level play by clicks on a small level made here: the HUD buttons and their presses, the
// mouse-down dispatch, the counters, orders for workers through the queue, the worker hire and
// the shortage shown when a price cannot be paid.
#include <memory>
#include <string>
#include <vector>

#include "game/foundation/tuning/CBuildingActionType.h"
#include "game/level/board/LevelBoardFixture.h"
#include "game/screens/widgets/CMyButton.h"
#include "game/world/buildings/CBuilding.h"
#include "game/world/interaction/CInteractionObj.h"
#include "game/world/persons/CPerson.h"
#include "game/world/producers/CResourceProducer.h"

namespace levelplaytest {
namespace {

using levelboardtest::LevelBoardTest;
using Ruba::CGameBoard;

// The camp hires for 5 gold; the indian hut trades 3 gold for food.
const char* kPlaySettingsXml =
    "<settings>"
    "<building_upgrade_levels camp='3' research_point='9'/>"
    "<resource_producers_settings><tree_00 resource_name='wood' "
    "resource_count='5'/></resource_producers_settings>"
    "<buildings_settings>"
    "<camp build_time='0.1'><action_buttons><b name='buy_worker' gold_cost='5'/></action_buttons></camp>"
    "<research_point build_time='0.1'/><gold_mine build_time='1'/>"
    "<fence obstacle='1' build_time='0.1'/>"
    "</buildings_settings></settings>";

// A target that records what it is paid and refunded.
class CountingTarget : public CInteractionObj {
public:
    CountingTarget() : CInteractionObj(0.0f, 0.0f, "target") {}
    bool CanAcceptOrder(bool, bool, bool) override { return true; }
    bool DoWork(CPerson&) override { return true; }
    std::string GetInteractionName() override { return "plain"; }
    void PayForAction(int action) override { paid.push_back(action); }
    void RefundAction(int action) override { refunds.push_back(action); }
    void DrawQueueIcon(Ruba::Graphics&) override {}
    CInteractionObjKind GetObjectKind() override { return kObjectBuilding; }
    void BindWayPoints() override {}
    std::vector<int> paid;
    std::vector<int> refunds;
};

class LevelPlayTest : public LevelBoardTest {
protected:
    void SetUp() override {
        LevelBoardTest::SetUp();
        app.activeProfile = &profile;
        LoadGameSettings(folder.write("data/game_settings.xml", kPlaySettingsXml));
    }
    void LoadLevel(const std::string& attributes = "") {
        ASSERT_TRUE(Load(WriteLevel(3, "background='data/levels/level_3_back.xml' " + attributes)));
        board->OnAttachedToManager(nullptr);
    }
    CResourceProducer* Tree() { return board->GetResourceProducers().at(0); }
    CPerson* FirstWorker() {
        for (CPerson* person : board->GetPersons())
            if (person->IsWorker())
                return person;
        return nullptr;
    }
};

TEST_F(LevelPlayTest, ExploreTreeClick) {
    LoadLevel("wood='0'");
    board->OnMouseDown(300, 600, 1); // starts the level
    ASSERT_TRUE(board->IsStarted());
    CResourceProducer* tree = Tree();
    printf("tree at %f %f wp %zu wps %zu\n", tree->position.x, tree->position.y, tree->useWayPoints.size(), tree->workPoints.size());
    for (int y = 0; y < 100; y += 5) for (int x = 100; x < 200; x += 5) if (tree->HitTest(x, y)) { printf("hit %d %d\n", x, y); y = 200; break; }
    for (CPerson* p : board->GetPersons()) printf("person %s %f %f state %d\n", p->GetKindName().c_str(), p->position.x, p->position.y, (int)p->state);
}

} // namespace
} // namespace levelplaytest
