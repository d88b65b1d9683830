#pragma once
// What an interaction object is, as its GetObjectKind reports it.
enum CInteractionObjKind : int {
    kObjectBuilding = 0,
    kObjectResourceProducer = 1,
    kObjectPersonTarget = 2,
};
