// Any bytes as the goals of a level file: reading them, counting them as the level changes,
// enabling goals by any id, running the task panel with hovers and clicks and finishing every
// goal must never crash or hang, keep at most the bounded number of goals, tell the level at
// most once, and keep every entry's place finite and on its lines.
#include "support/FakeGoalWorld.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "game/foundation/xml/CXmlNode.h"
#include "game/foundation/xml/XmlTree.h"
#include "game/level/goals/CLevelGoals.h"
#include "game/level/goals/ReadLevelGoal.h"
#include "support/FakeGameServices.h"

namespace {

// Aborts on a broken rule, since a crash is how the fuzzer notices a failure. It runs after
// reading and after every panel update, so a bad value is caught in the update that made it.
void CheckPlaces(const CLevelGoals& goals, const testsupport::FakeGoalWorld& world) {
    if (goals.GetGoals().size() > static_cast<size_t>(kMaxLevelGoals) || world.allDoneCalls > 1)
        std::abort();
    for (const LevelGoal& goal : goals.GetGoals())
        if (!std::isfinite(goal.position.x) || !std::isfinite(goal.position.y) ||
            !std::isfinite(goal.targetPosition.x) || goal.position.y < CLevelGoals::kPanelBaseline ||
            goal.alpha > 1.0f || goal.checkFade > 1.0f || goal.crossDelay > 1.0f)
            std::abort();
}

} // namespace

// The input is used twice: its bytes become the goals, and the low bits of its size choose the
// level's settings. Nothing is random, so the same input repeats the same run.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::unique_ptr<CXmlNode> root = ParseXmlTree(reinterpret_cast<const char*>(data), size);
    if (!root)
        return 0;
    const CXmlNode* goalsElement = root->FindChild("goals");
    // Without a goals child the root itself is read as the goals element, so small inputs still
    // reach the reader.
    if (goalsElement == nullptr)
        goalsElement = root.get();
    testsupport::FakeGameServices services;
    services.texts[1] = u"%i/%i";
    services.texts[2] = u"Build %i of %i (%i)";
    // Conversions that do not fit a goal's numbers, huge widths and a lone percent sign at the end
    // must all come through the text filling without harm.
    services.texts[3] = u"%s %n %x %99999999d %.99f %";
    services.texts[4] = std::u16string(200, u'w');
    testsupport::FakeGoalWorld world;
    // A size of 7 gives level 11, a board 1024 wide and spawn effects; a size of 8 gives level 1,
    // a width of 100 and none.
    world.levelId = (size & 1) != 0 ? 11 : 1;
    world.boardWidth = (size & 2) != 0 ? 1024 : 100;
    world.spawnEffects = (size & 4) != 0;
    world.buildings.resize(3);
    world.buildings[0].typeName = "house";
    world.buildings[1].typeName = "camp";
    world.buildings[1].camp = true;
    world.buildings[2].typeName = "research_point";
    world.buildings[2].marker = "level_11_water_barrier";
    {
        CLevelGoals goals(world.Level());
        goals.ReadGoals(*goalsElement);
        CheckPlaces(goals, world);
        const int count = static_cast<int>(goals.GetGoals().size());
        for (int i = 0; i < 600; ++i) {
            // The level changes on 12 of the 600 updates. Buildings flip between built and not
            // built, so counts can fall as well as rise.
            if (i % 50 == 0) {
                world.stock[Resource::kGold] += 7;
                world.stock[Resource::kWood] += 3;
                world.workers += 1;
                world.freedWorkers += 1;
                world.reachableBears += 1;
                world.produced = {{"mine", i}, {"plane", i / 2}};
                for (CGoalBuilding& building : world.buildings) {
                    building.built = !building.built;
                    building.active = true;
                    building.level += 1;
                }
                // At updates 100, 250, 400 and 550 the last argument runs from -1 to count, which
                // includes one index past the last goal. With 4 goals, update 100 passes 3.
                goals.UpdateTaskProgress(static_cast<float>(i), 300.0f, false,
                                         (i / 50) % 3 == 2 ? i % (count + 2) - 1 : -1);
            }
            // The ids run from -1 to count + 1, so ones that match no goal are tried too.
            if (i % 77 == 0)
                goals.ActivateTask(i % (count + 3) - 1, (i & 1) != 0, (i & 2) != 0);
            goals.AdvanceBoardClock(0.01f);
            // The steps 37 and 13 share no factor with 1024 and 100, so the mouse visits widely
            // spread places without repeating an x.
            const int mouseX = (i * 37) % 1024;
            const int mouseY = 700 + (i * 13) % 100;
            goals.UpdateTaskPanel(mouseX, mouseY);
            if (i % 31 == 0)
                (void)goals.OnTaskClicked(mouseX, mouseY);
            CheckPlaces(goals, world);
        }
        // This call passes true where the earlier ones pass false, and must leave every goal done.
        // The level must have been told exactly once by now, whether just here or earlier in the
        // loop, and also when the input held no goals.
        goals.UpdateTaskProgress(CLevelGoals::kNoPoint, CLevelGoals::kNoPoint, true, -1);
        if (!goals.AreAllGoalsDone() || world.allDoneCalls != 1)
            std::abort();
        // The panel runs on after the end, so that entries still moving or fading are checked once
        // they have had 400 updates to settle.
        for (int i = 0; i < 400; ++i)
            goals.UpdateTaskPanel(0, 0);
        CheckPlaces(goals, world);
    }
    return 0;
}
