#pragma once
// What world objects ask of the level board's own scene: the level's scene objects of a name
// (a border post's dynamite and charge), and particle effects set off at a board point. The
// level board implements it.
#include <string>
#include <vector>

namespace Ruba {
class CDrawableObject;
} // namespace Ruba

class CLevelScene {
public:
    virtual ~CLevelScene() = default;

    // The scene's objects of that exact name (not owned), in scene order.
    virtual std::vector<Ruba::CDrawableObject*> FindSceneObjects(const std::string& name) = 0;
    // Starts the particle effect of that name once at the board point (x, y).
    virtual void SpawnEffect(const std::string& name, float x, float y) = 0;
};
