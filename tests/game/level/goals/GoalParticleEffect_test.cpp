// The completion effect as a scene object: without its effect file it still flies to the
// entry, sweeps along the text and is finished at once; with an emitter handed out it is asked
// for by its file name and given back when deleted.
#include <gtest/gtest.h>

#include "support/FakeGameServices.h"

#include <cmath>
#include <memory>

#include "framework/particles/MP_Emitter.h"
#include "game/level/goals/CGoalParticleEffect.h"
#include "game/world/objects/CDrawableObject.h"
#include "support/ParticleEffects.h"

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
    EXPECT_TRUE(effect->IsMoving());
    EXPECT_EQ(UpdatesUntilStill(*effect), 60); // 300 pixels at 5 an update
    EXPECT_EQ(effect->GetObject().GetCentre(), CVector2(100.0f, 700.0f));

    effect->SweepRight(70.0f);
    EXPECT_EQ(UpdatesUntilStill(*effect), 10); // 70 pixels at 7 an update
    EXPECT_EQ(effect->GetObject().GetCentre(), CVector2(170.0f, 700.0f));
    // Nothing emits without the effect file: the effect is finished at once.
    EXPECT_FALSE(effect->IsEmitting());
    effect->StopEmitting();
    EXPECT_TRUE(effect->IsFinished());
    effect.reset();
    EXPECT_TRUE(services.releasedEmitters.empty());
}

// With its effect file the emitter is carried along the flight on an arc bulging to the way
// turned by -90 degrees, a fifth of the flight's length at its middle, and along the sweep on the straight
// line; the emitter goes back to the pool when the effect is deleted.
TEST(GoalParticleEffectTest, ItsEmitterArcsAlongTheFlightAndSweepsStraight) {
    testsupport::FakeGameServices services;
    testsupport::TempFolder folder;
    Magic_DestroyAll();
    auto emitter = std::make_unique<MP_Emitter>(
        particletest::loadEmitter(folder, particletest::effect("loop yes", "life 500")), nullptr);
    services.emitters["task_completed"] = {emitter.get()};
    const auto emitterAt = [&emitter] {
        ParticlePosition at;
        emitter->GetPosition(at);
        return CVector2(at.x, at.y);
    };
    {
        auto effect = std::make_unique<CGoalParticleEffect>(100.0f, 400.0f, 100.0f, 700.0f);
        EXPECT_TRUE(effect->IsEmitting());
        for (int i = 0; i < 30; ++i)
            effect->Update();
        EXPECT_EQ(effect->GetObject().GetCentre(), CVector2(100.0f, 550.0f));
        // Downward on the screen, the way turned by -90 degrees points to -x: 300 pixels of
        // flight carry the middle 60 to the left.
        EXPECT_NEAR(emitterAt().x, 40.0f, 1e-3f);
        EXPECT_NEAR(emitterAt().y, 550.0f, 1e-3f);
        EXPECT_EQ(UpdatesUntilStill(*effect), 30);
        EXPECT_NEAR(emitterAt().x, 100.0f, 1e-3f) << "back on the line at the entry";

        effect->SweepRight(70.0f);
        effect->Update();
        EXPECT_NEAR(emitterAt().x, 107.0f, 1e-3f);
        EXPECT_NEAR(emitterAt().y, 700.0f, 1e-3f) << "the sweep has no arc";
        effect->StopEmitting();
        EXPECT_FALSE(effect->IsEmitting());
    }
    EXPECT_EQ(services.releasedEmitters, std::vector<MP_Emitter*>{emitter.get()});
    emitter.reset();
    Magic_DestroyAll();
}

} // namespace
} // namespace goalstest
