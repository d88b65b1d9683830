#pragma once
// A stand-in for the level board as its components see it: its stage (a scene that keeps the
// objects handed to it, the effects, the locks) and its level events, with a record, in order,
// of what was told or asked that changes anything. Sounds, music and the size answer quietly.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/level/stage/CLevelEvents.h"
#include "game/level/stage/CLevelStage.h"
#include "game/world/effects/CEffectList.h"
#include "game/world/objects/CDrawableObject.h"
#include "support/FakeSceneBoard.h"

namespace testsupport {

class FakeStageEvents : public CLevelStage, public CLevelEvents {
public:
    // --- CLevelStage.
    CSceneBoard& GetScene() override { return scene; }
    const std::vector<Ruba::CDrawableObject*>& GetSceneObjects() override { return sceneObjects; }
    std::vector<Ruba::CDrawableObject*> FindSceneObjects(const std::string& /*name*/) override { return {}; }
    Ruba::CDrawableObject* MakeSceneObject(const std::string& image, const std::string& /*animation*/,
                                           float /*x*/, float /*y*/) override {
        calls.push_back("make " + image);
        return nullptr;
    }
    Ruba::CDrawableObject* AddSceneObject(std::unique_ptr<Ruba::CDrawableObject> object) override {
        Ruba::CDrawableObject* raw = object.get();
        owned.push_back(std::move(object));
        sceneObjects.push_back(raw);
        calls.push_back("picture in");
        return raw;
    }
    void TakeOutSceneObject(Ruba::CDrawableObject* object) override {
        removed.push_back(object);
        calls.push_back("picture out");
    }
    void DrawOverScene(Ruba::CDrawableObject* /*object*/) override {}
    int GetBoardWidth() override { return 1024; }
    int GetBoardHeight() override { return 768; }
    bool IsBoardOnScreen() override { return true; }
    std::string GetLevelFileName() override { return "level_1.xml"; }
    int GetUpdateCount() const override { return 0; }
    void ScheduleSound(const std::string& /*name*/, float /*delay*/, int /*maxInstances*/) override {}
    void SpawnEffect(const std::string& name, float x, float y) override {
        calls.push_back("effect " + name + " " + Point(x, y));
    }
    void LockInput(float /*seconds*/) override { calls.push_back("lock input"); }
    bool IsPickingLocked() override { return pickingLocked; }
    CEffectList& GetEffects() override { return effects; }

    // --- CLevelEvents.
    void OnItemSpawned(float delay) override {
        calls.push_back("spawned after " + std::to_string(static_cast<int>(delay * 100.0f + 0.5f)));
    }
    void AfterResourceCollected(CSpawnedResource& /*item*/) override { calls.push_back("collected"); }
    void OnWorkerHired() override { calls.push_back("hired"); }

    static std::string Point(float x, float y) {
        return std::to_string(static_cast<int>(x)) + "," + std::to_string(static_cast<int>(y));
    }

    std::vector<std::string> calls;
    bool pickingLocked = false;
    FakeSceneBoard scene;
    CEffectList effects;
    std::vector<Ruba::CDrawableObject*> sceneObjects;          // in the order handed over
    std::vector<std::unique_ptr<Ruba::CDrawableObject>> owned; // the pictures handed over
    std::vector<Ruba::CDrawableObject*> removed;               // taken out again
};

} // namespace testsupport
