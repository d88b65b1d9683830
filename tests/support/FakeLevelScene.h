#pragma once
// A stand-in for the level board's own scene as world objects ask it: the objects of any name
// are those the test sets; every particle effect set off is recorded.
#include <string>
#include <vector>

#include "game/world/roles/CLevelScene.h"

namespace testsupport {

class FakeLevelScene : public CLevelScene {
public:
    struct Effect {
        std::string name;
        float x = 0.0f;
        float y = 0.0f;
    };

    std::vector<Ruba::CDrawableObject*> FindSceneObjects(const std::string&) override { return sceneObjects; }
    void SpawnEffect(const std::string& name, float x, float y) override {
        effects.push_back(Effect{name, x, y});
    }

    std::vector<Ruba::CDrawableObject*> sceneObjects; // not owned
    std::vector<Effect> effects;
};

} // namespace testsupport
