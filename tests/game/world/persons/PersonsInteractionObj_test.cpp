// The targets that let the main hero act on wolves, bears and robbers: made when the person is
// placed, answering from the person, and taking a bear's price in food once.
#include "PersonFixture.h"
#include "game/foundation/tuning/CBuildingActionType.h"
#include "game/world/persons/CPersonsInteractionObj.h"
#include "support/PersonAccess.h"
#include <gtest/gtest.h>

namespace persontest {
namespace {
using PersonsInteractionObjTest = PersonTest;

TEST_F(PersonsInteractionObjTest, WolvesBearsAndRobbersGetATargetWithTheirCursor) {
    struct Case {
        const char* kind;
        bool hasTarget;
        int cursor;
        const char* interaction; // what the hero plays at it
    };
    const Case cases[] = {{"wolf", true, CPersonsInteractionObj::kCursorRevolver, "scare_wolf"},
                          {"bear", true, CPersonsInteractionObj::kCursorFish, "feeding"},
                          {"robber", true, CPersonsInteractionObj::kCursorRevolver, "scare_wolf"},
                          {"worker", false, 0, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        auto person = Make(c.kind);
        person->PlaceAt(40, 30);
        CInteractionObj* target = person->GetPersonTarget();
        ASSERT_EQ(target != nullptr, c.hasTarget);
        if (!target)
            continue;
        EXPECT_EQ(target->linkedPerson, person.get());
        EXPECT_TRUE(target->servedByMainHero);
        EXPECT_EQ(target->GetObjectKind(), kObjectPersonTarget);
        EXPECT_EQ(target->GetInteractionName(), c.interaction);
        EXPECT_EQ(target->GetCursorType(), c.cursor);
        EXPECT_EQ(target->position, person->GetPosition());
        target->BindWayPoints();
        EXPECT_EQ(target->workPoints, std::vector<CVector2>{person->GetPosition()});
        // Placing it again keeps the same target.
        person->PlaceAt(40, 30);
        EXPECT_EQ(person->GetPersonTarget(), target);
    }
}

TEST_F(PersonsInteractionObjTest, ABearIsPaidInFoodOnceAndRefundedOnlyWhatWasPaid) {
    auto bear = Make("bear");
    bear->PlaceAt(60, 10);
    testsupport::PersonAccess::FeedCost(*bear) = 12;
    level.resources.stock[Resource::kFood] = 30;
    CInteractionObj& target = *bear->GetPersonTarget();
    EXPECT_TRUE(target.CanAcceptOrder(true, false, false));

    // A cancel before any payment returns nothing. Every order the level places is the plain
    // action.
    target.RefundAction(kActionNone);
    EXPECT_EQ(level.resources.stock[Resource::kFood], 30);
    target.PayForAction(kActionNone);
    EXPECT_EQ(level.resources.stock[Resource::kFood], 18);
    ASSERT_EQ(level.resources.payments.size(), 1u);
    EXPECT_EQ(level.resources.payments[0].x, 60.0f);
    // Paying again for the pending order takes nothing more; one cancel returns it once.
    target.PayForAction(kActionNone);
    target.RefundAction(target.pendingAction);
    target.RefundAction(target.pendingAction);
    EXPECT_EQ(level.resources.stock[Resource::kFood], 30);
    EXPECT_EQ(target.pendingAction, kActionNone);

    // Once the hero has fed it, the food is spent: a cancel afterwards returns nothing.
    auto hero = Make("main_person");
    hero->PlaceAt(0, 0);
    target.PayForAction(kActionNone);
    EXPECT_FALSE(target.DoWork(*hero));
    level.status.cheatFastWork = true;
    EXPECT_TRUE(target.DoWork(*hero));
    target.RefundAction(target.pendingAction);
    EXPECT_EQ(level.resources.stock[Resource::kFood], 18);

    // Without food for its price the bear takes no order.
    level.resources.stock[Resource::kFood] = 3;
    EXPECT_FALSE(bear->GetPersonTarget()->CanAcceptOrder(true, false, false));
}

TEST_F(PersonsInteractionObjTest, AWolfCostsNothing) {
    auto wolf = Make("wolf");
    wolf->PlaceAt(0, 0);
    CInteractionObj& target = *wolf->GetPersonTarget();
    target.PayForAction(kActionNone);
    target.RefundAction(target.pendingAction);
    EXPECT_TRUE(level.resources.payments.empty());
    EXPECT_TRUE(level.resources.additions.empty());
}
} // namespace
} // namespace persontest
