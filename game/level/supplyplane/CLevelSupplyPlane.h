#pragma once
// The level's supply plane, called by the drop_resources ability: the plane is made at its
// first call (so that levels without it keep their digests), updated and drawn with the level,
// and its state goes into the replay digest once it exists. Its engine sound loops on the board's sounds, its
// parcels' items go to the level's resources.
#include <memory>

#include "game/level/abilities/CSupplyPlaneCall.h"

class CDigestHasher;
class CLevelResources;
class CSupplyPlane;
namespace Ruba {
class CBoardSounds;
class Graphics;
} // namespace Ruba

class CLevelSupplyPlane : public CSupplyPlaneCall {
public:
    // sounds (the board's, where the engine loops) and resources outlive the plane.
    CLevelSupplyPlane(Ruba::CBoardSounds& sounds, CLevelResources& resources);
    ~CLevelSupplyPlane() override;
    CLevelSupplyPlane(const CLevelSupplyPlane&) = delete;
    CLevelSupplyPlane& operator=(const CLevelSupplyPlane&) = delete;

    // CSupplyPlaneCall: calls the plane; one parcel falls per flight.
    void Launch() override;
    // The update steps of the plane's flight and of its parcels; nothing before the first call.
    void UpdatePlane();
    void UpdateParcels();
    // The parcels, then the plane over them.
    void Draw(Ruba::Graphics& graphics);
    // The plane goes (the board's end: before the scene it flies over).
    void Clear();
    // Nothing before the first flight.
    void AddToDigest(CDigestHasher& hasher);
    // False before the first flight.
    bool HasPlane() const { return plane_ != nullptr; }
    // The plane, made at the first call.
    CSupplyPlane& GetOrMake();

private:
    Ruba::CBoardSounds& sounds_;
    CLevelResources& resources_;
    std::unique_ptr<CSupplyPlane> plane_;
};
