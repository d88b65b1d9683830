/*
 * Checks how a building answers orders: whether one may start, what it takes from the stock and
 * gives back, which actions are on offer, and what the player sees and hears meanwhile. Each test
 * makes a building with Make, sets the stock and worker counts of the level double by hand, and
 * reads the result from the building or from the recorded payments, highlights and sounds. An
 * order runs from CanAcceptOrder through PayForAction and OrderAction to the first work step, and
 * RefundAction can undo the payment until that step. The buildings of one test share the same
 * level, so a count set for one still holds for the next.
 */
#include <gtest/gtest.h>

#include "BuildingFixture.h"

#include <array>
#include <string>
#include <vector>

namespace buildingtest {
namespace {

// The three flags of CanAcceptOrder are, in order: check the price, accept an idle building, and
// show the player what is missing.
TEST_F(BuildingTest, MayAnOrderStart) {
    auto place = Make("storehouse", "not_build");
    // Without the price check a building place takes the order even on an empty level.
    EXPECT_TRUE(place->CanAcceptOrder(false, false, false));
    EXPECT_FALSE(place->CanAcceptOrder(true, false, false));
    // Exactly the price of a storehouse, 10 gold and 2 wood, with one free worker: holding just
    // enough is enough.
    level.resources.stock[Resource::kGold] = 10;
    level.resources.stock[Resource::kWood] = 2;
    level.resources.freeWorkers = 1;
    EXPECT_TRUE(place->CanAcceptOrder(true, false, false));

    // The property words override the type's setting of 2 cycles, so the stock is used up by the
    // first finished cycle.
    auto store = Make("storehouse", "stay", "spawn_resource_count_before_empty 1");
    EXPECT_TRUE(store->CanAcceptOrder(true, false, false));
    // WorkUntilEnd gives -1 when the work never ends within its limit, so a positive count proves
    // that the cycle was completed.
    EXPECT_GT(WorkUntilEnd(*store), 0);
    EXPECT_TRUE(store->IsExhausted());
    // Exhausted (interactipable cleared): refused even with free workers, unless idle is fine.
    level.resources.freeWorkers = 5;
    EXPECT_FALSE(store->CanAcceptOrder(true, false, false));
    EXPECT_TRUE(store->CanAcceptOrder(true, true, false));
    // Other states refuse.
    auto building = Make("storehouse", "not_build");
    // One work step turns the place into a construction. With the price check off and idling
    // accepted, the state alone is left to refuse the order.
    Update(*building, worker());
    EXPECT_FALSE(building->CanAcceptOrder(false, true, false));
}

TEST_F(BuildingTest, AShortageShowsItsSourcesAndPlaysTheWarning) {
    level.resources.stock[Resource::kGold] = 3;
    level.resources.stock[Resource::kWood] = 5;
    level.resources.freeWorkers = 1;
    auto place = Make("storehouse", "not_build");
    // The free workers are counted in two doubles, resources and persons. Both are set to 1 here
    // and to 0 below, so that they agree on whether a worker is missing.
    level.persons.freeWorkers = 1;
    EXPECT_FALSE(place->CanAcceptOrder(true, false, true));
    EXPECT_EQ(level.highlights.highlighted, std::vector<std::string>{"gold"});
    EXPECT_EQ(effects.sounds, std::vector<std::string>{"sounds/not_enough_res"});
    // A refused order takes nothing, not even the wood that the stock does hold.
    EXPECT_TRUE(level.resources.payments.empty());
    // Only the gold line: 10 wanted, 3 held.
    EXPECT_TRUE(place->Panels().IsMissingPanelShown());
    // One line for each kind of shortage, gold first and workers last, blank where nothing lacks.
    // Gold shows 10 - 3 = 7; wood stays blank because 5 covers the 2 wanted.
    EXPECT_EQ(place->Panels().GetMissingLines(), (std::array<std::u16string, 5>{u"7", u"", u"", u"", u""}));

    // A standing building without a free worker lists only the worker.
    level.resources.freeWorkers = 0;
    level.persons.freeWorkers = 0;
    // The stock still holds just 3 gold, yet no gold line appears: work at a standing storehouse
    // costs a worker and no gold.
    auto store = Make("storehouse", "stay");
    EXPECT_FALSE(store->CanAcceptOrder(true, false, true));
    EXPECT_EQ(store->Panels().GetMissingLines(), (std::array<std::u16string, 5>{u"", u"", u"", u"", u"1"}));
}

TEST_F(BuildingTest, TheWarningStaysWhileHoveredAndGoesTwoAndAHalfSecondsAfter) {
    level.resources.stock[Resource::kGold] = 3;
    auto place = Make("storehouse", "not_build");
    // Called for its effect: the refusal with the last flag set is what brings up the warning.
    place->CanAcceptOrder(true, false, true);
    for (int i = 0; i < 600; ++i)
        place->UpdatePanels(true, false);
    EXPECT_TRUE(place->Panels().IsMissingPanelShown());
    EXPECT_FLOAT_EQ(place->Panels().GetAlphas().missing, 1.0f);
    // After 600 hovered updates, 6 s at 0.01 s each, the first update without the pointer already
    // hides the panel: no new 2.5 s begin when the pointer leaves.
    place->UpdatePanels(false, false);
    EXPECT_FALSE(place->Panels().IsMissingPanelShown());
    // The shown flag drops at once, while the alpha needs further updates to fade from 1 to 0.
    for (int i = 0; i < 60; ++i)
        place->UpdatePanels(false, false);
    EXPECT_FLOAT_EQ(place->Panels().GetAlphas().missing, 0.0f);

    // Refreshed: the warning goes once the price can be paid.
    place->CanAcceptOrder(true, false, true);
    level.resources.stock[Resource::kGold] = 10;
    level.resources.stock[Resource::kWood] = 2;
    level.resources.freeWorkers = 1;
    // Compares the price with the present stock again and takes the warning down itself, without
    // waiting for UpdatePanels.
    place->RefreshPriceWarning();
    EXPECT_FALSE(place->Panels().IsMissingPanelShown());
}

TEST_F(BuildingTest, PanelsByStateAndPointer) {
    auto place = Make("storehouse", "not_build");
    for (int i = 0; i < 60; ++i)
        place->UpdatePanels(true, false);
    EXPECT_FLOAT_EQ(place->Panels().GetAlphas().cost, 1.0f);
    EXPECT_FLOAT_EQ(place->Panels().GetAlphas().production, -1.0f);
    auto store = Make("storehouse", "stay");
    for (int i = 0; i < 60; ++i)
        store->UpdatePanels(true, false);
    EXPECT_FLOAT_EQ(store->Panels().GetAlphas().production, 1.0f);
    // The second flag swaps the production panel for the upgrade panel. The loop is twice as long
    // because the production alpha has to fall from 1 to -1, where the warning's alpha in the test
    // above stops at 0.
    for (int i = 0; i < 120; ++i)
        store->UpdatePanels(true, true);
    EXPECT_FLOAT_EQ(store->Panels().GetAlphas().upgrade, 1.0f);
    EXPECT_FLOAT_EQ(store->Panels().GetAlphas().production, -1.0f);
}

// For a building place kActionNone means the order its state calls for, here the construction at
// 10 gold and 2 wood. The building remembers what it has paid, which is why a repeated payment or
// refund changes nothing.
TEST_F(BuildingTest, AnOrderIsPaidOnceAndARefundGivesBackWhatWasPaid) {
    level.resources.stock[Resource::kGold] = 30;
    level.resources.stock[Resource::kWood] = 10;
    auto place = Make("storehouse", "not_build");
    EXPECT_TRUE(place->PayForAction(kActionNone));
    // A second worker sent for the same order does not pay again.
    EXPECT_TRUE(place->PayForAction(kActionNone));
    EXPECT_EQ(level.resources.stock[Resource::kGold], 20);
    EXPECT_EQ(level.resources.stock[Resource::kWood], 8);
    // The refund gives back what was taken.
    static_cast<CInteractionObj&>(*place).RefundAction(kActionNone);
    EXPECT_EQ(level.resources.stock[Resource::kGold], 30);
    EXPECT_EQ(level.resources.stock[Resource::kWood], 10);
    EXPECT_EQ(place->pendingAction, kActionNone);
    // Nothing paid, nothing refunded.
    static_cast<CInteractionObj&>(*place).RefundAction(kActionNone);
    EXPECT_EQ(level.resources.stock[Resource::kGold], 30);

    // Once the work has started the price is spent: a refund gives nothing.
    place->PayForAction(kActionNone);
    Update(*place, worker());
    static_cast<CInteractionObj&>(*place).RefundAction(kActionNone);
    EXPECT_EQ(level.resources.stock[Resource::kGold], 20);
}

TEST_F(BuildingTest, APaymentTheStockDoesNotHoldTakesNothing) {
    // One gold short of each price: nothing is taken and nothing is left to refund.
    struct Case {
        const char* type;
        const char* state;
        int action;
        int gold;
    };
    // The prices in gold are 10 to build, 4 to repair, 7 to upgrade and 5 for buy_food_2; each
    // case holds one less. The 2 wood cover the storehouse's construction, so gold is what
    // decides.
    for (const Case& c :
         {Case{"storehouse", "not_build", kActionNone, 9}, Case{"storehouse", "broken", kActionNone, 3},
          Case{"storehouse", "stay", kActionUpgrade, 6}, Case{"indian_hut", "stay", kActionBuyFood2, 4}}) {
        level.resources.stock =
            ResourceAmount::Of(Resource::kGold, c.gold) + ResourceAmount::Of(Resource::kWood, 2);
        level.resources.payments.clear();
        auto building = Make(c.type, c.state);
        EXPECT_FALSE(building->PayForAction(c.action)) << c.type << " " << c.state;
        EXPECT_TRUE(level.resources.payments.empty()) << c.type << " " << c.state;
        // A failed payment must not be remembered as paid, or this refund would create gold out of
        // nothing.
        static_cast<CInteractionObj&>(*building).RefundAction(c.action);
        EXPECT_EQ(level.resources.stock[Resource::kGold], c.gold) << c.type << " " << c.state;
        // One more gold and the same call pays exactly what the price says.
        level.resources.stock[Resource::kGold] = c.gold + 1;
        EXPECT_TRUE(building->PayForAction(c.action)) << c.type << " " << c.state;
        ASSERT_EQ(level.resources.payments.size(), 1u) << c.type << " " << c.state;
        EXPECT_EQ(level.resources.payments[0].amount.Values(),
                  building->PriceOf(c.action).resources.Values());
    }
}

TEST_F(BuildingTest, ALongConstructionIsNotPaidWhenOrdered) {
    level.resources.stock[Resource::kGold] = 30;
    auto bridge = Make("bridge", "not_build");
    // True means that the order may go ahead, not that gold was taken: the bridge pays during its
    // construction.
    EXPECT_TRUE(bridge->PayForAction(kActionNone));
    EXPECT_TRUE(bridge->PayForAction(kActionNone));
    EXPECT_EQ(level.resources.stock[Resource::kGold], 30);
    EXPECT_TRUE(level.resources.payments.empty());
    // It still starts only while the level holds the whole price.
    level.resources.freeWorkers = 2;
    EXPECT_TRUE(bridge->CanAcceptOrder(true, false, false));
    level.resources.stock[Resource::kGold] = 9;
    EXPECT_FALSE(bridge->CanAcceptOrder(true, false, false));
}

TEST_F(BuildingTest, UpgradeAndTradePrices) {
    level.resources.stock[Resource::kGold] = 30;
    auto store = Make("storehouse", "stay");
    store->PayForAction(kActionUpgrade);
    EXPECT_EQ(level.resources.stock[Resource::kGold], 23);
    // Ordering the upgrade does not spend the payment yet. No work step has run, so the 7 gold
    // come back: 23 + 7 = 30.
    store->OrderAction(kActionUpgrade);
    static_cast<CInteractionObj&>(*store).RefundAction(kActionUpgrade);
    EXPECT_EQ(level.resources.stock[Resource::kGold], 30);

    auto hut = Make("indian_hut", "stay");
    hut->PayForAction(kActionBuyFood2);
    EXPECT_EQ(level.resources.stock[Resource::kGold], 25);
    // The order copies the action's record into the building's settings: food and 30 replace what
    // the type had.
    hut->OrderAction(kActionBuyFood2);
    EXPECT_EQ(hut->GetSettings().resourceName, "food");
    EXPECT_EQ(hut->GetSettings().resourceCount, 30);
    // Every buy is an order of its own and is paid.
    hut->PayForAction(kActionBuyFood1);
    EXPECT_EQ(level.resources.stock[Resource::kGold], 23);
    // Gives back the 2 gold of the last buy and no more: 23 + 2 = 25. The 5 gold of buy_food_2
    // stay spent.
    static_cast<CInteractionObj&>(*hut).RefundAction(kActionBuyFood1);
    EXPECT_EQ(level.resources.stock[Resource::kGold], 25);
}

TEST_F(BuildingTest, BuyActionsNeedTheStock) {
    // Two cycles of the first action's 10 food: 20 left, too little for buy_food_2 (30).
    auto hut = Make("indian_hut", "stay");
    EXPECT_TRUE(static_cast<CInteractionObj&>(*hut).IsActionAllowed(kActionBuyFood1));
    EXPECT_FALSE(static_cast<CInteractionObj&>(*hut).IsActionAllowed(kActionBuyFood2));
    // Three cycles of 10 make 30, exactly what buy_food_2 takes, so an equal stock is enough. With
    // -1 cycles the stock has no limit.
    auto richer = Make("indian_hut", "stay", "spawn_resource_count_before_empty 3");
    EXPECT_TRUE(static_cast<CInteractionObj&>(*richer).IsActionAllowed(kActionBuyFood2));
    auto unlimited = Make("indian_hut", "stay", "spawn_resource_count_before_empty -1");
    EXPECT_TRUE(static_cast<CInteractionObj&>(*unlimited).IsActionAllowed(kActionBuyFood2));
    // An action without a record is allowed.
    EXPECT_TRUE(static_cast<CInteractionObj&>(*hut).IsActionAllowed(kActionBuyCoal1));
}

TEST_F(BuildingTest, ActionAvailability) {
    level.resources.stock[Resource::kGold] = 100;
    level.resources.freeWorkers = 1;
    auto store = Make("storehouse", "stay");
    EXPECT_TRUE(store->IsActionAvailable(kActionUpgrade));
    EXPECT_TRUE(store->CanUpgrade());
    EXPECT_FALSE(store->IsActionAvailable(kActionAddWorker));
    EXPECT_FALSE(store->IsActionAvailable(kActionRemoveWorker));
    level.resources.stock[Resource::kGold] = 6;
    EXPECT_FALSE(store->IsActionAvailable(kActionUpgrade));

    // Two workers build the bridge: with one on the way there is room for another, with two there
    // is none. The 6 gold left are below its price of 10, so adding a worker does not ask for the
    // price.
    auto bridge = Make("bridge", "not_build");
    level.persons.personsTargeting = 1;
    EXPECT_TRUE(bridge->IsActionAvailable(kActionAddWorker));
    level.persons.personsTargeting = 2;
    EXPECT_FALSE(bridge->IsActionAvailable(kActionAddWorker));

    // A buy action: its record's price, the stock and nobody heading for the hut.
    level.persons.personsTargeting = 0;
    auto hut = Make("indian_hut", "stay");
    EXPECT_TRUE(hut->IsActionAvailable(kActionBuyFood1));
    EXPECT_FALSE(hut->IsActionAvailable(kActionBuyFood2)); // 30 wanted, 20 left
    level.resources.stock[Resource::kGold] = 1;
    EXPECT_FALSE(hut->IsActionAvailable(kActionBuyFood1));

    // Buying a worker depends on the level's limit: 3 of 4 leaves room, 4 of 4 does not.
    level.persons.workerCount = 3;
    level.persons.maxWorkers = 4;
    EXPECT_TRUE(store->IsActionAvailable(kActionBuyWorker));
    level.persons.workerCount = 4;
    EXPECT_FALSE(store->IsActionAvailable(kActionBuyWorker));
    // Unlike in PayForAction, kActionNone does not stand for the state's own order here and is not
    // on offer.
    EXPECT_FALSE(store->IsActionAvailable(kActionNone));
}

TEST_F(BuildingTest, HighlightPulseForTheResourceItProduces) {
    auto store = Make("storehouse", "stay");
    store->PulseIfProducesResource("gold");
    EXPECT_EQ(store->Highlight().GetPulse().GetPulses(), 0);
    store->PulseIfProducesResource("wood");
    EXPECT_EQ(store->Highlight().GetPulse().GetPulses(), 3);
    // The hut's settings name no resource at first; food is known from the records of its buy
    // actions.
    auto hut = Make("indian_hut", "stay");
    hut->PulseIfProducesResource("food");
    EXPECT_EQ(hut->Highlight().GetPulse().GetPulses(), 3);
}

TEST_F(BuildingTest, HighlightWhileThePointerIsOnIt) {
    auto store = Make("storehouse", "stay");
    level.orders.hovered = store.get();
    for (int i = 0; i < 100; ++i)
        store->UpdateFrame();
    EXPECT_TRUE(store->Highlight().IsHighlighted());
    EXPECT_FLOAT_EQ(store->Highlight().GetLevel(), 120.0f / 255.0f);
    // Not while it is being upgraded.
    store->OrderAction(kActionUpgrade);
    Update(*store, worker());
    for (int i = 0; i < 100; ++i)
        store->UpdateFrame();
    EXPECT_FLOAT_EQ(store->Highlight().GetLevel(), 0.0f);
    // Not hit while inactive.
    store->SetActive(false);
    EXPECT_FALSE(store->HitTest(100, 200, false));
}

TEST_F(BuildingTest, ClickDialogOpensOnce) {
    layouts.containsPoint = true;
    auto post = Make("neighbor", "not_build", "dialog_by_click dialogs/post.xml");
    EXPECT_EQ(static_cast<CInteractionObj&>(*post).GetCursorType(), 6);
    EXPECT_TRUE(post->Attention().HasDialog());
    EXPECT_TRUE(post->HitTest(100, 200, false));
    EXPECT_TRUE(post->OpenClickDialog());
    EXPECT_FALSE(post->OpenClickDialog());
    EXPECT_FALSE(post->HitTest(100, 200, false)) << "no longer clickable";
    // The post was made as not_build and now counts as standing, although no worker has touched
    // it.
    EXPECT_EQ(post->GetState(), kBuildingStay);
    // One sound for two calls: the refused second opening is silent.
    EXPECT_EQ(effects.sounds, std::vector<std::string>{"sounds/dialog_click"});
}

// The bridge wants its two workers just while it is built and one once it stands, but its capacity
// stays 2 in both states. Workers stay outside unless the type places them inside, as the sawmill
// does.
TEST_F(BuildingTest, WorkerAnswersByState) {
    struct Case {
        const char* type;
        const char* initial;
        int workersForState;
        bool staysOutside;
        int capacity;
    };
    const Case cases[] = {
        {"bridge", "not_build", 2, true, 2},
        {"bridge", "stay", 1, true, 2},
        {"storehouse", "broken", 1, true, 1},
        {"sawmill_work", "stay", 1, false, 1},
    };
    for (const Case& c : cases) {
        auto building = Make(c.type, c.initial);
        const std::string what = std::string(c.type) + " " + c.initial;
        EXPECT_EQ(building->GetWorkersForState(), c.workersForState) << what;
        EXPECT_EQ(static_cast<CInteractionObj&>(*building).WorkerStaysOutside(), c.staysOutside) << what;
        EXPECT_EQ(building->GetWorkerCapacity(), c.capacity) << what;
    }
}

} // namespace
} // namespace buildingtest
