// One order of the queue that asks for several workers sends them all in one pass, but the
// workers waiting in the camp leave it one after another, 0.4 s apart, so that they do not
// step out as one; played by a click and updates on a small level made here.
#include <gtest/gtest.h>

#include "game/level/board/LevelBoardFixture.h"

#include <algorithm>
#include <string>
#include <vector>

#include "game/world/buildings/CBuilding.h"
#include "game/world/persons/CPerson.h"
#include "game/world/persons/CPersonOrders.h"
#include "game/world/persons/CPersonState.h"

namespace levelqueuestaggertest {
namespace {

using levelboardtest::LevelBoardTest;

// The pigsty is built by three workers at once.
const std::string kStaggerSettingsXml = levelboardtest::SettingsXmlWith(
    "<pigsty build_time='5' wood_build_cost='5' workers_to_build_count='3'/>");

class LevelQueueStaggerTest : public LevelBoardTest {
protected:
    void SetUp() override {
        LevelBoardTest::SetUp();
        app.activeProfile = &profile;
        LoadGameSettings(folder.write("data/game_settings.xml", kStaggerSettingsXml));
        AddImage("images/buildings/pigsty/building_place/building_place", 20, 20,
                 levelboardtest::Palette().at('Y'));
        AddImage("images/test/place_look", 20, 20, levelboardtest::Palette().at('Y'));
        // The place has a use point for each of its builders, by way points 2, 3 and 4.
        folder.write("data/buildings/pigsty/building_place/back.xml",
                     "<board><Object image='images/test/place_look' center_pos='10 10'/>"
                     "<Object image='images/path' center_pos='-70 -20'/>"
                     "<Object image='images/path' center_pos='-30 -20'/>"
                     "<Object image='images/path' center_pos='10 -20'/></board>");
        folder.write("data/buildings/pigsty/building_process/back.xml",
                     "<board><Object image='images/test/place_look' center_pos='10 10'/></board>");
    }
};

TEST_F(LevelQueueStaggerTest, WorkersWaitingInTheCampLeaveForOneOrder04SecondsApart) {
    std::string scene = levelboardtest::kSceneXml;
    // The pigsty's place below way point 4 at (140, 100).
    scene.insert(scene.rfind("</board>"),
                 "<Object image='images/buildings/pigsty/building_place/building_place' "
                 "center_pos='140 130'/>");
    folder.write("data/levels/level_3_back.xml", scene);
    ASSERT_TRUE(Load(
        WriteLevel(3, "background='data/levels/level_3_back.xml' workers_at_main_building='3' wood='10'",
                   "<goals><g type='collect_n_resources' need_name='gold' need_count='1000'/></goals>")));
    board->OnAttachedToManager(nullptr);
    board->GetLevelState().SetStarted(true);
    Step(50);
    CBuilding* pigsty = Building("pigsty");
    ASSERT_NE(pigsty, nullptr);
    std::vector<CPerson*> workers;
    for (CPerson* person : board->GetPopulation().GetPersons())
        if (person->IsWorker())
            workers.push_back(person);
    ASSERT_EQ(workers.size(), 3u);
    std::vector<CVector2> start;
    for (const CPerson* worker : workers)
        start.push_back(worker->GetPosition());

    // One click: too many workers for one errand, so the order joins the queue, which sends
    // all three in its next pass.
    ClickAt(static_cast<int>(pigsty->position.x), static_cast<int>(pigsty->position.y));
    std::vector<int> left(workers.size(), -1);
    int firstLeft = -1;
    for (int update = 0; update < 200; ++update) {
        Step(1);
        for (size_t i = 0; i < workers.size(); ++i)
            if (left[i] < 0 && (workers[i]->GetPosition() - start[i]).Length() > 0.01f) {
                left[i] = update;
                if (firstLeft < 0)
                    firstLeft = update;
            }
        // Half a turn after the first left, the others wait theirs out of the camp, in sight
        // (nothing holds them from being drawn), and no other order can take them.
        if (firstLeft >= 0 && update == firstLeft + 20)
            for (size_t i = 0; i < workers.size(); ++i) {
                if (left[i] >= 0)
                    continue;
                SCOPED_TRACE(i);
                EXPECT_NE(workers[i]->Orders().GetState(), CPersonState::kInside);
                EXPECT_EQ(workers[i]->Orders().GetHoldTime(), 0.0f);
                EXPECT_TRUE(workers[i]->IsBusy(false));
            }
    }
    ASSERT_TRUE(std::none_of(left.begin(), left.end(), [](int update) { return update < 0; }));
    std::sort(left.begin(), left.end());
    // Waits of 0.4 and 0.8 s counted down by 0.01 in float run out in the 41st and 81st update.
    EXPECT_EQ(left[1] - left[0], 41);
    EXPECT_EQ(left[2] - left[0], 81);
}

} // namespace
} // namespace levelqueuestaggertest
