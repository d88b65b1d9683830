// The town building's scenes: loading them and sorting out their path objects, emitters and
// markers.
#include <algorithm>

#include "game/foundation/texts/PathNames.h"
#include "game/foundation/texts/TextSplitting.h"
#include "game/town/buildings/CTownBuilding.h"
#include "game/town/buildings/CTownStandingPoints.h"
#include "game/world/board/CBaseBoard.h"
#include "game/world/objects/CDrawableObject.h"

#include "framework/particles/MP_Emitter.h"

namespace {

// Builds a scene from its folder's XML at the building's position, then strips it of the objects
// that only carry data. Those objects' centres plus the board offset become the building's
// anchors, depths, work points and standing points, and the built_ flag decides which scene may
// write which of them. A state scene is replaced in a fixed order: drop the old one, load, sort
// out, then collect the sort objects. The flags built_, upgraded_ and upgradedToLevel2_ must
// therefore be up to date before a reload.
constexpr const char* kInfoPanelMarker = "info_panel_pos";
constexpr const char* kInteractionMarker = "interaction_dircetion_marker";
constexpr const char* kScenesSortMarker = "y_sort_pos";
constexpr const char* kQueueMarker = "queue_marker";
constexpr const char* kUpgradeButton = "button_upgrade";
// The upgrade button's hover highlight rises by this much per update.
constexpr float kUpgradeHoverStep = 125.0f;
// A particle loop mode that plays the effect once.
constexpr int kPlayOnce = 2;

bool IsMarker(const std::string& name) {
    return name == kInfoPanelMarker || name == kInteractionMarker || name == kScenesSortMarker ||
           name == kQueueMarker;
}

} // namespace

std::unique_ptr<Ruba::CBaseBoard> CTownBuilding::LoadScene(const std::string& folder) const {
    const std::string path = "data/town_buildings/" + name_ + "/" + folder + "/back.xml";
    auto scene = std::make_unique<Ruba::CBaseBoard>(path, false);
    // Action emitters of a building scene wait until the building asks for them.
    const bool deferred = gDeferActionEmitters;
    // The flag is global, so its earlier value is put back after the load and scenes loaded
    // elsewhere keep their own setting.
    gDeferActionEmitters = true;
    scene->LoadObjects(path);
    gDeferActionEmitters = deferred;
    // The scene draws its emitters with its objects, not in an overlay pass of its own.
    scene->SetDrawsAsWidget(false);
    // SortOutScene adds this offset to each object's centre, so it must be set before the scene is
    // sorted out.
    scene->SetBoardOffset(position_.x, position_.y);
    return scene;
}

void CTownBuilding::SortOutScene(Ruba::CBaseBoard& scene, SceneRole role, bool makeStandingPoints,
                                 bool keepConfetti) {
    const bool place = role == SceneRole::kPlace;
    const bool state = role == SceneRole::kState;
    const CVector2 offset = scene.GetBoardOffset();
    // Collected first and removed afterwards, never while the list is walked.
    std::vector<Ruba::CDrawableObject*> gone;
    for (Ruba::CDrawableObject* object : scene.GetObjects()) {
        const std::string& name = object->GetName();
        const CVector2 at = offset + object->GetCentre();
        // Path objects are tested first and leave every scene, whatever their name; a preview's
        // give no points.
        if (object->isWayPointObject) {
            if (role != SceneRole::kPreview) {
                if (object->wayPointList == 1 && makeStandingPoints) {
                    CTownPathPoint point;
                    point.x = at.x;
                    point.y = at.y;
                    SplitBySpaces(object->propertyText, point.words);
                    standingPoints_.push_back(std::move(point));
                } else if (object->wayPointList == 2 && (place || built_)) {
                    workPoints_.push_back(at);
                }
            }
            gone.push_back(object);
        } else if (NameContains(name, "confetti")) {
            if (state && keepConfetti) {
                if (MP_Emitter* emitter = object->Emitter().Get()) {
                    emitter->SetLoopMode(kPlayOnce);
                    emitter->Restart();
                }
            } else {
                gone.push_back(object);
            }
        } else if (IsMarker(name)) {
            if (role != SceneRole::kPreview) {
                // Before building, the place scene's anchors stand and the state scene cannot
                // overwrite them; once built, the scene sorted out last wins.
                const bool takeAll = place || built_;
                if (name == kInfoPanelMarker && takeAll)
                    infoPanelAnchor_ = at;
                else if (name == kInteractionMarker && takeAll)
                    interactionPoint_ = at;
                else if (name == kQueueMarker && (place ? !built_ : built_))
                    queueMarkerPosition_ = at;
                else if (name == kScenesSortMarker) {
                    // Unbuilt, the place marker sets the first depth and the state marker the
                    // second; once built, the state marker sets the first and the place marker is
                    // ignored.
                    if (place && !built_)
                        sortPosition_ = at;
                    else if (state)
                        (built_ ? sortPosition_ : secondSortPosition_) = at;
                }
            }
            gone.push_back(object);
        } else if (name == kUpgradeButton && role == SceneRole::kPreview) {
            gone.push_back(object);
        }
    }
    for (Ruba::CDrawableObject* object : gone)
        scene.RemoveDrawable(object, false);
    if (state)
        SetUpUpgradeButton(scene);
}

void CTownBuilding::SetUpUpgradeButton(Ruba::CBaseBoard& scene) {
    upgradeButton_ = scene.FindDrawableByName(kUpgradeButton);
    if (upgradeButton_ == nullptr)
        return;
    upgradeButton_->collideByRect = true;
    upgradeButton_->Hover().SetStep(kUpgradeHoverStep);
    upgradeButton_->Hover().LoadImage();
    // A new button takes over the fade reached so far, scaled from 0..1 to 0..255: 0.5 gives
    // 127.5.
    upgradeButton_->SetAlpha(upgradeButtonAlpha_ * 255.0f);
    // The building draws the button itself, over its scenes; hidden, it is still picked.
    upgradeButton_->SetHidden(true);
    upgradeButton_->noHitWhenHidden = false;
}

void CTownBuilding::CollectSortObjects() {
    sortObjects_.clear();
    if (!stateScene_)
        return;
    for (Ruba::CDrawableObject* object : stateScene_->GetObjects()) {
        // The depth marker "y_sort_pos" also contains "_sort", so it must have been removed before
        // this runs or it would be collected too.
        if (NameContains(object->GetName(), "_sort")) {
            object->SetHidden(true);
            sortObjects_.push_back(object);
        }
    }
}

void CTownBuilding::ReleaseStandingPoints() {
    // The inhabitants are handed the points before the list is cleared, since it tells them which
    // targets are going.
    if (links_.inhabitants != nullptr && !standingPoints_.empty())
        links_.inhabitants->ReleaseStandingPointTargets(standingPoints_);
    standingPoints_.clear();
}

void CTownBuilding::DropStateScene() {
    // An unbuilt building keeps its work points: they came from the place scene, which is not
    // dropped here, and GetWorkPoint still reads them during construction.
    if (built_)
        workPoints_.clear();
    // The button and sort objects belong to the scene, so these pointers are cleared before it is
    // destroyed.
    upgradeButton_ = nullptr;
    sortObjects_.clear();
    stateScene_.reset();
    ReleaseStandingPoints();
}

void CTownBuilding::LoadStateXml(bool keepConfetti) {
    DropStateScene();
    const char* folder = !upgraded_ ? kStayFolder : upgradedToLevel2_ ? kUpgraded2Folder : kUpgradedFolder;
    stateScene_ = LoadScene(folder);
    SortOutScene(*stateScene_, SceneRole::kState, true, keepConfetti);
    CollectSortObjects();
    // Comes after SortOutScene, whose depth marker would otherwise overwrite the zero.
    if (IsObstacle())
        sortPosition_.y = 0.0f;
}

void CTownBuilding::LoadPreviewScene() {
    previewScene_.reset();
    // With no upgrade allowed the preview stays null, as after the second upgrade, when
    // FinishProcess clears the flag.
    if (!upgradeAllowed_ || name_.empty())
        return;
    previewScene_ = LoadScene(upgraded_ ? kUpgraded2Folder : kUpgradedFolder);
    SortOutScene(*previewScene_, SceneRole::kPreview, false, false);
}
