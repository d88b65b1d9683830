/*
 * Runs one supply flight at a time and the parcels it leaves behind. Launch chooses height and
 * side, sets position_ and target_ and readies the scene; UpdatePlane then moves position_ towards
 * target_ and copies it into the scene's offset. DropParcel adds to parcels_, which UpdateParcels
 * works through independently of the plane, so a parcel goes on sinking after the plane has
 * arrived or been launched again. Before the first Launch there is no scene, and UpdatePlane and
 * DrawPlane do nothing.
 */
#include "game/level/supplyplane/CSupplyPlane.h"

#include "game/foundation/geometry/GameMath.h"
#include "game/foundation/globals/GameGlobals.h"
#include "game/foundation/recording/CDigestHasher.h"
#include "game/foundation/recording/CRandomSource.h"
#include "game/foundation/settings/CScreenInfo.h"
#include "game/foundation/sound/CSoundPlayer.h"
#include "game/foundation/texts/PathNames.h"
#include "game/world/board/CBaseBoard.h"
#include "game/world/board/CBoardSounds.h"
#include "game/world/effects/CSupplyParcel.h"
#include "game/world/objects/CDrawableObject.h"
#include "game/world/roles/CLevelResources.h"

namespace {

// A flight to the right drops its parcel once past this x, one to the left once below the
// other; the parcel leaves the plane's belly, 150 pixels below it.
constexpr float kRightwardDropX = 500.0f;
constexpr float kLeftwardDropX = 400.0f;
constexpr float kBellyDrop = 150.0f;

} // namespace

CSupplyPlane::CSupplyPlane(Ruba::CBoardSounds& sounds, CLevelResources& resources)
    : sounds_(sounds), resources_(resources) {}

// Defined here because the header only forward-declares the scene and parcel types, which the
// unique_ptr members need complete to delete.
CSupplyPlane::~CSupplyPlane() = default;

void CSupplyPlane::Launch() {
    startWait_ = kStartWait;
    sounds_.Add(kEngineSound, false, 0.0f, 1.0f);
    CRandomSource& random = CRandomSource::Get();
    // The height is drawn before the side; swapping the two draws would change the flight a
    // recording replays.
    const float height = random.RecordedRandomFloat(200.0f);
    const char* file = kRightwardFile;
    position_ = CVector2(-230.0f, height - 150.0f);
    // The path falls one pixel for three across: a start at (-230, -50) ends near (1360, 480).
    target_ = CVector2(position_.x + kFlightLength, position_.y + kFlightDrop);
    if (random.RecordedRandomInt(100) > 50) {
        file = kLeftwardFile;
        position_ = CVector2(static_cast<float>(CScreenInfo::Get().GetWidth()) + 25.0f, height - 150.0f);
        target_ = CVector2(position_.x - kFlightLength, position_.y + kFlightDrop);
    }
    if (scene_ && !IsSamePath(sceneFile_, file))
        scene_.reset();
    if (!scene_) {
        scene_ = std::make_unique<Ruba::CBaseBoard>(file, false);
        scene_->LoadObjects(file);
        // Its emitters without a layer are drawn within its own draw.
        scene_->SetDrawsAsWidget(false);
        sceneFile_ = file;
    }
    scene_->SetBoardOffset(position_.x, position_.y);
    // The end of an earlier flight removed them.
    for (Ruba::CDrawableObject* object : scene_->GetObjects())
        object->Revive();
    // A new flight drops a parcel of its own.
    dropped_ = false;
}

void CSupplyPlane::UpdatePlane() {
    if (!scene_)
        return;
    scene_->Update();
    // The scene is updated before this return, so its objects still get their updates after the
    // arrival.
    if (position_ == target_)
        return;
    // The drop is tested on the place the previous update reached. The plane stays past the line
    // for the rest of the flight, so without dropped_ each further update would drop another
    // parcel.
    if (!dropped_) {
        if (target_.x > position_.x && position_.x > kRightwardDropX) {
            dropped_ = true;
            DropParcel(position_.x + kBellyDrop, position_.y + kBellyDrop);
        } else if (target_.x < position_.x && position_.x < kLeftwardDropX) {
            dropped_ = true;
            DropParcel(position_.x, position_.y + kBellyDrop);
        }
    }
    // The update that uses up the wait does not move the plane; the flight begins with the next
    // one.
    if (startWait_ > 0.0f) {
        startWait_ -= gUpdateStep;
    } else if (MoveTowardsPoint(position_, target_.x, target_.y, kFlightSpeed * gUpdateStep)) {
        sounds_.Stop(kEngineSound, true, 0.0f, 1.0f);
        for (Ruba::CDrawableObject* object : scene_->GetObjects())
            object->SetLifeTime(0.0f);
    }
    scene_->SetBoardOffset(position_.x, position_.y);
}

void CSupplyPlane::DropParcel(float x, float y) {
    CRandomSource& random = CRandomSource::Get();
    // For x = 650, a draw of 30 lands the parcel at 720 and a draw of 180 at 570. The draw for x
    // comes before the one for y, an order replays depend on.
    const float landingX = x + 100.0f - random.RecordedRandomFloat(200.0f);
    const float landingY = 550.0f + random.RecordedRandomFloat(80.0f);
    parcels_.push_back(std::make_unique<CSupplyParcel>(CVector2(x, y), CVector2(landingX, landingY)));
    CSoundPlayer::Get().PlayOnce(kParachuteSound);
}

const char* CSupplyPlane::ChooseContent(const ResourceAmount& stock) {
    Resource smallest = Resource::kFood;
    // The strict comparison settles ties: with food 10, wood 5, coal 5 and gold 7, wood replaces
    // food and coal does not replace wood.
    for (Resource r : {Resource::kWood, Resource::kCoal, Resource::kGold})
        if (stock[r] < stock[smallest])
            smallest = r;
    return ResourceName(smallest);
}

void CSupplyPlane::UpdateParcels() {
    for (size_t i = 0; i < parcels_.size();) {
        CSupplyParcel& parcel = *parcels_[i];
        parcel.UpdateScene();
        if (parcel.IsLanded()) {
            if (parcel.IsSpent()) {
                // The next parcel moves into slot i, so i stays as it is; the reference to the
                // erased parcel must not be used after this.
                parcels_.erase(parcels_.begin() + static_cast<std::ptrdiff_t>(i));
                continue;
            }
        } else if (parcel.Sink()) {
            const CVector2 at = parcel.GetTarget();
            // The stock is read at the landing, not at the drop, and once for both items, so they
            // hold the same resource.
            const std::string content = ChooseContent(resources_.GetStock());
            // The second item pops out a little after the first.
            resources_.SpawnResource(at.x, at.y, content, "plane", kItemAmount, 1, 0.0f);
            resources_.SpawnResource(at.x, at.y, content, "plane", kItemAmount, 2, 0.0f);
        }
        ++i;
    }
}

void CSupplyPlane::DrawParcels(Ruba::Graphics& graphics) {
    for (const auto& parcel : parcels_)
        parcel->Draw(graphics);
}

void CSupplyPlane::DrawPlane(Ruba::Graphics& graphics) {
    if (scene_)
        scene_->Draw(graphics);
}

void CSupplyPlane::AddToDigest(CDigestHasher& hasher) const {
    hasher.AddBool(scene_ != nullptr);
    hasher.AddString(sceneFile_);
    hasher.AddFloat(position_.x);
    hasher.AddFloat(position_.y);
    hasher.AddFloat(target_.x);
    hasher.AddFloat(target_.y);
    hasher.AddBool(dropped_);
    hasher.AddFloat(startWait_);
    hasher.AddInt(static_cast<int>(parcels_.size()));
    for (const auto& parcel : parcels_)
        parcel->AddToDigest(hasher);
}
