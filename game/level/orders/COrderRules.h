#pragma once
// What the level's own content says of its orders: whether an order to a hostile or a producer
// first asks for a route from the camp (the tutorial's orders go out whatever the way). The
// level's scripts implement it.
class COrderRules {
public:
    virtual ~COrderRules() = default;

    virtual bool OrdersNeedRouteToCamp() const = 0;
};
