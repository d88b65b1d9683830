#pragma once
// One tip of the loading screen ("load_screen_tips").
#include <string>

struct CLoadScreenTip {
    std::u16string text;
    int textId = -1;
    int availableLevelId = -1;
    int forceLevelId = -1; // -1: not forced
    std::string image;
};
