#pragma once
// One standing point of a town building's scene: where an inhabitant stands, in board
// coordinates, with the dialog names offered there. The words come from the path object's
// "command_2" attribute; the active names are the words that fit the building's state now.
#include <string>
#include <vector>

struct CTownPathPoint {
    float x = 0.0f;
    float y = 0.0f;
    std::vector<std::string> activeDialogs;
    std::vector<std::string> words;

    // A dialog name for the mayor standing here: empty without active names, the only one, or
    // one drawn by the recorded generator among all but the last.
    std::string PickDialog() const;
};
