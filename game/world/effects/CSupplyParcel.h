#pragma once
// One parcel dropped by the supply plane: a small scene of its own (the box "parsel" under its
// parachute "brolly") that sinks to its landing point, closes there and is gone once its
// closing animation has ended. CSupplyPlane owns the parcels and spawns their content.
#include <memory>

#include "game/foundation/geometry/CVector2.h"

class CDigestHasher;

namespace Ruba {
class CBaseBoard;
class Graphics;
} // namespace Ruba

class CSupplyParcel {
public:
    static constexpr const char* kSceneFile = "data/buildings/plane/parsel_back.xml";
    static constexpr const char* kBoxClosing = "data/animations/town/plane/parsel/parsel_close.anm";
    static constexpr const char* kBrollyClosing = "data/animations/town/plane/parsel/brolly_close.anm";
    // Board pixels a second while it sinks.
    static constexpr float kSinkSpeed = 50.0f;

    // Loads the scene and puts it at the drop point.
    CSupplyParcel(CVector2 dropPoint, CVector2 landingPoint);
    ~CSupplyParcel();
    CSupplyParcel(const CSupplyParcel&) = delete;
    CSupplyParcel& operator=(const CSupplyParcel&) = delete;

    // The scene's own update (its objects' animations and life times).
    void UpdateScene();
    // One step towards the landing point; on arrival the box and the parachute start their
    // closing animations and true is returned (once).
    bool Sink();
    // Landed and its box has gone (or its scene has no objects at all).
    bool IsSpent() const;
    void Draw(Ruba::Graphics& graphics);
    void AddToDigest(CDigestHasher& hasher) const;

    bool IsLanded() const { return landed_; }
    const CVector2& GetPosition() const { return position_; }
    const CVector2& GetTarget() const { return target_; }
    const Ruba::CBaseBoard& GetScene() const { return *scene_; }

private:
    std::unique_ptr<Ruba::CBaseBoard> scene_;
    CVector2 position_;
    CVector2 target_;
    bool landed_ = false;
};
