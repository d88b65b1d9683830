#pragma once
// The overlay a person shows above itself: the hourglass progress of the hero's action on it
// and the info panels of wolves and bears (what the hero can do there, the food still
// lacking). It owns the panels' fade state and images; it reads the person it belongs to and
// asks the level's resources whether a bear's food is at hand.
#include <string>

#include "game/foundation/catalogues/CImageEntry.h"

class CLevelResources;
class CResourceHighlights;
class CPerson;
struct CPersonSettings;

namespace Ruba {
class Graphics;
}

class CPersonPanels {
public:
    // person, resources and highlights outlive the panels; the title is the settings' drawName.
    CPersonPanels(const CPerson& person, CLevelResources& resources, CResourceHighlights& highlights,
                  const CPersonSettings& settings);

    void LoadImages(bool male);
    // Once per update: the progress fades in while the hero acts on the person (rising) and
    // out otherwise; the panels of a wolf or bear follow the hover and the missing food.
    void StepProgressBar(bool rising, float dt);
    void Update(bool isHovered, float dt);

    // A bear's food is short: the panel shows what is missing, with a sound, and the level
    // points at where food comes from.
    void ShowMissingFood();
    // After the stock changed: a bear showing missing food stops once its food is at hand,
    // else shows the new shortfall.
    void CheckBearFeeding();
    bool IsMissingFoodShown() const { return missingFoodShown_; }
    const std::u16string& GetMissingFoodText() const { return missingFoodText_; }
    float GetActionPanelAlpha() const { return actionPanelAlpha_; }
    float GetMissingFoodPanelAlpha() const { return missingFoodPanelAlpha_; }

    // The overlay pass.
    void DrawProgressBar(Ruba::Graphics& graphics);
    void DrawActionPanel(Ruba::Graphics& graphics);
    void DrawMissingFoodPanel(Ruba::Graphics& graphics);

private:
    const CPerson& person_;
    CLevelResources& resources_;
    CResourceHighlights& highlights_;
    const CPersonSettings& settings_;
    float progressBarAlpha_ = 0.0f;
    float actionPanelAlpha_ = 0.0f;
    float missingFoodPanelAlpha_ = 0.0f;
    float missingFoodTime_ = 0.0f;
    bool missingFoodShown_ = false;
    std::u16string missingFoodText_;
    CImageEntry hourglass_, heroIcon_, foodIcon_;
};
