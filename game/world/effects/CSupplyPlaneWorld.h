#pragma once
// What the supply plane asks of the level it flies over: its engine sound, looped on the
// level board while it flies, and the level's stocks and resource items for its parcels
// (through CLevelResources). The level board implements it.
#include <string>

class CSupplyPlaneWorld {
public:
    virtual ~CSupplyPlaneWorld() = default;

    // A looped board sound of that name, started at once at full volume.
    virtual void StartLoopedSound(const std::string& name) = 0;
    // Every looped board sound of that name fades out and goes.
    virtual void FadeOutLoopedSound(const std::string& name) = 0;
};
