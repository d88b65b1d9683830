// What a building draws over the scene besides its info panels: the queue icon, the progress bar
// and the worker slots.
#include <algorithm>
#include <string>

#include "framework/graphics/Graphics.h"
#include "framework/math/Color.h"
#include "framework/math/Transform.h"
#include "game/foundation/catalogues/CImageSource.h"
#include "game/foundation/geometry/GameMath.h"
#include "game/foundation/geometry/SceneCamera.h"
#include "game/foundation/globals/GameGlobals.h"
#include "game/foundation/settings/CScreenInfo.h"
#include "game/foundation/tuning/ResourceAmounts.h"
#include "game/foundation/ui/InfoPanels.h"
#include "game/foundation/ui/ProgressFrames.h"
#include "game/world/buildings/CBuilding.h"
#include "game/world/buildings/CBuildingLayouts.h"
#include "game/world/drawables/PanelText.h"

using paneltext::AlphaByte;

namespace {

// The progress bar's alpha moves by 3.5 per second.
constexpr float kBarStep = 3.5f * 0.01f;

CImageEntry Image(const std::string& name) {
    return CImageSource::Get().GetShownImage(name);
}

} // namespace

// Scenery coordinates are moved to the screen by adding the scene shift to the anchor. A marker
// image that isn't there ends the method before any draw mode is changed.
void CBuilding::DrawQueueIcon(Ruba::Graphics& graphics) {
    // Without a queue_marker anchor there is no place for the icon: none is drawn rather
    // than one at the top-left corner of the level.
    CVector2 point;
    if (!layouts_->GetAnchor("queue_marker", point))
        return;
    const CImageEntry marker = Image("images/hud/queue_marker");
    if (!marker.image)
        return;
    graphics.SetDrawMode(0);
    graphics.SetColorizeImages(false);
    graphics.SetLinearFilter(false);
    Ruba::Transform identity;
    graphics.DrawImageTransformed(marker.image, identity, point.x + gSceneShiftX, point.y + gSceneShiftY);
}

// One step of the fade per call, held within 0 .. 1: a bar at 0 is full after 29 steps of 0.035. A
// working building with items still pending counts as having nothing to measure, so its bar fades
// out.
void CBuilding::UpdateProgressBarAlpha() {
    const bool working = state_ == kBuildingWork || state_ == kBuildingCycleEnd;
    if (state_ == kBuildingConstruction || state_ == kBuildingRepair || state_ == kBuildingUpgrade ||
        (working && pendingItems_.empty()))
        progressBarAlpha_ = std::min(1.0f, progressBarAlpha_ + kBarStep);
    else
        progressBarAlpha_ = std::max(0.0f, progressBarAlpha_ - kBarStep);
}

void CBuilding::DrawProgressBar(Ruba::Graphics& graphics) {
    // A concentrating building has no bar here; its progress hangs under the production panel
    // instead.
    if (progressBarAlpha_ <= 0.0f || !settings_.resourceConcentrateName.empty())
        return;
    // This hides the bar at once, without waiting for the fade to reach 0.
    if (settings_.workerPlacedInside && state_ == kBuildingStay)
        return;
    const bool working = state_ == kBuildingWork || state_ == kBuildingCycleEnd;
    // The test below matches the one in UpdateProgressBarAlpha and must stay in step with it. In
    // any other case the bar is only fading out, and it does so full instead of jumping back to a
    // fresh progress.
    float fraction = 1.0f;
    if (state_ == kBuildingConstruction || state_ == kBuildingRepair || state_ == kBuildingUpgrade ||
        (working && pendingItems_.empty()))
        fraction = ClampToRange(GetProgress(), 0.0f, 1.0f);
    graphics.SetDrawMode(0);
    graphics.SetColorizeImages(progressBarAlpha_ < 1.0f);
    if (progressBarAlpha_ < 1.0f)
        graphics.SetColor(Color(255, 255, 255, AlphaByte(progressBarAlpha_)));
    graphics.SetLinearFilter(false);
    const CImageEntry back =
        Image(usesHammerImage_ ? "images/hud/progress_full_hammer" : "images/hud/progress_full_hourglass");
    DrawProgressFrame(graphics, progressPoint_.x, progressPoint_.y, fraction, &back);
    graphics.SetColorizeImages(false);
}

void CBuilding::DrawWorkerIcons(Ruba::Graphics& graphics) {
    if (!active_)
        return;
    CVector2 anchor;
    // An anchor at exactly 0, 0 counts as not set.
    if (!layouts_->GetAnchor("worker_icon", anchor) || (anchor.x == 0.0f && anchor.y == 0.0f))
        return;
    // A long construction shows its build crew; otherwise only a building with workers inside has
    // slots. The range test on the state relies on the order of the enum from kBuildingStay to
    // kBuildingCycleEnd.
    int slots = 0;
    if (settings_.longTimeBuildingProcces && state_ == kBuildingConstruction)
        slots = settings_.workersToBuildCount;
    else if (settings_.workerPlacedInside && state_ >= kBuildingStay && state_ <= kBuildingCycleEnd &&
             !exhausted_)
        slots = GetWorkerCapacity();
    if (slots <= 0)
        return;
    // The reader bounds the count; a table filled another way draws no more than that either.
    slots = std::min(slots, amounts::kMaxWorkersPerBuilding);
    const CImageEntry inside = Image("images/buildings/worker_inside");
    const CImageEntry empty = Image("images/buildings/worker_empty");
    // Both pictures are spaced by the width of the occupied one, so the row keeps its length as
    // slots fill.
    const int step = inside.frameRect.width;
    float x = workerRowMoved_ ? workerRowX_ : anchor.x;
    if (settings_.workerPlacedInside && !settings_.longTimeBuildingProcces) {
        const float screenWidth = static_cast<float>(CScreenInfo::Get().GetWidth());
        // With a 1024 wide screen, x at 1000, no icon shift and 3 slots of 20, end is 1060 and x
        // becomes 964. The next draw starts from 964 and ends at 1024, which is no longer over the
        // edge. A longer row later would move further left.
        const float end = x + workerIconShift_.x + static_cast<float>(amounts::Multiply(slots, step));
        if (end > screenWidth) {
            // Moved once and kept, so the row does not creep as the slots fill.
            x -= end - screenWidth;
            workerRowMoved_ = true;
            workerRowX_ = x;
        }
    }
    // The first slots, as many as there are persons working, get the occupied picture and the rest
    // the empty one.
    const int working = CountWorkingPersons();
    graphics.SetDrawMode(0);
    graphics.SetColorizeImages(false);
    graphics.SetLinearFilter(false);
    const int left = TruncateToInt(x + workerIconShift_.x);
    for (int i = 0; i < slots; ++i)
        DrawEntryAt(graphics, i < working ? inside : empty, amounts::Add(left, amounts::Multiply(i, step)),
                    TruncateToInt(anchor.y + workerIconShift_.y));
}

void CBuilding::DrawLayoutBounds(Ruba::Graphics& graphics) {
    graphics.DrawRectR(layouts_->GetRect());
}

void CBuilding::DrawSortPosition(Ruba::Graphics& graphics) {
    // The offsets are half of 10 and 4, which centres the mark on the point: for 100, 200 it
    // starts at 95, 198.
    graphics.FillRect(TruncateToInt(position.x) - 5, TruncateToInt(GetSortY()) - 2, 10, 4);
}
