#pragma once
// A position in whole pixels, as the widget tree reports it.

namespace Ruba {

struct WidgetPoint {
    int x = 0;
    int y = 0;
    bool operator==(const WidgetPoint& other) const { return x == other.x && y == other.y; }
};

} // namespace Ruba
