#pragma once
// A looped sound a person keeps while the animation that started it plays; it fades out once
// the person plays something else.
#include <string>

struct CPersonSound {
    std::string soundName;
    int channel = -1;
    std::string animationName;
    float volume = 1.0f;
    bool fading = false;
};
