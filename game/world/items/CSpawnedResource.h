#pragma once
// One collectible resource item that a producer or a building yields: it pops out, lies on
// the map for a moment, then flies in an arc to its stock on the resource panel, shrinking,
// and fades out there. Its amount goes to the stock once, when the flight starts, whether the
// player clicked it or it collected itself: the level, which starts the flight or steps the
// item, counts it there (StartCollection's answer, IsCounted turning true in an update); an
// item still lying when the level is completed fades out uncounted. The level keeps the items
// in a list, steps them each update and deletes those whose step reports them finished.
#include "game/foundation/geometry/CVector2.h"
#include <string>

class CLevelContext;
namespace Ruba {
class CDrawableObject;
class Graphics;
} // namespace Ruba

class CSpawnedResource {
public:
    enum State { kLying = 0, kFlying = 1, kFading = 2 };

    // itemObject: the item's picture in the level scene, kept by the level (not owned); its
    // name is the resource. Draws one recorded random number, which the lying time does not
    // use, so that recordings stay in step.
    CSpawnedResource(const CLevelContext& level, Ruba::CDrawableObject* itemObject, int amount);
    CSpawnedResource(const CSpawnedResource&) = delete;
    CSpawnedResource& operator=(const CSpawnedResource&) = delete;

    // One update (0.01 s); true when the item is finished and may be deleted. A lying item
    // whose time is up starts its flight here (it is counted from then on).
    bool Update();
    void Draw(Ruba::Graphics& graphics);
    bool IsLying() const { return state_ == kLying; }
    // A lying item fades out without being counted; other states are left alone.
    void Vanish();
    // A lying item starts its flight and is counted from now on: true, and the caller hands its
    // amount to its stock. An item already flying, fading or counted is left alone (false), so
    // a second click or a click after it took off counts nothing.
    bool StartCollection();

    void SetStartDelay(float seconds) { startDelay_ = seconds; }
    float GetStartDelay() const { return startDelay_; }
    State GetState() const { return state_; }
    bool IsCounted() const { return counted_; }
    int GetAmount() const { return amount_; }
    const std::string& GetResourceName() const { return resourceName_; }
    const CVector2& GetTarget() const { return target_; }
    float GetFlightLength() const { return length_; }
    float GetSpeed() const { return speed_; }
    Ruba::CDrawableObject* GetItemObject() const { return item_; }

    // Where the item of a resource flies on a panel of the given logical width; (0, 0) for a
    // name that is none of the four.
    static CVector2 PanelTarget(const std::string& resourceName, int width);

    static constexpr float kLyingTime = 1.5f;

private:
    const CLevelContext* level_;
    float startDelay_ = 0.0f;
    State state_ = kLying;
    bool counted_ = false;
    CVector2 start_;
    CVector2 target_;
    float length_ = 0.0f;
    CVector2 arcDirection_;
    float arcHeight_ = 0.0f;
    float speed_ = 500.0f;
    CVector2 current_;
    std::string resourceName_;
    Ruba::CDrawableObject* item_; // not owned
    int amount_;
    float lyingTimer_ = 0.0f;
};
