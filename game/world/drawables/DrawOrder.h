#pragma once
// The order of a board's draw list.
class CDrawableDummy;

// True when b's depth key is greater than a's. Sort with std::stable_sort, so that objects of
// equal depth keep the order they were gathered in on every machine.
bool CompareSortY(CDrawableDummy* a, CDrawableDummy* b);
