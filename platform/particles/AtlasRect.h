#pragma once
// A rectangle of atlas pixels.
namespace Platform::Particles {

struct AtlasRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

} // namespace Platform::Particles
