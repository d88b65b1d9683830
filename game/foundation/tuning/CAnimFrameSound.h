#pragma once
// A sound played at a frame of a keyframe animation ("anim_frame_sounds").
#include <string>

struct CAnimFrameSound {
    std::string sound;
    int frame = 0;
};
