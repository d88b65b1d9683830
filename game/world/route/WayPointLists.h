#pragma once
// Look-ups over a board's list of way points (in path-object order), shared by the boards
// that keep way points. An empty list finds nothing.
#include <vector>

class CWayPoint;

// The squared distance a nearest-node look-up reports when nothing lies within its radius.
constexpr float kNoWayPointNear = 1.0e7f;

// The level's rule for the node nearest (x, y): the radius is inclusive, only a strictly nearer
// node replaces the one found (of two at one distance the earlier wins), and a node nearer than
// 1 pixel ends the scan at once. distanceSquared (when given) receives the answer's squared
// distance, kNoWayPointNear when nothing lies within the radius.
CWayPoint* FindNearestWayPoint(const std::vector<CWayPoint*>& nodes, float x, float y, float radius,
                               float* distanceSquared);
// The same rule over the animals' graph, whose scan ends at a node within 10 pixels.
CWayPoint* FindNearestAnimalWayPoint(const std::vector<CWayPoint*>& nodes, float x, float y, float radius);
// The first node with that id, or null.
CWayPoint* FindWayPointById(const std::vector<CWayPoint*>& nodes, int id);
