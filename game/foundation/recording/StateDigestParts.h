#pragma once
// The parts of the state digest that the foundation can see by itself: the widget tree and
// the player profiles. Each walks its state in a fixed order (tree order, profile order, the
// profiles' sorted tables) and leaves out what only a screen or a clock decides (dirty flags,
// drawing state).
#include <cstdint>

class CUserManager;

namespace Ruba {
class WidgetContainer;
}

// Every widget of the tree, depth first in drawing order: its place, size, visibility, z order
// and number of children.
uint32_t DigestWidgetTree(const Ruba::WidgetContainer* root);
// The profiles in order with their names, level results and flags, and which is active.
uint32_t DigestProfiles(const CUserManager* manager);
