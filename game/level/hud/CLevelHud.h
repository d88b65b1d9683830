#pragma once
// The level's HUD: the pictures and the font it draws with, the resource panel with its
// counters, the floating amounts of a payment, the three medals of the hard-mode clock and
// the row of ability buttons. The medals live in the scene's list but are drawn here, over the
// HUD (or by the result dialog while it is open); the ability buttons follow the abilities'
// state, which stays in CLevelAbilities: a button is enabled exactly while its ability is
// charged. It reads the level id, the stocks, the workers, the abilities and the hard-mode clock
// of the components handed to it, puts its floating amounts among the level's effects, and asks
// the board's height and its scene of the stage.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/foundation/catalogues/CImageEntry.h"
#include "game/foundation/geometry/CVector2.h"
#include "game/foundation/tuning/ResourceAmount.h"
#include "game/level/abilities/CAbilityButtonHover.h"
#include "game/level/goals/CClockMedals.h"
#include "game/level/hud/CHudPictures.h"
#include "game/level/stock/CFloatingAmounts.h"
#include "game/world/board/CFadingObjects.h"

class CEffectList;
class CGameDialog;
class CLevelAbilities;
class CLevelClock;
class CLevelPopulation;
class CLevelResources;
class CLevelStage;
class CLevelStatus;
namespace Ruba {
class ButtonListener;
class CDrawableObject;
class CMyButton;
class Graphics;
class ImageFont;
class RubaImage;
} // namespace Ruba

class CLevelHud : public CFloatingAmounts,
                  public CClockMedals,
                  public CAbilityButtonHover,
                  public CHudPictures,
                  public CFadingObjects {
public:
    static constexpr int kHudButtonCount = 17;
    enum HudButtonId {
        kToMenuButton = 1,
        kAddWorkerButton = 2,
        kRemoveWorkerButton = 3,
        kUpgradeActionButton = 4,
        kBuyFood1Button = 5,
        kBuyFood2Button = 6,
        kBuyFood3Button = 7,
        kBuyWorkerButton = 8,
        kBuyWood1Button = 9,
        kBuyWood2Button = 10,
        kBuyWood3Button = 11,
        kSkipButton = 12,
        kBuyCoal1Button = 13,
        kBuyCoal2Button = 14,
        kBuyCoal3Button = 15,
        kYesButton = 16,
        kNoButton = 17,
    };

    // Everything handed outlives the HUD; none of it is used before the level is loaded. The
    // hard-mode clock is handed once it is made (UseClock), before the first update or draw.
    CLevelHud(CLevelStage& stage, CLevelStatus& status, CLevelResources& stock, CLevelPopulation& population,
              CLevelAbilities& abilities, CEffectList& effects);
    ~CLevelHud() override;
    CLevelHud(const CLevelHud&) = delete;
    CLevelHud& operator=(const CLevelHud&) = delete;

    // The clock whose time panel the HUD draws and whose fades set the medals' alpha.
    void UseClock(CLevelClock& clock) { clock_ = &clock; }

    // --- Pictures and the font, looked up once when the level is made; the hero's icon is the
    // man's when maleHero.
    void LoadPictures(bool maleHero);
    // The cost icon of the resource, the worker's and the hero's icons, and the font of the
    // hints and tooltips.
    const CImageEntry& CostIcon(Resource resource) const override;
    const CImageEntry& GetWorkerIcon() const override { return workerIcon_; }
    const CImageEntry& GetMainHeroIcon() const override { return mainHeroIcon_; }
    Ruba::ImageFont* GetInfoFont() const override { return infoFont_; }

    // --- The resource panel. The point a collected resource flies to by its name ((0, 0) for
    // an unknown name).
    CVector2 GetResourcePanelPoint(const std::string& name) const;
    // The HUD over the level: bottom back, time panel, resource panel with the counters and
    // the worker count, and the level label.
    void DrawResourcePanel(Ruba::Graphics& graphics);
    // One icon per paid resource, flying from its place on the resource panel to (x, y), among
    // the level's effects: the flights, in resource order.
    std::vector<uint64_t> LaunchPaidResourceIcons(const ResourceAmount& paid, float x, float y);
    // CFloatingAmounts: the amount joins the level's effects.
    void ShowResourceChangeText(float x, float y, int amount, const std::string& resourceName,
                                float delay) override;

    // --- The medals (0 gold, 1 silver, 2 bronze), made hidden in the scene's list.
    void CreateMedals();
    // Null before the medals are made.
    Ruba::CDrawableObject* GetMedal(int index) const { return medals_[static_cast<size_t>(index)].object; }
    bool IsMedalDropped(int index) const { return medals_[static_cast<size_t>(index)].dropped; }
    // CClockMedals: the medal plays its drop animation once and is removed when it ends.
    void DropMedal(int index) override;
    // CFadingObjects, the medals: the result dialog's fade (1 for a fade that is not a number),
    // the medals drawn by it from the last to the first, and the medals' end when it closes.
    void SetFadingObjectsFade(float fade) override;
    void DrawFadingObjects(Ruba::Graphics& graphics) override;
    void ResetFadingObjects() override;
    // The clock's fades, then the medals' alpha from the medal fade and the result dialog's
    // fade: taken in the update, whether frames are drawn or not.
    void UpdateFades();
    // The medals over the HUD, unless the result dialog draws them.
    void DrawMedals(Ruba::Graphics& graphics);
    // The level-result dialog is open.
    bool IsLevelResultShown() const;

    // --- The HUD buttons, made once, in the order of their table (the skip, yes and no buttons
    // hidden, with their labels): true when this call made them.
    bool CreateHudButtons(Ruba::ButtonListener* listener);
    // In the order they were made; null before they are made and after they are let go.
    const std::array<std::unique_ptr<Ruba::CMyButton>, kHudButtonCount>& GetHudButtons() const {
        return hudButtons_;
    }
    // The HUD button of the id, or null while the buttons do not exist.
    Ruba::CMyButton* GetHudButton(int id) const;
    // The building action of the button made at that place (kActionNone for none).
    static int GetHudButtonAction(size_t index);
    // Lets the first count buttons go.
    void ReleaseHudButtons(size_t count);

    // --- The ability buttons, one per ability in the abilities' order, placed in a row at the
    // top of the screen; hidden from the widget manager, which only passes them the pointer.
    void CreateAbilityButtons(Ruba::ButtonListener* listener);
    const std::vector<std::unique_ptr<Ruba::CMyButton>>& GetAbilityButtons() const { return abilityButtons_; }
    // The ability button of the id, or null.
    Ruba::CMyButton* GetAbilityButton(int id) const;
    // The arrow of the dialog's first page (when the dialog, the page, the arrow and the button
    // exist) moves across to the middle of the ability button of the id.
    void PointArrowAtAbilityButton(CGameDialog* dialog, int id) const override;
    // CAbilityButtonHover: seconds the pointer has rested on the button of the id (0 without
    // the button).
    float GetAbilityHoverTime(int id) override;
    void ClearAbilityButtons();
    // Each button enabled exactly while its ability is charged.
    void FollowAbilityCharge();
    // Every few seconds the enabled buttons pulse.
    void UpdateAbilityPulse();
    // Each button in place with its charge bar (charging) or run bar (running).
    void DrawAbilityButtons(Ruba::Graphics& graphics);
    // The tooltip panel of each button being faded in, with its text (empty for an ability
    // without one) centred in it.
    void DrawAbilityTooltips(Ruba::Graphics& graphics);

private:
    struct Medal {
        Ruba::CDrawableObject* object = nullptr; // owned by the scene's list
        bool dropped = false;
    };

    CLevelStage& stage_;
    CLevelStatus& status_;
    CLevelResources& stock_;
    CLevelPopulation& population_;
    CLevelAbilities& abilities_;
    CEffectList& effects_;
    CLevelClock* clock_ = nullptr; // borrowed; set before the first update or draw
    std::array<std::unique_ptr<Ruba::CMyButton>, kHudButtonCount> hudButtons_;
    CImageEntry hudBack_, resourcesPanel_;
    std::array<CImageEntry, 4> costIcons_; // by resource
    CImageEntry workerIcon_, mainHeroIcon_;
    CImageEntry hireProgressBack_, hireProgress_, hireIcon_;
    Ruba::ImageFont* infoFont_ = nullptr;
    std::array<Medal, 3> medals_;
    // The result dialog's fade, given in its update (1 until it closes).
    float fadingObjectsFade_ = 1.0f;
    std::vector<std::unique_ptr<Ruba::CMyButton>> abilityButtons_;
    std::vector<Ruba::RubaImage*> abilityGoldImages_; // by ability; borrowed from the catalogue
    float abilityPulseTimer_ = 5.0f;
};
