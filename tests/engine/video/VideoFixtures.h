#pragma once
// Ogg Theora (and optionally Vorbis) files encoded by the tests with the reference encoders.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace VideoFixtures {

struct YCbCr {
    int y, cb, cr;
};

// The content of one frame at a picture position.
using FramePainter = std::function<YCbCr(int x, int y)>;

struct VideoPlan {
    int width = 32; // picture size
    int height = 16;
    int offsetX = 0; // picture offset inside the coded frame
    int offsetY = 0;
    int fpsNumerator = 10;
    int fpsDenominator = 1;
    int pixelFormat = 0; // 0 4:2:0, 2 4:2:2, 3 4:4:4
    std::vector<FramePainter> frames;
    // Optional sound: interleaved 16-bit samples.
    int audioChannels = 0;
    int audioRate = 44100;
    std::vector<int16_t> audio;
    bool audioOnly = false;
};

FramePainter solid(YCbCr colour);
// A plan of solid frames of the given colours.
VideoPlan solidFrames(const std::vector<YCbCr>& colours, int width = 32, int height = 16);

std::vector<uint8_t> encode(const VideoPlan& plan);
std::string asString(const std::vector<uint8_t>& bytes);

} // namespace VideoFixtures
