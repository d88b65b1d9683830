#pragma once
// What the level board itself offers the level's components: its scene and the objects on it,
// its delayed sounds and its emitters, its size, the locks on input and picking, and the floating
// texts and flying icons. A component that needs one of these is handed the stage; what it asks
// of a sibling component it asks of that sibling, handed to it as itself. The level board is the
// only implementation (tests use a recording double).
#include <memory>
#include <string>
#include <vector>

#include "game/world/roles/CLevelScene.h"

class CEffectList;
class CSceneBoard;
namespace Ruba {
class CDrawableObject;
} // namespace Ruba

class CLevelStage : public CLevelScene {
public:
    virtual ~CLevelStage() = default;

    // --- The scene.
    // The board as a scene, for objects that place themselves on it.
    virtual CSceneBoard& GetScene() = 0;
    // The scene's objects in drawing order (those of a name: CLevelScene, which the world's
    // objects are handed too).
    virtual const std::vector<Ruba::CDrawableObject*>& GetSceneObjects() = 0;
    // A new object of the picture, playing the animation in a loop, at the board point; the
    // scene owns it.
    virtual Ruba::CDrawableObject* MakeSceneObject(const std::string& image, const std::string& animation,
                                                   float x, float y) = 0;
    // The object joins the scene, which owns it from then on; the object itself, not owned.
    virtual Ruba::CDrawableObject* AddSceneObject(std::unique_ptr<Ruba::CDrawableObject> object) = 0;
    // The object leaves the scene and is deleted.
    virtual void TakeOutSceneObject(Ruba::CDrawableObject* object) = 0;
    // The object is drawn over the scene this frame.
    virtual void DrawOverScene(Ruba::CDrawableObject* object) = 0;
    virtual int GetBoardWidth() = 0;
    virtual int GetBoardHeight() = 0;
    // The board is the one on the screen (false while the switch replaces it).
    virtual bool IsBoardOnScreen() = 0;
    virtual std::string GetLevelFileName() = 0;
    // The count of the game's fixed updates that the widget manager keeps, one more per update
    // whatever the board is doing: it runs on while the board loads or a dialog holds it (0
    // while the board is attached to no manager).
    virtual int GetUpdateCount() const = 0;

    // --- Sounds and emitters (a sound played at once goes to CSoundPlayer::PlayOnce).
    // The sound plays after delay seconds among the board's own sounds.
    virtual void ScheduleSound(const std::string& name, float delay, int maxInstances) = 0;
    // The emitter of that name, once, among the board's own emitters: CLevelScene::SpawnEffect.

    // --- Locks.
    // Clicks and keys are ignored for the seconds.
    virtual void LockInput(float seconds) = 0;
    // Nothing is picked or ordered: a dialog is open, another board is requested or input is locked.
    virtual bool IsPickingLocked() = 0;

    // --- The floating texts and the flying icons.
    virtual CEffectList& GetEffects() = 0;
};
