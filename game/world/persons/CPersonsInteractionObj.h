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

    bool CanAcceptOrder(bool checkPrice, bool acceptIdle, bool showShortage) override;
    // The person reacts to the hero's work step; once the action is done its price is spent.
    bool DoWork(CPerson& hero) override;
    std::string GetInteractionName() override { return GetKindName(); }
    // A bear is paid in food when the order is placed ...
    void PayForAction(int action) override;
    // ... and gives the food back when a paid order is cancelled; cancelling an order that was
    // never paid gives nothing.
    void RefundAction(int action) override;
    void DrawQueueIcon(Ruba::Graphics& graphics) override;
    void SetAnimationFile(const std::string& file) override;
    CInteractionObjKind GetObjectKind() override { return kObjectPersonTarget; }
    int GetCursorType() override;
    void BindWayPoints() override { BindToOwnPosition(); }

    const CAnimation* GetAnimation() const { return animation_.get(); }

    static constexpr int kCursorRevolver = 7;
    static constexpr int kCursorFish = 0;

private:
    CPerson& Person() const { return *linkedPerson; }

    std::unique_ptr<CAnimation> animation_;
    CLevelContext level_;
};
