#pragma once
// Finds a route between two way points of a graph. Each board with way points owns one.
//
// The search is best-first over costs fixed when a node is first reached: the start is
// weighed by its squared distance to the goal, every other node by the sum of the squared
// lengths of the links walked to it, and a later, cheaper way to a node already reached is
// not taken. The route is therefore not always the geometrically shortest; callers that need
// a length measure the returned route. Of entries of equal weight the one whose way point has
// the lower id goes first (then the one reached first), so the same graph and query give the
// same route on every machine, whatever the nodes' addresses.
//
// Every node gets at most one entry and every entry is expanded at most once, so a search
// takes time in proportion to the nodes and links it reaches. Its lists are kept between
// searches: after the first searches over a graph a search allocates nothing.
#include <cstdint>
#include <vector>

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
    // reached.
    bool FindEntry(const CWayPoint* node, PathSearchEntry& out) const;
    bool IsOpen(const CWayPoint* node) const;
    bool IsClosed(const CWayPoint* node) const;

    // Entries weighing this much or more are never expanded; a search left with only such
    // entries finds no route. Sums of squared link lengths reach it only on routes far longer
    // than any scene.
    static constexpr float kWeightCeiling = 1e8f;

private:
    struct Record {
        PathSearchEntry entry;
        int32_t parentIndex = -1;
        bool closed = false;
    };
    // An open record waiting in the heap, with the keys it is ordered by.
    struct Waiting {
        float f = 0.0f;
        int id = 0;
        int32_t index = 0;
    };
    struct Slot {
        const CWayPoint* node = nullptr;
        uint32_t stamp = 0;
        int32_t index = 0;
    };

    void Reset();
    // Makes the record of node reached from parentIndex (-1: the start), and queues it unless
    // it weighs too much to be chosen.
    void MakeEntry(CWayPoint* node, int32_t parentIndex);
    // The index of the record of node, or -1.
    int32_t Lookup(const CWayPoint* node) const;
    void Remember(const CWayPoint* node, int32_t index);
    void GrowTable();

    std::vector<Record> records_;  // in the order the nodes were reached
    std::vector<Waiting> waiting_; // a binary heap, lightest first
    std::vector<Slot> table_;      // node -> record, open addressing; slots of older searches are free
    uint32_t stamp_ = 0;
    int tableBits_ = 0;
    CWayPoint* start_ = nullptr;
    CWayPoint* goal_ = nullptr;
};
