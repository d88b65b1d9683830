// The completion effect as a scene object: without its effect file it still flies to the
// entry, sweeps along the text and is finished at once; with an emitter handed out it is asked
// for by its file name and given back when deleted.
#include <gtest/gtest.h>

#include <memory>

#include "game/level/goals/CGoalParticleEffect.h"
#include "game/world/objects/CDrawableObject.h"
#include "support/FakeGameServices.h"

namespace goalstest {
namespace {

int UpdatesUntilStill(CGoalParticleEffect& effect) {
    int updates = 0;
    while (effect.IsMoving() && updates < 1000) {
        effect.Update();
        ++updates;
    }
    return updates;
}

TEST(GoalParticleEffectTest, FliesToTheEntryThenSweepsAlongItsText) {
    testsupport::FakeGameServices services;
    auto effect = std::make_unique<CGoalParticleEffect>(100.0f, 400.0f, 100.0f, 700.0f);
    EXPECT_EQ(services.emittersAsked, std::vector<std::string>{"task_completed"});
    EXPECT_EQ(effect->GetObject().GetCentre(), CVector2(100.0f, 400.0f));
    EXPECT_FLOAT_EQ(effect->GetObject().arcHeight, 60.0f);
    EXPECT_TRUE(effect->IsMoving());
    EXPECT_EQ(UpdatesUntilStill(*effect), 60); // 300 pixels at 5 an update
    EXPECT_EQ(effect->GetObject().GetCentre(), CVector2(100.0f, 700.0f));

    effect->SweepRight(70.0f);
    EXPECT_EQ(effect->GetObject().arcHeight, 0.0f);
    EXPECT_EQ(UpdatesUntilStill(*effect), 10); // 70 pixels at 7 an update
    EXPECT_EQ(effect->GetObject().GetCentre(), CVector2(170.0f, 700.0f));
    // Nothing emits without the effect file: the effect is finished at once.
    EXPECT_FALSE(effect->IsEmitting());
    effect->StopEmitting();
    EXPECT_TRUE(effect->IsFinished());
    effect.reset();
    EXPECT_TRUE(services.releasedEmitters.empty());
}

} // namespace
} // namespace goalstest
