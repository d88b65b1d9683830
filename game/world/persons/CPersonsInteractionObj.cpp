#include "game/world/persons/CPersonsInteractionObj.h"

#include "game/world/animation/CAnimation.h"
#include "game/world/persons/CPerson.h"
#include "game/world/roles/CLevelResources.h"

CPersonsInteractionObj::CPersonsInteractionObj(float x, float y, const std::string& kindName, CPerson& person,
                                               const CLevelContext& level)
    : CInteractionObj(x, y, kindName), level_(level) {
    linkedPerson = &person;
}

CPersonsInteractionObj::~CPersonsInteractionObj() = default;

bool CPersonsInteractionObj::CanAcceptOrder(bool checkPrice, bool, bool) {
    return Person().CanBeActedOn(checkPrice);
}

bool CPersonsInteractionObj::DoWork(CPerson& hero) {
    const bool done = Person().ReactToPerson(hero);
    // The paid action is carried out: a later cancel of the hero's target returns nothing.
    if (done)
        pendingAction = kActionNone;
    return done;
}

void CPersonsInteractionObj::PayForAction(int action) {
    const bool paid = pendingAction != kActionNone;
    pendingAction = action;
    // A second payment for an order already paid would take the food twice.
    if (Person().IsBear() && !paid && action != kActionNone)
        level_.Resources().PayResources(0, Person().feedCost, 0, 0, Person().position.x, Person().position.y,
                                        false);
}

void CPersonsInteractionObj::RefundAction(int) {
    const bool paid = pendingAction != kActionNone;
    pendingAction = kActionNone;
    if (Person().IsBear() && paid)
        level_.Resources().AddResources(0, Person().feedCost, 0, 0, Person().position.x, Person().position.y);
}

void CPersonsInteractionObj::DrawQueueIcon(Ruba::Graphics& graphics) {
    Person().DrawQueueMarker(graphics);
}

void CPersonsInteractionObj::SetAnimationFile(const std::string& file) {
    animation_.reset();
    animation_ = std::make_unique<CAnimation>(file, nullptr);
    animation_->SetLooped(false);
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
