#pragma once
// The level's two way-point graphs: the main graph on which persons walk and every order is
// searched (the "path" objects), and the animals' graph (the "path_2" objects). It owns the
// nodes of both and the path finder that searches the main graph. Nodes keep the order of
// their path objects in the scene file, so every scan over them is the same on every run. It
// answers the way-graph questions of the world objects and of the route measures itself.
#include <memory>
#include <vector>

#include "game/world/roles/CWayGraphQueries.h"
#include "game/world/route/CPathFinder.h"

class CLevelStage;
class CWayPoint;

namespace Ruba {
class CDrawableObject;
}

class CLevelWayGraphs : public CWayGraphQueries {
public:
    static constexpr int kMainGraph = 1;
    static constexpr int kAnimalGraph = 2;

    CLevelWayGraphs();
    ~CLevelWayGraphs() override;
    CLevelWayGraphs(const CLevelWayGraphs&) = delete;
    CLevelWayGraphs& operator=(const CLevelWayGraphs&) = delete;

    // Makes a node for every path object of the kind, in list order, and links each node both
    // ways to the nodes of the ids its object lists; ids without a node of the same kind are
    // skipped. Any other kind (path_3) makes nothing.
    void Build(int kind, const std::vector<Ruba::CDrawableObject*>& objects);
    // Both graphs made from the stage's path objects, which then leave the scene: first the paths
    // without links, then, once both graphs stand, every path object whatever its number.
    void BuildFromScene(CLevelStage& stage);

    // The node within radius (inclusive) nearest (x, y) by the level's rule (WayPointLists.h):
    // of two at the same distance the earlier wins, and a node closer than 1 pixel ends the
    // scan at once. distanceSquared receives the answer's squared distance, 1.0e7 when nothing
    // lies within the radius.
    CWayPoint* FindNearestWayPoint(float x, float y, float radius, float* distanceSquared) override;
    // The same over the animals' graph; a node within 10 pixels ends the scan.
    CWayPoint* FindNearestAnimalWayPoint(float x, float y, float radius) const override;
    // The first main node with the id, or null.
    CWayPoint* FindWayPointById(int id) const override;

    // A route over the main graph, start and goal included.
    bool FindPath(CWayPoint* start, CWayPoint* goal, std::vector<CWayPoint*>& route,
                  bool allowBlocked) override;
    // Views of the nodes in path-object order (not owning).
    const std::vector<CWayPoint*>& GetMainWayPoints() const { return mainView_; }
    const std::vector<CWayPoint*>& GetAnimalWayPoints() const override { return animalView_; }

    // The nodes go first, then the path finder; kept apart so the board can follow its own
    // order of destruction.
    void DeleteMainWayPoints();
    void DeleteAnimalWayPoints();
    void DeletePathFinder() { pathFinder_.reset(); }

private:
    std::unique_ptr<CPathFinder> pathFinder_;
    std::vector<std::unique_ptr<CWayPoint>> mainWayPoints_;
    std::vector<std::unique_ptr<CWayPoint>> animalWayPoints_;
    std::vector<CWayPoint*> mainView_;
    std::vector<CWayPoint*> animalView_;
};
