#pragma once
// The fading info panels a building shows over the scene (name, cost, upgrade, production)
// and its missing-resources warning: the lines of what the level lacks for a price, kept for
// a while once the pointer has left the building and refreshed while the level's stocks move.
// The panels read what they show from the building they belong to.
#include <array>
#include <string>

#include "game/foundation/geometry/CVector2.h"
#include "game/foundation/tuning/ResourceAmount.h"
#include "game/world/roles/CLevelContext.h"

class CBuilding;
class CBuildingEffects;
class CBuildingLayouts;

namespace Ruba {
class Graphics;
class ImageFont;
} // namespace Ruba

class CBuildingPanels {
public:
    // The fading panels (-1 .. 1; the missing-resources panel 0 .. 1); drawn while above 0.
    struct Alphas {
        float cost = 0.0f;
        float upgrade = 0.0f;
        float production = 0.0f;
        float name = 0.0f;
        float missing = 0.0f;
    };

    // All belong to the building, which outlives its panels; the effects play the warning's
    // sound.
    CBuildingPanels(CBuilding& building, const CLevelContext& level, const CBuildingLayouts& layouts,
                    CBuildingEffects& effects);

    // Turns the missing-resources warning on with a line for each shortfall of the price
    // against the level's stocks and free workers, highlighting the sources of what is missing.
    void ShowMissingResources(const ResourceAmount& price, int workers, bool sound);
    // Turns the warning on with every line empty.
    void ClearMissingResources();
    // While the warning is shown and the building can be reached: it goes once the level holds
    // the building's price (its concentrate's, its construction's or its repair's), else its
    // lines follow the stocks.
    void RefreshPriceWarning();
    bool IsMissingPanelShown() const { return missingShown_; }
    // gold, food, wood, coal, workers: the shortfall as text, empty when nothing is missing.
    const std::array<std::u16string, 5>& GetMissingLines() const { return missingLines_; }

    // One update of the fades: pointedAt is the building's highlight with the pointer off the
    // action buttons, overUpgrade the pointer on its upgrade button.
    void Update(bool pointedAt, bool overUpgrade);
    const Alphas& GetAlphas() const { return alphas_; }

    void DrawNamePanel(Ruba::Graphics& graphics);
    void DrawCostPanel(Ruba::Graphics& graphics);
    void DrawUpgradePanel(Ruba::Graphics& graphics);
    void DrawMissingResourcesPanel(Ruba::Graphics& graphics);
    // What the building takes and yields (and its remaining stock and work progress); a
    // concentrate building shows what it takes and the concentrate it makes.
    void DrawProductionPanel(Ruba::Graphics& graphics);

private:
    // The top-left of a panel whose widest line is width wide.
    CVector2 PanelPosition(int width, int rows) const;
    // The building's work progress, 0 .. 1.
    float Progress() const;
    // The icon of the one who does the building's work, in every panel that counts workers:
    // the hero's (the man's when the profile says so) where the hero serves the building, else
    // the worker's.
    std::string WorkerIconName() const;

    CBuilding& building_;
    CLevelContext level_;
    const CBuildingLayouts& layouts_;
    CBuildingEffects& effects_;
    Ruba::ImageFont* font_ = nullptr; // not owned: one of the application's fonts

    bool missingShown_ = false;
    // Seconds the missing-resources warning has been on.
    float missingTime_ = 0.0f;
    std::array<std::u16string, 5> missingLines_;
    Alphas alphas_;
};
