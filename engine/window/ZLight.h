#pragma once
// The light record handed to ZWindow::setLight.
#include <cstdint>

struct ZLight {
    int32_t type = 0; // 1 directional, any other value point
    float diffuse[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    float position[3] = {0.0f, 0.0f, 0.0f};
    float direction[3] = {0.0f, 0.0f, 1.0f};
    float attenuation[3] = {1.0f, 0.0f, 0.0f};
};
