#pragma once
// A conversation place of the town: one per meeting-spot way point of the town file. Two spots
// linked only to each other are partners; an inhabitant holds a spot (occupied) from the moment
// it heads there until the conversation ends, and talks with whoever holds the partner spot.
#include <memory>
#include <string>

#include "game/world/route/CWayPoint.h"

class CTownMeetingSpot {
public:
    CTownMeetingSpot(float atX, float atY, std::unique_ptr<CWayPoint> point)
        : x(atX), y(atY), wayPoint(std::move(point)) {}
    CTownMeetingSpot(const CTownMeetingSpot&) = delete;
    CTownMeetingSpot& operator=(const CTownMeetingSpot&) = delete;

    bool occupied = false;
    float x = 0.0f;
    float y = 0.0f;
    std::string name;
    CTownMeetingSpot* partner = nullptr; // the other spot of the pair, not owned
    std::unique_ptr<CWayPoint> wayPoint;
};
