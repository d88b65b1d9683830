// The selected building's action buttons explain themselves: a hint with the action's price and
// yield fades in over a button the pointer rests on, and a click on a disabled button shows
// what it lacks until the pointer has left the button. Both are drawn in the overlay pass,
// over the HUD buttons.
#include <algorithm>
#include <string>
#include <vector>

#include "framework/graphics/Graphics.h"
#include "framework/math/IntRect.h"
#include "game/foundation/globals/GameGlobals.h"
#include "game/foundation/settings/CScreenInfo.h"
#include "game/foundation/sound/CSoundPlayer.h"
#include "game/foundation/texts/CTextSource.h"
#include "game/foundation/tuning/CBuildingAction.h"
#include "game/foundation/tuning/CBuildingActionType.h"
#include "game/foundation/tuning/GameSettings.h"
#include "game/level/actions/CActionOrders.h"
#include "game/level/actions/CLevelActionButtons.h"
#include "game/level/hud/CHudPictures.h"
#include "game/level/structures/CLevelStructures.h"
#include "game/screens/widgets/CMyButton.h"
#include "game/world/buildings/CBuilding.h"
#include "game/world/drawables/PanelText.h"
#include "game/world/drawables/TooltipPanel.h"
#include "game/world/roles/CLevelPersons.h"
#include "game/world/roles/CLevelResources.h"

using Ruba::CMyButton;
using Ruba::Graphics;
using tooltippanel::TextWidth;
using tooltippanel::TooltipItem;
using tooltippanel::TooltipLine;

namespace {

// Game texts of the panels.
constexpr int kCostCaption = 102;
constexpr int kProduceCaption = 103;
// Game texts of the requirement panel: its title, and the reasons that replace it.
constexpr int kRequirementsText = 105;
constexpr int kNobodyToRemoveText = 121;
constexpr int kWorkersCompleteText = 122;
constexpr int kWorkerLimitText = 124;
constexpr int kTradeUnavailableText = 128;
// Counted once for each icon and number on a requirement panel's line, so the panel's width leaves
// space between them.
constexpr int kPanelItemGap = 10;

// Hints and panels rise and fall by 2 per second; a hint shows after half a second on the
// button, a panel starts to leave a tenth of a second after the pointer left its button.
constexpr float kFadeStep = 2.0f * gUpdateStep;
constexpr float kHintAfterHover = 0.5f;
constexpr float kPanelLinger = 0.1f;

// Room kept to the screen's right edge, and the top an info panel never goes above.
constexpr int kTooltipEdge = 20;
constexpr int kInfoEdge = 20;
// Larger than kInfoEdge, so a hint that crosses the limit jumps clear of it. On a screen 1024
// wide, a hint 200 wide at x 850 would reach 1050, past 1004, and is put at 1024 - 200 - 30 = 794.
constexpr int kInfoEdgeShift = 30;
constexpr int kInfoTop = 3;
constexpr int kRowLift = 15;
constexpr int kTooltipLift = 30;
constexpr int kPanelPadding = 20;

// A run of action ids, both ends included, that share one title text. The three sizes of a trade
// need consecutive ids for this to work.
struct ActionTitle {
    int first, last; // action ids
    int text;
};
constexpr ActionTitle kActionTitles[] = {
    {kActionAddWorker, kActionAddWorker, 106}, {kActionRemoveWorker, kActionRemoveWorker, 107},
    {kActionUpgrade, kActionUpgrade, 110},     {kActionBuyFood1, kActionBuyFood3, 108},
    {kActionBuyWood1, kActionBuyWood3, 109},   {kActionBuyWorker, kActionBuyWorker, 111},
    {kActionBuyCoal1, kActionBuyCoal3, 140},
};

// The left and top edges count as inside, the right and bottom ones do not: a rect at x 10 with
// width 20 holds 10 to 29. A rect of zero width or height holds no point.
bool HintHolds(const IntRect& rect, int x, int y) {
    return x >= rect.x && x < rect.x + rect.width && y >= rect.y && y < rect.y + rect.height;
}

// A price of zero or less gives an empty text, which AddItem then leaves out, so a resource that
// costs nothing takes no room on the line.
std::u16string PriceText(int amount) {
    return amount > 0 ? paneltext::Number(amount) : std::u16string();
}

// The item keeps the icon's address, not a copy, so the icon has to live until the line has been
// measured and drawn.
void AddItem(std::vector<TooltipItem>& items, const CImageEntry& icon, const std::u16string& text) {
    if (!text.empty())
        items.push_back({&icon, text});
}

} // namespace

// Records are kept by action id and overwritten in place, so the last building filled in decides
// what a hint says. The alpha is left alone: a hint that is showing changes its text without
// starting its fade again. Actions without a HUD button are passed over.
void CLevelActionButtons::FillActionInfoPanels(CBuilding* building) {
    if (building == nullptr)
        return;
    const CBuildingSettings& settings = building->GetSettings();
    for (const CBuildingAction& action : settings.actionButtons) {
        if (GetActionButton(action.type) == nullptr)
            continue;
        // The first visit to an action creates its record; later visits reuse it, which is why
        // each text and the icon below are set anew, even when empty.
        ActionInfoRecord& info = actionInfos_[action.type];
        // The costs written on the action, for the upgrade too (its order pays the building's
        // upgrade price).
        const ResourceAmount& price = action.cost;
        info.goldText = PriceText(price.Gold());
        info.foodText = PriceText(price.Food());
        info.woodText = PriceText(price.Wood());
        info.coalText = PriceText(price.Coal());
        // A worker added yields what the building makes.
        const bool addsWorker = action.type == kActionAddWorker;
        // The name and the count must come from the same source: the building's own product for an
        // added worker, the action's settings otherwise.
        const std::string& produceName = addsWorker ? settings.resourceName : action.produceName;
        const int produceCount = addsWorker ? settings.resourceCount : action.produceCount;
        // Cleared first because the record may still hold the icon of another building's action.
        // If the name matches no resource it stays null, and the drawing then leaves out the yield
        // row.
        info.produceIcon = nullptr;
        Resource produced = Resource::kGold;
        if (FindResource(produceName, produced))
            info.produceIcon = &pictures_.CostIcon(produced);
        info.produceText = paneltext::Number(produceCount);
        // A hire yields a person, not a resource, so the worker's icon and a 1 replace whatever
        // the lookup above found.
        if (action.type == kActionBuyWorker) {
            info.produceIcon = &pictures_.GetWorkerIcon();
            info.produceText = paneltext::Number(1);
        }
    }
}

// The button is turned back into its action id and the first range holding that id gives the text.
// An id outside the table's ranges gives an empty title.
std::u16string CLevelActionButtons::GetActionButtonTitle(const CMyButton* button) const {
    const int action = GetActionIdOfButton(button);
    for (const ActionTitle& title : kActionTitles)
        if (action >= title.first && action <= title.last)
            return CTextSource::Get().GetGameText(title.text);
    return std::u16string();
}

// Looks up without creating a record, unlike operator[]. The pointer leads into the map, so the
// next fill or fade step changes what it shows.
const ActionInfoRecord* CLevelActionButtons::GetActionInfo(int action) const {
    const auto found = actionInfos_.find(action);
    return found == actionInfos_.end() ? nullptr : &found->second;
}

// Panels are moved on and removed before the hints are looked at, so a hint may begin to rise in
// the same step in which its button's last panel goes.
void CLevelActionButtons::UpdateActionButtonHints() {
    // A panel stays while the pointer is on its button. Its button is disabled, so it takes no
    // mouse input: being visible under the pointer is what counts, or the panel would leave a
    // tenth of a second after the click that opened it.
    for (ActionTooltipRecord& panel : actionTooltips_) {
        const bool over = panel.button != nullptr && panel.button->IsVisible() &&
                          HintHolds(panel.button->GetInsetRect(), gMouseX, gMouseY);
        // Time off the button must be unbroken to count: coming back within the linger time sets
        // it to zero again. Once fadingOut is set, nothing here clears it, so a returning pointer
        // does not bring a leaving panel back.
        panel.idleTime = over ? 0.0f : panel.idleTime + gUpdateStep;
        if (panel.idleTime > kPanelLinger)
            panel.fadingOut = true;
        panel.alpha = std::clamp(panel.alpha + (panel.fadingOut ? -kFadeStep : kFadeStep), 0.0f, 1.0f);
    }
    // Both conditions are needed: a panel at alpha 0 that is still fading in must stay. Erasing
    // keeps the order of the others.
    actionTooltips_.erase(std::remove_if(actionTooltips_.begin(), actionTooltips_.end(),
                                         [](const ActionTooltipRecord& panel) {
                                             return panel.fadingOut && panel.alpha <= 0.0f;
                                         }),
                          actionTooltips_.end());
    // Goes through the HUD's action buttons, not just the selected building's, so hints left over
    // from an earlier selection fade out too.
    for (const auto& [action, button] : actionButtons_) {
        // A requirement panel keeps the hint of the same button down, so the two do not lie over
        // each other. The button is copied into the capture because C++17 lambdas cannot capture a
        // structured binding directly.
        const bool hasPanel = std::any_of(
            actionTooltips_.begin(), actionTooltips_.end(),
            [button = button](const ActionTooltipRecord& panel) { return panel.button == button; });
        ActionInfoRecord& info = actionInfos_[action];
        const bool rising = button->GetHoverTime() > kHintAfterHover && !hasPanel;
        // The clamp lets the hint fall at every step without going below 0. A hint that loses the
        // pointer halfway falls from where it is, not from full.
        info.alpha = std::clamp(info.alpha + (rising ? kFadeStep : -kFadeStep), 0.0f, 1.0f);
    }
}

// Lays out each visible hint afresh from its record: a title, a cost line and a yield line, placed
// to the right of the button and kept on the screen.
void CLevelActionButtons::DrawActionInfoPanels(Graphics& graphics) {
    const int screenWidth = CScreenInfo::Get().GetWidth();
    for (const auto& [action, info] : actionInfos_) {
        CMyButton* button = GetActionButton(action);
        if (info.alpha <= 0.0f || button == nullptr)
            continue;
        // The price, and who goes: the hero for a trade of food or wood, a worker to add.
        TooltipLine cost{CTextSource::Get().GetGameText(kCostCaption), {}, true};
        AddItem(cost.items, pictures_.CostIcon(Resource::kGold), info.goldText);
        AddItem(cost.items, pictures_.CostIcon(Resource::kWood), info.woodText);
        AddItem(cost.items, pictures_.CostIcon(Resource::kFood), info.foodText);
        AddItem(cost.items, pictures_.CostIcon(Resource::kCoal), info.coalText);
        // One comparison covers both trades, which relies on the food and wood ids lying next to
        // each other; another action given an id between them would show the hero as well.
        if (action >= kActionBuyFood1 && action <= kActionBuyWood3)
            cost.items.push_back({&pictures_.GetMainHeroIcon(), u"1"});
        else if (action == kActionAddWorker)
            cost.items.push_back({&pictures_.GetWorkerIcon(), u"1"});
        TooltipLine produce{
            CTextSource::Get().GetGameText(kProduceCaption), {{info.produceIcon, info.produceText}}, false};
        // Title alone for removing a worker, title and cost when there is no yield to show,
        // otherwise all three. This must agree with the lines pushed below, since the count also
        // sets how far the panel is lifted.
        const int rows = action == kActionRemoveWorker ? 1 : info.produceIcon == nullptr ? 2 : 3;
        const std::u16string title = GetActionButtonTitle(button);
        // The widest of the three texts decides; the padding is added only when the panel is
        // drawn.
        const int width =
            std::max({TextWidth(pictures_.GetInfoFont(), title), cost.Measure(pictures_.GetInfoFont()),
                      produce.Measure(pictures_.GetInfoFont())});
        int x = button->GetX() + button->GetWidth();
        // More rows start higher up: with three rows and a button at y 100 the panel begins at 100
        // - 45 = 55. With the button at y 40 it would be -5, and the clamp below puts it at 3.
        int y = button->GetY() - rows * kRowLift;
        if (x + width > screenWidth - kInfoEdge)
            x = screenWidth - width - kInfoEdgeShift;
        y = std::max(y, kInfoTop);
        std::vector<TooltipLine> lines;
        if (action != kActionRemoveWorker)
            lines.push_back(cost);
        if (action != kActionRemoveWorker && info.produceIcon != nullptr)
            lines.push_back(produce);
        tooltippanel::DrawTooltipPanel(graphics, pictures_.GetInfoFont(), info.alpha, rows, x, y,
                                       width + kPanelPadding, title, lines);
    }
}

void CLevelActionButtons::DrawActionTooltips(Graphics& graphics) {
    const int screenWidth = CScreenInfo::Get().GetWidth();
    for (const ActionTooltipRecord& panel : actionTooltips_) {
        if (panel.button == nullptr)
            continue;
        // The reason comes first and the missing amounts follow it; texts left empty add nothing,
        // so a cleared line is the reason alone.
        TooltipLine reason{panel.title, {}, true};
        AddItem(reason.items, pictures_.CostIcon(Resource::kGold), panel.goldText);
        AddItem(reason.items, pictures_.CostIcon(Resource::kWood), panel.woodText);
        AddItem(reason.items, pictures_.CostIcon(Resource::kFood), panel.foodText);
        AddItem(reason.items, pictures_.CostIcon(Resource::kCoal), panel.coalText);
        AddItem(reason.items, pictures_.GetWorkerIcon(), panel.workerText);
        const std::u16string name = GetActionButtonTitle(panel.button);
        // The items' width is not measured here but taken from extraWidth, which
        // ShowActionRequirements adds up along with the texts. The two have to be changed
        // together.
        const int width = std::max(TextWidth(pictures_.GetInfoFont(), name),
                                   TextWidth(pictures_.GetInfoFont(), panel.title) + panel.extraWidth);
        int x = panel.button->GetX() + panel.button->GetWidth();
        const int y = panel.button->GetY() - kTooltipLift;
        if (x + width + kTooltipEdge > screenWidth)
            x = screenWidth - width - kTooltipEdge;
        // The row count is fixed at 2: the action's name and the one reason line.
        tooltippanel::DrawTooltipPanel(graphics, pictures_.GetInfoFont(), panel.alpha, 2, x, y,
                                       width + kPanelPadding, name, {reason});
    }
}

// Needs a selected object, since the prices are asked of it. The first button in action id order
// that fits takes the click, and true tells the caller it is used up.
bool CLevelActionButtons::OnDisabledActionButtonClick() {
    if (orders_.GetSelectedObject() == nullptr)
        return false;
    for (const auto& [action, button] : actionButtons_) {
        // A button still fading in or out does not answer, so a click during a change of selection
        // opens no panel.
        if (!button->IsVisible() || !button->IsDisabled() || button->GetAlpha() < 1.0f)
            continue;
        if (!HintHolds(IntRect(button->GetX(), button->GetY(), button->GetWidth(), button->GetHeight()),
                       gMouseX, gMouseY))
            continue;
        ShowActionRequirements(orders_.GetSelectedObject(), button);
        CSoundPlayer::Get().PlayOnce("sounds/not_enough_res");
        return true;
    }
    return false;
}

// First collects what the stock lacks for the action's price, then lets the special cases below
// replace the title or empty the line. The collecting has to come first, because those cases clear
// or build on its result.
void CLevelActionButtons::ShowActionRequirements(CInteractionObj* selected, CMyButton* button) {
    if (selected == nullptr || button == nullptr)
        return;
    button->StartHighlightPulse(2, 6.0f, 6.0f);
    const int action = GetActionIdOfButton(button);
    ActionTooltipRecord panel;
    // The panel keeps the borrowed pointer and reads the button's place at each draw, so the
    // button must outlive the panel.
    panel.button = button;
    panel.title = CTextSource::Get().GetGameText(kRequirementsText);
    const OrderPrice orderPrice = selected->PriceOf(action);
    const ResourceAmount& price = orderPrice.resources;
    // Indexed below by the Resource value, so the order here must match that enum. The pointers
    // lead into the local panel and serve only until it is copied into the list.
    std::u16string* texts[4] = {&panel.goldText, &panel.foodText, &panel.woodText, &panel.coalText};
    // Adds the room one item takes: a number 24 wide with an icon 30 wide adds 24 + 30 + 10 = 64.
    const auto addToLine = [&](const std::u16string& text, const CImageEntry& icon) {
        panel.extraWidth +=
            tooltippanel::TextWidth(pictures_.GetInfoFont(), text) + icon.frameRect.width + kPanelItemGap;
    };
    std::string missing;
    bool anyMissing = false;
    const ResourceAmount stock = stock_.GetStock();
    for (Resource r : kResources) {
        if (price[r] <= stock[r])
            continue;
        std::u16string& text = *texts[static_cast<size_t>(r)];
        // Shows the shortfall, not the price: a price of 50 with 30 in stock gives 20. A stock
        // equal to the price counts as enough and is skipped above.
        text = paneltext::Number(price[r] - stock[r]);
        addToLine(text, pictures_.CostIcon(r));
        missing = ResourceName(r); // the last one missing is the one shown
        anyMissing = true;
    }
    // The width has to go with the texts, or the panel would be drawn as wide as the items it no
    // longer shows.
    const auto clearLine = [&] {
        for (std::u16string* text : texts)
            text->clear();
        panel.workerText.clear();
        panel.extraWidth = 0;
    };
    if (action == kActionAddWorker) {
        // A long construction limits its workers by the number it needs, other objects by their
        // capacity.
        const int limit =
            selected->IsLongConstruction() ? selected->GetWorkersNeeded() : selected->GetWorkerCapacity();
        if (persons_.CountPersonsTargeting(selected, true) == limit) {
            panel.title = CTextSource::Get().GetGameText(kWorkersCompleteText);
        } else {
            panel.workerText = paneltext::Number(orderPrice.workers);
            addToLine(panel.workerText, pictures_.GetWorkerIcon());
        }
    }
    if (action == kActionRemoveWorker)
        panel.title = CTextSource::Get().GetGameText(kNobodyToRemoveText);
    // The worker limit outranks a lack of resources: the amounts are dropped, and with missing
    // emptied no resource sources are highlighted, as gathering more would not help.
    if (action == kActionBuyWorker && persons_.GetWorkerCount() >= persons_.GetMaxWorkers()) {
        panel.title = CTextSource::Get().GetGameText(kWorkerLimitText);
        clearLine();
        missing.clear();
    }
    if (IsBuyAction(action)) {
        const bool allowed = selected->IsActionAllowed(action);
        if (!allowed)
            missing.clear();
        // Amounts stay only for a trade that is allowed but cannot be paid. If it is not allowed,
        // or nothing is lacking and the button is disabled for some other reason, the trade is
        // called unavailable.
        if (!allowed || !anyMissing) {
            panel.title = CTextSource::Get().GetGameText(kTradeUnavailableText);
            clearLine();
        }
    }
    // Only trades and the hire point out where to get the resource; upgrades and added workers
    // show just the amounts. With gold and coal both lacking, one of them is highlighted, the
    // later in the order of kResources.
    if (!missing.empty() && (IsBuyAction(action) || action == kActionBuyWorker))
        structures_.HighlightResourceSources(missing);
    // Each click adds a panel of its own; one shown before goes its own way, and one already
    // leaving fades out as it was.
    actionTooltips_.push_back(panel);
}
