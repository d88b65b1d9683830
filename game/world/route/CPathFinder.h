#pragma once
// Finds a route between two way points of a graph. Each board with way points owns one.
//
// The search is best-first over costs fixed when a node is first reached: the start is
// weighed by its squared distance to the goal, every other node by the sum of the squared
// lengths of the links walked to it, and a later, cheaper way to a node already reached is
// not taken. The route is therefore not always the geometrically shortest; callers that need
// a length measure the returned route. Of entries of equal weight the one reached first goes
// first, so the route follows the order of the neighbour lists and the same graph and query
// give the same route on every machine, whatever the nodes' addresses.
//
// Every node gets at most one entry and every entry is expanded at most once, so a search
// takes time in proportion to the nodes and links it reaches. As a node's parent is fixed
// when it is first reached, the route is settled the moment the goal is first reached, and
// the search ends there: it returns what expanding on until the goal's turn would return.
//
// Its lists are kept between searches: after the first searches over a graph a search
// allocates nothing. What a search knows of a node is noted on the node itself, under a
// number unique to each search, so searches of one graph must not overlap (the game searches
// on its main thread only).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "game/world/route/CWeightQueue.h"
#include "game/world/route/PathSearchEntry.h"

class CWayPoint;

class CPathFinder {
public:
    CPathFinder();
    ~CPathFinder();
    CPathFinder(const CPathFinder&) = delete;
    CPathFinder& operator=(const CPathFinder&) = delete;

    // True with the route from start to goal, both included, in route; false when there is
    // none. Disabled nodes are never entered, blocked ones only with allowBlocked. A null end,
    // or a blocked end without allowBlocked, gives false and leaves route as it was; any
    // other search empties route first.
    bool FindPath(CWayPoint* start, CWayPoint* goal, std::vector<CWayPoint*>& route, bool allowBlocked);

    // What the last search knew of a node: its entry, and whether it was still waiting to be
    // expanded (open) or had been (closed). False, and out untouched, for a node it never
    // reached, or one that a later search (of any finder) has reached since.
    bool FindEntry(const CWayPoint* node, PathSearchEntry& out) const;
    bool IsOpen(const CWayPoint* node) const;
    bool IsClosed(const CWayPoint* node) const;

    // Entries weighing this much or more are never expanded; a search left with only such
    // entries finds no route. Sums of squared link lengths reach it only on routes far longer
    // than any scene.
    static constexpr float kWeightCeiling = 1e8f;

private:
    void Reset();
    // Notes that node was reached from the node at parentOrder (-1 for the start) at cost g,
    // and queues it unless its weight f is too much to be chosen.
    void Reach(CWayPoint* node, int32_t parentOrder, float g, float f);
    // The route to the goal, reached at goalOrder; true.
    bool Finish(size_t goalOrder, std::vector<CWayPoint*>& route);
    // Whether the node's note is this finder's last search's.
    bool Knows(const CWayPoint* node) const;

    std::vector<CWayPoint*> reached_; // the nodes in the order they were reached
    CWeightQueue queue_;              // the reached nodes waiting to be expanded
    std::vector<CWayPoint*> fresh_;   // the neighbours an expansion reaches
    uint64_t stamp_ = 0;              // this finder's last search
    // Numbers every search of every finder apart; 64 bits never come round.
    static inline uint64_t sLastStamp = 0;
    float startWeight_ = 0.0f;
    CWayPoint* start_ = nullptr;
    CWayPoint* goal_ = nullptr;
};
