/*
 * Fades and draws what shows above a person: a progress bar and two titled panels, one for an
 * action and one for a food shortfall. Update steps the two panel alphas from the order state, the
 * hover and missingFoodShown_, so that at most one of them rises at a time. The draw methods only
 * read those alphas and return early at zero or below. ShowMissingFood sets the flag and its text,
 * and CheckBearFeeding clears or refreshes them. LoadImages has to come before drawing, because
 * the layout takes widths and heights from the icons' frame rectangles.
 */
#include "game/world/persons/CPersonPanels.h"

#include <algorithm>
#include <string>

#include "framework/fonts/ImageFont.h"
#include "framework/graphics/Graphics.h"
#include "framework/math/Color.h"
#include "game/foundation/geometry/GameMath.h"
#include "game/foundation/tuning/GameSettings.h"
#include "game/foundation/ui/InfoPanels.h"
#include "game/foundation/ui/ProgressFrames.h"
#include "game/world/drawables/PanelText.h"
#include "game/world/persons/CPerson.h"
#include "game/world/persons/PersonServices.h"
#include "game/world/roles/CLevelResources.h"
#include "game/world/roles/CResourceHighlights.h"

using paneltext::AlphaByte;
using paneltext::Number;
using paneltext::Width;

namespace {

constexpr int kTextTop = 18;
constexpr int kLineStep = 18;
// The x a panel's right end may not pass; a panel that would is moved left.
constexpr int kRightLimit = 1000;
constexpr float kPanelAbove = 100.0f;
constexpr float kTextWave = -10.0f;

void BeginPanel(Ruba::Graphics& graphics, float alpha) {
    graphics.SetDrawMode(0);
    graphics.SetColorizeImages(true);
    graphics.SetColor(Color(255, 255, 255, AlphaByte(alpha)));
    graphics.SetLinearFilter(false);
}

// An info panel above a person at (x0, y0), wide enough for the title and a line of
// lineWidth, with the title centred on it; gives the left end and the baseline of the line
// below the title, which is centred on the panel as the title is.
struct PanelLine {
    int x = 0;
    int y = 0;
};

// Centring uses the width DrawInfoPanel returns, not the panelWidth asked for. With left 100,
// drawn 240 and lineWidth 200 the line starts at 100 + 120 - 100 = 120. Colorizing is still on at
// return, so the caller's line fades with the panel and the caller must switch it off afterwards.
PanelLine DrawTitledPanel(Ruba::Graphics& graphics, Ruba::ImageFont* font, float alpha, float x0, float y0,
                          int panelWidth, const std::u16string& title, int lineWidth) {
    BeginPanel(graphics, alpha);
    const int drawn = DrawInfoPanel(graphics, 2, x0, y0, panelWidth + 20, false);
    const int left = TruncateToInt(x0);
    const int top = TruncateToInt(y0);
    if (font)
        font->DrawStringAt(graphics, left + drawn / 2 - Width(font, title) / 2, top + kTextTop, title,
                           kTextWave);
    return {left + drawn / 2 - lineWidth / 2, top + kTextTop + kLineStep};
}

} // namespace

CPersonPanels::CPersonPanels(const CPerson& person, CLevelResources& resources,
                             CResourceHighlights& highlights, const CPersonSettings& settings)
    : person_(person), resources_(resources), highlights_(highlights), settings_(settings) {}

void CPersonPanels::LoadImages(bool male) {
    hourglass_ = personservices::GetImage("images/hud/progress_full_hourglass");
    heroIcon_ = personservices::GetImage(male ? "images/buildings/main_person_man_icon"
                                              : "images/buildings/main_person_icon");
    foodIcon_ = personservices::GetImage("images/buildings/food_cost");
}

void CPersonPanels::StepProgressBar(bool rising, float dt) {
    // Three units a second make a full fade last a third of a second, and the clamp absorbs any
    // overshoot: 0.8 with dt 0.1 gives 1.1, kept as 1.
    const float change = rising ? 3.0f * dt : -3.0f * dt;
    progressBarAlpha_ = ClampToRange(progressBarAlpha_ + change, 0.0f, 1.0f);
}

void CPersonPanels::Update(bool isHovered, float dt) {
    // For other kinds both alphas keep their initial 0, so neither panel is drawn for them.
    if (!person_.IsWolf() && !person_.IsBear())
        return;
    const float step = 2.0f * dt;
    // Both panels fade while the person is doing something. missingFoodShown_ is left as it is, so
    // the shortfall can fade back in when the person is idle again.
    if (person_.Orders().GetState() != CPersonState::kIdle) {
        actionPanelAlpha_ -= step;
        missingFoodPanelAlpha_ -= step;
    } else if (!missingFoodShown_) {
        missingFoodPanelAlpha_ -= step;
        actionPanelAlpha_ += isHovered ? step : -step;
    } else {
        missingFoodPanelAlpha_ += step;
        actionPanelAlpha_ -= step;
        missingFoodTime_ += dt;
        if (missingFoodTime_ > 2.5f && !isHovered)
            missingFoodShown_ = false;
    }
    // The floor of -1 acts as a delay: from there a hover needs half a second to reach 0, where
    // the panel begins to show, and another half second to reach 1. A pointer passing briefly over
    // the person therefore shows nothing.
    actionPanelAlpha_ = ClampToRange(actionPanelAlpha_, -1.0f, 1.0f);
    missingFoodPanelAlpha_ = ClampToRange(missingFoodPanelAlpha_, 0.0f, 1.0f);
}

void CPersonPanels::ShowMissingFood() {
    missingFoodShown_ = true;
    // The caller must already know that food is short, as nothing here checks it: a cost of 5 with
    // 3 in stock gives "2", but a sufficient stock would give zero or a negative number. The text
    // is plain ASCII, so it can be widened character by character.
    const std::string amount = std::to_string(person_.Hostile().GetFeedCost() - resources_.GetStock().Food());
    missingFoodText_.assign(amount.begin(), amount.end());
    personservices::PlaySound("sounds/not_enough_res", false, 100, 2);
    highlights_.HighlightResourceSources("food");
}

void CPersonPanels::CheckBearFeeding() {
    if (!person_.IsBear() || !missingFoodShown_)
        return;
    // Calling ShowMissingFood again rewrites the amount for the new stock, and also repeats the
    // sound and the highlight.
    if (resources_.HasResources(ResourceAmount::Of(Resource::kFood, person_.Hostile().GetFeedCost()), 0))
        missingFoodShown_ = false;
    else
        ShowMissingFood();
}

void CPersonPanels::DrawProgressBar(Ruba::Graphics& graphics) {
    if (progressBarAlpha_ <= 0.0f)
        return;
    graphics.SetDrawMode(0);
    // The tint is needed only to carry a partial alpha; at full alpha the images are drawn
    // uncoloured.
    if (progressBarAlpha_ < 1.0f) {
        graphics.SetColorizeImages(true);
        graphics.SetColor(Color(255, 255, 255, AlphaByte(progressBarAlpha_)));
    } else {
        graphics.SetColorizeImages(false);
    }
    graphics.SetLinearFilter(false);
    // The bar is still visible while it fades after the action. Outside kActedOn it is drawn full,
    // so it doesn't drop back to an earlier fraction.
    float fraction = 1.0f;
    if (person_.Orders().GetState() == CPersonState::kActedOn) {
        const float duration = person_.Look().GetActionDuration();
        // An action of no length is complete.
        fraction =
            duration > 0.0f ? ClampToRange(person_.Orders().GetActionTime() / duration, 0.0f, 1.0f) : 1.0f;
    }
    DrawProgressFrame(graphics, person_.Orders().GetProgressBarPoint().x,
                      person_.Orders().GetProgressBarPoint().y, fraction, &hourglass_);
    graphics.SetColorizeImages(false);
}

void CPersonPanels::DrawActionPanel(Ruba::Graphics& graphics) {
    if (actionPanelAlpha_ <= 0.0f || (!person_.IsWolf() && !person_.IsBear()))
        return;
    Ruba::ImageFont* font = personservices::DefaultFont();
    const std::u16string line = personservices::GameText(person_.IsBear() ? 129 : 114);
    const std::u16string one = u"1";
    const std::u16string cost = Number(person_.Hostile().GetFeedCost());
    int lineWidth = Width(font, line) + Width(font, one) + heroIcon_.frameRect.width;
    // The extra width must match what is drawn below: a bear's line adds the food icon, the cost
    // and 20, of which 10 is the gap before the food icon.
    lineWidth += person_.IsBear() ? Width(font, cost) + foodIcon_.frameRect.width + 20 : 10;
    const std::u16string& title = settings_.drawName;
    const int panelWidth = std::max(Width(font, title), lineWidth);
    float x0 = person_.GetPosition().x - static_cast<float>(lineWidth) / 2.0f - 15.0f;
    const float y0 = person_.GetPosition().y - kPanelAbove;
    // With x0 900 and panelWidth 200 the end would be 1100, so x0 becomes 1000 - 200 - 15 = 785.
    if (x0 + static_cast<float>(panelWidth) > static_cast<float>(kRightLimit))
        x0 = static_cast<float>(kRightLimit - panelWidth - 15);

    // The panel goes first so that the line is drawn over it.
    const PanelLine at =
        DrawTitledPanel(graphics, font, actionPanelAlpha_, x0, y0, panelWidth, title, lineWidth);
    if (font) {
        int x = at.x;
        const int lineY = at.y;
        font->DrawStringAt(graphics, x, lineY, line, kTextWave);
        x += Width(font, line);
        // Half the icon's height and 6 more come off the baseline: an icon 40 high on a line at
        // 136 gets y 110.
        DrawEntryAt(graphics, heroIcon_, x, lineY - heroIcon_.frameRect.height / 2 - 6);
        x += heroIcon_.frameRect.width;
        font->DrawStringAt(graphics, x, lineY, one, kTextWave);
        x += Width(font, one);
        if (person_.IsBear()) {
            x += 10;
            DrawEntryAt(graphics, foodIcon_, x, lineY - foodIcon_.frameRect.height / 2 - 6);
            x += foodIcon_.frameRect.width;
            font->DrawStringAt(graphics, x, lineY, cost, kTextWave);
        }
    }
    // Undoes the colorizing that BeginPanel switched on, so later drawing isn't tinted with this
    // panel's alpha.
    graphics.SetColorizeImages(false);
}

void CPersonPanels::DrawMissingFoodPanel(Ruba::Graphics& graphics) {
    if (missingFoodPanelAlpha_ <= 0.0f)
        return;
    Ruba::ImageFont* font = personservices::DefaultFont();
    const std::u16string line = personservices::GameText(105);
    const int lineWidth = Width(font, line) + Width(font, missingFoodText_) + foodIcon_.frameRect.width + 10;
    const std::u16string& title = settings_.drawName;
    // The wider of title and line sets the width, so that both fit.
    const int panelWidth = std::max(Width(font, title), lineWidth);
    float x0 = person_.GetPosition().x - static_cast<float>(panelWidth) / 2.0f - 15.0f;
    const float y0 = person_.GetPosition().y - kPanelAbove;
    if (x0 + static_cast<float>(panelWidth) > static_cast<float>(kRightLimit))
        x0 = static_cast<float>(kRightLimit - panelWidth - 15);

    const PanelLine at =
        DrawTitledPanel(graphics, font, missingFoodPanelAlpha_, x0, y0, panelWidth, title, lineWidth);
    if (font) {
        int x = at.x;
        const int lineY = at.y;
        font->DrawStringAt(graphics, x, lineY, line, kTextWave);
        x += Width(font, line);
        if (person_.IsBear()) {
            DrawEntryAt(graphics, foodIcon_, x, lineY - foodIcon_.frameRect.height / 2 - 6);
            x += foodIcon_.frameRect.width;
            font->DrawStringAt(graphics, x, lineY, missingFoodText_, kTextWave);
        }
    }
    graphics.SetColorizeImages(false);
}
