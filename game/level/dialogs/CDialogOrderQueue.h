#pragma once
// What the level's dialogs ask of the order desk: whether orders still wait (the tutorial's hint
// arrow waits for them) and dropping the selection when a dialog takes the screen. The order
// desk implements it.
class CInteractionObj;

class CDialogOrderQueue {
public:
    virtual ~CDialogOrderQueue() = default;

    virtual bool HasQueuedOrders() const = 0;
    // Drops the selection (null: whatever is selected).
    virtual void ClearSelection(const CInteractionObj* object) = 0;
};
