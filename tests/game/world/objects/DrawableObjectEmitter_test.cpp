// Emitter objects over real emitters of the particle library: acquired by name, carried along
// a move in even sub-steps, kept running while alive and wound down once removed.
#include <gtest/gtest.h>

#include "SceneFixture.h"

#include <cmath>

#include "framework/particles/MP_Emitter.h"
#include "support/ParticleEffects.h"

namespace scenetest {
namespace {

using Ruba::CDrawableObject;

// Gives each test one real looping emitter, registered with the fake application under the name
// that the scene objects ask for. The fixture owns the emitter; the application and the objects
// get a plain pointer to it, so a test can watch through emitter what an object does to it.
class DrawableObjectEmitterTest : public SceneTest {
protected:
    DrawableObjectEmitterTest() {
        // The particle library keeps global state, so it is emptied before loading and again after
        // each test.
        Magic_DestroyAll();
        const int handle =
            particletest::loadEmitter(folder, particletest::effect("loop yes", "life 500"), "spray");
        emitter = std::make_unique<MP_Emitter>(handle, nullptr);
        app.emitters["spray"] = {emitter.get()};
    }
    ~DrawableObjectEmitterTest() override {
        // The wrapper goes first, while the library state it was built on still exists.
        emitter.reset();
        Magic_DestroyAll();
    }
    CVector2 EmitterAt() const {
        ParticlePosition at;
        emitter->GetPosition(at);
        return CVector2(at.x, at.y);
    }

    testsupport::TempFolder folder;
    std::unique_ptr<MP_Emitter> emitter;
};

TEST_F(DrawableObjectEmitterTest, ReadFromXmlTakesTheEmitterAndItsLoopMode) {
    auto object = FromXml(R"(image="particles/spray.emt" center_pos="30 40" animation_looped="0")");
    EXPECT_EQ(object->Emitter().Get(), emitter.get());
    // The folder and the extension are stripped from the image path before the application is
    // asked.
    EXPECT_EQ(app.emittersAsked, (std::vector<std::string>{"spray"}));
    EXPECT_TRUE(EmitterAt() == CVector2(30.0f, 40.0f));
    EXPECT_FALSE(object->Emitter().IsActionEmitter());
    EXPECT_FALSE(object->HitTestPixels(30, 40)) << "emitters are never picked";
}

TEST_F(DrawableObjectEmitterTest, MovesInSubStepsAlongAnArc) {
    CDrawableObject slow("spray.emt", &board);
    slow.SetPosition(10.0f, 100.0f);
    slow.Move().MoveTo(410.0f, 100.0f, 1.0f, 0.0f);
    Step(slow, 5);
    EXPECT_TRUE(slow.GetCentre() == CVector2(10.0f, 100.0f)) << "a step below the sub-step never moves";

    slow.Move().MoveTo(410.0f, 100.0f, 100.0f, 0.0f);
    slow.Move().SetArcHeight(50.0f);
    // One update covers 100 of the 400 pixels, a quarter of the way. The object's centre stays on
    // the straight line at y 100, while the emitter is offset by 50 * sin(pi / 4), about 35.4, to
    // y 135.4.
    slow.Update(false);
    EXPECT_TRUE(slow.GetCentre() == CVector2(110.0f, 100.0f));
    const CVector2 at = EmitterAt();
    EXPECT_FLOAT_EQ(at.x, 110.0f);
    // The way turned by -90 degrees (positive angles turn toward screen-up): a trail to the
    // right arcs down the screen.
    EXPECT_NEAR(at.y, 100.0f + 50.0f * std::sin(3.1415927f / 4.0f), 1e-3) << "arced to the right of the way";
    // Three more updates complete the 400 pixels, where the sine of the arc is back at 0.
    Step(slow, 3);
    EXPECT_TRUE(slow.GetCentre() == CVector2(410.0f, 100.0f));
    EXPECT_FALSE(slow.Move().IsMoving());
    EXPECT_NEAR(EmitterAt().y, 100.0f, 1e-3) << "back on the line at the end";
}

TEST_F(DrawableObjectEmitterTest, RunsWhileAliveAndWindsDownOnceRemoved) {
    CDrawableObject object("spray.emt", &board);
    // Stopped by hand, so that state 1 afterwards can only come from the object's update.
    object.Emitter().Get()->SetState(0);
    object.Update(false);
    EXPECT_EQ(emitter->GetState(), 1) << "a scene emitter keeps going while its object lives";

    object.Emitter().SetStopsAtOnce(false);
    object.SetLifeTime(0.0f);
    Step(object, 2);
    EXPECT_EQ(emitter->GetState(), 2) << "interrupted: the live particles finish";
    // 255 less two steps of 3: the earlier update, made while the object was alive, took nothing
    // off.
    EXPECT_EQ(object.GetAlpha(), 249.0f) << "the alpha falls by 3 per update";
    // The choice is read on each update after removal, so switching it now ends an emitter that
    // was already winding down.
    object.Emitter().SetStopsAtOnce(true);
    object.Update(false);
    EXPECT_EQ(emitter->GetState(), 0);
}

} // namespace
} // namespace scenetest
