// What a building draws over the scene: the queue icon, the progress bar, the worker slots and
// the fading info panels (name, cost, upgrade, missing resources).
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "framework/fonts/ImageFont.h"
#include "framework/graphics/Graphics.h"
#include "framework/math/Color.h"
#include "framework/math/Transform.h"
#include "game/foundation/catalogues/CImageSource.h"
#include "game/foundation/geometry/GameMath.h"
#include "game/foundation/geometry/SceneCamera.h"
#include "game/foundation/globals/GameGlobals.h"
#include "game/foundation/settings/CScreenInfo.h"
#include "game/foundation/texts/CTextSource.h"
#include "game/foundation/tuning/ResourceAmounts.h"
#include "game/foundation/ui/InfoPanels.h"
#include "game/foundation/ui/ProgressFrames.h"
#include "game/world/buildings/CBuilding.h"
#include "game/world/buildings/CBuildingLayouts.h"
#include "game/world/buildings/CBuildingPersonCalls.h"
#include "game/world/drawables/LinesPanel.h"
#include "game/world/drawables/PanelText.h"
#include "game/world/roles/CLevelOrders.h"
#include "game/world/roles/CLevelPersons.h"

using paneltext::AlphaByte;
using paneltext::DrawLinesPanel;
using paneltext::Number;
using paneltext::PanelItem;
using paneltext::PanelLine;
using paneltext::WidestLine;
using paneltext::Width;

namespace {

// The progress bar's alpha moves by 3.5 per second.
constexpr float kBarStep = 3.5f * 0.01f;

CImageEntry Image(const std::string& name) {
    return CImageSource::Get().GetImage(name, false, true, false);
}

const char* const kCostIcons[4] = {"images/buildings/gold_cost", "images/buildings/food_cost",
                                   "images/buildings/wood_cost", "images/buildings/coal_cost"};

// Items of a price above 0, in the order given.
std::vector<PanelItem> CostItems(const ResourceAmount& price, std::initializer_list<Resource> order) {
    std::vector<PanelItem> items;
    for (Resource r : order)
        if (price[r] > 0)
            items.push_back({Image(kCostIcons[static_cast<size_t>(r)]), Number(price[r])});
    return items;
}

} // namespace

void CBuilding::DrawQueueIcon(Ruba::Graphics& graphics) {
    // Without a queue_marker anchor there is no place for the icon: none is drawn rather
    // than one at the top-left corner of the level.
    CVector2 point;
    if (!layouts_->GetAnchor("queue_marker", point))
        return;
    const CImageEntry marker = Image("images/hud/queue_marker");
    if (!marker.image)
        return;
    graphics.SetDrawMode(0);
    graphics.SetColorizeImages(false);
    graphics.SetLinearFilter(false);
    Ruba::Transform identity;
    graphics.DrawImageTransformed(marker.image, identity, point.x + gSceneShiftX, point.y + gSceneShiftY);
}

void CBuilding::UpdateProgressBarAlpha() {
    const bool working = state_ == kBuildingWork || state_ == kBuildingCycleEnd;
    if (state_ == kBuildingConstruction || state_ == kBuildingRepair || state_ == kBuildingUpgrade ||
        (working && pendingItems_.empty()))
        progressBarAlpha_ = std::min(1.0f, progressBarAlpha_ + kBarStep);
    else
        progressBarAlpha_ = std::max(0.0f, progressBarAlpha_ - kBarStep);
}

void CBuilding::DrawProgressBar(Ruba::Graphics& graphics) {
    if (progressBarAlpha_ <= 0.0f || !settings_.resourceConcentrateName.empty())
        return;
    if (settings_.workerPlacedInside && state_ == kBuildingStay)
        return;
    const bool working = state_ == kBuildingWork || state_ == kBuildingCycleEnd;
    float fraction = 1.0f;
    if (state_ == kBuildingConstruction || state_ == kBuildingRepair || state_ == kBuildingUpgrade ||
        (working && pendingItems_.empty()))
        fraction = ClampToRange(GetProgress(), 0.0f, 1.0f);
    graphics.SetDrawMode(0);
    graphics.SetColorizeImages(progressBarAlpha_ < 1.0f);
    if (progressBarAlpha_ < 1.0f)
        graphics.SetColor(Color(255, 255, 255, AlphaByte(progressBarAlpha_)));
    graphics.SetLinearFilter(false);
    const CImageEntry back =
        Image(usesHammerImage_ ? "images/hud/progress_full_hammer" : "images/hud/progress_full_hourglass");
    DrawProgressFrame(graphics, progressPoint_.x, progressPoint_.y, fraction, &back);
    graphics.SetColorizeImages(false);
}

void CBuilding::DrawWorkerIcons(Ruba::Graphics& graphics) {
    if (!active_)
        return;
    CVector2 anchor;
    if (!layouts_->GetAnchor("worker_icon", anchor) || (anchor.x == 0.0f && anchor.y == 0.0f))
        return;
    int slots = 0;
    if (settings_.longTimeBuildingProcces && state_ == kBuildingConstruction)
        slots = settings_.workersToBuildCount;
    else if (settings_.workerPlacedInside && state_ >= kBuildingStay && state_ <= kBuildingCycleEnd &&
             !exhausted_)
        slots = GetWorkerCapacity();
    if (slots <= 0)
        return;
    // The reader bounds the count; a table filled another way draws no more than that either.
    slots = std::min(slots, amounts::kMaxWorkersPerBuilding);
    const CImageEntry inside = Image("images/buildings/worker_inside");
    const CImageEntry empty = Image("images/buildings/worker_empty");
    const int step = inside.frameRect.width;
    float x = workerRowMoved_ ? workerRowX_ : anchor.x;
    if (settings_.workerPlacedInside && !settings_.longTimeBuildingProcces) {
        const float screenWidth = static_cast<float>(CScreenInfo::Get().GetWidth());
        const float end = x + workerIconShift_.x + static_cast<float>(amounts::Multiply(slots, step));
        if (end > screenWidth) {
            // Moved once and kept, so the row does not creep as the slots fill.
            x -= end - screenWidth;
            workerRowMoved_ = true;
            workerRowX_ = x;
        }
    }
    const int working = CountWorkingPersons();
    graphics.SetDrawMode(0);
    graphics.SetColorizeImages(false);
    graphics.SetLinearFilter(false);
    const int left = TruncateToInt(x + workerIconShift_.x);
    for (int i = 0; i < slots; ++i)
        DrawEntryAt(graphics, i < working ? inside : empty, amounts::Add(left, amounts::Multiply(i, step)),
                    TruncateToInt(anchor.y + workerIconShift_.y));
}

CVector2 CBuilding::PanelPosition(int width, int rows) const {
    CVector2 anchor;
    CVector2 at;
    if (layouts_->GetAnchor("info_panel_pos", anchor) && (anchor.x != 0.0f || anchor.y != 0.0f))
        at = CVector2(anchor.x - static_cast<float>(width) / 2.0f - 15.0f,
                      anchor.y - static_cast<float>(GetInfoPanelHeight(rows)) / 2.0f);
    else
        at = CVector2(position.x - static_cast<float>(width) / 2.0f - 15.0f, position.y - 100.0f);
    at.x = std::max(at.x, 5.0f);
    const int screenWidth = CScreenInfo::Get().GetWidth();
    if (at.x + static_cast<float>(width) > static_cast<float>(screenWidth - 24))
        at.x = static_cast<float>(screenWidth - 24 - width - 15);
    at.y = std::max(at.y, 3.0f);
    return at;
}

namespace {

void DrawTwoRowPanel(Ruba::Graphics& graphics, Ruba::ImageFont* font, float alpha, CVector2 at, int width,
                     const std::u16string& title, const PanelLine& line) {
    DrawLinesPanel(graphics, font, alpha, at, width, title, {line});
}

// The cost icon of a resource name; the worker icon for anything else.
CImageEntry ResourceIcon(const std::string& name) {
    Resource resource = Resource::kGold;
    if (FindResource(name, resource))
        return Image(kCostIcons[static_cast<size_t>(resource)]);
    return Image("images/buildings/worker_icon");
}

} // namespace

void CBuilding::DrawNamePanel(Ruba::Graphics& graphics) {
    if (panels_.name <= 0.0f)
        return;
    PanelLine line;
    line.caption = CTextSource::Get().GetGameText(115);
    const int width = std::max(Width(font_, settings_.drawName), line.Measure(font_));
    DrawTwoRowPanel(graphics, font_, panels_.name, PanelPosition(width, 2), width, settings_.drawName, line);
}

void CBuilding::DrawCostPanel(Ruba::Graphics& graphics) {
    if (panels_.cost <= 0.0f)
        return;
    const bool building = state_ == kBuildingPlace || state_ == kBuildingConstruction;
    const std::u16string& title =
        !building && !settings_.brokenDrawName.empty() ? settings_.brokenDrawName : settings_.drawName;
    ResourceAmount price = settings_.repairCost;
    PanelLine line;
    if (building) {
        line.caption = settings_.buildActionString;
        price = settings_.longTimeBuildingProcces ? stepPayment_.GetOwed() : settings_.buildCost;
    } else {
        line.caption = CTextSource::Get().GetGameText(101);
    }
    line.items = CostItems(price, {Resource::kFood, Resource::kWood, Resource::kGold, Resource::kCoal});
    line.items.push_back({Image("images/buildings/worker_icon"), Number(settings_.workersToBuildCount)});
    const int width = std::max(Width(font_, title), line.Measure(font_));
    DrawTwoRowPanel(graphics, font_, panels_.cost, PanelPosition(width, 2), width, title, line);
}

void CBuilding::DrawUpgradePanel(Ruba::Graphics& graphics) {
    if (panels_.upgrade <= 0.0f)
        return;
    const std::u16string title = CTextSource::Get().GetGameText(117) + settings_.drawName;
    PanelLine line;
    line.caption = CTextSource::Get().GetGameText(102);
    line.items = CostItems(settings_.upgradeCost,
                           {Resource::kCoal, Resource::kFood, Resource::kGold, Resource::kWood});
    line.items.push_back({Image("images/buildings/worker_icon"), u"1"});
    const int width = std::max(Width(font_, title), line.Measure(font_));
    DrawTwoRowPanel(graphics, font_, panels_.upgrade, PanelPosition(width, 2), width, title, line);
}

void CBuilding::DrawMissingResourcesPanel(Ruba::Graphics& graphics) {
    if (panels_.missing <= 0.0f)
        return;
    const std::u16string& title = state_ == kBuildingBroken && !settings_.brokenDrawName.empty()
                                      ? settings_.brokenDrawName
                                      : settings_.drawName;
    PanelLine line;
    line.caption = CTextSource::Get().GetGameText(105);
    // The lines are kept as gold, food, wood, coal, workers and shown coal, food, gold, wood.
    for (int index : {3, 1, 0, 2})
        if (!missingLines_[static_cast<size_t>(index)].empty())
            line.items.push_back({Image(kCostIcons[index]), missingLines_[static_cast<size_t>(index)]});
    if (!missingLines_[4].empty())
        line.items.push_back(
            {Image(servedByMainHero ? "images/buildings/main_person_icon" : "images/buildings/worker_icon"),
             missingLines_[4]});
    const int width = std::max(Width(font_, title), line.Measure(font_));
    DrawTwoRowPanel(graphics, font_, panels_.missing, PanelPosition(width, 2), width, title, line);
}

void CBuilding::DrawProductionPanel(Ruba::Graphics& graphics) {
    if (panels_.production <= 0.0f)
        return;
    CTextSource& texts = CTextSource::Get();
    std::vector<PanelLine> lines;
    bool progressBar = false;
    float fraction = 0.0f;
    if (!settings_.resourceConcentrateName.empty()) {
        PanelLine takes{texts.GetGameText(102),
                        {{ResourceIcon(settings_.resourceName), Number(settings_.resourceCount)}}};
        if (!settings_.resourceName2.empty())
            takes.items.push_back({ResourceIcon(settings_.resourceName2), Number(settings_.resourceCount2)});
        lines.push_back(std::move(takes));
        lines.push_back({texts.GetGameText(103),
                         {{ResourceIcon(settings_.resourceConcentrateName),
                           Number(settings_.resourceConcentrateCount)}}});
        progressBar = state_ == kBuildingWork || state_ == kBuildingCycleEnd;
        fraction = GetProgress();
    } else if (!kind_->noProductionPanel) {
        PanelLine takes{texts.GetGameText(102), {}};
        if (settings_.camp) {
            const int food =
                settings_.actionButtons.empty() ? 0 : settings_.actionButtons.front().cost.Food();
            takes.items.push_back({ResourceIcon("food"), Number(food)});
        } else {
            takes.items.push_back({Image(servedByMainHero ? "images/buildings/main_person_icon"
                                                          : "images/buildings/worker_icon"),
                                   u"1"});
        }
        lines.push_back(std::move(takes));
        PanelLine yields{texts.GetGameText(103), {}};
        if (kind_->soldGood) {
            yields.items.push_back({ResourceIcon("gold"), texts.GetGameText(113)});
            yields.items.push_back({ResourceIcon(kind_->soldGood), u""});
        } else {
            yields.items.push_back({ResourceIcon(settings_.camp ? "" : settings_.resourceName),
                                    Number(settings_.resourceCount)});
        }
        lines.push_back(std::move(yields));
        const int stock = GetRemainingStock();
        if (stock >= 0)
            lines.push_back(
                {texts.GetGameText(112), {{ResourceIcon(settings_.resourceName), Number(stock)}}});
        if (settings_.workerPlacedInside && (state_ == kBuildingWork || state_ == kBuildingCycleEnd)) {
            progressBar = true;
            fraction = GetProgress();
        } else if (settings_.camp) {
            // The board answers 0 while no hire runs.
            fraction = level_.Persons().GetWorkerHireProgress();
            progressBar = fraction > 0.0f;
        }
    }
    const int rows = 1 + static_cast<int>(lines.size());
    const int width = WidestLine(font_, settings_.drawName, lines);
    const CVector2 at = PanelPosition(width, rows);
    const int drawn =
        DrawLinesPanel(graphics, font_, panels_.production, at, width, settings_.drawName, lines);
    if (!progressBar)
        return;
    // The bar hangs centred under the panel.
    const CImageEntry back = Image("images/resource_producers/progress_back");
    const CImageEntry fill = Image("images/resource_producers/progress");
    graphics.SetColorizeImages(true);
    graphics.SetColor(Color(255, 255, 255, AlphaByte(panels_.production)));
    ::DrawProgressBar(graphics, at.x + static_cast<float>(drawn) / 2.0f,
                      at.y + static_cast<float>(GetInfoPanelHeight(rows) + back.frameRect.height / 2), back,
                      fill, ClampToRange(fraction, 0.0f, 1.0f));
    graphics.SetColorizeImages(false);
}
