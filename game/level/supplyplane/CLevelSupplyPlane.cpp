/*
 * Holds at most one supply plane, made on first use and kept until Clear(). Until then updates,
 * drawing and the digest pass over it.
 */
#include "game/level/supplyplane/CLevelSupplyPlane.h"

#include "game/foundation/recording/CDigestHasher.h"
#include "game/level/supplyplane/CSupplyPlane.h"

CLevelSupplyPlane::CLevelSupplyPlane(Ruba::CBoardSounds& sounds, CLevelResources& resources)
    : sounds_(sounds), resources_(resources) {}

CLevelSupplyPlane::~CLevelSupplyPlane() = default;

CSupplyPlane& CLevelSupplyPlane::GetOrMake() {
    if (!plane_)
        plane_ = std::make_unique<CSupplyPlane>(sounds_, resources_);
    return *plane_;
}

void CLevelSupplyPlane::Clear() {
    plane_.reset();
}

// A repeated launch reuses the existing plane object.
void CLevelSupplyPlane::Launch() {
    GetOrMake().Launch();
}

void CLevelSupplyPlane::UpdatePlane() {
    if (plane_)
        plane_->UpdatePlane();
}

void CLevelSupplyPlane::UpdateParcels() {
    if (plane_)
        plane_->UpdateParcels();
}

void CLevelSupplyPlane::Draw(Ruba::Graphics& graphics) {
    if (!plane_)
        return;
    // Parcels first, so the plane is drawn over them.
    plane_->DrawParcels(graphics);
    plane_->DrawPlane(graphics);
}

// Without a plane nothing is hashed, not even a marker.
void CLevelSupplyPlane::AddToDigest(CDigestHasher& hasher) {
    if (plane_)
        plane_->AddToDigest(hasher);
}
