// A way point's property words come from a scene file; the path search runs over graphs made
// from such files. Both must stand any input: the words are read without a crash and leave a
// facing among the directions and a walk animation that stays in its folder, and every search
// ends with the route the plain search finds.
#include "ReferencePathSearch.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "GraphFromBytes.h"
#include "game/foundation/texts/PathNames.h"
#include "game/world/route/CPathFinder.h"
#include "game/world/route/CWayPoint.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CWayPoint node(0, 0, 1, nullptr);
    node.ReadPropertyWords(std::string(reinterpret_cast<const char*>(data), size));
    if (node.facing < kDirUp || node.facing > kDirNone)
        std::abort();
    if (!node.walkAnimation.empty() && !IsPlainFileName(node.walkAnimation))
        std::abort();

    routetest::GraphFromBytes graph(data, size);
    static CPathFinder finder;
    std::vector<CWayPoint*> expected;
    std::vector<CWayPoint*> actual;
    const bool reference =
        routetest::ReferenceFindPath(graph.start, graph.goal, expected, graph.allowBlocked);
    if (finder.FindPath(graph.start, graph.goal, actual, graph.allowBlocked) != reference)
        std::abort();
    if (reference && actual != expected)
        std::abort();
    return 0;
}
