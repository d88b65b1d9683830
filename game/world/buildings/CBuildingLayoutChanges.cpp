// The layout changes of a building's construction: the look the first work brings (with the
// border posts' keepers turning to the worker), the look of the finished building (with the
// keepers leaving, on some levels with a blast), the building's own shake and the action
// emitters the worker's strokes set off.
#include <memory>
#include <string>

#include "game/foundation/geometry/Directions.h"
#include "game/world/animation/CAnimation.h"
#include "game/world/board/CBaseBoard.h"
#include "game/world/buildings/CBuilding.h"
#include "game/world/buildings/CBuildingLayouts.h"
#include "game/world/objects/CDrawableObject.h"
#include "game/world/roles/CBorderPostBlast.h"
#include "game/world/roles/CLevelScene.h"
#include "game/world/roles/CLevelScripts.h"

namespace {

using Ruba::CDrawableObject;

// Shows a whole image path; the object keeps the name it is looked up by.
void TakeImage(CDrawableObject* object, const std::string& name, const std::string& image) {
    object->explicitName = name;
    object->ChangeImage(image, 0.0f, false, true);
}

// The keepers' figures fade out at this speed and are gone once transparent.
constexpr float kKeeperFade = 3.5f;
constexpr float kBorderFade = 2.0f;
// The dynamite changes places a moment after the talk has begun.
constexpr float kDynamiteFade = 2.0f;
constexpr float kDynamiteDelay = 1.5f;

void FadeAway(CDrawableObject* object, float speed) {
    object->Fade().SetRemoveWhenFadedOut(true);
    object->Fade().StartOut(speed, 0.0f);
}

// Keyframe positions are fractions of the 1024 x 768 scene.
constexpr float kSceneWidth = 1024.0f;
constexpr float kSceneHeight = 768.0f;

} // namespace

void CBuilding::StartConstructionLayout(CPerson* person) {
    if (const char* keeper = kind_->keeperFigure) {
        // The keeper stays where he stands and turns to trade, towards the worker when his row
        // gives his pictures by direction.
        const CVector2 worker = PointOf(person);
        for (CDrawableObject* figure : layouts_->FindObjects(keeper)) {
            if (!kind_->keeperTradeFolder) {
                if (kind_->keeperTradeImage)
                    TakeImage(figure, keeper, kind_->keeperTradeImage);
                continue;
            }
            // The figure's top-left already holds the layout's offset: it is on the map.
            const CVector2 topLeft = figure->GetTopLeft();
            const CVector2 from(topLeft.x, topLeft.y + static_cast<float>(figure->GetFrameHeight()) / 2.0f);
            const CDirection direction = GetDirectionFromVector((worker - from).Normalized(), false);
            const char* folder = "right";
            if (direction == kDirLeft)
                figure->SetScale(-1.0f, 1.0f);
            else if (direction == kDirDown)
                folder = "down";
            else if (direction == kDirUp)
                folder = "up";
            TakeImage(figure, keeper, std::string(kind_->keeperTradeFolder) + folder + "/interaction_0000");
        }
        return;
    }
    Show(StageFolder("building_process"), true);
    // A building one worker builds strikes its sparks where he stands.
    if (settings_.workersToBuildCount == 1)
        layouts_->KeepNearestActionEmitter(PointOf(person));
    if (const char* smooth = typeKind_->smoothFromConstruction)
        for (CDrawableObject* object : layouts_->FindObjects(smooth))
            object->SetSmoothPlacement(true);
}

void CBuilding::ShowBuiltLayout() {
    const char* keeper = typeKind_->keeperLeavesWhenBuilt ? typeKind_->keeperFigure : nullptr;
    if (!keeper) {
        // The finished look simply replaces the work's: only the starts of work cross-fade.
        Show(upgradeLevel_ >= 2 ? "stay_level_2" : "stay", false);
        return;
    }
    const CBorderPostBlast* blast =
        typeKind_->keeperBlastsWhenBuilt ? level_.Scripts().FindBorderPostBlast(typeName_) : nullptr;
    for (CDrawableObject* figure : layouts_->FindObjects(keeper)) {
        if (!blast) {
            FadeAway(figure, kKeeperFade);
            continue;
        }
        // His blast plays once (its frames set the explosion off), then he fades away.
        TakeImage(figure, keeper, blast->blastImage);
        figure->Playback().SetFramesLooped(false);
        figure->Playback().SetFrame(0.0f);
        figure->Fade().SetRemoveWhenFadedOut(true);
        figure->Fade().SetFadeOutWhenSequenceEnds(true);
    }
}

void CBuilding::StartBorderPostBlast() {
    const CBorderPostBlast* blast = level_.Scripts().FindBorderPostBlast(typeName_);
    if (!blast || !kind_->setsBlastCharge)
        return;
    for (CDrawableObject* ready : level_.Scene().FindSceneObjects(blast->readyDynamite))
        ready->Fade().StartOut(kDynamiteFade, kDynamiteDelay);
    for (CDrawableObject* charge : level_.Scene().FindSceneObjects(blast->placedCharge)) {
        charge->Revive();
        charge->SetAlpha(0.0f);
        charge->Fade().StartIn(kDynamiteFade, kDynamiteDelay, true);
    }
}

void CBuilding::FadeOutBorderObjects() {
    if (!kind_->borderPost)
        return;
    for (CDrawableObject* border : level_.Scene().FindSceneObjects("border_post_sort"))
        FadeAway(border, kBorderFade);
}

void CBuilding::SetAnimationFile(const std::string& file) {
    ownAnimation_ = std::make_unique<CAnimation>(file, nullptr);
    ownAnimation_->SetLooped(false);
}

void CBuilding::UpdateOwnAnimation() {
    if (!ownAnimation_)
        return;
    const CVector2 topLeft = levelObject_ ? levelObject_->GetTopLeft() : CVector2();
    ownAnimation_->Update();
    if (ownAnimation_->IsFinished()) {
        ownAnimation_.reset();
        layouts_->MoveTo(topLeft);
        return;
    }
    const CVector2 at = ownAnimation_->GetPosition();
    layouts_->MoveTo(topLeft + CVector2(at.x * kSceneWidth, at.y * kSceneHeight));
}

void CBuilding::SpawnLayoutEmitters(CSceneBoard* board, float x, float y) {
    if (board)
        layouts_->SpawnActionEmitter(*board, CVector2(x, y));
}
