#pragma once
// One node of a board's way-point graph: persons, workers and animals walk from node to node
// along the links instead of freely. The board makes one node per path object of its scene,
// links them both ways by the ids the objects list, and owns and deletes them with its lists.
// Flags change during play (obstacles block nodes, level scripts disable them); the path
// search reads them on every query.
#include <cstdint>
#include <string>
#include <vector>

#include "game/foundation/geometry/CDirection.h"

class CInteractionObj;

namespace Ruba {
class CDrawableObject;
class Graphics;
} // namespace Ruba

class CWayPoint {
public:
    // x, y: board coordinates (scene pixels); id: the path object's id; pathObject (may be
    // null) gives the node's property words, which are read once and taken out of its text.
    CWayPoint(float x, float y, int id, Ruba::CDrawableObject* pathObject);
    CWayPoint(const CWayPoint&) = delete;
    CWayPoint& operator=(const CWayPoint&) = delete;

    // The property words of the object's second command text; nothing for a null object or
    // an empty text. The object's text is emptied afterwards.
    void ReadProperties(Ruba::CDrawableObject* pathObject);
    // The same over a text: "talk_direction <dir>", "minimal_noise" and "walk_anim <name>";
    // other words are skipped. A walk animation name that could leave its folder (see
    // IsPlainFileName) is not taken.
    void ReadPropertyWords(const std::string& text);

    // Appends the node unless it is listed already; a null node is ignored.
    void AddNeighbour(CWayPoint* node);
    const std::vector<CWayPoint*>& GetNeighbours() const { return neighbours_; }

    // The developer's view: a 10 by 10 square at the node (red when blocked, green otherwise)
    // and a line to every neighbour (red when it runs nearer the horizontal, green otherwise),
    // in camera space.
    void DrawDebug(Ruba::Graphics& graphics) const;

    // What the path search reads of every node it passes comes first (with its note below),
    // so that it shares one cache line.
    float x = 0.0f;
    float y = 0.0f;
    int id = 0;
    // Covered by an obstacle; searched through only when the caller allows blocked nodes.
    bool blocked = false;
    // Taken out of the graph by a level script; never searched through.
    bool disabled = false;
    bool minimalNoise = false;

private:
    friend class CPathFinder;

    // The path search's note on the node: the search that last reached it (a number no other
    // search uses), the cost it was reached at, its place in the order nodes were reached and
    // its parent's, and whether it has been expanded.
    struct SearchNote {
        uint64_t stamp = 0;
        float g = 0.0f;
        int32_t order = -1;
        int32_t parentOrder = -1;
        bool closed = false;
    };

    SearchNote search_;
    std::vector<CWayPoint*> neighbours_; // not owned, in the order added, none twice

public:
    CDirection facing = kDirNone;
    // The walk animation on the way to this node ("ladder" is climbed); empty for the usual.
    std::string walkAnimation;
    // What stands on the node and blocks it (set with blocked): an obstacle building or a
    // bear's target. Not owned.
    CInteractionObj* building = nullptr;
};
