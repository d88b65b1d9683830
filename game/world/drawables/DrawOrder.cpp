/*
 * Compares strictly, as the standard sorts require: equal keys put neither first.
 */
#include "game/world/drawables/DrawOrder.h"

#include "game/world/CDrawableDummy.h"

bool CompareSortY(CDrawableDummy* a, CDrawableDummy* b) {
    return b->GetSortY() > a->GetSortY();
}
