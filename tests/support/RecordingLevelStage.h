/*
 * Lets level code run against a small scene and leaves a readable trail of what it asked for.
 * Requests that change the scene really do so, while scheduled sounds, effects and input locks
 * become text in calls and have no other result. Getters answer from public fields that a test may
 * set at any moment. Objects live in two lists at once: the scene's holds plain pointers for
 * lookup, the private one keeps them alive.
 */
#pragma once
// A stand-in for the level board's own services: the size, file name, screen state and
// picking lock the test sets, a scene (a FakeSceneBoard) whose objects the stage owns, an
// effect list, and a record, in order, of the sounds, music, emitters, locks and scene changes
// asked for.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/level/stage/CLevelStage.h"
#include "game/world/effects/CEffectList.h"
#include "game/world/objects/CDrawableObject.h"
#include "support/FakeSceneBoard.h"
#include "support/SoundCallRecorder.h"

namespace testsupport {

class RecordingLevelStage : public CLevelStage {
public:
    CSceneBoard& GetScene() override { return scene; }
    const std::vector<Ruba::CDrawableObject*>& GetSceneObjects() override { return scene.objects; }
    // Gives all objects of that name in scene order, or an empty list when there is none.
    std::vector<Ruba::CDrawableObject*> FindSceneObjects(const std::string& name) override {
        std::vector<Ruba::CDrawableObject*> found;
        for (Ruba::CDrawableObject* object : scene.objects)
            if (object->GetName() == name)
                found.push_back(object);
        return found;
    }
    Ruba::CDrawableObject* MakeSceneObject(const std::string& image, const std::string& animation, float x,
                                           float y) override {
        // The animation name goes into the record only; the object is built from the image alone.
        calls.push_back("make " + image + " " + animation + " at " + Point(x, y));
        auto object = std::make_unique<Ruba::CDrawableObject>(image, &scene);
        object->SetPosition(x, y);
        Ruba::CDrawableObject* raw = object.get();
        Own(std::move(object));
        return raw;
    }
    Ruba::CDrawableObject* AddSceneObject(std::unique_ptr<Ruba::CDrawableObject> object) override {
        calls.push_back("add object");
        // The pointer is taken first because the move leaves object empty.
        Ruba::CDrawableObject* raw = object.get();
        Own(std::move(object));
        return raw;
    }
    void TakeOutSceneObject(Ruba::CDrawableObject* object) override {
        calls.push_back("take out object");
        // The scene forgets the pointer before the object is destroyed, so the scene never lists a
        // dead one. The caller's pointer is dead afterwards, unless the object was put straight
        // into scene.objects and so is not owned here.
        std::erase(scene.objects, object);
        std::erase_if(owned, [object](const auto& held) { return held.get() == object; });
    }
    void DrawOverScene(Ruba::CDrawableObject*) override { calls.push_back("draw over scene"); }
    int GetBoardWidth() override { return width; }
    int GetBoardHeight() override { return height; }
    bool IsBoardOnScreen() override { return onScreen; }
    std::string GetLevelFileName() override { return levelFile; }
    int GetUpdateCount() const override { return 0; }

    void ScheduleSound(const std::string& name, float delay, int maxInstances) override {
        // The delay is written with six decimals, as in "sound bell after 0.500000 max 2", and
        // tests must compare against that form.
        calls.push_back("sound " + name + " after " + std::to_string(delay) + " max " +
                        std::to_string(maxInstances));
    }
    void SpawnEffect(const std::string& name, float x, float y) override {
        calls.push_back("effect " + name + " at " + Point(x, y));
    }

    // Only recorded: pickingLocked stays as the test set it.
    void LockInput(float seconds) override { calls.push_back("lock input " + std::to_string(seconds)); }
    bool IsPickingLocked() override { return pickingLocked; }

    CEffectList& GetEffects() override { return effects; }

    // The cast cuts off the fraction towards zero, so 12.9 and -0.5 read "12,0".
    static std::string Point(float x, float y) {
        return std::to_string(static_cast<int>(x)) + "," + std::to_string(static_cast<int>(y));
    }

    FakeSceneBoard scene;
    CEffectList effects;
    int width = 1024;
    int height = 768;
    bool onScreen = true;
    bool pickingLocked = false;
    std::string levelFile = "data/levels/level_7.xml";
    // Must stand before sounds, which holds a reference to this list and so has to be built after
    // it and destroyed before it.
    std::vector<std::string> calls;
    // The sounds played while the stage lives join its calls ("sound <name>").
    SoundCallRecorder sounds{calls, "sound "};

private:
    void Own(std::unique_ptr<Ruba::CDrawableObject> object) {
        scene.objects.push_back(object.get());
        owned.push_back(std::move(object));
    }

    // Declared last so that it is destroyed first: the objects made here were given a pointer to
    // scene and go while it still exists.
    std::vector<std::unique_ptr<Ruba::CDrawableObject>> owned;
};

} // namespace testsupport
