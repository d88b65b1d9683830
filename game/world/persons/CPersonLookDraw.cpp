// Drawing a person's look: its frame with fade and glow, the trail of a sped-up person, the
// queue marker and the hit box of its frames.
#include "framework/graphics/Graphics.h"
#include "framework/math/Color.h"
#include "framework/math/Transform.h"
#include "game/foundation/geometry/GameMath.h"
#include "game/foundation/geometry/SceneCamera.h"
#include "game/foundation/tuning/CPersonSettings.h"
#include "game/foundation/tuning/GameSettings.h"
#include "game/world/drawables/PanelText.h"
#include "game/world/persons/CPersonLook.h"

using paneltext::AlphaByte;

// Draws up to two passes of the same frame at the same place: the plain image, then, if there is
// any glow, the image again in draw mode 1. Nothing is drawn while the truncated frame lies
// outside the current animation.
void CPersonLook::DrawFrame(Ruba::Graphics& graphics, CVector2 at) const {
    const int index = TruncateToInt(frame_);
    if (current_->Empty() || index < 0 || index >= current_->Count())
        return;
    const CImageEntry& entry = current_->frames[static_cast<size_t>(index)];
    const float scale = settings_.drawScale;
    const float flip = static_cast<float>(mirror_);
    graphics.SetDrawMode(0);
    if (drawAlpha_ < 1.0f) {
        graphics.SetColorizeImages(true);
        graphics.SetColor(Color(255, 255, 255, AlphaByte(drawAlpha_)));
    } else {
        graphics.SetColorizeImages(false);
    }
    graphics.SetLinearFilter(scale != 1.0f);
    Ruba::Transform transform;
    transform.Scale(scale * flip, scale);
    // The horizontal shift is mirrored along with the image, so a flipped frame stays aligned on
    // the person: with shiftX -20 and at.x 100, mirror 1 gives 80 and mirror -1 gives 120, before
    // the scene shift. Truncating the whole sum keeps the image on whole pixels.
    const float x =
        static_cast<float>(TruncateToInt(static_cast<float>(entry.shiftX) * flip + at.x + gSceneShiftX));
    const float y = static_cast<float>(TruncateToInt(
        static_cast<float>(entry.shiftY) + at.y - static_cast<float>(settings_.drawShiftY) + gSceneShiftY));
    if (entry.image) {
        graphics.DrawImageTransformedPart(entry.image, transform, entry.frameRect, x, y);
        // Hover and pulse add up, so the sum is clamped before it becomes an alpha.
        const float glow = ClampToRange(hoverGlow_ + highlightPulse_.GetValue(), 0.0f, 1.0f);
        if (glow != 0.0f) {
            graphics.SetColorizeImages(true);
            // Multiplying by the draw alpha lets the glow fade out together with the person.
            graphics.SetColor(Color(255, 255, 255, AlphaByte(drawAlpha_ * glow)));
            graphics.SetDrawMode(1);
            graphics.DrawImageTransformedPart(entry.image, transform, entry.frameRect, x, y);
            graphics.SetDrawMode(0);
        }
    }
    graphics.SetColorizeImages(false);
}

void CPersonLook::MoveHoverGlow(bool glows, float dt) {
    // At 2.5 per second the full glow of about 0.47 takes roughly 0.19 seconds to rise or fall.
    MoveTowards(hoverGlow_, glows ? 120.0f / 255.0f : 0.0f, 2.5f * dt);
}

void CPersonLook::UpdateTrail(bool due, CVector2 position, float dt) {
    for (size_t i = 0; i < trailImages_.size();) {
        CPersonBackAlpha& image = *trailImages_[i];
        image.alpha -= dt * gTailDecAlphaSpeed;
        // Erasing moves the next image into slot i, so the index advances only when the image is
        // kept.
        if (image.alpha <= 0.0f) {
            trailImages_.erase(trailImages_.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        ++i;
    }
    // Clearing the timer makes each new sped-up stretch wait a full interval before its first
    // image.
    if (!due) {
        trailTimer_ = 0.0f;
        return;
    }
    trailTimer_ += dt;
    if (trailTimer_ <= gTailAddImageDelta)
        return;
    // The remainder is dropped, so one update leaves at most one image, however long dt is.
    trailTimer_ = 0.0f;
    const int index = TruncateToInt(frame_);
    if (current_->Empty() || index < 0 || index >= current_->Count())
        return;
    trailImages_.push_back(std::make_unique<CPersonBackAlpha>(
        current_->frames[static_cast<size_t>(index)], position.x, position.y, static_cast<float>(mirror_),
        settings_.drawScale, settings_.drawShiftY));
}

void CPersonLook::AppendTrailImages(std::vector<CDrawableDummy*>& list) const {
    // The pointers stay valid only until UpdateTrail erases a faded image or the look is
    // destroyed.
    for (const auto& image : trailImages_)
        list.push_back(image.get());
}

void CPersonLook::DrawQueueMarker(Ruba::Graphics& graphics, CVector2 at) const {
    if (!queueMarker_.image)
        return;
    graphics.SetDrawMode(0);
    graphics.SetColorizeImages(false);
    graphics.SetLinearFilter(false);
    Ruba::Transform identity;
    graphics.DrawImageTransformed(queueMarker_.image, identity, at.x + gSceneShiftX, at.y + gSceneShiftY);
}

bool CPersonLook::HitTest(CVector2 at, int x, int y) const {
    int width = 40;
    int height = 40;
    if (!current_->Empty()) {
        // The first frame sets the size, so the box does not change while the animation plays.
        const IntRect& rect = current_->frames.front().frameRect;
        width = TruncateToInt(static_cast<float>(rect.width) * 1.7f);
        height = TruncateToInt(static_cast<float>(rect.height) * 1.7f);
    }
    const int left = TruncateToInt(at.x) - width / 2;
    const int top = TruncateToInt(at.y) - height / 2;
    // The right and bottom edges are exclusive: a frame 41 wide gives a width of 69, and at.x 100
    // then covers x from 66 to 134. No scene shift is added, so both points must share one
    // coordinate space.
    return x >= left && x < left + width && y >= top && y < top + height;
}
