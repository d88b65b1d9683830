#pragma once
// The town's buildings, in the order of the town file: made from the scene objects that name a
// building scene, each obstacle tied to the building it stands in the way of; the one under
// the pointer (what it may point at depends on the first building's tutorial), the one whose
// purchase was just accepted, their update, their panels and their share of the replay digest.
#include <memory>
#include <string>
#include <vector>

#include "game/town/buildings/CTownBuildingLinks.h"
#include "game/town/buildings/CTownClickGate.h"

class CDigestHasher;
class CTownBuilding;
class CTownHud;
class CTownStage;
class CTownVehicles;

namespace Ruba {
class Graphics;
}

class CTownBuildings {
public:
    // Everything is borrowed and outlives the buildings; links is what the buildings are made
    // with, gate what lets the pointer pick one during the first building's tutorial.
    CTownBuildings(CTownStage& stage, const CTownBuildingLinks& links, const CTownHud& hud,
                   const CTownVehicles& vehicles, const CTownClickGate& gate);
    ~CTownBuildings();
    CTownBuildings(const CTownBuildings&) = delete;
    CTownBuildings& operator=(const CTownBuildings&) = delete;

    // The scene's building objects become buildings and leave the scene.
    void Create();
    // The buildings go (before the scene they were made from).
    void Clear();

    const std::vector<std::unique_ptr<CTownBuilding>>& GetAll() const { return buildings_; }
    CTownBuilding* Find(const std::string& name) const;
    // The building the pointer may click: its upgrade button first, then its scenes; none over
    // the HUD or the wanted scene, and until the first building stands only that one, once its
    // tutorial asks for it.
    CTownBuilding* FindUnderMouse() const;
    // The building the last update found under the pointer: what a click buys.
    CTownBuilding* GetHovered() const { return hovered_; }
    // The building whose purchase was just accepted; passed on in the next update only.
    void Press(CTownBuilding* building) { pressed_ = building; }
    CTownBuilding* GetPressed() const { return pressed_; }

    void OnMouseMove(int x, int y);
    void Update();
    // The price and not-enough-stars panels, then the info panels.
    void DrawPanels(Ruba::Graphics& graphics);
    // How each building looks (its scenes' fades).
    void AddLooksToDigest(CDigestHasher& hasher) const;
    // Each building's bought and running steps.
    void AddStepsToDigest(CDigestHasher& hasher) const;

private:
    CTownBuilding* FindObstacleHost(const CTownBuilding& obstacle) const;

    CTownStage& stage_;
    CTownBuildingLinks links_;
    const CTownHud& hud_;
    const CTownVehicles& vehicles_;
    const CTownClickGate& gate_;
    std::vector<std::unique_ptr<CTownBuilding>> buildings_;
    CTownBuilding* hovered_ = nullptr;
    CTownBuilding* pressed_ = nullptr;
};
