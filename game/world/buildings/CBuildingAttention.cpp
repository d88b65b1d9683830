// What a building shows over itself to call the player: the attention icon of a building
// with a click dialog, replayed every 20 s, and the tutorial arrow over a long construction
// that ran out of resources; and the developer's views of its layout and depth.
#include <algorithm>

#include "framework/graphics/Graphics.h"
#include "game/foundation/geometry/GameMath.h"
#include "game/world/buildings/CBuilding.h"
#include "game/world/buildings/CBuildingEffects.h"
#include "game/world/buildings/CBuildingLayouts.h"
#include "game/world/objects/CDrawableObject.h"
#include "game/world/objects/CSceneBoard.h"

namespace {

constexpr float kAttentionReplaySeconds = 20.0f;
constexpr float kArrowFadeIn = 2.0f;
constexpr float kArrowFadeOut = 3.5f;
constexpr float kAttentionFadeOut = 2.0f;

} // namespace

void CBuilding::AttachAttentionIcon() {
    if (attentionIcon_)
        return;
    // The level may place the icon itself; a hidden one there is not meant for this.
    CSceneBoard* board = levelObject_ ? levelObject_->GetParentBoard() : nullptr;
    Ruba::CDrawableObject* icon = board ? board->FindDrawableByName("attention_icon") : nullptr;
    if (!icon || icon->IsHidden()) {
        ownAttentionIcon_ = std::make_unique<Ruba::CDrawableObject>("images/town_hud/attention_icon", board);
        ownAttentionIcon_->SetPosition(position.x - 12.0f, position.y - 80.0f);
        icon = ownAttentionIcon_.get();
    }
    // Hidden from the board's own drawing: the building draws it lit with its highlight. It
    // still takes clicks.
    icon->SetHidden(true);
    icon->noHitWhenHidden = false;
    icon->SetCollidable(true);
    icon->Highlight().SetBlinkMax(70.0f);
    attentionIcon_ = icon;
    attentionReplay_.Set(attentionPeriod_);
}

void CBuilding::UpdateAttention() {
    // The level's own icon is updated by its board.
    if (ownAttentionIcon_)
        ownAttentionIcon_->Update(false);
    if (!attentionIcon_ || clickDialog_.empty() || !attentionReplay_.Tick())
        return;
    attentionReplay_.Set(kAttentionReplaySeconds);
    attentionIcon_->Highlight().StartBlink(std::string(), 1);
    attentionIcon_->PlayAnimation("data/animations/attention.anm", false, true, false);
    if (!attentionSound_.empty() && attentionIcon_->GetAlpha() >= 1.0f)
        effects_->PlaySound(attentionSound_);
}

void CBuilding::FadeOutAttentionIcon() {
    if (attentionIcon_)
        attentionIcon_->Fade().StartOut(kAttentionFadeOut, 0.0f);
}

bool CBuilding::HitsAttentionIcon(int x, int y) const {
    return attentionIcon_ && attentionIcon_->IsAlive() && attentionIcon_->HitTest(x, y);
}

void CBuilding::ShowTutorialArrow() {
    if (!tutorialArrow_) {
        CSceneBoard* board = levelObject_ ? levelObject_->GetParentBoard() : nullptr;
        tutorialArrow_ = std::make_unique<Ruba::CDrawableObject>("images/dialogs/arrow_tutorial", board);
        tutorialArrow_->SetPosition(position.x, position.y - 70.0f);
        tutorialArrow_->AttachAnimation("data/animations/tutorial_arrow.anm", true, true);
    }
    tutorialArrow_->Revive();
    tutorialArrow_->Fade().StartIn(kArrowFadeIn, 0.0f, true);
}

void CBuilding::HideTutorialArrow() {
    if (tutorialArrow_)
        tutorialArrow_->Fade().StartOut(kArrowFadeOut, 0.0f);
}

void CBuilding::DrawArrowAndAttentionIcon(Ruba::Graphics& graphics) {
    if (tutorialArrow_)
        tutorialArrow_->Draw(graphics);
    if (!attentionIcon_)
        return;
    // Lit with the building for this draw only.
    const float own = attentionIcon_->Highlight().GetAlpha();
    attentionIcon_->Highlight().SetAlpha(
        std::min((pulse_.GetValue() + highlightLevel_) * 255.0f + own, 255.0f));
    attentionIcon_->Draw(graphics);
    attentionIcon_->Highlight().SetAlpha(own);
}

IntRect CBuilding::GetLayoutRect() const {
    return layouts_->GetRect();
}

void CBuilding::DrawLayoutBounds(Ruba::Graphics& graphics) {
    graphics.DrawRectR(layouts_->GetRect());
}

void CBuilding::DrawSortPosition(Ruba::Graphics& graphics) {
    graphics.FillRect(TruncateToInt(position.x) - 5, TruncateToInt(GetSortY()) - 2, 10, 4);
}
