// The overlay a person draws above itself: the progress of the hero's action on it and the
// info panels of wolves and bears.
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

using paneltext::AlphaByte;
using paneltext::Number;
using paneltext::Width;

namespace {

constexpr int kTextTop = 18;
constexpr int kLineStep = 18;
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

void CPerson::DrawProgressBar(Ruba::Graphics& graphics) {
    if (progressBarAlpha <= 0.0f)
        return;
    graphics.SetDrawMode(0);
    if (progressBarAlpha < 1.0f) {
        graphics.SetColorizeImages(true);
        graphics.SetColor(Color(255, 255, 255, AlphaByte(progressBarAlpha)));
    } else {
        graphics.SetColorizeImages(false);
    }
    graphics.SetLinearFilter(false);
    float fraction = 1.0f;
    if (state == kPersonActedOn) {
        const float duration = GetActionDuration();
        // An action of no length is complete.
        fraction = duration > 0.0f ? ClampToRange(actionTime / duration, 0.0f, 1.0f) : 1.0f;
    }
    DrawProgressFrame(graphics, progressBarPoint.x, progressBarPoint.y, fraction, &hourglass);
    graphics.SetColorizeImages(false);
}

void CPerson::DrawActionPanel(Ruba::Graphics& graphics) {
    if (actionPanelAlpha <= 0.0f || (!IsWolf() && !IsBear()))
        return;
    Ruba::ImageFont* font = personservices::DefaultFont();
    const std::u16string line = personservices::GameText(IsBear() ? 129 : 114);
    const std::u16string one = u"1";
    const std::u16string cost = Number(feedCost);
    int lineWidth = Width(font, line) + Width(font, one) + heroIcon.frameRect.width;
    lineWidth += IsBear() ? Width(font, cost) + foodIcon.frameRect.width + 20 : 10;
    const std::u16string& title = settings_.drawName;
    const int panelWidth = std::max(Width(font, title), lineWidth);
    float x0 = position.x - static_cast<float>(lineWidth) / 2.0f - 15.0f;
    const float y0 = position.y - kPanelAbove;
    if (x0 + static_cast<float>(panelWidth) > static_cast<float>(kRightLimit))
        x0 = static_cast<float>(kRightLimit - panelWidth - 15);

    const PanelLine at =
        DrawTitledPanel(graphics, font, actionPanelAlpha, x0, y0, panelWidth, title, lineWidth);
    if (font) {
        int x = at.x;
        const int lineY = at.y;
        font->DrawStringAt(graphics, x, lineY, line, kTextWave);
        x += Width(font, line);
        DrawEntryAt(graphics, heroIcon, x, lineY - heroIcon.frameRect.height / 2 - 6);
        x += heroIcon.frameRect.width;
        font->DrawStringAt(graphics, x, lineY, one, kTextWave);
        x += Width(font, one);
        if (IsBear()) {
            x += 10;
            DrawEntryAt(graphics, foodIcon, x, lineY - foodIcon.frameRect.height / 2 - 6);
            x += foodIcon.frameRect.width;
            font->DrawStringAt(graphics, x, lineY, cost, kTextWave);
        }
    }
    graphics.SetColorizeImages(false);
}

void CPerson::DrawMissingFoodPanel(Ruba::Graphics& graphics) {
    if (missingFoodPanelAlpha <= 0.0f)
        return;
    Ruba::ImageFont* font = personservices::DefaultFont();
    const std::u16string line = personservices::GameText(105);
    const int lineWidth = Width(font, line) + Width(font, missingFoodText) + foodIcon.frameRect.width + 10;
    const std::u16string& title = settings_.drawName;
    const int panelWidth = std::max(Width(font, title), lineWidth);
    float x0 = position.x - static_cast<float>(panelWidth) / 2.0f - 15.0f;
    const float y0 = position.y - kPanelAbove;
    if (x0 + static_cast<float>(panelWidth) > static_cast<float>(kRightLimit))
        x0 = static_cast<float>(kRightLimit - panelWidth - 15);

    const PanelLine at =
        DrawTitledPanel(graphics, font, missingFoodPanelAlpha, x0, y0, panelWidth, title, lineWidth);
    if (font) {
        int x = at.x;
        const int lineY = at.y;
        font->DrawStringAt(graphics, x, lineY, line, kTextWave);
        x += Width(font, line);
        if (IsBear()) {
            DrawEntryAt(graphics, foodIcon, x, lineY - foodIcon.frameRect.height / 2 - 6);
            x += foodIcon.frameRect.width;
            font->DrawStringAt(graphics, x, lineY, missingFoodText, kTextWave);
        }
    }
    graphics.SetColorizeImages(false);
}
