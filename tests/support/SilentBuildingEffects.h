#pragma once
// The buildings' sounds and emitters, doing nothing: for tests that make buildings without
// looking at what they play.
#include <string>

#include "game/world/buildings/CBuildingEffects.h"

namespace testsupport {

class SilentBuildingEffects : public CBuildingEffects {
public:
    void PlaySound(const std::string&) override {}
    void SpawnEmitter(const std::string&, float, float) override {}
    void AddLoopedSound(const std::string&) override {}
};

} // namespace testsupport
