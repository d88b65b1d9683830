#pragma once
// Who answers what a town building asks, each the part of the town that owns the answer. All
// are borrowed and outlive the building; a null one is not asked (a building alone in a test).
class CSceneBoard;
class CTownBuildingHost;
class CTownStandingPoints;
class CTownWorkerCount;

struct CTownBuildingLinks {
    // Its queue marker and its finished steps.
    CTownBuildingHost* purchases = nullptr;
    // The workers heading for it (an unbuilt building is previewed only while none is).
    CTownWorkerCount* workers = nullptr;
    // Its standing points are about to go with their scene: inhabitants heading for one of
    // them stop and stand where they are.
    CTownStandingPoints* inhabitants = nullptr;
    // The town's scene, where its finished steps spawn their emitters.
    CSceneBoard* scene = nullptr;
};
