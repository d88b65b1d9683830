#pragma once
// A wolf, bear or robber as the target of the main hero's orders: an interaction object like
// a building, whose answers come from the person it stands for. The person makes and owns it.
#include "game/world/interaction/CInteractionObj.h"
#include "game/world/roles/CLevelContext.h"
#include <memory>
#include <string>

class CAnimation;

class CPersonsInteractionObj : public CInteractionObj {
public:
    // person: the person it stands for, which owns it and outlives it. The level outlives both.
    CPersonsInteractionObj(float x, float y, const std::string& kindName, CPerson& person,
                           const CLevelContext& level);
    ~CPersonsInteractionObj() override;

    // With checkPrice, a bear whose food the stocks do not hold refuses and shows what is
    // missing; otherwise as the person answers (CPerson::CanBeActedOn).
    bool CanAcceptOrder(bool checkPrice, bool acceptIdle, bool showShortage) override;
    // The person reacts to the hero's work step; once the action is done its price is spent.
    bool DoWork(CPerson& hero) override;
    // What the hero plays at it: "scare_wolf" for wolves and robbers, "feeding" for bears.
    std::string GetInteractionName() override { return interactionName_; }
    void SetInteractionName(const std::string& name) { interactionName_ = name; }
    // A bear's food; wolves and robbers are driven off for nothing.
    OrderPrice PriceOf(int action) override;
    // A bear is paid in food when the order is placed, once per order ...
    bool PayForAction(int action) override;
    // ... and gives the food back when a paid order is cancelled; cancelling an order that was
    // never paid, or whose food the bear has eaten, gives nothing.
    void RefundAction(int action) override;
    void DrawQueueIcon(Ruba::Graphics& graphics) override;
    void SetAnimationFile(const std::string& file) override;
    CInteractionObjKind GetObjectKind() override { return kObjectPersonTarget; }
    int GetCursorType() override;
    void BindWayPoints() override { BindToOwnPosition(); }

    const CAnimation* GetAnimation() const { return animation_.get(); }
    // One update of the keyframe animation the target plays (an obstacle's shake, say); it is
    // dropped once it has finished.
    void UpdateAnimation();
    // Where the animation has moved the person, in board pixels; (0, 0) without one.
    CVector2 GetAnimationOffset() const;

    static constexpr int kCursorRevolver = 7;
    static constexpr int kCursorFish = 0;

private:
    CPerson& Person() const { return *linkedPerson; }

    std::unique_ptr<CAnimation> animation_;
    CLevelContext level_;
    std::string interactionName_;
    // The bear's food for the order in hand has been taken.
    bool foodPaid_ = false;
};
