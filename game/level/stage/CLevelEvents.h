#pragma once
// The few reactions of the level that span several components: the component where the event
// happens reports it here, and the level board, which holds every component, lets each one that
// cares follow it. Everything a component asks of one sibling it asks of that sibling instead.
class CSpawnedResource;

class CLevelEvents {
public:
    virtual ~CLevelEvents() = default;

    // A resource item was spawned: the hint arrow goes and the spawn sound plays after delay
    // seconds.
    virtual void OnItemSpawned(float delay) = 0;
    // The item's amount has gone to its stock: the tutorial of the resource panel, the buttons,
    // the price warnings and the bears' missing food follow the new stock.
    virtual void AfterResourceCollected(CSpawnedResource& item) = 0;
    // A hire at the camp is done: one more worker lives in the main building and steps out of
    // it, the hire sounds, and the open dialog hears of it.
    virtual void OnWorkerHired() = 0;
};
