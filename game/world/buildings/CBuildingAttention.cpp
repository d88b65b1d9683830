/*
 * Runs the icon and the arrow that call the player to a building. SetDialog attaches the icon and
 * starts its countdown, UpdateIcon replays it while a dialog is set, and Draw paints the arrow
 * first and the icon over it. Clearing the dialog stops the replays but leaves the icon in view
 * until FadeOutIcon is called.
 */
#include "game/world/buildings/CBuildingAttention.h"

#include <algorithm>

#include "framework/graphics/Graphics.h"
#include "game/foundation/globals/GameGlobals.h"
#include "game/world/buildings/CBuildingEffects.h"
#include "game/world/buildings/CBuildingHighlight.h"
#include "game/world/buildings/CBuildingKind.h"
#include "game/world/objects/CDrawableObject.h"
#include "game/world/objects/CSceneBoard.h"

namespace {

constexpr float kAttentionReplaySeconds = 20.0f;
constexpr float kArrowFadeIn = 2.0f;
constexpr float kArrowFadeOut = 3.5f;
constexpr float kAttentionFadeOut = 2.0f;

} // namespace

// The position, highlight and effects are held by reference, so they must outlive this object. The
// kind is read only here: a zero period or a null sound leaves the member's default.
CBuildingAttention::CBuildingAttention(Ruba::CDrawableObject* levelObject, const CVector2& position,
                                       const CBuildingHighlight& highlight, CBuildingEffects& effects,
                                       const CBuildingKind& kind)
    : levelObject_(levelObject), position_(position), highlight_(highlight), effects_(effects) {
    if (kind.attentionPeriod > 0.0f)
        period_ = kind.attentionPeriod;
    if (kind.attentionSound)
        sound_ = kind.attentionSound;
}

// Defined here, where CDrawableObject is complete, because the unique_ptr members must be able to
// delete it.
CBuildingAttention::~CBuildingAttention() = default;

// A second call replaces the dialog but neither the icon nor its countdown, since AttachIcon
// returns once icon_ is set.
void CBuildingAttention::SetDialog(const std::string& dialog) {
    dialog_ = dialog;
    AttachIcon();
}

void CBuildingAttention::AttachIcon() {
    if (icon_)
        return;
    // The level may place the icon itself; a hidden one there is not meant for this.
    CSceneBoard* board = levelObject_ ? levelObject_->GetParentBoard() : nullptr;
    Ruba::CDrawableObject* icon = board ? board->FindDrawableByName("attention_icon") : nullptr;
    if (!icon || icon->IsHidden()) {
        ownIcon_ = std::make_unique<Ruba::CDrawableObject>("images/town_hud/attention_icon", board);
        ownIcon_->SetPosition(position_.x - 12.0f, position_.y - 80.0f);
        icon = ownIcon_.get();
    }
    // Hidden from the board's own drawing: the building draws it lit with its highlight. It
    // still takes clicks.
    icon->SetHidden(true);
    icon->noHitWhenHidden = false;
    icon->SetCollidable(true);
    icon->Highlight().SetBlinkMax(70.0f);
    icon_ = icon;
    // The first replay comes after period_, 10 s by default; UpdateIcon then sets 20 s for each
    // later one.
    replay_ = period_;
}

void CBuildingAttention::UpdateTutorialArrow() {
    if (tutorialArrow_)
        tutorialArrow_->Update(false);
}

void CBuildingAttention::UpdateIcon() {
    // The level's own icon is updated by its board.
    if (ownIcon_)
        ownIcon_->Update(false);
    if (!icon_ || dialog_.empty())
        return;
    // Reached only with an icon and a dialog, so the countdown stands still otherwise.
    replay_ -= gUpdateStep;
    if (replay_ > 0.0f)
        return;
    replay_ = kAttentionReplaySeconds;
    icon_->Highlight().StartBlink(std::string(), 1);
    icon_->PlayAnimation("data/animations/attention.anm", false, true, false);
    // A partly faded icon replays silently.
    if (!sound_.empty() && icon_->GetAlpha() >= 1.0f)
        effects_.PlaySound(sound_);
}

void CBuildingAttention::FadeOutIcon() {
    if (icon_)
        icon_->Fade().StartOut(kAttentionFadeOut, 0.0f);
}

bool CBuildingAttention::HitsIcon(int x, int y) const {
    // icon_ stays set after a fade-out, hence the IsAlive check.
    return icon_ && icon_->IsAlive() && icon_->HitTest(x, y);
}

void CBuildingAttention::ShowTutorialArrow() {
    if (!tutorialArrow_) {
        CSceneBoard* board = levelObject_ ? levelObject_->GetParentBoard() : nullptr;
        tutorialArrow_ = std::make_unique<Ruba::CDrawableObject>("images/dialogs/arrow_tutorial", board);
        tutorialArrow_->SetPosition(position_.x, position_.y - 70.0f);
        tutorialArrow_->AttachAnimation("data/animations/tutorial_arrow.anm", true, true);
    }
    // Done on every call, so an arrow that was hidden comes back without being made again.
    tutorialArrow_->Revive();
    tutorialArrow_->Fade().StartIn(kArrowFadeIn, 0.0f, true);
}

void CBuildingAttention::HideTutorialArrow() {
    if (tutorialArrow_)
        tutorialArrow_->Fade().StartOut(kArrowFadeOut, 0.0f);
}

void CBuildingAttention::Draw(Ruba::Graphics& graphics) {
    if (tutorialArrow_)
        tutorialArrow_->Draw(graphics);
    if (!icon_)
        return;
    // Lit with the building for this draw only.
    const float own = icon_->Highlight().GetAlpha();
    icon_->Highlight().SetAlpha(std::min(highlight_.GetLight() + own, 255.0f));
    icon_->Draw(graphics);
    // Without this the light would pile up from draw to draw: with a light of 50 over 0, the icon
    // would reach 50, 100, 150.
    icon_->Highlight().SetAlpha(own);
}
