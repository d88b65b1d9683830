#pragma once
// What follows the stock as it changes: told after a payment was taken from it and after an
// addition. The level's action buttons implement it: whether each action can be paid shows at
// the update's end, once, however many changes came before.
class CStockWatcher {
public:
    virtual ~CStockWatcher() = default;

    virtual void OnStockChanged() = 0;
};
