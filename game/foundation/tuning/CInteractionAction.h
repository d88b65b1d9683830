#pragma once
// One action fired at a frame of an animation ("interaction_actions").
#include <string>

struct CInteractionAction {
    int frame = 0;
    std::string animName;
    std::string actionParam;
    std::string actionParam2;
    std::string actionName;
};
