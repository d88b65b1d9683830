#pragma once
// The medals the hard-mode clock drops as each time passes: the HUD shows them.
class CClockMedals {
public:
    virtual ~CClockMedals() = default;

    // The medal (0 gold, 1 silver, 2 bronze) plays its drop animation once and is removed
    // when the animation ends.
    virtual void DropMedal(int index) = 0;
};
