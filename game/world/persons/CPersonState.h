#pragma once
// What a person is doing; the level board counts 3, 5 and 9 as working.
enum CPersonState : int {
    kPersonIdle = 0,
    kPersonPlayOnce = 1,
    kPersonWalkToTarget = 2,
    kPersonWaitForWorkers = 3,
    kPersonWalkToWayPoint = 4,
    kPersonWork = 5,
    kPersonRobbing = 6,
    kPersonFright = 7,
    kPersonInside = 8,
    kPersonActedOn = 9,
    kPersonHappy = 10,
    kPersonCelebrateRejoin = 11,
    kPersonCelebrateBuilding = 12,
    kPersonVanish = 13,
};
