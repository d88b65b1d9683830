// Drawing a person: its frame, its glow, the trail of a sped-up person, the panel alphas of
// wolves and bears, the queue marker and the hit test.
#include <cmath>

#include "framework/graphics/Graphics.h"
#include "framework/math/Color.h"
#include "framework/math/Transform.h"
#include "game/foundation/geometry/GameMath.h"
#include "game/foundation/geometry/SceneCamera.h"
#include "game/foundation/tuning/GameSettings.h"
#include "game/world/drawables/PanelText.h"
#include "game/world/interaction/CInteractionObj.h"
#include "game/world/persons/CPerson.h"
#include "game/world/persons/PersonServices.h"
#include "game/world/roles/CLevelOrders.h"
#include "game/world/roles/CLevelPersons.h"
#include "game/world/roles/CLevelStatus.h"

using paneltext::AlphaByte;

void CPerson::Draw(Ruba::Graphics& graphics) {
    if (holdTime > 0.0f || removed || state == kPersonInside || !IsVisibleAtWork() ||
        Persons().IsInNoPersonZone(position.x, position.y))
        return;
    const int index = TruncateToInt(frame);
    if (!current->Empty() && index >= 0 && index < current->Count()) {
        const CImageEntry& entry = current->frames[static_cast<size_t>(index)];
        const float scale = settings_.drawScale;
        const float flip = static_cast<float>(mirror);
        graphics.SetDrawMode(0);
        if (drawAlpha < 1.0f) {
            graphics.SetColorizeImages(true);
            graphics.SetColor(Color(255, 255, 255, AlphaByte(drawAlpha)));
        } else {
            graphics.SetColorizeImages(false);
        }
        graphics.SetLinearFilter(scale != 1.0f);
        Ruba::Transform transform;
        transform.Scale(scale * flip, scale);
        // The keyframe animation of the person's own target (an obstacle's shake) moves it.
        const CVector2 at = personTarget ? position + personTarget->GetAnimationOffset() : position;
        const float x =
            static_cast<float>(TruncateToInt(static_cast<float>(entry.shiftX) * flip + at.x + gSceneShiftX));
        const float y =
            static_cast<float>(TruncateToInt(static_cast<float>(entry.shiftY) + at.y -
                                             static_cast<float>(settings_.drawShiftY) + gSceneShiftY));
        if (entry.image) {
            graphics.DrawImageTransformedPart(entry.image, transform, entry.frameRect, x, y);
            const float glow = ClampToRange(hoverGlow + highlightPulse.GetValue(), 0.0f, 1.0f);
            if (glow != 0.0f) {
                graphics.SetColorizeImages(true);
                graphics.SetColor(Color(255, 255, 255, AlphaByte(drawAlpha * glow)));
                graphics.SetDrawMode(1);
                graphics.DrawImageTransformedPart(entry.image, transform, entry.frameRect, x, y);
                graphics.SetDrawMode(0);
            }
        }
        graphics.SetColorizeImages(false);
    }
    if (personTarget)
        level_.Orders().DrawOrderIndicator(graphics, personTarget.get());
    if (personservices::PathViewHeld())
        DrawPathDebug(graphics);
}

void CPerson::DrawPathDebug(Ruba::Graphics& graphics) {
    if (walkPath)
        walkPath->DrawDebug(graphics);
}

void CPerson::UpdateHoverGlow(bool isHovered, float dt) {
    bool glows = false;
    if (isHovered) {
        if (IsWolf())
            glows = homeFlag;
        else if (IsBear())
            glows = personTarget && personTarget->CanAcceptOrder(false, false, false);
        else if (IsRobber())
            glows = personTarget && Persons().CountPersonsTargeting(personTarget.get(), true) == 0;
    }
    MoveTowards(hoverGlow, glows ? 120.0f / 255.0f : 0.0f, 2.5f * dt);
}

void CPerson::UpdateTrail(float dt) {
    if (!IsMainHero() && !IsSheriff() && !IsWorker())
        return;
    for (size_t i = 0; i < trailImages.size();) {
        CPersonBackAlpha& image = *trailImages[i];
        image.alpha -= dt * gTailDecAlphaSpeed;
        // What float steps leave below a step's rounding counts as gone.
        if (image.alpha < 1e-4f) {
            trailImages.erase(trailImages.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        ++i;
    }
    bool due = false;
    if (state == kPersonWalkToTarget || state == kPersonWalkToWayPoint)
        due = Status().GetFastRunMultiplier() > 1.0f;
    else if (state == kPersonWork)
        due = Status().GetFastWorkMultiplier() > 1.0f && IsVisibleAtWork();
    else if (state == kPersonActedOn)
        due = Status().GetFastWorkMultiplier() > 1.0f;
    if (!due) {
        trailUpdates = 0;
        return;
    }
    // The delay in whole updates, counted so that float sums cannot add or drop an image.
    ++trailUpdates;
    if (static_cast<float>(trailUpdates) <= std::floor(gTailAddImageDelta / dt + 1e-3f))
        return;
    trailUpdates = 0;
    const int index = TruncateToInt(frame);
    if (current->Empty() || index < 0 || index >= current->Count())
        return;
    trailImages.push_back(std::make_unique<CPersonBackAlpha>(
        current->frames[static_cast<size_t>(index)], position.x, position.y, static_cast<float>(mirror),
        settings_.drawScale, settings_.drawShiftY));
}

void CPerson::AppendTrailImages(std::vector<CDrawableDummy*>& list) const {
    for (const auto& image : trailImages)
        list.push_back(image.get());
}

void CPerson::DrawQueueMarker(Ruba::Graphics& graphics) {
    if (!queueMarker.image)
        return;
    graphics.SetDrawMode(0);
    graphics.SetColorizeImages(false);
    graphics.SetLinearFilter(false);
    Ruba::Transform identity;
    graphics.DrawImageTransformed(queueMarker.image, identity, position.x + gSceneShiftX,
                                  position.y + gSceneShiftY);
}

bool CPerson::HitTest(int x, int y) const {
    int width = 40;
    int height = 40;
    if (!current->Empty()) {
        const IntRect& rect = current->frames.front().frameRect;
        width = TruncateToInt(static_cast<float>(rect.width) * 1.7f);
        height = TruncateToInt(static_cast<float>(rect.height) * 1.7f);
    }
    const int left = TruncateToInt(position.x) - width / 2;
    const int top = TruncateToInt(position.y) - height / 2;
    return x >= left && x < left + width && y >= top && y < top + height;
}

void CPerson::DrawSortPosition(Ruba::Graphics& graphics) {
    const int x = TruncateToInt(position.x);
    const int depth = TruncateToInt(GetSortY());
    graphics.DrawLine(x - 3, depth, x + 3, depth);
}
