/*
 * Fades and draws a building's info panels and its warning about missing resources. Update picks
 * at most one panel to rise from the building's state, the pointer and the warning, and moves the
 * alphas one step; the draw methods only read those alphas and give up at 0 or below, so without
 * updates nothing appears or goes. Texts and prices are taken from the building at each draw,
 * while the warning's lines are worked out beforehand and stored. Showing the warning restarts its
 * clock, a refresh rewrites or ends it, and Update lets it run out.
 */
#include "game/world/buildings/CBuildingPanels.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "framework/fonts/ImageFont.h"
#include "framework/graphics/Graphics.h"
#include "framework/math/Color.h"
#include "game/foundation/catalogues/CImageSource.h"
#include "game/foundation/geometry/GameMath.h"
#include "game/foundation/globals/GameGlobals.h"
#include "game/foundation/settings/CScreenInfo.h"
#include "game/foundation/texts/CTextSource.h"
#include "game/foundation/tuning/ResourceAmounts.h"
#include "game/foundation/ui/CFontSource.h"
#include "game/foundation/ui/InfoPanels.h"
#include "game/foundation/ui/ProgressFrames.h"
#include "game/world/buildings/CBuilding.h"
#include "game/world/buildings/CBuildingAttention.h"
#include "game/world/buildings/CBuildingEffects.h"
#include "game/world/buildings/CBuildingLayouts.h"
#include "game/world/drawables/LinesPanel.h"
#include "game/world/drawables/PanelText.h"
#include "game/world/roles/CLevelPersons.h"
#include "game/world/roles/CLevelResources.h"
#include "game/world/roles/CLevelStatus.h"
#include "game/world/roles/CResourceHighlights.h"
#include "game/world/roles/CWorldActionButtons.h"

using paneltext::AlphaByte;
using paneltext::DrawLinesPanel;
using paneltext::Number;
using paneltext::PanelItem;
using paneltext::PanelLine;
using paneltext::WidestLine;
using paneltext::Width;

namespace {

// Alpha values of the panels move by 2 per second.
constexpr float kPanelStep = 2.0f * gUpdateStep;
// The warning goes once it has been on longer than this while the pointer is off the building.
constexpr float kMissingSeconds = 2.5f;

// The low bound sets the delay before a panel appears. At 2 per second an alpha resting at -1
// needs half a second to reach 0, where drawing starts, and another half to reach 1, so a pointer
// merely passing over shows nothing. With a low bound of 0 the panel is visible from the first
// step up.
void Fade(float& alpha, bool up, float low) {
    alpha = up ? std::min(1.0f, alpha + kPanelStep) : std::max(low, alpha - kPanelStep);
}

CImageEntry PanelImage(const std::string& name) {
    return CImageSource::Get().GetShownImage(name);
}

// Indexed by the value of Resource, and by the first four places of the warning's lines, so the
// order gold, food, wood, coal must be kept in all three.
const char* const kCostIcons[4] = {"images/buildings/gold_cost", "images/buildings/food_cost",
                                   "images/buildings/wood_cost", "images/buildings/coal_cost"};

// Items of a price above 0, in the order given.
std::vector<PanelItem> CostItems(const ResourceAmount& price, std::initializer_list<Resource> order) {
    // A price of 50 food and 20 gold asked for as food, wood, gold gives two items, food then
    // gold; a free price gives an empty list.
    std::vector<PanelItem> items;
    for (Resource r : order)
        if (price[r] > 0)
            items.push_back({PanelImage(kCostIcons[static_cast<size_t>(r)]), Number(price[r])});
    return items;
}

// The title and one line make the two rows that callers pass to PanelPosition; a second line here
// would need that count changed too.
void DrawTwoRowPanel(Ruba::Graphics& graphics, Ruba::ImageFont* font, float alpha, CVector2 at, int width,
                     const std::u16string& title, const PanelLine& line) {
    DrawLinesPanel(graphics, font, alpha, at, width, title, {line});
}

// The cost icon of a resource name; the worker icon for anything else.
CImageEntry ResourceIcon(const std::string& name) {
    Resource resource = Resource::kGold;
    if (FindResource(name, resource))
        return PanelImage(kCostIcons[static_cast<size_t>(resource)]);
    return PanelImage("images/buildings/worker_icon");
}

} // namespace

// The font is looked up once and kept for the life of the panels. The level context is held as a
// copy, the building, layouts and effects as references.
CBuildingPanels::CBuildingPanels(CBuilding& building, const CLevelContext& level,
                                 const CBuildingLayouts& layouts, CBuildingEffects& effects)
    : building_(building), level_(level), layouts_(layouts), effects_(effects),
      font_(CFontSource::Get().GetGameFont(CFontSource::kSimpleFont)) {}

std::string CBuildingPanels::WorkerIconName() const {
    if (!building_.servedByMainHero)
        return "images/buildings/worker_icon";
    return level_.Status().HasMaleHero() ? "images/buildings/main_person_man_icon"
                                         : "images/buildings/main_person_icon";
}

float CBuildingPanels::Progress() const {
    // The cast makes the compiler look up GetProgress, and check access to it, in the base class
    // instead of in CBuilding.
    return static_cast<CInteractionObj&>(building_).GetProgress();
}

// Each call rebuilds the warning from nothing and starts its time again, so a repeated click keeps
// it on for longer. It does not check that anything is lacking: a price the level can meet leaves
// the warning on with no lines.
void CBuildingPanels::ShowMissingResources(const ResourceAmount& price, int workers, bool sound) {
    if (sound)
        effects_.PlaySound("sounds/not_enough_res");
    missingShown_ = true;
    missingTime_ = 0.0f;
    // Emptied first, because the loop writes only the shortfalls; a resource that has since been
    // gathered would otherwise keep its old number.
    missingLines_ = {};
    CLevelResources& resources = level_.Resources();
    const ResourceAmount stock = resources.GetStock();
    for (Resource r : kResources) {
        if (stock[r] >= price[r])
            continue;
        // A price of 50 against a stock of 30 gives "20". The text holds plain digits, so widening
        // it character by character is enough.
        const std::string text = std::to_string(amounts::Subtract(price[r], stock[r]));
        missingLines_[static_cast<size_t>(r)] = std::u16string(text.begin(), text.end());
        level_.Highlights().HighlightResourceSources(ResourceName(r));
    }
    // Place 4, after the four resources, holds the workers: 3 needed with 1 free gives "2".
    const int free = level_.Persons().CountFreeWorkers();
    if (free < workers) {
        const std::string text = std::to_string(workers - free);
        missingLines_[4] = std::u16string(text.begin(), text.end());
    }
}

// The warning is switched on, not off, and its time restarts. With no lines the panel is only a
// title and a caption, which the draw method chooses by whether the building can be reached.
void CBuildingPanels::ClearMissingResources() {
    missingShown_ = true;
    missingTime_ = 0.0f;
    missingLines_ = {};
}

void CBuildingPanels::RefreshPriceWarning() {
    // Out of reach the lines stay as they were, since the warning is then about the way and not
    // only the price.
    if (!missingShown_ || !building_.IsReachable())
        return;
    // The refresh does not know which click showed the warning: it goes by the plain order's
    // price (a concentrating building's by the stock it turns into more), and counts the build
    // crew in every state.
    const CBuildingSettings& settings = building_.GetSettings();
    OrderPrice price = building_.PriceOf(kActionNone);
    if (!settings.resourceConcentrateName.empty())
        price.resources = building_.GetProducedResources();
    // A building served by the hero asks for no free workers.
    price.workers = building_.servedByMainHero ? 0 : settings.workersToBuildCount;
    // Once the price can be met the warning ends without waiting for its time. The old lines are
    // left in place so that the panel still has its content while it fades.
    if (level_.Resources().HasResources(price.resources, price.workers)) {
        missingShown_ = false;
        return;
    }
    // ShowMissingResources sets the time back to 0. Without restoring it, refreshes coming more
    // often than every 2.5 seconds would keep the warning on for good.
    const float time = missingTime_;
    ShowMissingResources(price.resources, price.workers, false);
    missingTime_ = time;
}

void CBuildingPanels::Update(bool pointedAt, bool overUpgrade) {
    const CBuildingSettings& settings = building_.GetSettings();
    const CBuildingState state = building_.GetState();
    // All targets start as false and at most one is raised below, so the panel that was up fades
    // out while the next one fades in.
    bool cost = false, upgrade = false, production = false, name = false, missing = false;
    bool nameKept = false;
    // An open dialog lets every other panel fade but freezes the name panel's alpha where it is. A
    // warning takes precedence over the dialog.
    if (building_.Attention().HasDialog() && !missingShown_) {
        nameKept = true;
    } else if (missingShown_) {
        missing = true;
        missingTime_ += gUpdateStep;
        // Both conditions are needed: with the pointer resting on the building the warning stays
        // past its time, and goes on the first update after the pointer leaves. The target is
        // still up in this update, so the fade begins with the next.
        if (missingTime_ > kMissingSeconds && !pointedAt)
            missingShown_ = false;
    } else if (state <= kBuildingRepair) {
        // The comparison above relies on the enum keeping the states before normal work up to
        // kBuildingRepair. Among them the cost is shown only for a free place, a long construction
        // or a broken building that is not of the long kind; the others raise no panel.
        cost = pointedAt && (state == kBuildingPlace ||
                             (state == kBuildingConstruction && settings.longTimeBuildingProcces) ||
                             (state == kBuildingBroken && !settings.longTimeBuildingProcces));
    } else if (overUpgrade) {
        // The upgrade button comes before the building itself, so its price replaces the
        // production panel while the pointer is on it.
        upgrade = true;
    } else if (pointedAt && settings.drawProduceInfo) {
        (building_.IsExhausted() ? name : production) = true;
    }
    Fade(alphas_.cost, cost, -1.0f);
    Fade(alphas_.upgrade, upgrade, -1.0f);
    Fade(alphas_.production, production, -1.0f);
    if (!nameKept)
        Fade(alphas_.name, name, -1.0f);
    // This one stops at 0 instead of -1, so the warning answers a click without the hover delay of
    // the others.
    Fade(alphas_.missing, missing, 0.0f);
}

// Centres the panel on its anchor, or places it 100 above the building's position when the anchor
// is absent or 0, 0, then pushes it back onto the screen. The width must be measured first, as the
// result depends on it.
CVector2 CBuildingPanels::PanelPosition(int width, int rows) const {
    CVector2 anchor;
    CVector2 at;
    if (layouts_.GetAnchor("info_panel_pos", anchor) && (anchor.x != 0.0f || anchor.y != 0.0f))
        at = CVector2(anchor.x - static_cast<float>(width) / 2.0f - 15.0f,
                      anchor.y - static_cast<float>(GetInfoPanelHeight(rows)) / 2.0f);
    else
        at = CVector2(building_.position.x - static_cast<float>(width) / 2.0f - 15.0f,
                      building_.position.y - 100.0f);
    at.x = std::max(at.x, 5.0f);
    const int screenWidth = CScreenInfo::Get().GetWidth();
    // On a 1024 wide screen a 200 wide panel anchored at x 950 starts at 835 and would end at
    // 1035, past 1000, so it moves to 785. The right edge is tested after the left and has the
    // last word.
    if (at.x + static_cast<float>(width) > static_cast<float>(screenWidth - 24))
        at.x = static_cast<float>(screenWidth - 24 - width - 15);
    at.y = std::max(at.y, 3.0f);
    return at;
}

void CBuildingPanels::DrawNamePanel(Ruba::Graphics& graphics) {
    if (alphas_.name <= 0.0f)
        return;
    const CBuildingSettings& settings = building_.GetSettings();
    PanelLine line;
    line.caption = CTextSource::Get().GetGameText(115);
    // The wider of title and line, so that both fit.
    const int width = std::max(Width(font_, settings.drawName), line.Measure(font_));
    DrawTwoRowPanel(graphics, font_, alphas_.name, PanelPosition(width, 2), width, settings.drawName, line);
}

void CBuildingPanels::DrawCostPanel(Ruba::Graphics& graphics) {
    if (alphas_.cost <= 0.0f)
        return;
    const CBuildingSettings& settings = building_.GetSettings();
    const CBuildingState state = building_.GetState();
    const bool building = state == kBuildingPlace || state == kBuildingConstruction;
    // Both choices are strings held by the settings, so the reference binds to one of them without
    // a copy.
    const std::u16string& title =
        !building && !settings.brokenDrawName.empty() ? settings.brokenDrawName : settings.drawName;
    ResourceAmount price = settings.repairCost;
    PanelLine line;
    if (building) {
        line.caption = settings.buildActionString;
        // A long construction is paid in steps, so the panel gives what is still owed on the step
        // payment instead of the whole build cost.
        price = settings.longTimeBuildingProcces ? building_.GetStepPayment().GetOwed() : settings.buildCost;
    } else {
        line.caption = CTextSource::Get().GetGameText(101);
    }
    line.items = CostItems(price, {Resource::kFood, Resource::kWood, Resource::kGold, Resource::kCoal});
    // Workers are listed after the resources, and even when every resource is free.
    line.items.push_back({PanelImage(WorkerIconName()), Number(settings.workersToBuildCount)});
    const int width = std::max(Width(font_, title), line.Measure(font_));
    DrawTwoRowPanel(graphics, font_, alphas_.cost, PanelPosition(width, 2), width, title, line);
}

void CBuildingPanels::DrawUpgradePanel(Ruba::Graphics& graphics) {
    if (alphas_.upgrade <= 0.0f)
        return;
    const CBuildingSettings& settings = building_.GetSettings();
    // Joined from two texts, so the title is a string of its own here and not a reference into the
    // settings.
    const std::u16string title = CTextSource::Get().GetGameText(117) + settings.drawName;
    PanelLine line;
    line.caption = CTextSource::Get().GetGameText(102);
    line.items = CostItems(building_.PriceOf(kActionUpgrade).resources,
                           {Resource::kCoal, Resource::kFood, Resource::kGold, Resource::kWood});
    // The upgrade is one worker's work, whether he is sent for it or already works there.
    line.items.push_back({PanelImage(WorkerIconName()), u"1"});
    const int width = std::max(Width(font_, title), line.Measure(font_));
    DrawTwoRowPanel(graphics, font_, alphas_.upgrade, PanelPosition(width, 2), width, title, line);
}

// Draws the stored lines, not a fresh comparison with the stock, so the numbers change only when
// the warning is shown, cleared or refreshed.
void CBuildingPanels::DrawMissingResourcesPanel(Ruba::Graphics& graphics) {
    if (alphas_.missing <= 0.0f)
        return;
    const CBuildingSettings& settings = building_.GetSettings();
    const std::u16string& title = building_.GetState() == kBuildingBroken && !settings.brokenDrawName.empty()
                                      ? settings.brokenDrawName
                                      : settings.drawName;
    PanelLine line;
    // Out of reach, the warning says so before whatever it still lists.
    line.caption = CTextSource::Get().GetGameText(building_.IsReachable() ? 105 : 125);
    // The lines are kept as gold, food, wood, coal, workers and shown coal, food, gold, wood.
    for (int index : {3, 1, 0, 2})
        if (!missingLines_[static_cast<size_t>(index)].empty())
            line.items.push_back({PanelImage(kCostIcons[index]), missingLines_[static_cast<size_t>(index)]});
    if (!missingLines_[4].empty())
        line.items.push_back({PanelImage(WorkerIconName()), missingLines_[4]});
    const int width = std::max(Width(font_, title), line.Measure(font_));
    DrawTwoRowPanel(graphics, font_, alphas_.missing, PanelPosition(width, 2), width, title, line);
}

void CBuildingPanels::DrawProductionPanel(Ruba::Graphics& graphics) {
    if (alphas_.production <= 0.0f)
        return;
    const CBuildingSettings& settings = building_.GetSettings();
    const CBuildingKind& kind = building_.GetKind();
    const CBuildingState state = building_.GetState();
    CTextSource& texts = CTextSource::Get();
    std::vector<PanelLine> lines;
    bool progressBar = false;
    float fraction = 0.0f;
    // A concentrating building takes this branch whatever its kind says, so noProductionPanel has
    // no effect on it.
    if (!settings.resourceConcentrateName.empty()) {
        PanelLine takes{texts.GetGameText(102),
                        {{ResourceIcon(settings.resourceName), Number(settings.resourceCount)}}};
        if (!settings.resourceName2.empty())
            takes.items.push_back({ResourceIcon(settings.resourceName2), Number(settings.resourceCount2)});
        lines.push_back(std::move(takes));
        lines.push_back(
            {texts.GetGameText(103),
             {{ResourceIcon(settings.resourceConcentrateName), Number(settings.resourceConcentrateCount)}}});
        // Outside the two working states the progress is still read, but no bar is drawn.
        progressBar = state == kBuildingWork || state == kBuildingCycleEnd;
        fraction = Progress();
    } else if (!kind.noProductionPanel) {
        PanelLine takes{texts.GetGameText(102), {}};
        if (settings.camp) {
            // The camp's panel gives the food of its first action: the hire is priced in food.
            const int food = settings.actionButtons.empty() ? 0 : settings.actionButtons.front().cost.Food();
            takes.items.push_back({ResourceIcon("food"), Number(food)});
        } else {
            takes.items.push_back({PanelImage(WorkerIconName()), u"1"});
        }
        lines.push_back(std::move(takes));
        PanelLine yields{texts.GetGameText(103), {}};
        // A kind with a sold good shows gold with a text in place of an amount, then the good's
        // icon without a number.
        if (kind.soldGood) {
            yields.items.push_back({ResourceIcon("gold"), texts.GetGameText(113)});
            yields.items.push_back({ResourceIcon(kind.soldGood), u""});
        } else {
            yields.items.push_back(
                {ResourceIcon(settings.camp ? "" : settings.resourceName), Number(settings.resourceCount)});
        }
        lines.push_back(std::move(yields));
        // A negative stock means there is no line to show; 0 is still listed.
        const int stock = building_.GetRemainingStock();
        if (stock >= 0)
            lines.push_back({texts.GetGameText(112), {{ResourceIcon(settings.resourceName), Number(stock)}}});
        // Tested before the camp, so a camp with its workers inside shows its own work while
        // working and the hire's progress otherwise.
        if (settings.workerPlacedInside && (state == kBuildingWork || state == kBuildingCycleEnd)) {
            progressBar = true;
            fraction = Progress();
        } else if (settings.camp) {
            // The board answers 0 while no hire runs.
            fraction = level_.ActionButtons().GetWorkerHireProgress();
            progressBar = fraction > 0.0f;
        }
    }
    // The title is a row too: three lines make 4 rows. With noProductionPanel the list is empty
    // and the panel is the title alone.
    const int rows = 1 + static_cast<int>(lines.size());
    const int width = WidestLine(font_, settings.drawName, lines);
    const CVector2 at = PanelPosition(width, rows);
    // The returned width, not the measured one, is used below to centre the bar.
    const int drawn =
        DrawLinesPanel(graphics, font_, alphas_.production, at, width, settings.drawName, lines);
    if (!progressBar)
        return;
    // The bar hangs centred under the panel.
    const CImageEntry back = PanelImage("images/resource_producers/progress_back");
    const CImageEntry fill = PanelImage("images/resource_producers/progress");
    graphics.SetColorizeImages(true);
    // White at the panel's alpha leaves the bar's colours as they are and fades it together with
    // the panel. For a panel at y 100 with a height of 80 and a back 14 high, the y passed on is
    // 187, half the back's height below the panel's edge.
    graphics.SetColor(Color(255, 255, 255, AlphaByte(alphas_.production)));
    ::DrawProgressBar(graphics, at.x + static_cast<float>(drawn) / 2.0f,
                      at.y + static_cast<float>(GetInfoPanelHeight(rows) + back.frameRect.height / 2), back,
                      fill, ClampToRange(fraction, 0.0f, 1.0f));
    // Switched off again so that the alpha does not carry over to images drawn later.
    graphics.SetColorizeImages(false);
}
