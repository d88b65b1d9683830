// The HUD's ability buttons: made with the HUD buttons, drawn with their charge and run bars,
// their tooltips and their pulse.
#include <algorithm>
#include <memory>
#include <string>

#include "framework/fonts/ImageFont.h"
#include "framework/graphics/Graphics.h"
#include "framework/image/RubaImage.h"
#include "framework/math/Color.h"
#include "framework/math/IntRect.h"
#include "game/foundation/catalogues/CImageSource.h"
#include "game/foundation/globals/GameGlobals.h"
#include "game/foundation/settings/CScreenInfo.h"
#include "game/foundation/texts/CTextSource.h"
#include "game/level/abilities/CLevelAbilities.h"
#include "game/level/hud/CLevelHud.h"
#include "game/screens/gamedialog/CGameDialog.h"
#include "game/screens/gamedialog/CGameDialogPage.h"
#include "game/screens/widgets/CMyButton.h"
#include "game/world/drawables/TooltipPanel.h"
#include "game/world/objects/CDrawableObject.h"

using Ruba::CMyButton;
using Ruba::Graphics;
using Ruba::RubaImage;

namespace {

// The charge bar leaves this much of the button's picture free at either end.
constexpr int kChargeBarInset = 3;
// Measured up from the button's top edge to the y handed to the tooltip panel.
constexpr int kTooltipAbove = 28;
// Free space on either side of the text, so the panel is 20 wider than its text.
constexpr int kTooltipPadding = 10;
// Equal to the timer's starting value in the header, so the first pulse waits as long as the later
// ones.
constexpr float kAbilityPulseSeconds = 5.0f;

// Gives the stem of the picture names; CreateAbilityButtons adds "_over", "_down", "_disabled" and
// "_gold" to it, so a new kind needs all five pictures. The return after the switch serves a value
// outside the listed kinds.
const char* BaseImageOf(AbilityKind kind) {
    switch (kind) {
    case AbilityKind::FastRun:
        return "images/hud/button_run";
    case AbilityKind::FastWork:
        return "images/hud/button_work";
    case AbilityKind::FastRes:
        return "images/hud/button_res";
    case AbilityKind::FrozeTime:
        return "images/hud/button_froze_time";
    case AbilityKind::DropResources:
        return "images/hud/button_drop_resources";
    }
    return "images/hud/button_res";
}

// The part of a bar's full width that a timer has reached, made even (rounded down).
int BarWidth(int fullWidth, float part) {
    // The clamp keeps a timer that has run past its end, or below zero, from giving a bar wider
    // than the picture or a negative width.
    const int width = static_cast<int>(static_cast<float>(fullWidth) * std::clamp(part, 0.0f, 1.0f));
    // A full width of 60 at 0.55 gives 33, drawn as 32; a width of 1 becomes 0, and the caller
    // then draws no bar.
    return width - width % 2;
}

} // namespace

// Rebuilds both lists from scratch in the abilities' order, so that one index means the same
// ability in the abilities, the buttons and the gold pictures. The other methods here rely on that
// match; the place on the screen is settled separately, in the second loop.
void CLevelHud::CreateAbilityButtons(Ruba::ButtonListener* listener) {
    CLevelAbilities& abilities = abilities_;
    abilityButtons_.clear();
    abilityGoldImages_.clear();
    for (const GameAbility& ability : abilities.GetAbilities()) {
        const std::string base = BaseImageOf(ability.kind);
        auto button = std::make_unique<CMyButton>(ability.buttonId, listener);
        button->SetNormalImage(CImageSource::Get().GetShownPicture(base));
        button->SetOverImage(CImageSource::Get().GetShownPicture(base + "_over"));
        button->SetDownImage(CImageSource::Get().GetShownPicture(base + "_down"));
        button->SetDisabledImage(CImageSource::Get().GetShownPicture(base + "_disabled"));
        // Starts disabled; FollowAbilityCharge enables it once the ability is charged.
        button->SetDisabled(true);
        // The HUD draws it with its bar, in its own layer.
        button->SetHide(true);
        abilityButtons_.push_back(std::move(button));
        // Pushed even when the picture is null, since skipping one would shift the pictures of the
        // abilities after it.
        abilityGoldImages_.push_back(CImageSource::Get().GetShownPicture(base + "_gold"));
    }
    // Each entry is the index of the button that stands at that place in the row, so the row may
    // differ from the abilities' order without reordering the lists.
    const std::vector<size_t> placement = abilities.PlaceButtons();
    const int count = static_cast<int>(placement.size());
    for (int k = 0; k < count; ++k) {
        CMyButton& button = *abilityButtons_[placement[static_cast<size_t>(k)]];
        RubaImage* normal = button.GetNormalImage();
        // The x depends on the screen width and on how many buttons share the row. A button
        // without a normal picture gets a size of 0 by 0.
        button.Resize(CLevelAbilities::GetButtonX(CScreenInfo::Get().GetWidth(), count, k),
                      CLevelAbilities::kButtonY, normal != nullptr ? normal->GetWidth() : 0,
                      normal != nullptr ? normal->GetHeight() : 0);
    }
}

CMyButton* CLevelHud::GetAbilityButton(int id) const {
    for (const auto& button : abilityButtons_)
        if (button->GetId() == id)
            return button.get();
    return nullptr;
}

// Only the x changes: a button at x 300 and 60 wide puts the arrow at 330, while the arrow keeps
// the height of its own centre.
void CLevelHud::PointArrowAtAbilityButton(CGameDialog* dialog, int id) const {
    const CMyButton* button = GetAbilityButton(id);
    if (dialog == nullptr || button == nullptr || dialog->GetPageCount() == 0)
        return;
    const std::unique_ptr<Ruba::CDrawableObject>& arrow = dialog->GetPage(0).arrow;
    if (!arrow)
        return;
    arrow->SetPosition(static_cast<float>(button->GetX()) + static_cast<float>(button->GetWidth()) / 2.0f,
                       arrow->GetCentre().y);
}

float CLevelHud::GetAbilityHoverTime(int id) {
    const CMyButton* button = GetAbilityButton(id);
    return button != nullptr ? button->GetHoverTime() : 0.0f;
}

// The gold pictures may stay, as they are only borrowed and the next CreateAbilityButtons empties
// their list. The loops over the buttons stop at the shorter list, so they do nothing after this.
void CLevelHud::ClearAbilityButtons() {
    abilityButtons_.clear();
}

void CLevelHud::FollowAbilityCharge() {
    const std::vector<GameAbility>& abilities = abilities_.GetAbilities();
    for (size_t i = 0; i < abilities.size() && i < abilityButtons_.size(); ++i)
        abilityButtons_[i]->SetDisabled(!abilities[i].charged);
}

void CLevelHud::UpdateAbilityPulse() {
    // One timer serves the whole row, so the enabled buttons pulse together.
    abilityPulseTimer_ -= gUpdateStep;
    if (abilityPulseTimer_ > 0.0f)
        return;
    // Restarted even when no button is enabled; one that becomes charged just afterwards waits for
    // the next round.
    abilityPulseTimer_ = kAbilityPulseSeconds;
    for (const auto& button : abilityButtons_)
        if (!button->IsDisabled())
            button->StartHighlightPulse(2, 2.0f, 2.0f);
}

void CLevelHud::DrawAbilityButtons(Graphics& graphics) {
    const std::vector<GameAbility>& abilities = abilities_.GetAbilities();
    // The buttons are drawn where they stand on the screen, and so are their bars.
    const float translateX = graphics.GetTranslateX();
    const float translateY = graphics.GetTranslateY();
    // Cancels the current translation for the whole loop; it is put back after the loop, so the
    // loop must not return early.
    graphics.TranslateF(-translateX, -translateY);
    for (size_t i = 0; i < abilities.size() && i < abilityButtons_.size(); ++i) {
        CMyButton& button = *abilityButtons_[i];
        const GameAbility& ability = abilities[i];
        button.DrawInPlace(graphics);
        RubaImage* normal = button.GetNormalImage();
        // An enabled button is charged and needs no bar; a disabled one is either running or still
        // charging.
        if (!button.IsDisabled() || normal == nullptr)
            continue;
        RubaImage* bar = normal;
        int inset = kChargeBarInset;
        int width = 0;
        // Running: the gold picture is uncovered over its full width. With 66 pixels and 3 of 12
        // seconds on the timer, 16.5 is cut to 16.
        if (ability.active) {
            bar = abilityGoldImages_[i];
            inset = 0;
            if (bar != nullptr && ability.workTime > 0.0f)
                width = BarWidth(bar->GetWidth(), ability.runTimer / ability.workTime);
        } else if (ability.chargeTime > 0.0f) {
            // Charging: the button's normal picture is uncovered between the insets. A picture 66
            // wide leaves 60, so a half charge shows 30 pixels, from 3 up to 33.
            width =
                BarWidth(normal->GetWidth() - 2 * kChargeBarInset, ability.chargeTimer / ability.chargeTime);
        }
        // Also catches a work or charge time of zero, for which no division was made and the width
        // stayed 0.
        if (bar == nullptr || width <= 0)
            continue;
        graphics.SetColorizeImages(false);
        // The same inset shifts both the target and the source, so the strip lies exactly over the
        // matching pixels of the button.
        graphics.DrawImagePartAt(bar, button.GetX() + inset, button.GetY(),
                                 IntRect(inset, 0, width, normal->GetHeight()));
    }
    graphics.TranslateF(translateX, translateY);
}

void CLevelHud::DrawAbilityTooltips(Graphics& graphics) {
    const std::vector<GameAbility>& abilities = abilities_.GetAbilities();
    for (size_t i = 0; i < abilities.size() && i < abilityButtons_.size(); ++i) {
        const GameAbility& ability = abilities[i];
        if (ability.tooltipAlpha <= 0.0f)
            continue;
        // An ability without a text of its own (fast_res) still shows its panel, empty.
        const std::u16string text =
            ability.tooltipText >= 0 ? CTextSource::Get().GetGameText(ability.tooltipText) : std::u16string();
        const CMyButton& button = *abilityButtons_[i];
        const int textWidth = tooltippanel::TextWidth(infoFont_, text);
        // Centres text and padding on the button: for a button at x 300, 60 wide, and a text of
        // 100, the panel starts at 270 and is 120 wide, with its middle at 330.
        const int x = button.GetX() + button.GetWidth() / 2 - textWidth / 2 - kTooltipPadding;
        tooltippanel::DrawTooltipPanel(graphics, infoFont_, ability.tooltipAlpha, 1, x,
                                       button.GetY() - kTooltipAbove, textWidth + 2 * kTooltipPadding, text,
                                       {});
        // Leaves white as the colour for whatever is drawn next.
        graphics.SetColor(Color(255, 255, 255));
    }
}
