#pragma once
// The supply plane a level calls with an ability: after a short wait a small plane (a scene of
// its own) crosses the screen, drops one parcel on a parachute as it passes the middle and
// leaves; each parcel sinks to a point near the drop, opens and releases two items of the
// resource the player has least of. The level board owns one, updates it every update, draws
// the parcels and then the plane, and hands it the board's sounds (where the engine loops) and
// the level's resources (the parcels' items).
//
// Every random number (the flight's height and side, the parcels' landing points) comes from
// the recorded generator, so a replay flies the same.
#include <memory>
#include <string>
#include <vector>

#include "game/foundation/geometry/CVector2.h"
#include "game/foundation/tuning/ResourceAmount.h"

class CDigestHasher;
class CLevelResources;
class CSupplyParcel;

namespace Ruba {
class CBaseBoard;
class CBoardSounds;
class Graphics;
} // namespace Ruba

class CSupplyPlane {
public:
    static constexpr const char* kRightwardFile = "data/buildings/plane/back.xml";
    static constexpr const char* kLeftwardFile = "data/buildings/plane/back_mirror.xml";
    static constexpr const char* kEngineSound = "sounds/plane";
    static constexpr const char* kParachuteSound = "sounds/parachute";
    static constexpr float kStartWait = 1.5f;
    // Board pixels a second in flight.
    static constexpr float kFlightSpeed = 150.0f;
    // The flight's run across the screen (slightly more than 1590, so that the two ends never
    // meet a float rounding on the way).
    static constexpr float kFlightLength = 1590.0001f;
    static constexpr float kFlightDrop = 530.0f;
    // Each parcel yields two items of this many units.
    static constexpr int kItemAmount = 5;

    CSupplyPlane(Ruba::CBoardSounds& sounds, CLevelResources& resources);
    ~CSupplyPlane();
    CSupplyPlane(const CSupplyPlane&) = delete;
    CSupplyPlane& operator=(const CSupplyPlane&) = delete;

    // Starts a flight from a side chosen at random; a flight under way starts again from the
    // beginning. The plane's scene is kept between flights and replaced only when the side
    // changes. One parcel falls per flight.
    void Launch();
    // One update of the plane: its scene, the drop as it passes the middle, the wait, then the
    // flight; on arrival the engine fades and the scene's objects go.
    void UpdatePlane();
    // One update of every parcel in drop order: sinking, landing (with its items) and going.
    void UpdateParcels();
    // Drops a parcel at the point; it lands within 100 pixels left or right of it, between y
    // 550 and 630.
    void DropParcel(float x, float y);
    void DrawParcels(Ruba::Graphics& graphics);
    void DrawPlane(Ruba::Graphics& graphics);
    void AddToDigest(CDigestHasher& hasher) const;

    // The parcel's content for these stocks: the smallest, ties going to food, then wood,
    // then coal, then gold.
    static const char* ChooseContent(const ResourceAmount& stock);

    bool HasScene() const { return scene_ != nullptr; }
    // Only once HasScene (from the first flight on).
    const Ruba::CBaseBoard& GetScene() const { return *scene_; }
    const std::string& GetSceneFile() const { return sceneFile_; }
    const CVector2& GetPosition() const { return position_; }
    const CVector2& GetTarget() const { return target_; }
    bool IsParcelDropped() const { return dropped_; }
    // The seconds left before the flight, above 0 while the plane waits off screen.
    float GetStartWait() const { return startWait_; }
    // The falling and lying parcels, in drop order.
    const std::vector<std::unique_ptr<CSupplyParcel>>& GetParcels() const { return parcels_; }

private:
    // The board's looped sounds, where the engine runs while the plane flies.
    Ruba::CBoardSounds& sounds_;
    CLevelResources& resources_;
    std::unique_ptr<Ruba::CBaseBoard> scene_;
    std::string sceneFile_;
    CVector2 position_;
    CVector2 target_;
    bool dropped_ = false;
    float startWait_ = 0.0f;
    std::vector<std::unique_ptr<CSupplyParcel>> parcels_; // drop order
};
