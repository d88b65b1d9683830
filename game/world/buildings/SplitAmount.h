#pragma once
// How a yield is split into the items that are spawned for it.
#include <vector>

// amount into parts items: one item of the whole with one part; otherwise parts - 1 items of
// (amount / parts / 5) * 5 and a last item with the rest. Fewer than one part counts as one,
// so a zero batch count still spawns the whole yield once.
std::vector<int> SplitAmount(int amount, int parts);
