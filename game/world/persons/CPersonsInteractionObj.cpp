/*
 * Lets a hostile person be ordered and worked on like any other interaction object, by passing the
 * questions on to the person linked in the constructor. An order is checked with CanAcceptOrder,
 * paid through PayForAction, and carried out by repeated DoWork calls until the person's reaction
 * is complete. The foodPaid_ flag ties these together: payment sets it, and completion or a refund
 * clears it. A separate animation can shift the person on the board until it finishes.
 */
#include "game/world/persons/CPersonsInteractionObj.h"

#include "game/world/animation/CAnimation.h"
#include "game/world/persons/CPerson.h"
#include "game/world/roles/CLevelResources.h"

CPersonsInteractionObj::CPersonsInteractionObj(float x, float y, const std::string& kindName, CPerson& person,
                                               const CLevelContext& level)
    : CInteractionObj(x, y, kindName), level_(level) {
    // Person() dereferences this pointer without a check, so it has to stay set for the object's
    // whole life.
    linkedPerson = &person;
}

CPersonsInteractionObj::~CPersonsInteractionObj() = default;

bool CPersonsInteractionObj::CanAcceptOrder(bool checkPrice, bool, bool) {
    // The last two parameters are ignored, so a shortage is shown whenever checkPrice is set and
    // the food is lacking.
    if (checkPrice && !level_.Resources().HasResources(PriceOf(kActionNone).resources, 0)) {
        Person().Panels().ShowMissingFood();
        return false;
    }
    return Person().CanBeActedOn();
}

OrderPrice CPersonsInteractionObj::PriceOf(int) {
    OrderPrice price;
    // For anyone but a bear the price stays empty, and PayForAction then succeeds without taking
    // anything.
    if (Person().IsBear())
        price.resources = ResourceAmount::Of(Resource::kFood, Person().Hostile().GetFeedCost());
    return price;
}

bool CPersonsInteractionObj::DoWork(CPerson& hero) {
    const bool done = Person().ReactToPerson(hero);
    // The paid action is carried out: a later cancel of the hero's target returns nothing.
    if (done) {
        pendingAction = kActionNone;
        foodPaid_ = false;
    }
    return done;
}

bool CPersonsInteractionObj::PayForAction(int action) {
    // Every order is the plain action, so whether the food is already in hand is kept apart:
    // a second payment for an order already paid would take it twice.
    if (foodPaid_) {
        pendingAction = action;
        return true;
    }
    const OrderPrice price = PriceOf(action);
    // Refuses before anything is changed, so a failed payment leaves no pending action behind.
    if (!level_.Resources().HasResources(price.resources, 0))
        return false;
    pendingAction = action;
    if (price.resources.IsZero())
        return true;
    foodPaid_ = true;
    level_.Resources().PayResources(price.resources, Person().GetPosition().x, Person().GetPosition().y,
                                    false);
    return true;
}

void CPersonsInteractionObj::RefundAction(int) {
    pendingAction = kActionNone;
    // Only food that was really taken is returned. The cost is read again here, so it must not
    // change between payment and refund.
    if (!Person().IsBear() || !foodPaid_)
        return;
    foodPaid_ = false;
    level_.Resources().AddResources(ResourceAmount::Of(Resource::kFood, Person().Hostile().GetFeedCost()),
                                    Person().GetPosition().x, Person().GetPosition().y);
}

void CPersonsInteractionObj::DrawQueueIcon(Ruba::Graphics& graphics) {
    Person().Look().DrawQueueMarker(graphics, Person().GetPosition());
}

void CPersonsInteractionObj::SetAnimationFile(const std::string& file) {
    animation_.reset();
    animation_ = std::make_unique<CAnimation>(file, nullptr);
    // An animation that looped would not finish, and UpdateAnimation could not drop it.
    animation_->SetLooped(false);
}

void CPersonsInteractionObj::UpdateAnimation() {
    if (!animation_)
        return;
    animation_->Update();
    if (animation_->IsFinished())
        animation_.reset();
}

CVector2 CPersonsInteractionObj::GetAnimationOffset() const {
    if (!animation_)
        return CVector2();
    // Keyframe positions are fractions of the 1024 x 768 scene.
    const CVector2 at = animation_->GetPosition();
    // For example, a keyframe at (0.25, 0.5) gives an offset of (256, 384).
    return CVector2(at.x * 1024.0f, at.y * 768.0f);
}

int CPersonsInteractionObj::GetCursorType() {
    if (Person().IsWolf())
        return kCursorRevolver;
    if (Person().IsBear())
        return kCursorFish;
    if (Person().IsRobber())
        return kCursorRevolver;
    return kCursorPointer;
}
