#pragma once
// What an order on an interaction object asks for: the resources the stocks must hold and the
// free workers it needs. The object works it out once (CInteractionObj::PriceOf) for every
// question about the order: whether it may start, whether its button looks enabled, what a
// shortage panel lists, and what its payment takes.
#include "game/foundation/tuning/ResourceAmount.h"

struct OrderPrice {
    // What the stocks must hold; the payment takes it (unless paid in steps).
    ResourceAmount resources;
    // Free workers the order needs; they are sent, not paid.
    int workers = 0;
    // A long construction starts only while the stocks hold its whole price, but takes it
    // step by step as the work goes on, not when it is ordered.
    bool paidInSteps = false;
};
