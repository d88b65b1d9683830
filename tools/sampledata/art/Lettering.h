#pragma once
// Titles on the pictures: a line of text with a gradient fill, an outline, a drop shadow and
// an outer glow, centred on a point.
#include <string>

#include "sampledata/raster/Canvas.h"
#include "sampledata/raster/TextSetter.h"

namespace sampledata {

struct LetteringStyle {
    Stops fill;                // top of the capitals (0) to the baseline (1)
    Color outline{0, 0, 0, 0}; // alpha 0: none
    int outlineWidth = 0;
    Color shadow{0, 0, 0, 0};
    float shadowBlur = 0, shadowDx = 0, shadowDy = 0;
    Color glow{0, 0, 0, 0};
    float glowRadius = 0;
    float tracking = 0;
};

// Draws the line centred on cx with its baseline at baseline; returns its width.
float DrawLettering(Canvas& canvas, const TextSetter& setter, const std::u16string& text, float cx,
                    float baseline, const LetteringStyle& style);

} // namespace sampledata
