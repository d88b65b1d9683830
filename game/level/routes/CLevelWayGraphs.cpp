/*
 * Turns the scene's path objects into two separate graphs of linked nodes, then answers
 * nearest-node, id and route questions over them. The owning vectors keep the nodes alive while
 * the parallel views give the searches plain pointers in the same order, so both must be filled
 * and cleared together. Building comes before any search, and deleting the nodes or the path
 * finder ends the use of pointers handed out earlier.
 */
#include "game/level/routes/CLevelWayGraphs.h"

#include <cmath>
#include <map>

#include "game/level/stage/CLevelStage.h"
#include "game/world/objects/CDrawableObject.h"
#include "game/world/route/CWayPoint.h"
#include "game/world/route/WayPointLists.h"

CLevelWayGraphs::CLevelWayGraphs() : pathFinder_(std::make_unique<CPathFinder>()) {}

CLevelWayGraphs::~CLevelWayGraphs() = default;

void CLevelWayGraphs::Build(int kind, const std::vector<Ruba::CDrawableObject*>& objects) {
    if (kind != kMainGraph && kind != kAnimalGraph)
        return;
    auto& owned = kind == kMainGraph ? mainWayPoints_ : animalWayPoints_;
    auto& view = kind == kMainGraph ? mainView_ : animalView_;
    // Ids are read from the file: a repeated id keeps its first node.
    std::map<int, CWayPoint*> byId;
    // Linking waits until all nodes exist, because an object may list an id that comes later in
    // the scene. A node with a repeated id is still made and gets its own links, but links naming
    // that id lead to the first node.
    std::vector<std::pair<Ruba::CDrawableObject*, CWayPoint*>> made;
    for (Ruba::CDrawableObject* object : objects) {
        if (object == nullptr || !object->isWayPointObject || object->wayPointList != kind)
            continue;
        const CVector2 at = object->GetCentre();
        owned.push_back(std::make_unique<CWayPoint>(at.x, at.y, object->id, object));
        view.push_back(owned.back().get());
        byId.emplace(object->id, owned.back().get());
        made.emplace_back(object, owned.back().get());
    }
    for (const auto& [object, node] : made) {
        for (int linked : object->linkedIds) {
            // Example: object 4 lists 4, 7 and 9, and 9 has no node here. The link to itself and
            // the unknown 9 are skipped, and 4 and 7 become neighbours of each other even if 7
            // does not list 4.
            auto found = byId.find(linked);
            if (found == byId.end() || found->second == node)
                continue;
            node->AddNeighbour(found->second);
            found->second->AddNeighbour(node);
        }
    }
}

void CLevelWayGraphs::BuildFromScene(CLevelStage& stage) {
    // Collected first and taken out afterwards, so the scene's list does not change under the
    // loop. An object that lists no links gets no node even when another object links to it; that
    // link is then skipped in Build.
    std::vector<Ruba::CDrawableObject*> unlinked;
    for (Ruba::CDrawableObject* object : stage.GetSceneObjects())
        if (object->isWayPointObject && object->linkedIds.empty())
            unlinked.push_back(object);
    // The trace line "Path without links" is not kept.
    for (Ruba::CDrawableObject* object : unlinked)
        stage.TakeOutSceneObject(object);
    Build(kMainGraph, stage.GetSceneObjects());
    Build(kAnimalGraph, stage.GetSceneObjects());
    // Both graphs are made: no path object stays in the scene, whatever its number.
    std::vector<Ruba::CDrawableObject*> paths;
    for (Ruba::CDrawableObject* object : stage.GetSceneObjects())
        if (object->isWayPointObject)
            paths.push_back(object);
    for (Ruba::CDrawableObject* object : paths)
        stage.TakeOutSceneObject(object);
}

CWayPoint* CLevelWayGraphs::FindNearestWayPoint(float x, float y, float radius, float* distanceSquared) {
    return ::FindNearestWayPoint(mainView_, x, y, radius, distanceSquared);
}

CWayPoint* CLevelWayGraphs::FindNearestAnimalWayPoint(float x, float y, float radius) const {
    return ::FindNearestAnimalWayPoint(animalView_, x, y, radius);
}

CWayPoint* CLevelWayGraphs::FindWayPointById(int id) const {
    for (CWayPoint* node : mainView_)
        if (node->id == id)
            return node;
    return nullptr;
}

bool CLevelWayGraphs::FindPath(CWayPoint* start, CWayPoint* goal, std::vector<CWayPoint*>& route,
                               bool allowBlocked) {
    // The path finder is gone after DeletePathFinder; a search then fails like one with a null
    // end, leaving route as it was.
    if (!pathFinder_ || start == nullptr || goal == nullptr)
        return false;
    return pathFinder_->FindPath(start, goal, route, allowBlocked);
}

void CLevelWayGraphs::DeleteMainWayPoints() {
    // The view is emptied before its nodes are destroyed, so it never holds dangling pointers.
    mainView_.clear();
    mainWayPoints_.clear();
}

void CLevelWayGraphs::DeleteAnimalWayPoints() {
    animalView_.clear();
    animalWayPoints_.clear();
}
