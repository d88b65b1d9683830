#pragma once
// What a person is doing. The values are those a replay's digest holds for each person, so
// they stay as they are; the level board counts kWaitForWorkers, kWork and kActedOn as
// working.
enum class CPersonState : int {
    kIdle = 0,
    kPlayOnce = 1,
    kWalkToTarget = 2,
    kWaitForWorkers = 3,
    kWalkToWayPoint = 4,
    kWork = 5,
    kRobbing = 6,
    kFright = 7,
    kInside = 8,
    kActedOn = 9,
    kHappy = 10,
    kCelebrateRejoin = 11,
    kCelebrateBuilding = 12,
    kVanish = 13,
};
