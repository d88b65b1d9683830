/*
 * Runs a dropped parcel as a board of its own whose offset follows the parcel's position, so the
 * whole scene sinks together. Sink moves the parcel until it lands, and UpdateScene separately
 * keeps the scene's objects running. Updates must go on after landing, because IsSpent waits for
 * the first object's life to end.
 */
#include "game/world/effects/CSupplyParcel.h"

#include "game/foundation/geometry/GameMath.h"
#include "game/foundation/globals/GameGlobals.h"
#include "game/foundation/recording/CDigestHasher.h"
#include "game/world/board/CBaseBoard.h"
#include "game/world/objects/CDrawableObject.h"

CSupplyParcel::CSupplyParcel(CVector2 dropPoint, CVector2 landingPoint)
    : scene_(std::make_unique<Ruba::CBaseBoard>(kSceneFile, false)), position_(dropPoint),
      target_(landingPoint) {
    scene_->LoadObjects(kSceneFile);
    // Its emitters without a layer are drawn within its own draw.
    scene_->SetDrawsAsWidget(false);
    scene_->SetBoardOffset(position_.x, position_.y);
}

CSupplyParcel::~CSupplyParcel() = default;

void CSupplyParcel::UpdateScene() {
    scene_->Update();
}

bool CSupplyParcel::Sink() {
    // Landing is reported once; later calls stop here, so the closing animations are not attached
    // again.
    if (landed_)
        return false;
    // With an update step of 0.02 s, one call sinks the parcel by 50 * 0.02 = 1 pixel.
    const bool arrived = MoveTowardsPoint(position_, target_.x, target_.y, kSinkSpeed * gUpdateStep);
    scene_->SetBoardOffset(position_.x, position_.y);
    if (!arrived)
        return false;
    // A scene without the box or the parachute still lands.
    if (Ruba::CDrawableObject* box = scene_->FindDrawableByName("parsel")) {
        box->AttachAnimation(kBoxClosing, false, true);
        box->RemoveAfterAnimation();
    }
    if (Ruba::CDrawableObject* brolly = scene_->FindDrawableByName("brolly")) {
        brolly->AttachAnimation(kBrollyClosing, false, true);
        brolly->RemoveAfterAnimation();
    }
    landed_ = true;
    return true;
}

bool CSupplyParcel::IsSpent() const {
    if (!landed_)
        return false;
    const auto& objects = scene_->GetObjects();
    // Only the first object is asked, so the parcel can be spent while another is still closing.
    return objects.empty() || !objects.front()->IsAlive();
}

void CSupplyParcel::Draw(Ruba::Graphics& graphics) {
    scene_->Draw(graphics);
}

void CSupplyParcel::AddToDigest(CDigestHasher& hasher) const {
    hasher.AddFloat(position_.x);
    hasher.AddFloat(position_.y);
    hasher.AddFloat(target_.x);
    hasher.AddFloat(target_.y);
    hasher.AddBool(landed_);
}
