#pragma once
// The floating amounts and flying icons of one board: it owns them, steps them every update,
// draws them over the scene and deletes each one the update it reports done.
//
// Anything that waits for a flight (a collected item, a finished task) keeps the number Add
// gave it, never the icon: once the icon has landed or the list was cleared, asking by that
// number answers "not flying" without touching freed memory, and a new icon that happens to
// get the old one's address is not mistaken for it.
#include <cstdint>
#include <memory>
#include <vector>

#include "game/world/effects/CFloatingText.h"
#include "game/world/effects/CFlyingIcon.h"

namespace Ruba {
class Graphics;
}

class CEffectList {
public:
    // Numbers start at 1; 0 is never a flight.
    using FlightId = uint64_t;

    void AddFloatingText(std::unique_ptr<CFloatingText> text);
    FlightId AddFlyingIcon(std::unique_ptr<CFlyingIcon> icon);

    // Steps every floating text once, in the order they were added, and deletes those that
    // are done; the icons likewise. Separate steps: a board may keep its texts rising while
    // the rest of it stands still.
    void UpdateTexts();
    void UpdateIcons();
    // Texts first, then icons, each in the order they were added.
    void Draw(Ruba::Graphics& graphics);
    // Deletes everything (the board's level ends).
    void Clear();

    // The icon of that number is still on its way.
    bool IsFlyingIconActive(FlightId id) const;
    const std::vector<std::unique_ptr<CFloatingText>>& GetTexts() const { return texts_; }

private:
    struct Flight {
        FlightId id = 0;
        std::unique_ptr<CFlyingIcon> icon;
    };

    std::vector<std::unique_ptr<CFloatingText>> texts_;
    std::vector<Flight> icons_;
    FlightId nextId_ = 1;
};
