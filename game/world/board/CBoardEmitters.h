#pragma once
// The particle emitters a board spawned for its scene (smoke, dust, sparks): taken from the
// application's pool, placed at a scene point, and given back once they have stopped. An
// emitter either belongs to an object's layer (drawn right after the object), or is drawn over
// the scene, or is handed to a depth-sorted scene that draws it by its y.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "game/world/board/CSortedSpawnedEmitterInfo.h"

class CDigestHasher;
class MP_Emitter;

namespace Ruba {

class CDrawableObject;
class Graphics;

class CBoardEmitters {
public:
    CBoardEmitters() = default;
    ~CBoardEmitters();
    CBoardEmitters(const CBoardEmitters&) = delete;
    CBoardEmitters& operator=(const CBoardEmitters&) = delete;

    // Starts the emitter of that name at the scene point (x, y); null when the pool has none.
    MP_Emitter* Spawn(float x, float y, const std::string& name, bool looped, CDrawableObject* layerKey,
                      bool sorted);
    // One fixed update: follows the scene scale; a stopped emitter goes back to the pool.
    void Update();
    // The first emitter of the object's layer.
    void DrawOfLayer(const CDrawableObject* object);
    // The emitters of no layer.
    void DrawUnlayered(Graphics& graphics);
    // The object left the board: its emitters are drawn over the scene from now on.
    void Forget(const CDrawableObject* object);
    // The application has taken every emitter back: they are forgotten without giving them back.
    void ForgetAll();
    // Gives every emitter back to the pool.
    void ReleaseAll();
    void AddToDigest(CDigestHasher& hasher) const;

    bool IsEmpty() const { return emitters_.empty() && sortedEmitters_.empty(); }
    size_t GetCount() const { return emitters_.size(); }
    const std::vector<std::unique_ptr<CSortedSpawnedEmitterInfo>>& GetSorted() const {
        return sortedEmitters_;
    }

private:
    struct SpawnedEmitter {
        MP_Emitter* emitter;
        float checkTimer; // seconds since the last look
        const CDrawableObject* layerKey;
        float x;
        float y;
    };

    std::vector<SpawnedEmitter> emitters_;
    std::vector<std::unique_ptr<CSortedSpawnedEmitterInfo>> sortedEmitters_;
};

} // namespace Ruba
