#pragma once
// What follows the stock as it changes: told after a payment was taken from it and after an
// addition. The level's action buttons implement it: whether each action of the selected
// building can be paid shows at the update's end, once, however many changes came before; the
// upgrade buttons over the buildings follow at once.
class CStockWatcher {
public:
    virtual ~CStockWatcher() = default;

    virtual void OnStockChanged() = 0;
};
