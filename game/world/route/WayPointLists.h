#pragma once
// Look-ups over a board's list of way points (in path-object order), shared by the boards
// that keep way points. An empty list finds nothing.
#include <vector>

class CWayPoint;

// The node nearest (x, y) whose squared distance is below radius squared, or null; the first
// node closer than 1 unit ends the search at once. distanceSquared (when given) receives the
// answer's squared distance, and is left alone when there is none. Ties keep the earlier node.
CWayPoint* FindNearestWayPoint(const std::vector<CWayPoint*>& nodes, float x, float y, float radius,
                               float* distanceSquared = nullptr);
// The first node with that id, or null.
CWayPoint* FindWayPointById(const std::vector<CWayPoint*>& nodes, int id);
